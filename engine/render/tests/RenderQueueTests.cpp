#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
} // namespace Orvex
