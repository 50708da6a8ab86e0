// Pure parts of the vertex-lit and pre-pass loops: which passes are drawn,
// draw orders, the state compared between draws, the layer stencil table.

#include "engine/render/CullResults.h"
#include "engine/render/PrePassRenderLoop.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/internal/DrawStateKey.h"
#include "engine/render/lighting/ForwardLights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// A pass needs every option it requires to be available and a type that suits the object. Plain
// vertex passes serve objects without a lightmap, and a lightmapped object takes the LM or the
// LMRGBM pass depending on the rgbm flag, never both. The kPassAlways case is drawn even for a
// lightmapped object.
TEST(VertexLitLoop, PassKindsByLightmappingAndRequiredOptions)
{
    struct Case
    {
        int available, required, type;
        bool lightmapped, rgbm, used;
    } cases[] = {
        {0, 0, kPassAlways, true, false, true},
        {0, 0, kPassVertex, false, false, true},
        {0, 0, kPassVertex, true, false, false},
        {0, 0, kPassVertexLM, true, false, true},
        {0, 0, kPassVertexLM, true, true, false},
        {0, 0, kPassVertexLMRGBM, true, true, true},
        {0, 0, kPassVertexLMRGBM, false, true, false},
        {0, 0, kPassForwardBase, false, false, false}, // a forward-only shader draws nothing here
        {0, 0, kPassPrePassBase, false, false, false},
        {0, 1, kPassVertex, false, false, false}, // needs soft vegetation
        {1, 1, kPassVertex, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVertexLitPassUsed(c.available, c.required, c.type, c.lightmapped, c.rgbm), c.used)
            << "type " << c.type << " lightmapped " << c.lightmapped << " required " << c.required;
}

// Sort distances are negative and grow towards the viewer: -1 is the nearest object here and -9
// the farthest. All four share queue 2000, so only the batch key and the distance can decide the
// order.
TEST(VertexLitLoop, OpaqueGroupsStaticBatchesAscendingAndTransparentDrawsFarFirst)
{
    std::vector<QueuedRenderObject> objects(4);
    for (auto& object : objects)
        object.queue = 2000;
    objects[0].staticBatchKey = 40;
    objects[0].sortDistance = -1;
    objects[1].staticBatchKey = 0;
    objects[1].sortDistance = -9;
    objects[2].staticBatchKey = 40;
    objects[2].sortDistance = -4;
    objects[3].staticBatchKey = 0;
    objects[3].sortDistance = -2;
    std::vector<QueuedPass> passes;
    for (int i = 0; i < 4; ++i)
        passes.push_back(QueuedPass{i, uint32_t(kVertexLitFirstPass)});
    auto order = [&](bool opaque)
    {
        // Each call sorts its own copy, so both orders start from the same list. The comparators
        // look the objects up through the pass's objectIndex, so the objects themselves stay in
        // place.
        std::vector<QueuedPass> sorted = passes;
        std::sort(sorted.begin(), sorted.end(),
                  [&](const QueuedPass& a, const QueuedPass& b) {
                      return opaque ? CompareVertexLitOpaque(objects, a, b)
                                    : CompareVertexLitTransparent(objects, a, b);
                  });
        std::vector<int> indices;
        for (const QueuedPass& pass : sorted)
            indices.push_back(pass.objectIndex);
        // For opaque draws, key 0 gives 3 (-2) then 1 (-9), and key 40 gives 0 (-1) then 2 (-4).
        // For transparent draws the distances simply ascend: -9, -4, -2, -1.
        return indices;
    };
    // Unbatched (key 0) before the static batch; near first within each.
    EXPECT_EQ(order(true), (std::vector<int>{3, 1, 0, 2}));
    // Transparent: far first whatever the batch.
    EXPECT_EQ(order(false), (std::vector<int>{1, 2, 3, 0}));
}

// Two keys that compare equal let a draw reuse the state in place. Each field is therefore
// compared exactly, apart from the inverse scale and the LOD fade, which have a small tolerance.
TEST(DrawState, EqualityToleratesSmallScaleAndFadeDifferencesOnly)
{
    ForwardLightsBlock lights;
    lights.sh[0][0] = 0.25f;
    // A second block with equal contents at another address: the keys must compare equal by what
    // the blocks hold, not by their pointers.
    ForwardLightsBlock sameLights = lights;
    DrawStateKey a;
    // A key made by default is not valid and equals nothing, so the flag has to be set by hand
    // before the two keys can match.
    a.valid = true;
    a.lights = &lights;
    DrawStateKey b = a;
    b.lights = &sameLights;
    EXPECT_TRUE(DrawStateEqualsForward(a, b));
    EXPECT_FALSE(DrawStateEqualsForward(a, DrawStateKey{})) << "a reset key equals nothing";

    // Each case changes one field in a copy of b, so a failure names the field at fault. The LOD
    // fade pair sits on both sides of the limit: 0.06 is tolerated, while 0.0625 itself already
    // counts as different.
    struct Case
    {
        const char* what;
        void (*change)(DrawStateKey&);
        bool equal;
    } cases[] = {
        {"inverse scale within 1e-6", [](DrawStateKey& k) { k.invScale += 5e-7f; }, true},
        {"inverse scale beyond 1e-6", [](DrawStateKey& k) { k.invScale += 1e-5f; }, false},
        {"LOD fade below 0.0625", [](DrawStateKey& k) { k.lodFade = 0.06f; }, true},
        {"LOD fade of 0.0625", [](DrawStateKey& k) { k.lodFade = 0.0625f; }, false},
        {"pass index", [](DrawStateKey& k) { k.passIndex = 1; }, false},
        {"lightmap tiling", [](DrawStateKey& k) { k.lightmapTilingOffset.z = 0.5f; }, false},
        {"custom properties", [](DrawStateKey& k) { k.customPropertiesHash = 7; }, false},
        {"shadow range", [](DrawStateKey& k) { k.inShadowRange = true; }, false},
    };
    for (const Case& c : cases)
    {
        DrawStateKey changed = b;
        c.change(changed);
        EXPECT_EQ(DrawStateEqualsForward(a, changed), c.equal) << c.what;
    }
    // Spherical harmonics compare bit for bit.
    sameLights.sh[0][0] = std::nextafter(0.25f, 1.0f);
    EXPECT_FALSE(DrawStateEqualsForward(a, b));
}

// The forward loop compares each pass with the key of the state in use without making the pass's
// own key: the answer must be the one comparing the two keys would give.
TEST(DrawState, APassMatchesTheKeyInUseAsItsOwnKeyWould)
{
    // Two blocks with equal contents and one that differs by its light count, so the cases can
    // tell a change of address from a change of contents.
    ForwardLightsBlock lights, sameLights, otherLights;
    otherLights.addLightCount = 1;
    VisibleNode node;
    node.rendererKind = 1;
    node.lightmapTilingOffset = Vector4f(0.5f, 0.5f, 0.25f, 0);
    node.customPropertiesHash = 3;
    node.lodFade = 0.5f;
    QueuedRenderObject object;
    object.material = reinterpret_cast<Material*>(&lights); // compared, never read
    object.shader = reinterpret_cast<Shader*>(&sameLights);
    object.lightmapIndex = 2;
    object.node = &node;
    // Everything a draw is compared by, held by value so that a case can change one pass without
    // touching another. The object points at a node and the node at a transform info, so copying a
    // Pass leaves those pointers aimed at the source's data until they are set again.
    struct Pass
    {
        QueuedRenderObject object;
        VisibleNode node;
        int subShader = 0, passIndex = 1, passType = kPassForwardBase;
        const ForwardLightsBlock* lights;
        bool inShadowRange = false;
        TransformInfo info; // the node's, which it points at
    };
    const Pass first{object, node, 0, 1, kPassForwardBase, &lights, false, TransformInfo{}};
    // MakeDrawStateKey takes what it can from the object, the subshader and the pass index. The
    // pass type, the lights and the shadow range are not among its arguments and are filled in
    // afterwards.
    const auto keyOf = [](const Pass& p)
    {
        DrawStateKey key = MakeDrawStateKey(p.object, p.subShader, p.passIndex);
        key.passType = p.passType;
        key.lights = p.lights;
        key.inShadowRange = p.inShadowRange;
        return key;
    };
    // The change functions are plain function pointers, which a lambda converts to only when it
    // captures nothing. That is why the two spare light blocks are passed in as arguments.
    struct Case
    {
        const char* what;
        void (*change)(Pass&, const ForwardLightsBlock&, const ForwardLightsBlock&);
        bool equal;
    } cases[] = {
        {"nothing", [](Pass&, const ForwardLightsBlock&, const ForwardLightsBlock&) {}, true},
        {"the material",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.object.material = nullptr; }, false},
        {"the shader", [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.object.shader = nullptr; },
         false},
        {"the subshader", [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.subShader = 1; },
         false},
        {"the pass", [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.passIndex = 2; }, false},
        {"the pass type",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.passType = kPassAlways; }, false},
        {"the renderer kind",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.node.rendererKind = 8; }, false},
        {"the transform type",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.info.transformType = 4; }, false},
        {"the lightmap",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.object.lightmapIndex = 3; }, false},
        {"the lightmap tiling",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.node.lightmapTilingOffset.w = 0.5f; },
         false},
        {"a static batch, whose tiling is its vertices'",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.object.staticBatchKey = 5; }, false},
        {"the custom properties",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.node.customPropertiesHash = 4; }, false},
        {"the shadow range",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.inShadowRange = true; }, false},
        {"inverse scale within 1e-6",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.info.invScale += 5e-7f; }, true},
        {"inverse scale beyond 1e-6",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.info.invScale += 1e-5f; }, false},
        {"LOD fade within 0.0625",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.node.lodFade += 0.06f; }, true},
        {"LOD fade by 0.0625",
         [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock&) { p.node.lodFade += 0.0625f; }, false},
        {"equal lights in another block",
         [](Pass& p, const ForwardLightsBlock& same, const ForwardLightsBlock&) { p.lights = &same; }, true},
        {"other lights", [](Pass& p, const ForwardLightsBlock&, const ForwardLightsBlock& other) { p.lights = &other; },
         false},
    };
    for (const Case& c : cases)
    {
        Pass pass = first;
        c.change(pass, sameLights, otherLights);
        // Aims the copied object at this pass's own node, and the node at its own info. Without
        // this, a case that changes p.node or p.info would alter data that nothing compares.
        pass.object.node = &pass.node;
        pass.node.transformInfo = &pass.info;
        // The state in use is an unchanged pass with its own node and info, so the change made
        // above cannot leak into the key it is compared with.
        Pass inUse = first;
        inUse.object.node = &inUse.node;
        inUse.node.transformInfo = &inUse.info;
        const DrawStateKey key = keyOf(inUse);
        // Both routes are held to the same expected answer: comparing two finished keys, and
        // matching the loose pass against the key in use. A field added to only one of the two
        // comparisons shows up once it has a case here.
        EXPECT_EQ(DrawStateEqualsForward(keyOf(pass), key), c.equal) << c.what;
        EXPECT_EQ(DrawStateMatchesForward(key, pass.object, pass.subShader, pass.passIndex, pass.passType, *pass.lights,
                                          pass.inShadowRange),
                  c.equal)
            << c.what;
    }
    Pass pass = first;
    pass.object.node = &pass.node;
    pass.node.transformInfo = &pass.info;
    // Even an unchanged pass must not match a default key, so the first draw after a reset cannot
    // skip setting its state.
    EXPECT_FALSE(DrawStateMatchesForward(DrawStateKey{}, pass.object, pass.subShader, pass.passIndex, pass.passType,
                                         lights, false))
        << "a reset key matches nothing";
}

// The lists hold pointers to lights. Two separate vectors with the same pointer count as the same
// state, while a pointer to another light makes the keys differ.
TEST(DrawState, VertexLitKeysCompareTheirLightLists)
{
    ActiveLight first, second;
    std::vector<const ActiveLight*> one = {&first}, same = {&first}, other = {&second};
    DrawStateKey a;
    a.valid = true;
    a.vertexLights = &one;
    DrawStateKey b = a;
    b.vertexLights = &same;
    EXPECT_TRUE(DrawStateEqualsVertexLit(a, b));
    b.vertexLights = &other;
    EXPECT_FALSE(DrawStateEqualsVertexLit(a, b));
}

// Each light's mask has a bit set for every layer it lights. Layers that a light leaves out need a
// stencil bit to be masked with, and there are only four of these, given out in ascending layer
// order from bit 3 down to bit 0.
TEST(PrePassLoop, OnlyTheFirstFourExcludedLayersGetStencilBits)
{
    // One light leaves out layers 3, 5, 8, 9 and 12; another everything but layer 0 ... 7.
    const uint32_t first = ~((1u << 3) | (1u << 5) | (1u << 8) | (1u << 9) | (1u << 12));
    // Of the other two masks, the full one leaves nothing out, and the zero one adds no layers
    // either: if it did, the count would be 32 and not 5.
    const LayerStencilBits table = BuildLayerStencilBits({first, 0xFFFFFFFFu, 0u});
    EXPECT_EQ(table.excludedLayerCount, 5);
    EXPECT_EQ(table.bits[3], 3);
    EXPECT_EQ(table.bits[5], 2);
    EXPECT_EQ(table.bits[8], 1);
    EXPECT_EQ(table.bits[9], 0);
    EXPECT_EQ(table.bits[12], -1) << "a fifth excluded layer gets no bit and is lit";
    // No mask that counts leaves out layer 0, so it has no bit. The -1 is the same value that
    // layer 12 gets for coming too late.
    EXPECT_EQ(table.bits[0], -1);
    // Layers 3, 5, 8 and 9 contribute 8 + 4 + 2 + 1 = 0xF, and layer 12 adds nothing because it
    // has no bit. A light that leaves out only layer 5 gets 1 << 2 = 4.
    EXPECT_EQ(LayerExclusionBits(table, first), 0xF);
    EXPECT_EQ(LayerExclusionBits(table, ~(1u << 5)), 1 << 2);
    EXPECT_EQ(LayerExclusionBits(table, 0xFFFFFFFFu), 0);
}

// Each object differs from the rest in one sort key, so the result shows the keys' priority. The
// larger batch key goes first here, the reverse of the ascending order of the vertex-lit opaque
// draws.
TEST(PrePassLoop, ObjectsSortByQueueLightmapThenStaticBatchDescendingThenNearFirst)
{
    std::vector<QueuedRenderObject> objects(5);
    for (size_t i = 0; i < objects.size(); ++i)
    {
        objects[i].queue = 2000;
        // The objects themselves are moved by the sort, so this field carries each one's first
        // index along for reading the order back.
        objects[i].sortingOrderValue = static_cast<uint16_t>(i);
    }
    objects[0].queue = 2450;
    objects[1].lightmapIndex = 3;
    objects[2].staticBatchKey = 10;
    objects[3].sortDistance = -1;
    objects[4].sortDistance = -8;
    std::sort(objects.begin(), objects.end(), ComparePrePassObjects);
    std::vector<int> order;
    for (const QueuedRenderObject& object : objects)
        order.push_back(object.sortingOrderValue);
    // Object 0 goes last for its higher queue, although it was first in the list. Object 1 leads
    // by its lightmap index, 2 follows by its batch key, and 3 comes before 4 because -1 is nearer
    // than -8.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0}));
}

} // namespace
} // namespace Orvex
