/*
 * Renders frames with a point light at the origin and reads pixels back to see when its halo or
 * flare reaches the picture. The fixture registers render settings and a halo manager before it
 * makes the camera and the light, and the tests then switch the effects on through the light.
 * Because the background is black, brightness at the centre comes from the effect under test until
 * a box is put in front. Tear-down runs in a fixed order, as the light can still hold a halo or a
 * flare when it starts.
 */
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/render/lighting/HaloManager.h"
#include "engine/render/lighting/LensFlare.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
// A camera 10 units in front of a light at the origin, over black.
class HaloFlareFrameTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        InitializeBuiltinTextures(); // the halos' radial falloff
        m_Settings = ProduceObject<RenderSettings>(kMemManager);
        m_Settings->Reset();
        m_Settings->AwakeAfterLoad(kAwakeCreatedOrCloned);
        SetManagerPtrInContext(kRenderSettingsManager, m_Settings);
        m_Halos = static_cast<HaloManager*>(CreateGameManagerFromCode(kHaloManagerClassID));
        SetManagerPtrInContext(kHaloManager, m_Halos);
        m_Camera = &MakeCamera("camera", Vector3f(0, 0, -10), 0);
        m_Camera->SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
        GameObject& lamp = engine_test::NewGameObject("lamp");
        m_Objects.push_back(&lamp);
        m_Light = &engine_test::AddNew<Light>(lamp);
        m_Light->SetType(kLightPoint);
        m_Light->SetRange(4.0f);
    }

    void TearDown() override
    {
        // Null when SetUp stopped before creating the manager; there is then nothing of this
        // fixture's to undo.
        if (m_Halos != nullptr)
        {
            // Objects go first, while the halo manager is still registered and the flare still
            // exists, because the light among them may be using either.
            for (GameObject* object : m_Objects)
                engine_test::DestroyHierarchy(*object);
            // Emptied so that nothing later walks pointers to destroyed objects.
            m_Objects.clear();
            SetManagerPtrInContext(kHaloManager, nullptr);
            DestroySingleObject(m_Halos);
            SetManagerPtrInContext(kRenderSettingsManager, nullptr);
            DestroySingleObject(m_Settings);
            // The flare refers to the texture, so it is destroyed before it. Both are null unless
            // the test called MakeFlare.
            if (m_Flare != nullptr)
                DestroySingleObject(m_Flare);
            if (m_Texture != nullptr)
                DestroySingleObject(m_Texture);
            CleanupBuiltinTextures();
        }
        RenderFrameTest::TearDown();
    }

    // Sums red, green and blue, leaving out alpha: 0 is black and 765 is full white.
    int CentreBrightness() const
    {
        const std::vector<int> pixel = ReadPixel(kSize / 2, kSize / 2);
        return pixel[0] + pixel[1] + pixel[2];
    }

    // A flare of one white element the size of a few pixels on the light.
    Flare& MakeFlare()
    {
        m_Texture = ProduceObject<Texture2D>(kMemTexture);
        m_Texture->Reset();
        EXPECT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                m_Texture->SetPixel(0, x, y, ColorRGBAf{1, 1, 1, 1});
        m_Texture->Apply(false, false);
        m_Flare = ProduceObject<Flare>();
        m_Flare->Reset();
        m_Flare->AwakeAfterLoad(kAwakeCreatedOrCloned);
        m_Flare->SetTexture(m_Texture);
        m_Flare->SetTextureLayout(2);
        FlareElement element;
        element.m_Size = 10.0f;
        // With the light's colour ignored and a white element, the expected brightness does not
        // depend on how the light is set up.
        element.m_UseLightColor = false;
        element.m_Color = ColorRGBAf{1, 1, 1, 1};
        element.m_Zoom = false;
        m_Flare->SetElements({element});
        return *m_Flare;
    }

    RenderSettings* m_Settings = nullptr;
    HaloManager* m_Halos = nullptr;
    Camera* m_Camera = nullptr;
    // Belongs to the lamp object in m_Objects and dies with it, so it is not destroyed separately.
    Light* m_Light = nullptr;
    Flare* m_Flare = nullptr;
    Texture2D* m_Texture = nullptr;
};

TEST_F(HaloFlareFrameTest, AHaloGlowsAroundItsLightAndNotBehindAnOpaqueBox)
{
    ASSERT_NE(MakeContentShader("Internal-Halo.shader"), nullptr);
    RenderFrameCameras();
    // Baseline without a halo: the light alone puts nothing on the screen, so any later brightness
    // is the halo's.
    EXPECT_EQ(CentreBrightness(), 0);

    m_Light->SetDrawHalo(true);
    // The halo is registered as soon as it is switched on, before any frame is drawn.
    ASSERT_EQ(m_Halos->GetHalos().size(), 1u);
    RenderFrameCameras();
    const int glow = CentreBrightness();
    EXPECT_GT(glow, 60);
    // Further out the falloff dims it.
    const std::vector<int> rim = ReadPixel(kSize / 2 + 8, kSize / 2);
    // Eight pixels right of the centre, so the comparison shows a falloff and not an evenly lit
    // patch.
    EXPECT_LT(rim[0] + rim[1] + rim[2], glow);

    // Halos come after the opaque queue and test depth.
    MakeBox("wall", Vector3f(0, 0, -5), MakeColorMaterial(0, 0, 1));
    RenderFrameCameras();
    const std::vector<int> covered = ReadPixel(kSize / 2, kSize / 2);
    // The box at z = -5 stands between the camera at -10 and the light at 0. It is pure blue, so
    // red is the channel that would give away a halo drawn over it.
    EXPECT_EQ(covered[0], 0);
    EXPECT_GT(covered[2], 250);
}

TEST_F(HaloFlareFrameTest, FlaresDrawOnlyForCamerasWithAFlareLayer)
{
    ASSERT_NE(MakeContentShader("Internal-Flare.shader"), nullptr);
    // Outside play a flare fades in one step, so one frame shows it whole.
    struct NotPlaying
    {
        // The destructor sets the flag back to 1 even when an ASSERT leaves the test early, so
        // later tests still run in play mode.
        NotPlaying() { SetGlobalModeFlag(0); }
        ~NotPlaying() { SetGlobalModeFlag(1); }
    } notPlaying;
    m_Light->SetFlare(&MakeFlare());
    // A handle of -1 means that the light holds no flare slot.
    ASSERT_NE(m_Light->GetFlareHandle(), -1);
    RenderFrameCameras();
    // The flare is registered and its shader loaded, so the dark centre comes from the camera
    // lacking a flare layer.
    EXPECT_EQ(CentreBrightness(), 0) << "no flare layer";

    engine_test::AddNew<FlareLayer>(m_Camera->GetGameObject()).AddToManager();
    RenderFrameCameras();
    // Above 600 of 765 means an average of over 200 per channel, which a flare still fading in
    // would not reach.
    EXPECT_GT(CentreBrightness(), 600);

    // Disabled, the light gives its slot back and the flare is gone.
    m_Light->SetEnabled(false);
    EXPECT_EQ(m_Light->GetFlareHandle(), -1);
    RenderFrameCameras();
    EXPECT_EQ(CentreBrightness(), 0);
}

} // namespace
