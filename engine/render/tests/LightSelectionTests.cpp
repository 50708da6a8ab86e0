/*
 * Checks the path from lights in the scene to the lights a renderer is drawn with. CullLights
 * turns the light manager's registered lights into active records, CullLightsForRenderer picks
 * those reaching one renderer, and SelectForwardLights splits them into a main light, additive
 * lights, vertex lights and spherical harmonics. Some tests run the culling itself, while others
 * build the active records by hand and test the selection alone. The rest cover attenuation,
 * clamped settings, cookies, screen rectangles and harmonics constants.
 */
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/tests/LightProbeFixtures.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureFormat.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Orvex
{
namespace
{
// Lights on game objects, and active-light records made from them as the camera's culling would.
class LightSelectionTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (GameObject* object : m_Objects)
            engine_test::DestroyHierarchy(*object);
    }

    // Lights made here are also registered with the light manager, so CullLights finds them
    // without AddActive. Tests that cull more than once remove them in between or count them all.
    Light& MakeLight(int type, const Vector3f& position, float intensity, int renderMode = kLightRenderAuto,
                     float range = 10.0f)
    {
        GameObject& object = engine_test::NewGameObject("light");
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetPosition(position);
        Light& light = engine_test::AddNew<Light>(object);
        light.SetType(type);
        light.SetIntensity(intensity);
        light.SetRenderMode(renderMode);
        light.SetRange(range);
        light.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return light;
    }

    // Copies the light's settings as they are now, so later changes to the light do not reach the
    // record. The main light is expected at index 0: a directional light must be added first to
    // count as one.
    void AddActive(Light& light)
    {
        ActiveLight record;
        record.light = &light;
        record.cullingMask = light.GetCullingMask();
        record.renderMode = light.GetRenderMode();
        record.lightType = light.GetType();
        record.lightmappingForRender = light.GetLightmappingForRender();
        if (light.GetType() == kLightDirectional && m_Lights.lights.empty())
            m_Lights.hasMainLight = true;
        m_Lights.lights.push_back(record);
    }

    // Offers every active light to the selection, in the order they were added. The returned block
    // points into m_Lights, so adding another light may leave those pointers dangling.
    ForwardLightsBlock Select(int pixelLightLimit, const Vector3f& center = Vector3f(0, 0, 0),
                              const LightProbeData* probes = nullptr, bool usesProbes = false)
    {
        std::vector<int> indices(m_Lights.lights.size());
        std::iota(indices.begin(), indices.end(), 0);
        LitRendererInfo renderer;
        renderer.center = center;
        renderer.lightProbes = usesProbes;
        ForwardLightsParams params;
        params.pixelLightLimit = pixelLightLimit;
        params.lightProbes = probes;
        ForwardLightsBlock block;
        SelectForwardLights(indices.data(), static_cast<int>(indices.size()), m_Lights, renderer, params, block);
        return block;
    }

    // Valid only for pointers into m_Lights.lights, since it subtracts addresses.
    int IndexOf(const ActiveLight* record) const { return static_cast<int>(record - m_Lights.lights.data()); }

    std::vector<GameObject*> m_Objects;
    ActiveLights m_Lights;
};

// The expected values follow 1 / (1 + 25 d² / r²): range 10 at distance 2 gives 25 x 4 / 100 = 1,
// so 1 / 2, and at the full range it is 1 / 26, not zero. The function takes the distance already
// squared.
TEST(LightAttenuationTable, FallsOffWithTheSquareOfTheDistanceOverTheRange)
{
    struct Case
    {
        float range, distance, expected;
    } cases[] = {
        {10, 0, 1.0f}, {10, 2, 1.0f / 2.0f}, {10, 10, 1.0f / 26.0f}, {5, 1, 1.0f / 2.0f}, {1, 0.5f, 1.0f / 7.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LightAttenuation(c.range, c.distance * c.distance), c.expected, 1e-6f)
            << c.range << " " << c.distance;
}

TEST_F(LightSelectionTest, MainDirectionalLightThenPixelLightsUpToTheQualityCountThenVertexLights)
{
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 1.0f);
    AddActive(sun);
    // Five point lights of falling importance (further and further away).
    for (int i = 0; i < 5; ++i)
        AddActive(MakeLight(kLightPoint, Vector3f(1.0f + 0.5f * i, 0, 0), 1.0f));

    struct Case
    {
        int limit;
        int additive;
        int vertex;
    } cases[] = {{0, 0, 4}, {1, 1, 4}, {2, 2, 4}, {4, 4, 2}, {8, 5, 0}};
    // The sun does not use up the limit. At limit 2 three point lights are left, and a faded copy
    // of the last additive one makes four vertex lights; at limit 4 one is left and the copy makes
    // two; at limit 8 all five are additive and nothing is left to fade into. Four vertex lights
    // is the most there can be.
    for (const Case& c : cases)
    {
        const ForwardLightsBlock block = Select(c.limit);
        ASSERT_NE(block.mainLight, nullptr);
        EXPECT_EQ(block.mainLight->light, &sun) << "limit " << c.limit;
        EXPECT_EQ(block.addLightCount, c.additive) << "limit " << c.limit;
        EXPECT_EQ(block.vertexLightCount, c.vertex) << "limit " << c.limit;
        // Both kinds share one list, the additive lights first and the vertex lights right after
        // them.
        ASSERT_EQ(block.lights.size(), static_cast<size_t>(block.addLightCount + block.vertexLightCount));
        // The additive lights are the most important point lights, in order.
        for (int k = 0; k < block.addLightCount; ++k)
            EXPECT_EQ(IndexOf(block.lights[k]), 1 + k) << "limit " << c.limit;
    }
}

TEST_F(LightSelectionTest, LastAdditiveLightFadesIntoTheFirstVertexLightAndTheFifthVertexLightDrops)
{
    for (int i = 0; i < 6; ++i)
        AddActive(MakeLight(kLightPoint, Vector3f(1.0f + 0.5f * i, 0, 0), 1.0f));

    // Records 0 and 1 become additive. The vertex lights are then 1 again, 2, 3 and 4, which
    // leaves no room for record 5.
    const ForwardLightsBlock block = Select(2);

    EXPECT_EQ(block.addLightCount, 2);
    EXPECT_GT(block.lastAddLightBlend, 0.0f);
    EXPECT_LT(block.lastAddLightBlend, 1.0f);
    ASSERT_EQ(block.vertexLightCount, 4);
    // The faded additive light comes first among the vertex lights; the least important one is gone.
    EXPECT_EQ(block.lights[2], block.lights[1]);
    EXPECT_EQ(IndexOf(block.lights[3]), 2);
    EXPECT_EQ(IndexOf(block.lights[5]), 4);
}

TEST_F(LightSelectionTest, ImportantLightsStayAdditiveWithoutAPixelBudgetAndTheRestGoToSphericalHarmonics)
{
    AddActive(MakeLight(kLightPoint, Vector3f(3, 0, 0), 1.0f, kLightRenderImportant));
    for (int i = 0; i < 6; ++i)
        AddActive(MakeLight(kLightPoint, Vector3f(1.0f + 0.5f * i, 0, 0), 1.0f));
    AddActive(MakeLight(kLightPoint, Vector3f(0, 1, 0), 1.0f, kLightRenderNotImportant));

    // With a limit of 0 only the light marked important is additive, although it is further away
    // than most of the others. Seven lights remain for four vertex places.
    const ForwardLightsBlock block = Select(0);

    EXPECT_EQ(block.mainLight, nullptr);
    ASSERT_EQ(block.addLightCount, 1);
    EXPECT_EQ(IndexOf(block.lights[0]), 0);
    EXPECT_EQ(block.vertexLightCount, 4);
    // Three lights did not fit: the coefficients hold more than the (zero) ambient.
    float sum = 0.0f;
    // Absolute values keep positive and negative coefficients from cancelling out. Only the first
    // colour channel is summed.
    for (const auto& coefficient : block.sh)
        sum += std::abs(coefficient[0]);
    EXPECT_GT(sum, 0.0f);
}

// The point (0.25, 0.25, 0.25) is inside the tetrahedron with equal weights for all four probes.
// Comparing two selections that differ only in the probe flag leaves the probes' share alone.
TEST_F(LightSelectionTest, LightProbesAddTheirLightAroundTheRendererToTheHarmonics)
{
    AddActive(MakeLight(kLightDirectional, Vector3f(0, 0, 0), 1.0f));
    const LightProbeData probes = UnitTetrahedron();
    const Vector3f inside(0.25f, 0.25f, 0.25f);
    const ForwardLightsBlock without = Select(1, inside, &probes, false);
    const ForwardLightsBlock with = Select(1, inside, &probes, true);
    // A quarter of each probe's red term: (1 + 2 + 3 + 4) / 4.
    EXPECT_NEAR(with.sh[0][0] - without.sh[0][0], 2.5f, 1e-5f);
    // The probes hold red only, so green must not change at all.
    EXPECT_EQ(with.sh[0][1], without.sh[0][1]);
    EXPECT_EQ(with.mainLight, without.mainLight);
    // Without probes in the scene the flag changes nothing.
    EXPECT_EQ(Select(1, inside, nullptr, true).sh[0][0], without.sh[0][0]);
}

// All three lights share a place and an intensity, so only the render mode sets their importance
// apart. The light left over is far less important than the last additive one, so the blend stays
// at exactly 1.
TEST_F(LightSelectionTest, ImportancesFarApartLeaveTheLastAdditiveLightUnfaded)
{
    AddActive(MakeLight(kLightPoint, Vector3f(1, 0, 0), 1.0f, kLightRenderImportant));
    AddActive(MakeLight(kLightPoint, Vector3f(1, 0, 0), 1.0f));
    AddActive(MakeLight(kLightPoint, Vector3f(1, 0, 0), 1.0f, kLightRenderNotImportant));

    const ForwardLightsBlock block = Select(2);

    EXPECT_EQ(block.addLightCount, 2);
    EXPECT_EQ(block.lastAddLightBlend, 1.0f);
}

// With the renderer's centre on the light there is no direction from one to the other, so only the
// constant term may receive light; the eight directional ones must stay exactly zero.
TEST_F(LightSelectionTest, ObjectCentredOnAPointLightAddsToTheFirstCoefficientOnly)
{
    Light& light = MakeLight(kLightPoint, Vector3f(2, 3, 4), 1.0f);
    AddActive(light);
    LitRendererInfo renderer;
    renderer.center = Vector3f(2, 3, 4);
    float sh[9][3] = {};
    AddLightToSH(renderer, m_Lights.lights[0], sh, 1.0f);
    EXPECT_GT(sh[0][0], 0.0f);
    for (int i = 1; i < 9; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(sh[i][c], 0.0f) << i;
}

TEST(SphericalHarmonicsConstants, AmbientAloneGivesItsColourAsTheConstantTerm)
{
    float sh[9][3] = {};
    const float ambient[3] = {0.2f, 0.4f, 0.6f};
    // The constant coefficient is the ambient colour times 2 sqrt(pi): 0.2 goes in as 0.709 and
    // must come back as 0.2 in w.
    for (int c = 0; c < 3; ++c)
        sh[0][c] = ambient[c] * 3.5449078f;
    Vector4f out[7];
    ComputeSHConstants(sh, out);
    for (int c = 0; c < 3; ++c)
    {
        // The first three vectors hold one colour channel each, with the constant term in w. With
        // no other coefficients set, the remaining terms are exactly zero.
        EXPECT_NEAR(out[c].w, ambient[c], 1e-5f);
        EXPECT_EQ(out[c].x, 0.0f);
        EXPECT_EQ(out[3 + c].z, 0.0f);
    }
    EXPECT_EQ(out[6].w, 1.0f);
}

TEST_F(LightSelectionTest, LightsKeepTheirSettingsInRangeAndDeriveTheirValues)
{
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, 0), 1.0f);
    struct Case
    {
        float angle, range;
        float expectedAngle, expectedRange;
        // Angles are held between 1 and 179 degrees and a negative range becomes 0, which leaves
        // the light with nothing to render.
        bool valid;
    } cases[] = {{0, 5, 1, 5, true}, {200, 5, 179, 5, true}, {30, -3, 30, 0, false}};
    for (const Case& c : cases)
    {
        spot.SetSpotAngle(c.angle);
        spot.SetRange(c.range);
        spot.CheckConsistency();
        EXPECT_EQ(spot.GetSpotAngle(), c.expectedAngle);
        EXPECT_EQ(spot.GetRange(), c.expectedRange);
        EXPECT_EQ(spot.IsValidToRender(), c.valid);
    }
    spot.SetSpotAngle(30);
    // Half of 30 degrees is 15: its cotangent is 3.732 and one over its cosine is 1.035.
    EXPECT_NEAR(spot.GetCotanHalfSpotAngle(), 3.7320508f, 1e-5f);
    EXPECT_NEAR(spot.GetInvCosHalfSpotAngle(), 1.0352762f, 1e-6f);

    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, 0), 2.0f);
    point.SetColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 1});
    // Colour times intensity: 0.5 x 2 = 1. Alpha is scaled as well, 1 x 2 = 2.
    EXPECT_NEAR(point.GetFinalColor().r, 1.0f, 1e-6f);
    EXPECT_NEAR(point.GetFinalColor().a, 2.0f, 1e-6f);
    SetActiveColorSpace(kColorSpaceLinear);
    // The final colour is kept from the last calculation, so a new colour space needs Precalc to
    // show. It also stays after the global setting goes back to gamma, which must happen so that
    // other tests are not affected.
    point.Precalc();
    SetActiveColorSpace(kColorSpaceGamma);
    // The colour is converted before the intensity is applied: 0.5 becomes 0.21404 in linear
    // space, and twice that is 0.42808. Alpha is not converted.
    EXPECT_NEAR(point.GetFinalColor().r, 0.42808f, 1e-4f);
    EXPECT_NEAR(point.GetFinalColor().a, 2.0f, 1e-6f);
}

// Spot lights keep only square 2D cookies and point lights only cubemaps. Of the mismatches, just
// the non-square 2D texture on a spot light logs an error; the others are dropped silently.
TEST_F(LightSelectionTest, CookiesOfTheWrongShapeAreDropped)
{
    Texture2D* wide = ProduceObject<Texture2D>(kMemTexture);
    ASSERT_TRUE(wide->InitTexture(128, 64, kTexFormatRGBA32));
    Texture2D* square = ProduceObject<Texture2D>(kMemTexture);
    ASSERT_TRUE(square->InitTexture(64, 64, kTexFormatRGBA32));
    Cubemap* cube = ProduceObject<Cubemap>(kMemTexture);
    struct Case
    {
        int type;
        Texture* cookie;
        bool kept;
        size_t errors;
    } cases[] = {
        {kLightSpot, wide, false, 1},    {kLightSpot, cube, false, 0}, {kLightSpot, square, true, 0},
        {kLightPoint, square, false, 0}, {kLightPoint, cube, true, 0}, {kLightDirectional, square, true, 0},
    };
    for (const Case& c : cases)
    {
        Light& light = MakeLight(c.type, Vector3f(0, 0, 0), 1.0f);
        light.SetCookie(c.cookie);
        // A new capture for each case, started just before the check, so errors of earlier cases
        // are not counted.
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        light.CheckConsistency();
        EXPECT_EQ(light.GetCookie() != nullptr, c.kept) << c.type;
        EXPECT_EQ(console.EntriesContaining("Spotlight cookies must be square (width and height must be equal)"),
                  c.errors)
            << c.type;
    }
    for (Texture* texture : {static_cast<Texture*>(wide), static_cast<Texture*>(square), static_cast<Texture*>(cube)})
        DestroySingleObject(texture);
}

TEST_F(LightSelectionTest, VertexLightAttenuationIsTwentyFiveOverTheRangeSquared)
{
    for (auto [range, expected] : {std::pair{5.0f, 1.0f}, {0.5f, 100.0f}})
    {
        Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 0), 1.0f, kLightRenderAuto, range);
        VertexLightInfo info;
        light.GetVertexLight(info);
        // 25 / 5² = 1 and 25 / 0.5² = 100, the same factor of 25 as in the attenuation table.
        EXPECT_NEAR(info.quadAtten, expected, 1e-4f);
        EXPECT_EQ(info.spotAngle, -1.0f);
    }
}

TEST_F(LightSelectionTest, PointLightsOutsideThePlanesFadeOutWithinOneRadius)
{
    LightManager* manager = GetLightManager();
    ASSERT_NE(manager, nullptr);
    // One plane facing +x through the origin: everything at x < 0 is outside.
    Plane plane{Vector3f(1, 0, 0), 0.0f};
    LightCullInput input;
    input.planes = &plane;
    input.planeCount = 1;
    struct Case
    {
        float x;
        int onscreen, offscreen;
        float fade;
    } cases[] = {{1, 1, 0, 1.0f}, {-15, 0, 1, 0.5f}, {-20, 0, 0, 0.0f}};
    // The lights have a range of 10. At x = -15 the centre is 15 outside the plane, 5 beyond the
    // sphere's reach, so the fade is 1 - 5 / 10 = 0.5; at -20 it is a full radius beyond and the
    // light is dropped.
    for (const Case& c : cases)
    {
        Light& light = MakeLight(kLightPoint, Vector3f(c.x, 0, 0), 1.0f);
        ActiveLights lights;
        CullLights(input, lights);
        EXPECT_EQ(lights.numOnscreenPoint, c.onscreen) << c.x;
        EXPECT_EQ(lights.numOffscreenPoint, c.offscreen) << c.x;
        if (c.offscreen == 1)
        {
            EXPECT_NEAR(lights.lights.back().visibilityFade, c.fade, 1e-5f);
        }
        // Culling looks at every registered light, so one left behind would be counted in the next
        // case.
        manager->RemoveLight(&light);
    }
}

TEST_F(LightSelectionTest, TheBrightestDirectionalLightLeadsAndTiesGoToTheFirst)
{
    LightManager* manager = GetLightManager();
    ASSERT_NE(manager, nullptr);
    Light& first = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 1.0f);
    Light& second = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 1.0f);
    // The brightest of the three, but marked not important, so it must not take the lead. It still
    // counts among the directional lights.
    Light& unimportant = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 8.0f, kLightRenderNotImportant);
    ActiveLights lights;
    CullLights(LightCullInput{}, lights);
    ASSERT_TRUE(lights.hasMainLight);
    // The main light is put at index 0 of the list.
    EXPECT_EQ(lights.lights[0].light, &first);
    EXPECT_EQ(lights.numDirectional, 3);

    ShadowSettings shadows;
    shadows.m_Type = kShadowsHard;
    // Both lights still have intensity 1, so the shadows alone break the tie, this time in favour
    // of the later light.
    second.SetShadowSettings(shadows); // shadows count sixteen-fold
    CullLights(LightCullInput{}, lights);
    EXPECT_EQ(lights.lights[0].light, &second);
    for (Light* light : {&first, &second, &unimportant})
        manager->RemoveLight(light);
}

TEST_F(LightSelectionTest, ScreenRectanglesCoverTheProjectedLightVolume)
{
    // Clip space equals world space; the camera looks along +z from z = -5.
    Matrix4x4f worldToClip;
    worldToClip.SetIdentity();
    LightCullInput input;
    input.worldToClip = &worldToClip;
    input.cameraPosition = Vector3f(0, 0, -5);
    input.viewDirection = Vector3f(0, 0, 1);
    input.projectionNear = 0.3f;
    struct Case
    {
        Vector3f position;
        float range;
        bool onScreen;
        // Left, bottom, width and height as fractions of the view. For the first case x runs from
        // 0.25 to 0.75 in clip space, which maps to (0.25 + 1) / 2 = 0.625 with a width of 0.5 / 2
        // = 0.25.
        float rect[4];
    } cases[] = {
        {Vector3f(0.5f, 0.5f, 0), 0.25f, true, {0.625f, 0.625f, 0.25f, 0.25f}},
        {Vector3f(0, 0, 0), 5.0f, true, {0, 0, 1, 1}}, // clamped to the view
        {Vector3f(0, 0, -10), 1.0f, false, {}},        // behind the near plane
    };
    for (const Case& c : cases)
    {
        Light& light = MakeLight(kLightPoint, c.position, 1.0f, kLightRenderAuto, c.range);
        float rect[4];
        EXPECT_EQ(CalculateLightScreenRect(input, light, rect), c.onScreen);
        // The rectangle is only compared when the light is on screen; otherwise the array may
        // never have been filled.
        if (c.onScreen)
        {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(rect[i], c.rect[i], 1e-5f) << i;
        }
    }
    // The one behind the camera is kept off-screen, fully faded in.
    ActiveLights lights;
    // The lights of all three cases are still registered, so this one call sees them together. No
    // planes are given, so none of them is dropped.
    CullLights(input, lights);
    EXPECT_EQ(lights.numOnscreenPoint, 2);
    ASSERT_EQ(lights.numOffscreenPoint, 1);
    // Off-screen lights come after the on-screen ones, so the single one is last in the list.
    EXPECT_TRUE(lights.lights.back().isOffscreen);
    EXPECT_FALSE(lights.lights.back().visibleInPrepass);
    EXPECT_EQ(lights.lights.back().visibilityFade, 1.0f);
}

TEST_F(LightSelectionTest, RenderersGetOnlyTheLightsWhoseVolumesReachThem)
{
    LightManager* manager = GetLightManager();
    ASSERT_NE(manager, nullptr);
    // The first box reaches x = 1, so this light is 0.9 away, within its range of 1.2. The corner
    // light is 0.9 away on each axis, 1.56 in a straight line, and misses although the bounds of
    // its sphere overlap the box.
    Light& nearPoint = MakeLight(kLightPoint, Vector3f(1.9f, 0, 0), 1.0f, kLightRenderAuto, 1.2f);
    Light& cornerPoint = MakeLight(kLightPoint, Vector3f(1.9f, 1.9f, 1.9f), 1.0f, kLightRenderAuto, 1.2f);
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, -5), 1.0f, kLightRenderAuto, 10.0f);
    Light& otherLayer = MakeLight(kLightPoint, Vector3f(0, 0, 0), 1.0f);
    // Its range covers both test boxes, so only the culling mask can keep it out of the results.
    otherLayer.SetCullingMask(1u << 3);
    ActiveLights lights;
    CullLights(LightCullInput{}, lights);
    // All four pass the culling: layers are only looked at for each renderer.
    ASSERT_EQ(lights.lights.size(), 4u);
    // Finds a light's place by its address, because culling need not keep the order in which the
    // lights were made.
    auto indexOf = [&](const Light& light)
    {
        for (size_t i = 0; i < lights.lights.size(); ++i)
            if (lights.lights[i].light == &light)
                return static_cast<int>(i);
        return -1;
    };

    struct Case
    {
        Vector3f center;
        std::vector<const Light*> expected;
    } cases[] = {
        {Vector3f(0, 0, 0), {&spot, &nearPoint}}, // the corner light's sphere misses the box
        {Vector3f(2.0f, 0, -4.0f), {}},           // beside the cone, inside its bounds
    };
    for (const Case& c : cases)
    {
        LightCullRenderer renderer;
        // The world box, the local box and the matrix must describe the same box, so the centre
        // goes into both the world bounds and the translation column.
        renderer.worldAABB = AABB(c.center, Vector3f(1, 1, 1));
        renderer.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        renderer.localToWorld.SetIdentity();
        renderer.localToWorld.Get(0, 3) = c.center.x;
        renderer.localToWorld.Get(1, 3) = c.center.y;
        renderer.localToWorld.Get(2, 3) = c.center.z;
        std::vector<int> indices;
        CullLightsForRenderer(lights, renderer, indices);
        std::vector<int> expected;
        for (const Light* light : c.expected)
            expected.push_back(indexOf(*light));
        // The expected indices are sorted because the function returns them in ascending order,
        // while the table lists the lights in any order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(indices, expected) << c.center.x << " " << c.center.z;
    }
    for (Light* light : {&nearPoint, &cornerPoint, &spot, &otherLayer})
        manager->RemoveLight(light);
}

} // namespace
} // namespace Orvex
