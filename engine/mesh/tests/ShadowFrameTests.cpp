#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/tests/LitSceneSupport.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
Vector4f Builtin(const char* name)
{
    int index = -1;
    EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
    return GetGfxDevice()->GetBuiltinParamValues().GetVector(index);
}

// The draws of a frame after one that settles the maps and batches.
size_t DrawsOfASettledFrame()
{
    RenderFrameCameras();
    GlCallRecorder recorder;
    RenderFrameCameras();
    return recorder.CountOf("DrawElements") + recorder.CountOf("DrawArrays");
}

// Spot and point lights beside a cube on the ground, seen from above on the
// OpenGL ES 3.0 and 2.0 devices: the cube hides part of the ground from the light.
class LocalLightShadowFrameTest : public LightingFrameTest, public testing::WithParamInterface<int>
{
protected:
    int ApiVersion() const override { return GetParam(); }

    static constexpr float kLightX = -2.0f, kLightY = 3.0f;

    Light& MakeLocalLight(int type, int shadows)
    {
        GameObject& object = engine_test::NewGameObject("lamp");
        m_Objects.push_back(&object);
        Transform& transform = *object.QueryComponent<Transform>();
        transform.SetPosition(Vector3f(kLightX, kLightY, 0));
        // Down towards the ground behind the cube: along +x, 40.6 degrees below the horizon.
        transform.SetLocalEulerAngles(Vector3f(40.6f, 90, 0));
        Light& light = engine_test::AddNew<Light>(object);
        light.SetType(type);
        light.SetRange(30.0f);
        light.SetSpotAngle(100.0f);
        light.SetIntensity(1.0f);
        SetShadows(light, shadows);
        return light;
    }

    static void SetShadows(Light& light, int type, int resolution = 3)
    {
        ShadowSettings settings = light.GetShadowSettings();
        settings.m_Type = type;
        settings.m_Resolution = resolution;
        settings.m_Strength = 1.0f;
        light.SetShadowSettings(settings);
    }

    // The ground behind the cube as seen from the light, and a ground point at a similar distance whose
    // ray from the light passes beside the cube.
    int Hidden(Camera& camera) { return Brightness(PixelAt(camera, Vector3f(1.5f, 0, 0))); }
    int Open(Camera& camera) { return Brightness(PixelAt(camera, Vector3f(1.5f, 0, 2.5f))); }

    void ExpectShadowBehindTheCube(int type)
    {
        Camera& camera = MakeTopCamera();
        MakeGround();
        MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
        Light& light = MakeLocalLight(type, kShadowsNone);

        RenderFrameCameras();
        const int unshadowed = Hidden(camera);
        EXPECT_GT(unshadowed, 100) << "the light reaches the ground there without shadows";
        EXPECT_GT(Open(camera), 60);

        SetShadows(light, kShadowsHard);
        RenderFrameCameras();
        const int hidden = Hidden(camera), open = Open(camera);
        EXPECT_LT(hidden, open / 3) << hidden << " vs " << open;
        EXPECT_LT(hidden, unshadowed / 3);
        EXPECT_GT(open, 60);
        // The cube's own top faces the light and stays lit.
        EXPECT_GT(Brightness(PixelAt(camera, Vector3f(0, 1.5f, 0))), 60);
        // Every map went back to the pool after the frame.
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        EXPECT_GE(pool->GetCreatedCount(), 1);
        EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());

        // Receivers beyond the shadow distance get no shadow: the stable-fit sphere of a 5 unit
        // distance ends above the cube and the ground.
        QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
        level.shadowDistance = 5;
        RenderFrameCameras();
        EXPECT_EQ(Hidden(camera), unshadowed);
    }

    // Brightness of the pixels on the screen line from the hidden ground point to the open one.
    std::vector<int> EdgeProfile(Camera& camera)
    {
        Vector3f from, to;
        EXPECT_TRUE(camera.WorldToScreenPoint(Vector3f(1.5f, 0, 0), from));
        EXPECT_TRUE(camera.WorldToScreenPoint(Vector3f(1.5f, 0, 2.5f), to));
        const int steps = static_cast<int>(std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)));
        std::vector<int> profile;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = steps > 0 ? float(i) / float(steps) : 0.0f;
            profile.push_back(Brightness(ReadPixel(static_cast<int>(from.x + (to.x - from.x) * t),
                                                   static_cast<int>(from.y + (to.y - from.y) * t))));
        }
        return profile;
    }

    // A soft shadow averages four lookups half a texel apart: pixels near its edge take values between the
    // hard shadow's dark and lit sides, while deep in the shadow and far outside it nothing changes. The 2.0
    // device allows no soft shadows and draws them hard. A low resolution makes texels larger than pixels.
    void ExpectSoftEdge(int type)
    {
        Camera& camera = MakeTopCamera();
        MakeGround();
        MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
        Light& light = MakeLocalLight(type, kShadowsNone);
        SetShadows(light, kShadowsHard, 1);
        RenderFrameCameras();
        const std::vector<int> hard = EdgeProfile(camera);
        SetShadows(light, kShadowsSoft, 1);
        RenderFrameCameras();
        const std::vector<int> soft = EdgeProfile(camera);
        if (GetParam() == 2)
        {
            EXPECT_EQ(soft, hard);
            return;
        }

        ASSERT_EQ(hard.size(), soft.size());
        ASSERT_GE(hard.size(), 4u);
        EXPECT_LT(hard.front(), hard.back() / 3) << "the hard shadow's edge lies on the line";
        const int darkest = *std::min_element(hard.begin(), hard.end());
        const int brightest = *std::max_element(hard.begin(), hard.end());
        int changed = 0;
        for (size_t i = 0; i < hard.size(); ++i)
        {
            changed += std::abs(soft[i] - hard[i]) > 2;
            EXPECT_GE(soft[i], darkest - 2) << "pixel " << i;
            EXPECT_LE(soft[i], brightest + 2) << "pixel " << i;
        }
        EXPECT_GE(changed, 1) << "the soft edge equals the hard one";
        EXPECT_LT(changed, static_cast<int>(hard.size()) / 2) << "more than the edge changed";
        EXPECT_NEAR(soft.front(), hard.front(), 2);
        EXPECT_NEAR(soft.back(), hard.back(), 2);
    }
};

TEST_P(LocalLightShadowFrameTest, SoftSpotShadowBlendsItsEdge)
{
    ExpectSoftEdge(kLightSpot);
}

TEST_P(LocalLightShadowFrameTest, SoftPointShadowBlendsItsEdge)
{
    ExpectSoftEdge(kLightPoint);
}

TEST_P(LocalLightShadowFrameTest, SpotLightCubeShadowsTheGroundBehindIt)
{
    ExpectShadowBehindTheCube(kLightSpot);
}

TEST_P(LocalLightShadowFrameTest, PointLightCubeShadowsTheGroundBehindIt)
{
    ExpectShadowBehindTheCube(kLightPoint);
}

// Each device draws with its own subshader of the lit shader.
INSTANTIATE_TEST_SUITE_P(Devices, LocalLightShadowFrameTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info)
                         { return "GLES" + std::to_string(info.param) + "0"; });

// A directional light's hard shadow of a cube on the ground seen from above, with each fit of the
// light's view to the camera: close (0) and stable (1).
class DirectionalShadowFitFrameTest : public LightingFrameTest, public testing::WithParamInterface<int>
{
};

TEST_P(DirectionalShadowFitFrameTest, CubeShadowsTheGroundBesideIt)
{
    QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
    level.shadowProjection = GetParam();
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);

    RenderFrameCameras();

    // The cube (0.5 .. 1.5 high) throws its shadow 0.5 .. 1.5 units further along +x.
    const int shadowed = Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0)));
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    EXPECT_LT(shadowed, lit / 2) << shadowed << " vs " << lit;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 2.5f))), lit);
    // Edges of the view stay lit: the fitted map reaches them without wrapping a shadow there.
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(-3.5f, 0, 3.5f))), lit);
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(3.5f, 0, -3.5f))), lit);
}

TEST_P(DirectionalShadowFitFrameTest, CastersSharingAMaterialEachThrowTheirOwnShadow)
{
    QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
    level.shadowProjection = GetParam();
    Camera& camera = MakeTopCamera();
    MakeGround();
    // One pass set for both: each still draws where it stands.
    Material* shared = MakeLitMaterial(0.5f);
    MakeBox("left", Vector3f(0, 1, 2), shared);
    MakeBox("right", Vector3f(0, 1, -2), shared);
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);

    RenderFrameCameras();

    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    EXPECT_GT(lit, 100);
    for (float z : {2.0f, -2.0f})
    {
        const int shadowed = Brightness(PixelAt(camera, Vector3f(1.4f, 0, z)));
        EXPECT_LT(shadowed, lit / 2) << "z " << z << ": " << shadowed << " vs " << lit;
    }
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), lit);
}

INSTANTIATE_TEST_SUITE_P(Fits, DirectionalShadowFitFrameTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("CloseFit") : std::string("StableFit"); });

// Casters that cannot throw a shadow into the view are not drawn into the map; one outside the view
// whose shadow falls into it is.
TEST_F(LightingFrameTest, OnlyCastersWhoseShadowReachesTheViewDrawIntoTheMap)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard); // falling along +x and down
    const size_t base = DrawsOfASettledFrame();

    // Beside the view, down the light: its shadow falls further away still.
    MakeBox("downstream", Vector3f(30, 1, 0), MakeLitMaterial(0.6f));
    EXPECT_EQ(DrawsOfASettledFrame(), base);
    // Far behind the view's shadow distance along the light's way is the same.
    MakeBox("away", Vector3f(0, 1, 45), MakeLitMaterial(0.7f));
    EXPECT_EQ(DrawsOfASettledFrame(), base);

    // Up the light and high: outside the view, but its shadow lands beside the cube.
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.5f, 0, 0)));
    MakeBox("upstream", Vector3f(-12.5f, 10, 0), MakeLitMaterial(0.8f));
    EXPECT_EQ(DrawsOfASettledFrame(), base + 1);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(-2.5f, 0, 0))), lit / 2);
}

// A light throws no shadow of what its culling mask leaves out, and draws nothing of it into its map.
TEST_F(LightingFrameTest, ACasterOnALayerTheSunLeavesOutThrowsNoShadow)
{
    constexpr unsigned kLeftOutLayer = 9;
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("kept", Vector3f(0, 1, 2), MakeLitMaterial(0.5f));
    MeshRenderer& leftOut = MakeBox("left out", Vector3f(0, 1, -2), MakeLitMaterial(0.5f));
    Light& sun = MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    const size_t both = DrawsOfASettledFrame();

    leftOut.GetGameObject().SetLayer(kLeftOutLayer);
    sun.SetCullingMask(~(1u << kLeftOutLayer));
    // Its draw into the map is gone; its draw into the view stays.
    EXPECT_EQ(DrawsOfASettledFrame(), both - 1);
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    EXPECT_GT(lit, 100);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 2))), lit / 2);
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(1.4f, 0, -2))), lit);
}

// The directional map spans only the depth of what shows the sun's shadow: a receiver beyond the
// shadow distance, or on a layer the sun leaves out, widens it no more than it darkens. Both lie
// under the ground, in view but hidden, and cast nothing into the map.
TEST_F(LightingFrameTest, OnlyReceiversTheSunShadowsWithinTheShadowDistanceSetTheMapsDepthRange)
{
    constexpr int kLeftOutLayer = 9;
    struct Case
    {
        const char* name;
        float height;
        int layer;
    };
    const Case cases[] = {
        {"beyond the shadow distance", -60.0f, 0},
        {"on a layer the sun leaves out", -20.0f, kLeftOutLayer},
    };
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    Light& sun = MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    sun.SetCullingMask(~(1u << kLeftOutLayer));
    RenderFrameCameras();
    // The light's bias over the map's depth range: it grows as the range narrows.
    const float bias = Builtin("_LightShadowData").y;
    ASSERT_GT(bias, 0.0f);
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshRenderer& below = MakeBox(c.name, Vector3f(0, c.height, 0), MakeLitMaterial(0.5f));
        below.GetGameObject().SetLayer(c.layer);
        RenderFrameCameras();
        EXPECT_FLOAT_EQ(Builtin("_LightShadowData").y, bias);
        EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), lit / 2);
        EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0))), lit);
        below.GetGameObject().SetActive(false);
    }
}

// What lies beyond the shadow distance is left out of the map's depth range, so it is drawn without
// looking its shadow up: a floor far below the view is lit like the ground near it.
TEST_F(LightingFrameTest, AReceiverBeyondTheShadowDistanceIsLitWithoutTheMap)
{
    Camera& camera = MakeTopCamera();
    MakeGround(6.0f);
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    MeshRenderer& floor = MakeBox("floor", Vector3f(0, -60, 0), MakeLitMaterial(0.5f));
    floor.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(200, 1, 200));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);

    RenderFrameCameras();

    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    EXPECT_GT(lit, 100);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), lit / 2);
    // Beside the ground's outline, 67.5 units down the view.
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(32.0f, -59.5f, 0))), lit);
}

// Casters of one mesh and material drawn with one shadow-caster pass share a draw into the map; in
// the view each shadow caster still draws on its own.
TEST_F(LightingFrameTest, CastersSharingAMeshAndMaterialDrawIntoTheMapTogether)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    Material* shared = MakeLitMaterial(0.5f);
    const PPtr<Mesh> mesh =
        MakeBox("left", Vector3f(0, 1, 2), shared).GetGameObject().QueryComponent<MeshFilter>()->GetSharedMesh();
    const auto makeCopy = [&](const char* name, const Vector3f& position)
    { MakeBox(name, position, shared).GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(mesh); };
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    const size_t one = DrawsOfASettledFrame();

    makeCopy("right", Vector3f(0, 1, -2));
    makeCopy("middle", Vector3f(-2, 1, 0));
    EXPECT_EQ(DrawsOfASettledFrame(), one + 2);
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 3.0f)));
    EXPECT_GT(lit, 100);
    for (const Vector3f& beside : {Vector3f(1.4f, 0, 2), Vector3f(1.4f, 0, -2), Vector3f(-0.6f, 0, 0)})
        EXPECT_LT(Brightness(PixelAt(camera, beside)), lit / 2) << beside.x << " " << beside.z;
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), lit);
}

// The lit shader's caster pass reads none of a material's values, so casters of one mesh whose
// materials differ only in colour still share a draw into the map, wherever their depths put them;
// a material with keywords or values of its own for that pass sets a pass of its own.
TEST_F(LightingFrameTest, CastersOfOneMeshWhoseMaterialsDifferInColourDrawIntoTheMapTogether)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    const PPtr<Mesh> mesh = MakeBox("near", Vector3f(0, 1, 2), MakeLitMaterial(0.5f))
                                .GetGameObject()
                                .QueryComponent<MeshFilter>()
                                ->GetSharedMesh();
    const auto makeCopy = [&](const char* name, const Vector3f& position, Material* material)
    { MakeBox(name, position, material).GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(mesh); };
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    const size_t one = DrawsOfASettledFrame();

    // Along the light, another colour between two of the first.
    makeCopy("middle", Vector3f(-2, 1, 0), MakeLitMaterial(0.7f));
    makeCopy("far", Vector3f(-4, 1, -2), MakeLitMaterial(0.5f));
    EXPECT_EQ(DrawsOfASettledFrame(), one + 2);
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 3.0f)));
    EXPECT_GT(lit, 100);
    for (const Vector3f& beside : {Vector3f(1.4f, 0, 2), Vector3f(-0.6f, 0, 0), Vector3f(-2.6f, 0, -2)})
        EXPECT_LT(Brightness(PixelAt(camera, beside)), lit / 2) << beside.x << " " << beside.z;

    Material* keyed = MakeLitMaterial(0.6f);
    keyed->SetShaderKeywords({"SAMPLE_KEYWORD"});
    makeCopy("keyed", Vector3f(2, 1, -2), keyed);
    EXPECT_EQ(DrawsOfASettledFrame(), one + 4);
    // A value of its own that the caster pass reads (the map's depth scale) sets a pass of its own too.
    Material* scaled = MakeLitMaterial(0.6f);
    scaled->SetColor(FastPropertyName("_ShadowProjectionParams"), ColorRGBAf{0.1f, 1, 50, 0});
    makeCopy("scaled", Vector3f(-4, 1, 2), scaled);
    EXPECT_EQ(DrawsOfASettledFrame(), one + 6);
}

// A directional light's map is one slice of the view, from the near plane to the shadow distance, whatever
// number of cascades the quality level asks, on both devices and with each fit: a camera looking along the
// ground sees a cube near it and one far away, each throws its shadow, and each caster is drawn once into
// the one viewport, inside a border texel.
class DirectionalShadowSliceFrameTest : public LightingFrameTest,
                                        public testing::WithParamInterface<std::tuple<int, int, int>>
{
protected:
    int ApiVersion() const override { return std::get<0>(GetParam()); }

    // Draws per viewport of the frame, by the viewport call's text.
    static std::map<std::string, size_t> DrawsPerViewport(const GlCallRecorder& recorder)
    {
        std::map<std::string, size_t> draws;
        std::string viewport;
        for (const std::string& call : recorder.Calls())
        {
            if (call.starts_with("Viewport("))
                viewport = call;
            else if (call.starts_with("DrawElements(") || call.starts_with("DrawArrays("))
                ++draws[viewport];
        }
        return draws;
    }

    static Vector4f BuiltinVector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
        return index >= 0 ? GetGfxDevice()->GetBuiltinParamValues().GetVector(index) : Vector4f(0, 0, 0, 0);
    }

    static Matrix4x4f BuiltinMatrix(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(LookupBuiltinMatrixParam(name, index)) << name;
        Matrix4x4f none;
        none.SetIdentity();
        return index >= 0 ? GetGfxDevice()->GetBuiltinParamValues().GetMatrix(index) : none;
    }
};

TEST_P(DirectionalShadowSliceFrameTest, OneSliceHoldsTheNearAndFarShadowsWithEachCasterDrawnOnce)
{
    const int cascades = std::get<1>(GetParam()), fit = std::get<2>(GetParam());
    QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
    level.shadowCascades = cascades;
    level.shadowProjection = fit;
    Camera& camera = MakeCamera("camera", Vector3f(0, 3, 0), 0);
    camera.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(15, 0, 0));
    camera.SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
    MakeGround(120.0f);
    MakeBox("near", Vector3f(0, 1, 4), MakeLitMaterial(0.5f));
    // Three times larger, and nine times as deep along the view: seen that far along the ground, a shadow
    // only as deep as a plain cube is less than a pixel high.
    MeshRenderer& far = MakeBox("far", Vector3f(0, 1.5f, 25), MakeLitMaterial(0.5f));
    far.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(3, 3, 9));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard); // falling along +x and down

    RenderFrameCameras();
    GlCallRecorder recorder;
    RenderFrameCameras();

    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 4)));
    EXPECT_GT(lit, 100);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 4))), lit / 2);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(3.0f, 0, 25))), lit / 2);
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(-4.0f, 0, 25))), lit, 2);
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 12))), lit, 2);

    // The map's size for a 64-pixel view at the highest resolution is 256: the ground and both cubes are
    // drawn once into it, and nothing else is drawn but the camera's view.
    const std::string mapViewport = GlCallRecorder::Format("Viewport", 1, 1, 254, 254);
    const std::map<std::string, size_t> draws = DrawsPerViewport(recorder);
    for (const auto& [viewport, count] : draws)
    {
        if (viewport == mapViewport)
            EXPECT_EQ(count, 3u);
        else
            EXPECT_EQ(viewport, GlCallRecorder::Format("Viewport", 0, 0, kSize, kSize)) << count << " draws";
    }
    EXPECT_TRUE(draws.contains(mapViewport));

    // The slice's splits for the shaders: the camera's near plane and the shadow distance, then on by 1.1.
    const float nearPlane = camera.GetProjectionNear(), distance = 50.0f;
    const Vector4f splitsNear = BuiltinVector("_LightSplitsNear"), splitsFar = BuiltinVector("_LightSplitsFar");
    const float expectedNear[4] = {nearPlane, distance, distance * 1.1f, distance * 1.1f * 1.1f};
    const float expectedFar[4] = {distance, distance * 1.1f, distance * 1.1f * 1.1f, distance * 1.1f * 1.1f * 1.1f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(splitsNear[i], expectedNear[i]) << i;
        EXPECT_FLOAT_EQ(splitsFar[i], expectedFar[i]) << i;
    }
    // Only the first matrix and sphere are the slice's.
    for (const char* name : {"_World2Shadow1", "_World2Shadow2", "_World2Shadow3"})
    {
        const Matrix4x4f m = BuiltinMatrix(name);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m.m_Data[i], 0.0f) << name << " " << i;
    }
    const Vector4f radii = BuiltinVector("orvex_ShadowSplitSqRadii");
    EXPECT_GT(radii.x, 0.0f);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(radii[i], -std::numeric_limits<float>::infinity()) << i;
    // The receivers' matrix puts both shadowed spots, near and far, inside the map.
    const Matrix4x4f world2Shadow = BuiltinMatrix("_World2Shadow");
    for (const Vector3f& spot : {Vector3f(1.4f, 0, 4), Vector3f(3.0f, 0, 25)})
    {
        const Vector3f uv = world2Shadow.MultiplyPoint3(spot);
        EXPECT_GT(uv.x, 0.0f);
        EXPECT_LT(uv.x, 1.0f);
        EXPECT_GT(uv.y, 0.0f);
        EXPECT_LT(uv.y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(DevicesCascadesAndFits, DirectionalShadowSliceFrameTest,
                         testing::Combine(testing::Values(2, 3), testing::Values(2, 4), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<std::tuple<int, int, int>>& info)
                         {
                             return "Gles" + std::to_string(std::get<0>(info.param)) + "Asking" +
                                    std::to_string(std::get<1>(info.param)) + "Cascades" +
                                    (std::get<2>(info.param) == 0 ? "CloseFit" : "StableFit");
                         });

// Once the first frames made what the scene needs, a steady frame of a shadowed scene takes
// everything from what it kept: no texture, render buffer or buffer storage is made.
class SteadyFrameTest : public LightingFrameTest, public testing::WithParamInterface<int>
{
protected:
    int ApiVersion() const override { return GetParam(); }
};

TEST_P(SteadyFrameTest, ShadowedSceneMakesNoStorageAfterTheFirstFrames)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    MakeBox("tower", Vector3f(-2, 1, 2), MakeLitMaterial(0.8f));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    for (int frame = 0; frame < 3; ++frame)
        RenderFrameCameras();
    const int made = GetTemporaryRenderTexturePool()->GetCreatedCount();

    GlCallRecorder recorder;
    for (int frame = 0; frame < 3; ++frame)
        RenderFrameCameras();
    for (const char* call : {"TexImage2D", "TexImage3D", "RenderbufferStorage", "RenderbufferStorageMultisample",
                             "BufferData", "GenTextures", "GenRenderbuffers", "GenBuffers", "GenFramebuffers"})
        EXPECT_EQ(recorder.CountOf(call), 0u) << call;
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetCreatedCount(), made);
    // The frames still drew the shadow.
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), Brightness(PixelAt(camera, Vector3f(-2, 0, 0))) / 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, SteadyFrameTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info)
                         { return "GLES" + std::to_string(info.param) + "0"; });

} // namespace
