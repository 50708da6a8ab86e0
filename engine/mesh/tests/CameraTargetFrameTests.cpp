// Where a camera draws its scene: straight into its target or first into an
// intermediate texture, and what it hands back when it is done.

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/tests/LitSceneSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/render/lighting/RenderSettings.h"

#include <gtest/gtest.h>

namespace Orvex::render_test
{
namespace
{
using Pixel = std::vector<int>;

// Gives each test its own render settings and a saved copy of the device caps, so a test may
// switch texture multisampling on or off without affecting the next one. Render textures made
// through MakeTarget belong to the fixture and are destroyed in TearDown.
class CameraTargetFrameTest : public LightingFrameTest
{
protected:
    int ApiVersion() const override { return 3; }

    void SetUp() override
    {
        LightingFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // Copied before any test can change msaaRenderToTexture; TearDown writes the whole struct
        // back.
        m_Caps = GetGraphicsCaps();
        ASSERT_NE(MakeContentShader("Internal-BlitCopy.shader"), nullptr);
        ASSERT_NE(MakeContentShader("Internal-PrePassLighting.shader"), nullptr);
        // Assigned only after the checks above have passed, so a non-null m_Settings also tells
        // TearDown that the caps were saved.
        m_Settings = ProduceObject<RenderSettings>(kMemManager);
        m_Settings->Reset();
        SetManagerPtrInContext(kRenderSettingsManager, m_Settings);
    }

    void TearDown() override
    {
        // A test may end with one of its targets still active, so it is unbound before the loop
        // destroys it.
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* rt : m_Targets)
            DestroySingleObject(rt);
        // Null when SetUp stopped early; m_Caps may then hold no saved values and must not be
        // written back.
        if (m_Settings != nullptr)
        {
            GetGraphicsCaps() = m_Caps;
            // The context lets go of the settings before they are destroyed, so it never holds a
            // pointer to a dead object.
            SetManagerPtrInContext(kRenderSettingsManager, nullptr);
            DestroySingleObject(m_Settings);
        }
        LightingFrameTest::TearDown();
    }

    void SetAntiAliasing(int samples)
    {
        // Edits the current quality level in place. The index goes through at(), so one outside
        // the list throws instead of writing past it.
        m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex())).antiAliasing = samples;
    }

    // Makes a square target of kSize whose settings are all in place before it awakens. It does
    // not call Create, so a test that draws into the target before any camera does has to call
    // that itself.
    RenderTexture& MakeTarget(int antiAliasing = 1)
    {
        RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
        rt->SetWidth(kSize);
        rt->SetHeight(kSize);
        rt->SetAntiAliasing(antiAliasing);
        rt->AwakeAfterLoad(kAwakeCreatedOrCloned);
        m_Targets.push_back(rt);
        return *rt;
    }

    // Reads one pixel of a target by making it active for the readback. Afterwards no texture is
    // active, whichever one was before, so a caller that needs its own target bound must set it
    // again.
    static Pixel ReadTarget(RenderTexture* rt, int x, int y)
    {
        RenderTexture::SetActive(rt);
        uint8_t rgba[4] = {};
        const GfxImageView view{kTexFormatRGBA32, 1, 1, 4, rgba};
        // A failed readback is reported without ending the test, and the pixel is then returned as
        // the array holds it.
        EXPECT_TRUE(GetGfxDevice()->ReadbackImage(view, x, y, 1, 1, 0, 0));
        RenderTexture::SetActive(nullptr);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // A filter that hands its source on unchanged.
    static void Copy(Object*, RenderTexture* source, RenderTexture* destination)
    {
        // Copy is static so that its address can serve as the filter callback, and the same
        // address with the same null object finds the filter again in Remove.
        Graphics::Blit(source, destination);
    }

    GraphicsCaps m_Caps;
    RenderSettings* m_Settings = nullptr;
    std::vector<RenderTexture*> m_Targets;
};

// Runs one camera through a table of set-ups and checks its three answers: whether it needs an
// intermediate texture, whether it skips one, and with how many samples it draws. Needs and skips
// are not opposites: the plain screen camera answers false to both.
TEST_F(CameraTargetFrameTest, IntermediateTargetRulesFollowPathFiltersAntiAliasingAndTarget)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    // Requests the pre-pass path and reads back the one the camera really gets. Where the device
    // cannot do it the two differ, and the pre-pass rows below would mean nothing.
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    RenderTexture& target = MakeTarget(4);

    struct Case
    {
        const char* name;
        int path;
        bool filters;
        bool msaaTextures; // the device renders multisampled textures
        int qualityAntiAliasing;
        // False stands for drawing to the screen, set below as a target ID of 0.
        bool hasTarget;
        int clearFlags;
        // This field and the two after it are the expected answers; those before it are the
        // set-up.
        bool needs;
        bool skips;
        int samples;
    };
    // Neighbouring rows differ in little, to isolate one rule. With filters and a quality of 4
    // samples, the answer turns on msaaTextures: false gives needs = true, skips = false; true
    // gives needs = false, skips = true. Both pre-pass rows expect 1 sample although quality asks
    // for 4.
    const Case cases[] = {
        {"plain screen camera", kRenderPathForward, false, false, 0, false, kClearSkybox, false, false, 1},
        {"screen camera keeping depth", kRenderPathForward, false, false, 0, false, kClearDepthOnly, false, true, 1},
        {"filters", kRenderPathForward, true, false, 0, false, kClearSkybox, true, false, 1},
        {"filters without texture multisampling", kRenderPathForward, true, false, 4, false, kClearSkybox, true, false,
         1},
        {"filters on a multisampled back buffer", kRenderPathForward, true, true, 4, false, kClearSkybox, false, true,
         1},
        {"multisampled target", kRenderPathForward, true, true, 4, true, kClearDepthOnly, false, false, 4},
        {"target without texture multisampling", kRenderPathForward, false, false, 4, true, kClearSkybox, false, false,
         1},
        {"pre-pass", kRenderPathPrePass, false, true, 4, false, kClearDepthOnly, true, false, 1},
        {"pre-pass into a multisampled target", kRenderPathPrePass, false, true, 4, true, kClearSkybox, true, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Camera and caps are shared by the rows, so each row sets every input again, including
        // those that are off.
        GetGraphicsCaps().msaaRenderToTexture = c.msaaTextures;
        SetAntiAliasing(c.qualityAntiAliasing);
        camera.SetRenderingPathSetting(c.path);
        camera.SetClearFlags(c.clearFlags);
        camera.SetTargetTextureID(c.hasTarget ? target.GetInstanceID() : 0);
        if (c.filters)
            camera.GetImageFilters().Add(ImageFilter{nullptr, &Copy, false, false, 1});
        EXPECT_EQ(camera.NeedsIntermediateTarget(), c.needs);
        EXPECT_EQ(camera.SkipsIntermediateTarget(), c.skips);
        EXPECT_EQ(camera.GetIntermediateSampleCount(), c.samples);
        // Runs for rows without a filter too; a filter left behind would turn the following rows
        // into filter cases.
        camera.GetImageFilters().Remove(nullptr, &Copy);
    }
}

TEST_F(CameraTargetFrameTest, FiltersOnAMultisampledBackBufferReadACopyOfTheScreen)
{
    GetGraphicsCaps().msaaRenderToTexture = true;
    SetAntiAliasing(4);
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    camera.GetImageFilters().Add(ImageFilter{nullptr, &Copy, false, false, 1});
    // The picture would look the same if it had gone through an intermediate texture, so this
    // check is what ties the test to the route over the screen.
    ASSERT_TRUE(camera.SkipsIntermediateTarget());

    RenderFrameCameras();

    // The scene was drawn on the screen and read back into the filter's source, which the filter copies back.
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(1, 1), (Pixel{0, 0, 255, 255}));
}

TEST_F(CameraTargetFrameTest, PrePassCameraKeepsThePictureAlreadyInItsTarget)
{
    Camera& camera = MakeTopCamera();
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    RenderTexture& target = MakeTarget();
    // The texture has to exist on the device before it can be made active and cleared.
    target.Create();
    RenderTexture::SetActive(&target);
    // Green is neither the box's colour nor the blue that cameras here clear to, so green left in
    // the corner can only be the earlier picture.
    GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0, 1, 0, 1}, 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    camera.SetTargetTextureID(target.GetInstanceID());
    // Clearing depth alone is what asks the camera to keep the colours already there.
    camera.SetClearFlags(kClearDepthOnly);
    MakeBox("box", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    // The pre-pass draws into an intermediate texture that starts as a copy of the target.
    EXPECT_EQ(ReadTarget(&target, 1, 1), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(ReadTarget(&target, kSize / 2, kSize / 2), (Pixel{255, 0, 0, 255}));
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    // The pool has as many free textures as it ever created, so none is still taken.
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCreatedCount());
}

TEST_F(CameraTargetFrameTest, PrePassBuffersStayTakenUntilTheFiltersHaveRun)
{
    Camera& camera = MakeTopCamera();
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    MakeGround();
    MakeSun(Vector3f(60, 30, 0), kShadowsNone);
    // The callback below has no captures, and static locals are the variables it can still reach.
    static int s_TakenWhileFiltering;
    static Camera* s_Camera;
    // Set on every run, since statics keep their value. If the filter never runs, -1 stays and
    // fails the check for at least 2.
    s_TakenWhileFiltering = -1;
    s_Camera = &camera;
    const ImageFilterCallback record = [](Object* object, RenderTexture* source, RenderTexture* destination)
    {
        s_TakenWhileFiltering = s_Camera->GetRenderLoop().GetTemporaryCount();
        // Still hands the image on, so the filter chain ends as it normally would.
        Copy(object, source, destination);
    };
    camera.GetImageFilters().Add(ImageFilter{nullptr, record, false, false, 1});

    RenderFrameCameras();

    // The normals and light buffers are still the filter's to read; afterwards all are back.
    EXPECT_GE(s_TakenWhileFiltering, 2);
    EXPECT_EQ(camera.GetRenderLoop().GetTemporaryCount(), 0);
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCreatedCount());
}

TEST_F(CameraTargetFrameTest, ReplacementRenderThroughFiltersReachesTheScreen)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("box", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    camera.GetImageFilters().Add(ImageFilter{nullptr, &Copy, false, false, 1});
    // Called by hand because this test goes straight to StandaloneRender instead of
    // RenderFrameCameras.
    Renderer::UpdateDirtyRenderers();

    // The box's own material is red and the replacement shader comes from a green one, so a green
    // centre shows both that the replacement was used and that the filters passed the result on.
    camera.StandaloneRender(kRenderFlagSetRenderTarget, MakeColorMaterial(0, 1, 0)->GetShader(), "");

    // Drawn into the filters' texture, which only the filters hand on to the screen.
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(1, 1), (Pixel{0, 0, 255, 255}));
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCreatedCount());
}

TEST_F(CameraTargetFrameTest, MakeCurrentRestoresTheCamerasTargetAndMatrices)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    RenderTexture& target = MakeTarget();
    camera.SetTargetTextureID(target.GetInstanceID());
    RenderFrameCameras();
    // The frame left the camera's state behind. Target, current camera and view matrix are all
    // overwritten here, so that only MakeCurrent can bring them back.
    RenderTexture::SetActive(nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);

    camera.MakeCurrent();

    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &camera);
    EXPECT_EQ(RenderTexture::GetActive(), &target);
    Matrix4x4f view = device.GetViewMatrix();
    Matrix4x4f expected = camera.GetWorldToCameraMatrix();
    // Walks the 16 entries column by column: i = 6 is row 2, column 1. A mismatch prints i.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(view.Get(i % 4, i / 4), expected.Get(i % 4, i / 4)) << i;
    RenderTexture::SetActive(nullptr);
}

} // namespace
} // namespace Orvex::render_test
