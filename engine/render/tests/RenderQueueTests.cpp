#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>

namespace Orvex
{
namespace
{
QueuedPass Pass(int object, int passIndex, bool first)
{
    return QueuedPass{object, static_cast<uint32_t>(passIndex) | (first ? uint32_t(kForwardFirstPass) : 0u)};
}

std::vector<int> Order(const std::vector<QueuedRenderObject>& objects, std::vector<QueuedPass> passes, bool opaque)
{
    std::sort(passes.begin(), passes.end(),
              [&](const QueuedPass& a, const QueuedPass& b)
              { return opaque ? CompareForwardOpaque(objects, a, b) : CompareForwardTransparent(objects, a, b); });
    std::vector<int> order;
    for (const QueuedPass& pass : passes)
        order.push_back(pass.objectIndex);
    return order;
}

TEST(RenderQueue, ForwardOrdersByQueueThenNearFirstOpaqueAndFarFirstTransparent)
{
    std::vector<QueuedRenderObject> objects(4);
    // Sort distances are minus the squared distance: -100 is far, -1 near.
    objects[0].queue = 2000;
    objects[0].sortDistance = -100;
    objects[1].queue = 2000;
    objects[1].sortDistance = -1;
    objects[2].queue = 1000;
    objects[2].sortDistance = -50;
    objects[3].queue = 2000;
    objects[3].sortDistance = -1;
    const std::vector<QueuedPass> passes = {Pass(0, 0, true), Pass(1, 0, true), Pass(2, 0, true), Pass(3, 0, true)};
    EXPECT_EQ(Order(objects, passes, true), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(Order(objects, passes, false), (std::vector<int>{2, 0, 1, 3}));
}

TEST(RenderQueue, ForwardOpaqueKeysBeforeDistance)
{
    struct Case
    {
        const char* name;
        QueuedRenderObject a, b;
        bool aFirst;
    };
    QueuedRenderObject base;
    base.queue = 2000;
    auto with = [&](auto change)
    {
        QueuedRenderObject o = base;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"sorting layer", with([](auto& o) { o.sortingLayer = -1; }), base, true},
        {"sorting order", base, with([](auto& o) { o.sortingOrder = -1; }), false},
        {"lightmap index", with([](auto& o) { o.lightmapIndex = 3; }), with([](auto& o) { o.lightmapIndex = 2; }),
         false},
        {"static batch key descending", with([](auto& o) { o.staticBatchKey = 5; }), base, true},
        {"material slot", with([](auto& o) { o.materialSlot = 1; }), base, false},
        {"sort distance near first", with([](auto& o) { o.sortDistance = -1; }),
         with([](auto& o) { o.sortDistance = -9; }), true},
    };
    for (const Case& c : cases)
    {
        const std::vector<QueuedRenderObject> objects = {c.a, c.b};
        EXPECT_EQ(CompareForwardOpaque(objects, Pass(0, 0, true), Pass(1, 0, true)), c.aFirst) << c.name;
    }
    // Equal in every key: object index decides.
    const std::vector<QueuedRenderObject> equal = {base, base};
    EXPECT_TRUE(CompareForwardOpaque(equal, Pass(0, 0, true), Pass(1, 0, true)));
    EXPECT_FALSE(CompareForwardOpaque(equal, Pass(1, 0, true), Pass(0, 0, true)));
    // A first pass is drawn before a later pass of the same state.
    EXPECT_TRUE(CompareForwardOpaque(equal, Pass(1, 0, true), Pass(0, 1, false)));
}

// The forward orders field by field, as the render loop documents them: layer, order and queue;
// then (opaque) the material keys, distance far first and sorting order value high first, or
// (transparent) distance near last and order value low first, then the material keys. Material
// keys: first pass, lightmap, static batch key high first, material slot, shader, material, pass.
bool ReferenceLess(const QueuedRenderObject& x, const QueuedPass& px, const QueuedRenderObject& y, const QueuedPass& py,
                   bool opaque)
{
    const auto material = [](const QueuedRenderObject& o, const QueuedPass& p)
    {
        return std::make_tuple((p.passData & kForwardFirstPass) != 0 ? 0 : 1, int(o.lightmapIndex),
                               -int64_t(o.staticBatchKey), o.staticBatchKey == 0 ? int(o.materialSlot) : 0,
                               int(p.passData & 0xFF));
    };
    const auto distance = [](float d) { return d == 0.0f ? 0.0f : d; };
    const auto head = [](const QueuedRenderObject& o)
    { return std::make_tuple(o.sortingLayer, o.sortingOrder, o.queue); };
    if (head(x) != head(y))
        return head(x) < head(y);
    const auto opaqueTail = [&](const QueuedRenderObject& o, const QueuedPass& p)
    { return std::make_tuple(material(o, p), -distance(o.sortDistance), -int(o.sortingOrderValue), p.objectIndex); };
    const auto transparentTail = [&](const QueuedRenderObject& o, const QueuedPass& p)
    { return std::make_tuple(distance(o.sortDistance), int(o.sortingOrderValue), material(o, p), p.objectIndex); };
    return opaque ? opaqueTail(x, px) < opaqueTail(y, py) : transparentTail(x, px) < transparentTail(y, py);
}

// Random records over few values per field (so that most pairs tie on some fields) and their
// extremes, where a key packed into too few bits or with the wrong sign would give itself away.
// Picks one of a few values, from the test's own sequence.
struct Picker
{
    std::mt19937 random;
    int operator()(std::initializer_list<int> values)
    {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random));
    }
};

QueuedRenderObject RandomRecord(Picker& pick)
{
    QueuedRenderObject o;
    o.sortingLayer = int16_t(pick({-32768, -1, 0, 32767}));
    o.sortingOrder = int16_t(pick({-5, 0, 32767}));
    o.queue = int16_t(pick({1000, 2000, 2450}));
    o.lightmapIndex = uint16_t(pick({0, 254, 255, 65535}));
    o.staticBatchKey = pick({0, 0, -2147483647 - 1, -7, 7, 2147483647});
    o.materialSlot = uint16_t(pick({0, 1, 65535}));
    o.sortDistance = float(pick({-1000000, -3, -1, 0, 0, 2})) * (pick({0, 1}) != 0 ? 1.0f : -1.0f);
    if (pick({0, 1, 2, 3}) == 0)
        o.sortDistance = pick({0, 1}) != 0 ? 0.0f : -0.0f;
    o.sortingOrderValue = uint16_t(pick({0, 1, 65535}));
    return o;
}

TEST(RenderQueue, ForwardOrdersAgreeWithAFieldByFieldReference)
{
    Picker pick{std::mt19937(90)};
    std::vector<QueuedRenderObject> objects(400);
    std::vector<QueuedPass> passes;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        objects[i] = RandomRecord(pick);
        passes.push_back(
            QueuedPass{int(i), uint32_t(pick({0, 1, 255})) | (pick({0, 1}) != 0 ? uint32_t(kForwardFirstPass) : 0u)});
    }
    for (bool opaque : {true, false})
    {
        int disagreements = 0;
        for (const QueuedPass& a : passes)
            for (const QueuedPass& b : passes)
            {
                const bool expected = ReferenceLess(objects[a.objectIndex], a, objects[b.objectIndex], b, opaque);
                const bool actual =
                    opaque ? CompareForwardOpaque(objects, a, b) : CompareForwardTransparent(objects, a, b);
                if (expected != actual && ++disagreements <= 5)
                    ADD_FAILURE() << (opaque ? "opaque" : "transparent") << ": objects " << a.objectIndex << " and "
                                  << b.objectIndex;
            }
        EXPECT_EQ(disagreements, 0) << (opaque ? "opaque" : "transparent");
    }
}

// The loop's sort against the reference order, for queues of one to three passes per object as
// the loop makes them (in object order: a linear sort over the keys' differing bytes), the same
// passes in another order (a comparison sort) and a short queue.
TEST(RenderQueue, SortedPassesFollowTheFieldByFieldReference)
{
    Picker pick{std::mt19937(91)};
    std::vector<QueuedRenderObject> objects(2000);
    std::vector<QueuedPass> passes;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        objects[i] = RandomRecord(pick);
        const int count = pick({1, 1, 2, 3});
        for (int p = 0; p < count; ++p)
            passes.push_back(Pass(int(i), pick({0, 1, 255}) == 0 ? p : p + 3, p == 0));
    }
    std::vector<QueuedPass> reversed(passes.rbegin(), passes.rend());
    const std::vector<QueuedPass> few(passes.begin(), passes.begin() + 20);
    for (const auto& [name, input] : {std::pair{"object order", passes}, {"reversed", reversed}, {"short", few}})
    {
        for (bool opaque : {true, false})
        {
            std::vector<QueuedPass> expected = input;
            std::sort(expected.begin(), expected.end(),
                      [&](const QueuedPass& a, const QueuedPass& b)
                      { return ReferenceLess(objects[a.objectIndex], a, objects[b.objectIndex], b, opaque); });
            std::vector<QueuedPass> actual = input;
            SortForwardPasses(objects, actual, opaque);
            ASSERT_EQ(actual.size(), expected.size());
            size_t mismatches = 0;
            for (size_t i = 0; i < actual.size(); ++i)
            {
                if ((actual[i].objectIndex != expected[i].objectIndex || actual[i].passData != expected[i].passData) &&
                    ++mismatches <= 3)
                    ADD_FAILURE() << name << (opaque ? ", opaque" : ", transparent") << ": place " << i
                                  << " holds object " << actual[i].objectIndex << ", not " << expected[i].objectIndex;
            }
            EXPECT_EQ(mismatches, 0u) << name << (opaque ? ", opaque" : ", transparent");
        }
    }
}

// A queue sorted again as it stood the frame before takes the order it had then; any record or pass
// that changed in between must show in the order.
TEST(RenderQueue, SortedPassesFollowEveryChangeFromFrameToFrame)
{
    Picker pick{std::mt19937(92)};
    std::vector<QueuedRenderObject> objects(300);
    std::vector<QueuedPass> passes;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        objects[i] = RandomRecord(pick);
        passes.push_back(Pass(int(i), int(i % 3), true));
    }
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"an object came nearer", [&] { objects[17].sortDistance = -2000000.0f; }},
        {"an object's queue", [&] { objects[250].queue = 900; }},
        {"a pass's data", [&] { passes[40].passData = 7; }},
        {"two passes swapped", [&] { std::swap(passes[3], passes[200]); }},
        {"a pass left out", [&] { passes.pop_back(); }},
    };
    for (const Change& change : changes)
    {
        change.make();
        for (int frame = 0; frame < 3; ++frame)
            for (bool opaque : {true, false})
            {
                SCOPED_TRACE(std::string(change.what) + ", frame " + std::to_string(frame) +
                             (opaque ? ", opaque" : ", transparent"));
                std::vector<QueuedPass> expected = passes;
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const QueuedPass& a, const QueuedPass& b) {
                                     return ReferenceLess(objects[a.objectIndex], a, objects[b.objectIndex], b, opaque);
                                 });
                std::vector<QueuedPass> actual = passes;
                SortForwardPasses(objects, actual, opaque);
                ASSERT_EQ(actual.size(), expected.size());
                for (size_t i = 0; i < actual.size(); ++i)
                    ASSERT_TRUE(actual[i].objectIndex == expected[i].objectIndex &&
                                actual[i].passData == expected[i].passData)
                        << "place " << i;
            }
    }
}

} // namespace
} // namespace Orvex
