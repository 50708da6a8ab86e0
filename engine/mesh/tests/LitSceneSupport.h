/*
 * Sets up a small scene with known light and reads its pixels back by world position. The fixture
 * adds a lit shader and its own quality settings to RenderFrameTest, and the helpers then create
 * the camera, ground, sun and materials a test asks for. PixelAt reads what has already been
 * drawn, so it belongs after a rendered frame. The ground and sun objects are listed in the base
 * fixture's m_Objects, while the quality settings belong to this fixture, which unregisters and
 * destroys them.
 */
#pragma once

// Lit scenes for frame tests: the engine's lit shader from the content
// folder, a quality level with shadows and two pixel lights, a ground plane,
// a camera looking straight down and a directional light.

#include "engine/base/Files.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/assets/Shader.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex::render_test
{
// Ranges from 0 for black to 765 for white, so a mid grey of 128 gives 384. The pixel needs at
// least three entries.
inline int Brightness(const std::vector<int>& pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}

// Lit scenes: the engine's lit shader from the content folder, a quality
// level with shadows, a ground plane and a camera looking straight down.
class LightingFrameTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the setup would carry on with a broken fixture.
        if (HasFatalFailure())
            return;
        m_LitShader = MakeContentShader("Lit-Diffuse.shader");
        ASSERT_TRUE(m_LitShader != nullptr && m_LitShader->IsSupported());
        m_Quality = ProduceObject<QualitySettings>(kMemManager);
        m_Quality->Reset();
        QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
        level.shadows = 2;
        level.shadowDistance = 50;
        level.pixelLightCount = 2;
        SetManagerPtrInContext(kQualitySettingsManager, m_Quality);
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, and then the settings were never
        // made.
        if (m_Quality != nullptr)
        {
            // Unregistered first, so the context does not point at a destroyed object while the
            // base fixture cleans up.
            SetManagerPtrInContext(kQualitySettingsManager, nullptr);
            DestroySingleObject(m_Quality);
        }
        RenderFrameTest::TearDown();
    }

    Material* MakeLitMaterial(float grey)
    {
        Material* material = ProduceObject<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(m_LitShader);
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf{grey, grey, grey, 1});
        return material;
    }

    Camera& MakeTopCamera()
    {
        Camera& camera = MakeCamera("camera", Vector3f(0, 8, 0), 0);
        // Looking straight down from above the origin puts every point on the y axis in front of
        // the camera in the middle of the picture.
        camera.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(90, 0, 0));
        camera.SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
        return camera;
    }

    void MakeGround(float size = 20.0f)
    {
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        BuildPlaneMesh(*mesh, size, size);
        GameObject& object = engine_test::NewGameObject("ground");
        m_Objects.push_back(&object);
        engine_test::AddNew<MeshFilter>(object).SetSharedMesh(mesh);
        engine_test::AddNew<MeshRenderer>(object).SetMaterial(MakeLitMaterial(0.5f), 0);
    }

    Light& MakeSun(const Vector3f& euler, int shadows)
    {
        GameObject& object = engine_test::NewGameObject("sun");
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetLocalEulerAngles(euler);
        Light& light = engine_test::AddNew<Light>(object);
        // The angles alone set the direction: (90, 0, 0) shines straight down, and (45, 90, 0)
        // shines down and along +x. The position plays no part for a directional light.
        light.SetType(kLightDirectional);
        light.SetIntensity(0.5f);
        ShadowSettings settings;
        settings.m_Type = shadows;
        settings.m_Resolution = 3;
        settings.m_Strength = 1.0f;
        light.SetShadowSettings(settings);
        return light;
    }

    std::vector<int> PixelAt(Camera& camera, const Vector3f& world)
    {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(world, screen));
        // The cast drops the fraction, so a screen position of 31.7 reads pixel 31.
        return ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Shared by the materials MakeLitMaterial creates, so SetUp must have succeeded before a
    // helper uses it.
    Shader* m_LitShader = nullptr;
    QualitySettings* m_Quality = nullptr;
};

} // namespace Orvex::render_test
