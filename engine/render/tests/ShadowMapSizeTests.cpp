#include "engine/render/lighting/Light.h"
#include "engine/render/shadows/ScreenSpaceShadowBlur.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
TEST(ShadowMapBudget, HalvesUntilTheMapFitsAndStopsBelowTenTexels)
{
    constexpr int kBytes = 6;
    struct Case
    {
        int size;
        int64_t budget;
        int expected;
    } cases[] = {
        {16, 16 * 16 * kBytes, 16},                  // fits
        {16, 8 * 8 * kBytes, 8},         {16, 1, 4}, // 8 does not fit either: 4, and the search stops
        {1024, 512 * 512 * kBytes, 512}, {2048, 300 * 300 * kBytes, 256},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitShadowMapToBudget(c.size, c.budget, kBytes), c.expected) << c.size << " " << c.budget;
}

TEST(ShadowMapSize, DirectionalMapsFollowTheViewSizeAndTheResolution)
{
    // Without a device the capabilities report little video memory: at most 2048.
    struct Case
    {
        float width, height;
        int resolution, maxSize, expected;
    } cases[] = {
        {1024, 768, 3, 8192, 2048}, // 3891 rounds up to 4096, then the limit
        {64, 64, 3, 8192, 256},     {64, 64, 1, 8192, 64}, {64, 64, 0, 8192, 32}, {1024, 768, 3, 1024, 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateDirectionalShadowMapSize(c.width, c.height, c.resolution, c.maxSize), c.expected)
            << c.width << " " << c.resolution;
}

TEST(ShadowBlurScale, FollowsTheWindowAreaWithinOneAndTwo)
{
    struct Case
    {
        float width, height, expected;
    } cases[] = {{320, 240, 1.0f}, {640, 480, 1.0f}, {800, 600, 1.5625f}, {1280, 960, 2.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShadowBlurScreenScale(c.width, c.height), c.expected, 1e-4f) << c.width;
}

} // namespace
} // namespace Orvex

namespace Orvex
{
namespace
{
bool On(const char* keyword)
{
    return GlobalShaderKeywords().IsEnabled(GetShaderKeywordIndex(keyword));
}

TEST(ShadowKeywordsTable, EachLightAndShadowKindSelectsItsKeywords)
{
    struct Case
    {
        int lightType, shadowType;
        bool screenSpace, softAllowed;
        const char* on;
        std::vector<const char*> off;
    } cases[] = {
        {kLightDirectional,
         kShadowsHard,
         true,
         true,
         "SHADOWS_SCREEN",
         {"SHADOWS_DEPTH", "SHADOWS_CUBE", "SHADOWS_OFF"}},
        {kLightPoint, kShadowsHard, false, true, "SHADOWS_CUBE", {"SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
        {kLightSpot, kShadowsHard, false, true, "SHADOWS_DEPTH", {"SHADOWS_CUBE", "SHADOWS_SCREEN", "SHADOWS_SOFT"}},
        {kLightSpot, kShadowsSoft, false, true, "SHADOWS_SOFT", {"SHADOWS_OFF"}},
        {kLightSpot, kShadowsSoft, false, false, "SHADOWS_DEPTH", {"SHADOWS_SOFT"}},
    };
    for (const Case& c : cases)
    {
        SetNoShadowKeywords();
        SetShadowKeywords(c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        EXPECT_TRUE(On(c.on)) << c.on;
        for (const char* keyword : c.off)
            EXPECT_FALSE(On(keyword)) << c.on << " " << keyword;
    }
    SetNoShadowKeywords();
    EXPECT_TRUE(On("SHADOWS_OFF"));
    for (const char* keyword :
         {"SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"})
        EXPECT_FALSE(On(keyword)) << keyword;
    GlobalShaderKeywords().Reset();
}

} // namespace
} // namespace Orvex
