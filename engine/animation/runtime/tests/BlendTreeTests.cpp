/*
 * Checks the leaf weights, clip length and reverse flags that EvaluateBlendTree yields for one-
 * and two-parameter trees. Each test makes its trees with the fixture's builder and then writes
 * the parameter values directly into the value array before evaluating. The evaluation fills a
 * list of weighted leaves, which the fixture spreads into a vector ordered by clip ID so that it
 * can be compared with a table of expected weights. The leaf result and the scratch are reused by
 * every evaluation of one fixture, so they describe the latest call alone.
 */
#include "engine/animation/AnimationId.h"
#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/BlendTree.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestController.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
struct TreeFixture
{
    // Declared first because members are built in order: the builder and the controller below both
    // draw on it, and it must outlive them.
    kinemora::memory::ChainedAllocator allocator{4096};
    ControllerBuilder builder{allocator};
    // Offset pointers reach only within the allocator's blocks.
    ControllerConstant& controller = *allocator.Construct<ControllerConstant>();
    ValueArray* parameters = nullptr;
    BlendTreeLeafResult* leaves = nullptr;
    BlendTreeScratch* scratch = nullptr;

    TreeFixture()
    {
        // The parameters must be declared before the value array is made from them. X takes float
        // slot 0 and Y slot 1, the slots that Weights writes.
        builder.Parameters(controller, {{"X", kValueFloat}, {"Y", kValueFloat}});
        parameters = CreateValueArray(*controller.m_Values, allocator);
        // Eight entries are enough for the largest tree here, which has five leaves.
        leaves = CreateBlendTreeLeafResult(8, allocator);
        scratch = CreateBlendTreeScratch(8, allocator);
    }

    // Weight per clip ID 1..n (0 when the leaf is not listed).
    std::vector<float> Weights(const BlendTreeConstant& tree, float x, float y, std::uint32_t n)
    {
        parameters->m_FloatValues[0] = x;
        parameters->m_FloatValues[1] = y;
        BlendTreeArguments arguments{controller.m_Values.Get(), parameters};
        // No clip table is passed, since these checks look at weights and not at length.
        EvaluateBlendTree(tree, arguments, *leaves, *scratch, nullptr, 0, 0);
        std::vector<float> weights(n, 0.0f);
        // The list ends at the first clip ID of -1, or at the capacity when it is full. Clip IDs
        // start at 1, so ID 3 lands at index 2; n must be at least the largest ID in the tree.
        for (std::uint32_t k = 0; k < leaves->capacity && leaves->leaves[k].clipID != -1; ++k)
            weights[leaves->leaves[k].clipID - 1] = leaves->leaves[k].weight;
        return weights;
    }
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    // A size mismatch leaves this helper before the loop could index past the shorter vector; the
    // calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " child " << i;
}
} // namespace

TEST(BlendTree, OneDimensionalWeightsAndClamping)
{
    TreeFixture f;
    BlendTreeConstant* tree = f.builder.Tree1D("X", {0.0f, 1.0f}, {1, 2});
    // At 0.25 the value lies a quarter of the way from threshold 0 to 1, giving 0.75 and 0.25.
    // Values below the first or above the last threshold give that end child the whole weight.
    struct Case
    {
        float x;
        std::vector<float> expected;
    } cases[] = {{0.25f, {0.75f, 0.25f}}, {-3.0f, {1, 0}}, {5.0f, {0, 1}}, {1.0f, {0, 1}}};
    for (const Case& c : cases)
        ExpectWeights(f.Weights(*tree, c.x, 0, 2), c.expected, "1D");
    EXPECT_EQ(GetMaxActiveLeafCount(*tree), 2u);
    EXPECT_EQ(GetBlendTreeLeafCount(*tree), 2u);

    BlendTreeConstant* three = f.builder.Tree1D("X", {0.0f, 1.0f, 2.0f}, {1, 2, 3});
    // 1.5 is midway between the second and third thresholds, so the first child gets nothing. This
    // is why a third child leaves the maximum of active leaves at 2.
    ExpectWeights(f.Weights(*three, 1.5f, 0, 3), {0, 0.5f, 0.5f}, "1D three");
    EXPECT_EQ(GetMaxActiveLeafCount(*three), 2u);
}

TEST(BlendTree, SimpleDirectionalTable)
{
    TreeFixture f;
    // Centre, forward, right, back, left.
    BlendTreeConstant* tree = f.builder.Tree2D(kBlendSimpleDirectional2D, "X", "Y",
                                               {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}}, {1, 2, 3, 4, 5});
    // Each axis feeds the child in its direction and the centre takes what is left: (-0.25, -0.25)
    // gives back and left 0.25 each and the centre 0.5. When the shares exceed 1 they are scaled
    // down, so (1, 1) gives 0.5 and 0.5.
    struct Case
    {
        float x, y;
        std::vector<float> expected;
    } cases[] = {
        {0, 0, {1, 0, 0, 0, 0}},          {0, 1, {0, 1, 0, 0, 0}},         {0, 0.5f, {0.5f, 0.5f, 0, 0, 0}},
        {0.5f, 0.5f, {0, 0.5f, 0.5f, 0, 0}}, {1, 1, {0, 0.5f, 0.5f, 0, 0}}, {-0.25f, -0.25f, {0.5f, 0, 0, 0.25f, 0.25f}},
    };
    for (const Case& c : cases)
        ExpectWeights(f.Weights(*tree, c.x, c.y, 5), c.expected, "directional");
    EXPECT_EQ(GetMaxActiveLeafCount(*tree), 5u);

    // Without a centre child the centre share spreads over all children.
    BlendTreeConstant* ring =
        f.builder.Tree2D(kBlendSimpleDirectional2D, "X", "Y", {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, {1, 2, 3, 4});
    ExpectWeights(f.Weights(*ring, 0, 0, 4), {0.25f, 0.25f, 0.25f, 0.25f}, "ring centre");
    // Forward takes 0.5 and the remaining 0.5 is split four ways, so forward ends at 0.5 + 0.125 =
    // 0.625.
    ExpectWeights(f.Weights(*ring, 0, 0.5f, 4), {0.625f, 0.125f, 0.125f, 0.125f}, "ring half");
}

TEST(BlendTree, FreeformCartesianAndDirectional)
{
    TreeFixture f;
    BlendTreeConstant* cartesian =
        f.builder.Tree2D(kBlendFreeformCartesian2D, "X", "Y", {{0, 0}, {1, 0}, {0, 1}}, {1, 2, 3});
    struct Case
    {
        float x, y;
        std::vector<float> expected;
    } cases[] = {{0, 0, {1, 0, 0}}, {1, 0, {0, 1, 0}}, {0.5f, 0, {0.5f, 0.5f, 0}}, {0, 0.25f, {0.75f, 0, 0.25f}}};
    for (const Case& c : cases)
        ExpectWeights(f.Weights(*cartesian, c.x, c.y, 3), c.expected, "cartesian");

    BlendTreeConstant* directional = f.builder.Tree2D(kBlendFreeformDirectional2D, "X", "Y",
                                                      {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}}, {1, 2, 3, 4, 5});
    Case directionalCases[] = {{0, 0, {1, 0, 0, 0, 0}}, {0, 1, {0, 1, 0, 0, 0}}, {1, 0, {0, 0, 1, 0, 0}}};
    for (const Case& c : directionalCases)
        ExpectWeights(f.Weights(*directional, c.x, c.y, 5), c.expected, "freeform directional");
    // Between the children only the total is checked, as the exact split is not tabulated here.
    float sum = 0;
    for (float w : f.Weights(*directional, 0.3f, 0.6f, 5))
        sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
}

TEST(BlendTree, LengthFromClipTableAndReverseLeaves)
{
    TreeFixture f;
    BlendTreeConstant* tree = f.builder.Tree1D("X", {0.0f, 1.0f}, {1, 2});
    // A negative duration makes the second leaf play in reverse. The expected length still adds
    // its three seconds as a positive value: 0.5 + 1.5 = 2.
    tree->m_NodeArray[2]->m_Duration = -1.0f;
    ClipConstant shortClip, longClip;
    shortClip.m_StopTime = 1.0f;
    longClip.m_StopTime = 3.0f;
    AnimationSetClip clips[2];
    clips[0].constant = &shortClip;
    clips[1].constant = &longClip;
    f.parameters->m_FloatValues[0] = 0.5f;
    BlendTreeArguments arguments{f.controller.m_Values.Get(), f.parameters};
    EvaluateBlendTree(*tree, arguments, *f.leaves, *f.scratch, clips, 2, 0);
    EXPECT_FLOAT_EQ(f.leaves->length, 0.5f * 1.0f + 0.5f * 3.0f);
    EXPECT_EQ(f.leaves->leaves[0].reverse, 0);
    EXPECT_EQ(f.leaves->leaves[1].reverse, 1);

    // A tree whose leaves all weigh nothing has length 1.
    BlendTreeConstant* unnamed = f.builder.Tree1D("Missing", {0.0f, 1.0f}, {1, 2});
    // "Missing" is neither of the declared parameters, so no leaf gains weight although X is still
    // 0.5, and the list ends at its first entry.
    EvaluateBlendTree(*unnamed, arguments, *f.leaves, *f.scratch, clips, 2, 0);
    EXPECT_EQ(f.leaves->leaves[0].clipID, -1);
    EXPECT_FLOAT_EQ(f.leaves->length, 1.0f);
}
