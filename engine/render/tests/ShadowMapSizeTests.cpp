#include "engine/base/math/geometry/AABB.h"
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

TEST(ShadowMapSize, SpotMapsFollowTheLightsScreenCoverage)
{
    // Coverage in pixels: the light's screen rectangle (0..1) times a 1024 x 768 view.
    struct Case
    {
        float rw, rh;
        int resolution;
        float videoMemoryMB;
        int maxRenderBuffer, expected;
    } cases[] = {
        {0.5f, 0.5f, 3, 512, 8192, 1024},   // max(512, 384) x 2
        {0.5f, 0.5f, 1, 512, 8192, 256},    // 1024 >> 2
        {1.0f, 1.0f, 3, 512, 8192, 2048},   // 2048, at the limit of a device with 480 MB or more
        {1.0f, 1.0f, 3, 256, 8192, 1024},   // less video memory: 1024
        {0.5f, 0.5f, 3, 512, 512, 512},     // the largest render buffer
        {0.003f, 0.003f, 3, 512, 8192, 16}, // a few pixels: never below 16
        {0.0f, 0.0f, 3, 512, 8192, 16},     // an empty rectangle too
        {0.25f, 0.75f, 2, 512, 8192, 1024}, // the larger side decides: 576 x 2 -> 2048 >> 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateSpotShadowMapSize(c.rw * 1024, c.rh * 768, c.resolution, c.videoMemoryMB, c.maxRenderBuffer),
                  c.expected)
            << c.rw << " " << c.rh << " " << c.resolution << " " << c.videoMemoryMB;
}

TEST(ShadowMapSize, PointCubeFacesFollowTheLightsScreenCoverage)
{
    struct Case
    {
        float rw, rh;
        int resolution;
        float videoMemoryMB;
        int maxCubeMap, expected;
    } cases[] = {
        {0.5f, 0.5f, 3, 512, 8192, 512},   // max(512, 384), not doubled
        {1.0f, 1.0f, 3, 512, 8192, 1024},  // at the limit
        {1.0f, 1.0f, 3, 256, 8192, 512},   // less video memory: 512
        {0.5f, 0.5f, 0, 512, 8192, 64},    // 512 >> 3
        {1.0f, 1.0f, 3, 512, 256, 256},    // the largest cube map
        {0.002f, 0.002f, 3, 512, 8192, 16} // a tiny rectangle gets 16 x 16 faces
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatePointShadowMapSize(c.rw * 1024, c.rh * 768, c.resolution, c.videoMemoryMB, c.maxCubeMap),
                  c.expected)
            << c.rw << " " << c.resolution << " " << c.videoMemoryMB;
}

TEST(ShadowRange, ReceiversWithinTheShadowDistanceOrTheStableFitSphere)
{
    // A camera at the origin looking along +z with a shadow distance of 10.
    ShadowCullData data;
    data.cameraPosition = Vector3f(0, 0, 0);
    data.viewDirection = Vector3f(0, 0, 1);
    data.shadowDistance = 10;
    struct Case
    {
        bool sphere;
        Vector3f center, extent;
        bool expected;
    } cases[] = {
        {false, {0, 0, 5}, {1, 1, 1}, true},
        {false, {0, 0, 10.5f}, {1, 1, 1}, true},      // reaches back across the distance
        {false, {0, 0, 12}, {1, 1, 1}, false},        // wholly beyond it
        {false, {20, 0, 5}, {1, 1, 1}, true},         // only the distance along the view counts
        {false, {0, 0, -5}, {1, 1, 1}, true},         // behind the camera is not beyond the distance
        {true, {0, 0, 9}, {0.5f, 0.5f, 0.5f}, true},  // centre inside the sphere
        {true, {0, 0, 11}, {1.5f, 1.5f, 1.5f}, true}, // centre outside, box reaching in
        {true, {0, 0, 12}, {1, 1, 1}, false},
        {true, {0, 7, 4}, {1, 0.5f, 1}, false}, // beside the sphere, though well within the distance
    };
    for (const Case& c : cases)
    {
        data.useShadowSphere = c.sphere;
        data.shadowSphereCenter = Vector3f(0, 0, 4);
        data.shadowSphereRadius = 6;
        EXPECT_EQ(IsInShadowRange(data, AABB(c.center, c.extent)), c.expected)
            << c.sphere << " " << c.center.x << " " << c.center.y << " " << c.center.z;
    }
}

TEST(ShadowRange, StableFitSphereSitsFurtherAheadForNarrowerViews)
{
    struct Case
    {
        float fov, expected;
    } cases[] = {{60, 0.4f * 2 / 3}, {0, 0.4f}, {-10, 0.4f}, {180, 0}, {200, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetShadowSphereOffsetFactor(c.fov), c.expected, 1e-6f) << c.fov;
}

TEST(ShadowCloseFit, CoversWhereTheViewSweptAlongTheLightMeetsTheReceivers)
{
    // A view slice widening from x -1..1 at z = 1 to x -3..3 at z = 9, seen down the y axis.
    const Vector3f slice[8] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
                               {-3, -1, 9}, {3, -1, 9}, {3, 1, 9}, {-3, 1, 9}};
    struct Case
    {
        Vector3f right, up, center, extent;
        bool meets;
        ShadowFitRect expected;
    } cases[] = {
        // Receivers all around: the view's outline.
        {{1, 0, 0}, {0, 0, 1}, {0, 0, 5}, {10, 1, 10}, true, {-3, 3, 1, 9}},
        // Partly inside: the overlap.
        {{1, 0, 0}, {0, 0, 1}, {4, 0, 4}, {2, 0.5f, 1}, true, {2, 3, 3, 5}},
        // Far down the light from the slice: the sweep still reaches them.
        {{1, 0, 0}, {0, 0, 1}, {0, -50, 5}, {1, 1, 1}, true, {-1, 1, 4, 6}},
        // Beside the view, and touching it only along an edge: nothing.
        {{1, 0, 0}, {0, 0, 1}, {10, 0, 5}, {1, 1, 1}, false, {}},
        {{1, 0, 0}, {0, 0, 1}, {4, 0, 5}, {1, 1, 1}, false, {}},
        // Turned axes: x = 0.6 x + 0.8 z spans 0.2 .. 9 over the view, y = -0.8 x + 0.6 z spans -0.2 .. 7.8;
        // the unit box spans -1.4 .. 1.4 on both.
        {{0.6f, 0, 0.8f}, {-0.8f, 0, 0.6f}, {0, 0, 0}, {1, 1, 1}, true, {0.2f, 1.4f, -0.2f, 1.4f}},
    };
    for (const Case& c : cases)
    {
        ShadowFitRect rect;
        ASSERT_EQ(CalculateCloseFitRect(slice, AABB(c.center, c.extent), c.right, c.up, rect), c.meets)
            << c.center.x << " " << c.center.z;
        if (!c.meets)
            continue;
        EXPECT_NEAR(rect.minX, c.expected.minX, 1e-5f);
        EXPECT_NEAR(rect.maxX, c.expected.maxX, 1e-5f);
        EXPECT_NEAR(rect.minY, c.expected.minY, 1e-5f);
        EXPECT_NEAR(rect.maxY, c.expected.maxY, 1e-5f);
    }
}

TEST(ShadowDrawKeys, PrimaryKeyHoldsDepthTransformTypeAndMesh)
{
    struct Case
    {
        float depth;
        int transformType, mesh;
        uint32_t expected;
    } cases[] = {
        {0.0f, 0, 0, 0},
        {-0.5f, 0, 0, 0},       // behind the near plane counts as nearest
        {0.5f, 0, 0, 8191},     // int(0.5 x 16383)
        {1.0f, 0, 0, 16383},    // the far plane
        {1.5f, 0, 0, 16383},    // beyond it
        {0.0f, 5, 0, 1u << 14}, // only the two low bits of the transform type
        {0.0f, 3, 0, 3u << 14}, //
        {0.25f, 1, 7, 4095 | (1u << 14) | (7u << 16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeShadowDrawPrimaryKey(c.depth, c.transformType, c.mesh), c.expected) << c.depth;
}

TEST(ShadowDrawKeys, SortByMaterialThenMeshThenFrontToBack)
{
    const uint32_t meshA = MakeShadowDrawPrimaryKey(0.9f, 0, 1), meshANear = MakeShadowDrawPrimaryKey(0.1f, 0, 1);
    const uint32_t meshB = MakeShadowDrawPrimaryKey(0.0f, 0, 2);
    std::vector<ShadowDrawKey> keys = {
        {meshB, 20, 0, 0}, {meshA, 20, 1, 1}, {meshANear, 10, 2, 2}, {meshA, 10, 3, 3}, {meshANear, 20, 4, 4},
    };
    SortShadowDrawKeys(keys);
    std::vector<int> order;
    for (const ShadowDrawKey& key : keys)
        order.push_back(key.caster);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 0}));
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
