/*
 * Tests the limit on appended lightmaps, the shader keywords chosen for a renderer's lightmap, the
 * dual-lightmap switch, and the interpolation of light probes. The probe tests run on the unit
 * tetrahedron of the fixtures, where cell 0 is the tetrahedron and cell 1 the outer cell below its
 * z = 0 face. A lookup starts at a hinted cell and walks from cell to cell until the point fits,
 * reporting the cell, the weights and the number of steps. The keyword set is global, so the test
 * that changes it resets it before it ends.
 */
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/tests/LightProbeFixtures.h"
#include "engine/shaders/ShaderKeywords.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
// An append past the limit is cut short, not refused: 250 held leaves room for 4 of the 10. A full
// list still reports the error with 0 appended, while 200 + 54 lands exactly on 254 and must stay
// silent.
TEST(LightmapSettingsAppend, KeepsAtMostTheLimitAndNamesWhatItDropped)
{
    struct Case
    {
        int held, appended;
        int expectedCount;
        const char* error; // null: none
    } cases[] = {
        {250, 10, 254, "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4"},
        {254, 1, 254, "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0"},
        {200, 54, 254, nullptr},
        {0, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        LightmapSettings* settings = ProduceObject<LightmapSettings>(kMemManager);
        settings->SetLightmaps(std::vector<LightmapData>(static_cast<size_t>(c.held)));
        // Capturing starts after the held lightmaps are set, so the entries counted below come
        // from the append alone.
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        settings->AppendLightmaps(std::vector<LightmapData>(static_cast<size_t>(c.appended)));
        EXPECT_EQ(static_cast<int>(settings->GetLightmaps().size()), c.expectedCount) << c.held << "+" << c.appended;
        // The texture list has to stay as long as the lightmap list, also when the append was cut
        // short.
        EXPECT_EQ(settings->GetLightmapTextures().size(), settings->GetLightmaps().size());
        if (c.error != nullptr)
            EXPECT_EQ(console.EntriesContaining(c.error), 1u) << console.Text();
        else
            EXPECT_TRUE(console.Entries().empty()) << console.Text();
        DestroySingleObject(settings);
    }
}

// Three ways to have no lightmap: 255 lies past the two entries, 1 is a valid entry without
// textures, and -1 is negative. Each must return false and select both off keywords.
TEST(ObjectLightmaps, RendererWithoutALightmapGetsTheOffKeywords)
{
    LightmapSettings* settings = ProduceObject<LightmapSettings>(kMemManager);
    settings->SetLightmaps(std::vector<LightmapData>(2)); // entries without textures
    ShaderKeywordSet& keywords = GlobalShaderKeywords();
    for (int index : {255, 1, -1})
    {
        // Both on keywords are enabled again for every index, so the off state checked below has
        // to come from this call and cannot be left over from the previous round.
        keywords.Enable(GetShaderKeywordIndex("LIGHTMAP_ON"));
        keywords.Enable(GetShaderKeywordIndex("DIRLIGHTMAP_ON"));
        EXPECT_FALSE(SetupObjectLightmaps(*settings, index, Vector4f(1, 1, 0, 0), true)) << index;
        EXPECT_TRUE(keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_OFF")));
        EXPECT_FALSE(keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_ON")));
        EXPECT_TRUE(keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_OFF")));
        EXPECT_FALSE(keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_ON")));
    }
    keywords.Reset();
    DestroySingleObject(settings);
}

// The getter combines both settings, so the stored flag alone is not what it returns: with mode 0
// a flag of true still gives false.
TEST(ObjectLightmaps, DualLightmapsInForwardNeedTheDualModeAndTheFlag)
{
    LightmapSettings* settings = ProduceObject<LightmapSettings>(kMemManager);
    for (auto [mode, flag, expected] : {std::tuple{1, true, true}, {1, false, false}, {0, true, false}})
    {
        settings->SetLightmapsMode(mode);
        settings->SetUseDualLightmapsInForward(flag);
        EXPECT_EQ(settings->UseDualLightmapsInForward(), expected) << mode << flag;
    }
    DestroySingleObject(settings);
}

// Inside the tetrahedron the weights are 1 - x - y - z, x, y and z, so (0.1, 0.2, 0.3) gives 0.4,
// 0.1, 0.2, 0.3. In the outer cell the fourth weight is 0 and the three corners of the face share
// the whole.
TEST(LightProbeInterpolation, BarycentricWeightsInsideATetrahedronAndInTheOuterCell)
{
    const LightProbeData data = UnitTetrahedron();
    struct Case
    {
        Vector3f p;
        int cell;
        float w[4];
        int steps;
    } cases[] = {
        {Vector3f(0.25f, 0.25f, 0.25f), 0, {0.25f, 0.25f, 0.25f, 0.25f}, 1},
        {Vector3f(0.1f, 0.2f, 0.3f), 0, {0.4f, 0.1f, 0.2f, 0.3f}, 1},
        {Vector3f(0.5f, 0.5f, 0.0f), 0, {0.0f, 0.5f, 0.5f, 0.0f}, 1},  // on a shared face: found at once
        {Vector3f(0.2f, 0.3f, -2.0f), 1, {0.5f, 0.2f, 0.3f, 0.0f}, 2}, // below the hull
    };
    for (const Case& c : cases)
    {
        float out[27], weights[4];
        // The hint goes back to cell 0 for each case, which makes the step counts exact: one step
        // when the point is in cell 0, two when the walk has to move on to cell 1.
        int hint = 0, steps = 0;
        const int cell = InterpolateLightProbes(data, c.p, nullptr, out, hint, weights, steps);
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(steps, c.steps);
        float expectedRed = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(weights[k], c.w[k], 1e-5f) << "weight " << k;
            // The expected red takes k + 1 as the value of probe k. For the second case that is
            // 0.4 + 2 * 0.1 + 3 * 0.2 + 4 * 0.3 = 2.4.
            expectedRed += c.w[k] * float(k + 1);
        }
        EXPECT_NEAR(out[0], expectedRed, 1e-5f);
        EXPECT_EQ(out[1], 0.0f);
    }
}

TEST(LightProbeInterpolation, HintsOutOfRangeStartAtZeroAndEmptyDataGivesNothing)
{
    const LightProbeData data = UnitTetrahedron();
    float out[27], weights[4];
    int steps = 0;
    int hint = 1000;
    EXPECT_EQ(InterpolateLightProbes(data, Vector3f(0.25f, 0.25f, 0.25f), nullptr, out, hint, weights, steps), 0);

    // The renderer's stored cell is used and updated.
    int rendererHint = 1;
    // The caller's own hint is out of range here. Starting at cell 0 would take two steps to reach
    // cell 1, so the single step checked below shows that the walk began at the renderer's cell.
    hint = -1;
    EXPECT_EQ(InterpolateLightProbes(data, Vector3f(0.2f, 0.3f, -1.0f), &rendererHint, out, hint, weights, steps), 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(rendererHint, 1);

    const LightProbeData empty;
    hint = 3;
    // A value that is not zero beforehand shows that empty data clears the output and does not
    // leave it untouched.
    out[0] = 5.0f;
    EXPECT_EQ(InterpolateLightProbes(empty, Vector3f(0, 0, 0), nullptr, out, hint, weights, steps), -1);
    EXPECT_EQ(hint, -1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(weights[3], 0.0f);
}

// Asks for the weights in outer cell 1 of a point at z = 0.5, above the face that the cell lies
// below. The negative fourth weight is what sends the walk back into the tetrahedron, and t is
// negative on that side.
TEST(LightProbeInterpolation, PointsOnTheOuterSideOfAHullFaceSendTheWalkInward)
{
    const LightProbeData data = UnitTetrahedron();
    float weights[4], t = 0.0f;
    GetBarycentric(data, Vector3f(0.2f, 0.2f, 0.5f), 1, weights, t);
    EXPECT_EQ(weights[3], -1.0f);
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_LT(t, 0.0f);
}

} // namespace
} // namespace Orvex
