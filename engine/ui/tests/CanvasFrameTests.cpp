// Canvases drawn on a real off-screen OpenGL ES device: quads under a
// stencil mask on an overlay, a camera and a world canvas, each compared
// with one stored reference image, and a camera canvas drawn by its camera.

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFrameHooks.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/tests/FramePng.h"
#include "engine/ui/tests/UITestSupport.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
using UI::Canvas;
using UI::CanvasRenderer;
using ui_test::NewUIObject;
using ui_test::RectOf;

// Side of the square frame in pixels. The window, the screen, the stored image and the halves of
// 32 used for placing quads all depend on it.
constexpr int kSize = 64;

// OpenGL returns rows from the bottom up, so y counts from the lower edge, as it does on the
// canvas. A row is 64 x 4 = 256 bytes, a multiple of the default pack alignment of 4, so there is
// no padding between rows.
std::vector<std::uint8_t> ReadFrame()
{
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class CanvasFrameTest : public testing::Test
{
protected:
    // The managers and modules come first, then the device, and only then the built-in textures,
    // which are made on a running device.
    void SetUp() override
    {
        SetWorkingDirectory(m_Home.Path());
        CreatePersistentManager();
        StartTexturesModule();
        StartShadersModule();
        StartRenderModule();
        StartMeshModule();
        std::string error;
        // A fatal failure leaves SetUp at once and skips the test body, but TearDown still runs.
        // That is why m_Started is set only at the very end.
        if (!m_Gfx.Start(2, kSize, kSize, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
        // The render manager and the screen manager each hold a size of their own. Both must equal
        // the frame's, or canvas units would stop matching the pixels that are read back.
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kSize), float(kSize)});
        GetScreenManager().SetScreenSize(kSize, kSize);
        InitializeBuiltinTextures();
        m_Started = true;
    }

    // Takes things down from the users to what they use: scene objects, built-in textures,
    // leftover assets, modules, and the device last, so that it still exists while the objects
    // drawn with it are destroyed.
    void TearDown() override
    {
        // Goes backwards because a test makes its camera before the canvas that points to it, so
        // the canvas is gone first. Only roots are listed; the quads go with their canvas.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        m_Objects.clear();
        // Skipped when the device did not start, as the textures were never made then.
        if (m_Started)
            CleanupBuiltinTextures();
        // Materials come before shaders because a material refers to its shader.
        for (int classID : {kMeshClassID, kMaterialClassID, kShaderClassID})
        {
            // Collects IDs and not pointers: destroying one object may take others with it, and an
            // ID that no longer resolves is simply skipped, where a stored pointer would dangle.
            std::vector<int> ids;
            Object::FindAllDerivedObjects(classID, &ids, false);
            for (int id : ids)
            {
                if (Object* object = InstanceIDToObjectNoLoad(id))
                    DestroySingleObject(object);
            }
        }
        Material::ForgetProcessMaterials();
        Shader::CleanupDefaultShader();
        ShutdownMeshModule();
        ShutdownRenderModule();
        ShutdownShadersModule();
        ShutdownTexturesModule();
        DestroyPersistentManager();
        m_Gfx.Stop();
    }

    // Makes a new shader and material on each call, so the stencil values set on the clipped
    // material don't reach the mask's.
    Material* UIMaterial()
    {
        std::string text;
        // An EXPECT is needed here: the fatal ASSERT form returns without a value, which doesn't
        // compile in a function that returns a pointer.
        EXPECT_TRUE(ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/UI-Default.shader"));
        Shader* shader = ProduceObject<Shader>(kMemShader);
        shader->SetScriptText(text);
        Material* material = ProduceObject<Material>(kMemShader);
        // Code-made objects are not loaded from a file, so the reset and awake steps are run by
        // hand, before the shader and the texture are set.
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(shader);
        // Default textures of material properties are not bound here; give it white.
        material->SetTexture(FastPropertyName("_MainTex"), GetWhiteTexture());
        return material;
    }

    Camera& MakeCamera(const Vector3f& position)
    {
        GameObject& object = engine_test::NewGameObject("camera");
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetPosition(position);
        Camera& camera = engine_test::AddNew<Camera>(object);
        camera.SetClearFlags(kClearSolidColor);
        // Opaque blue is the colour the pixel checks expect wherever no quad was drawn.
        camera.SetBackgroundColor(ColorRGBAf{0, 0, 1, 1});
        return camera;
    }

    Canvas& MakeCanvas(int mode, Camera* camera)
    {
        GameObject& object = NewUIObject("canvas");
        m_Objects.push_back(&object);
        Canvas& canvas = engine_test::AddNew<Canvas>(object);
        canvas.SetRenderMode(mode);
        canvas.SetWorldCamera(camera);
        // Comes last, so the canvas is enabled with its mode and camera already in place.
        canvas.UpdateEnabledState(true);
        return canvas;
    }

    // A renderer drawing one quad over its rect transform's rectangle.
    CanvasRenderer& MakeQuad(const char* name, Transform& parent, const Rectf& rect, ColorRGBA32 color,
                             Material* material)
    {
        GameObject& object = NewUIObject(name, &parent);
        UI::RectTransform& transform = RectOf(object);
        transform.SetSizeDelta(Vector2f(rect.width, rect.height));
        // The anchored position refers to the centre, while rect gives the lower-left corner. The
        // mask's Rectf{-24, -24, 40, 40} is therefore placed at (-4, -4).
        transform.SetAnchoredPosition(Vector2f(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f));
        // Vertices are relative to the quad's own pivot. For the 40 x 40 mask this is -20 to 20 on
        // both axes; using rect itself would apply the offset twice.
        const Rectf local = transform.GetRect();
        UI::UIVertex quad[4];
        const Vector3f corners[4] = {Vector3f(local.x, local.y, 0), Vector3f(local.x, local.y + local.height, 0),
                                     Vector3f(local.x + local.width, local.y + local.height, 0),
                                     Vector3f(local.x + local.width, local.y, 0)};
        for (int i = 0; i < 4; ++i)
        {
            quad[i].position = corners[i];
            quad[i].color = color;
        }
        CanvasRenderer& renderer = engine_test::AddNew<CanvasRenderer>(object);
        // The array ends with this function, but drawing happens later, so this relies on
        // SetVertices not holding on to the pointer.
        renderer.SetVertices(quad, 4);
        renderer.SetMaterial(material, nullptr);
        return renderer;
    }

    // The order matters: rectangles are settled and camera canvases placed before anything is
    // emitted, and world and camera canvases are emitted before the cameras render, since the
    // cameras draw them. Overlays come last, as the cameras' clear would wipe them out.
    void RenderFrame()
    {
        UI::UpdateCanvasRects();
        UI::PlaceCameraCanvases();
        UI::EmitWorldCanvases();
        UI::EmitCameraCanvases();
        RenderFrameCameras();
        UI::DrawOverlayCanvases();
    }

    // Three quads under a stencil mask, placed in pixels from the screen's
    // lower-left corner on a canvas that spans the 64 x 64 screen with its
    // origin at the centre.
    void MakeMaskedQuads(Transform& root)
    {
        // Moves the origin from the screen's corner to its centre: 8 becomes 8 - 32 = -24.
        auto place = [](float x, float y, float w, float h) { return Rectf{x - 32, y - 32, w, h}; };
        Material* maskMaterial = UIMaterial();
        CanvasRenderer& mask =
            MakeQuad("mask", root, place(8, 8, 40, 40), ColorRGBA32(255, 255, 255, 255), maskMaterial);
        mask.SetIsMask(true);
        // Inside a mask graphics compare their stencil with the mask's bit.
        Material* clipped = UIMaterial();
        // With reference 1 and read mask 1, a pixel passes only where the lowest stencil bit is
        // set, which is where the mask was drawn.
        clipped->SetFloat(FastPropertyName("_Stencil"), 1);
        clipped->SetFloat(FastPropertyName("_StencilComp"), 3); // equal
        clipped->SetFloat(FastPropertyName("_StencilReadMask"), 1);
        // The quads are children of the mask, so they come after it in the hierarchy and the
        // stencil is written before they are tested.
        Transform& maskTransform = RectOf(mask.GetGameObject());
        // Positions are relative to the mask's centre, which lies at 8 + 40 / 2 = 28 on both axes,
        // so x and y remain screen pixels.
        auto inMask = [](float x, float y, float w, float h) { return Rectf{x - 28, y - 28, w, h}; };
        // The mask covers 8 to 48 on both axes. Red spans 0 to 32 and is cut to start at 8, green
        // spans 24 to 56 and is cut to end at 48. Yellow has alpha 128, so it also brings blending
        // into the picture.
        MakeQuad("red", maskTransform, inMask(0, 0, 32, 32), ColorRGBA32(255, 0, 0, 255), clipped);
        MakeQuad("green", maskTransform, inMask(24, 24, 32, 32), ColorRGBA32(0, 255, 0, 255), clipped);
        MakeQuad("yellow", maskTransform, inMask(36, 4, 24, 12), ColorRGBA32(255, 255, 0, 128), clipped);
    }

    // Every kind of canvas masks the same way: one picture for all of them.
    void ExpectMaskedQuadsPicture()
    {
        RenderFrame();
        const std::vector<std::uint8_t> frame = ReadFrame();
        // Spot checks first, so a mismatch says what went wrong.
        EXPECT_EQ(Pixel(frame, 2, 2), (std::vector<int>{0, 0, 255, 255})) << "camera clear outside the canvas quads";
        // (2, 2) lies inside red's rectangle but outside the mask, and (10, 10) lies inside both.
        // In the same way (52, 52) is green's clipped part and (44, 44) its visible part, so each
        // colour is checked on both sides of the mask's edge.
        EXPECT_EQ(Pixel(frame, 10, 10), (std::vector<int>{255, 0, 0, 255})) << "red inside the mask";
        EXPECT_EQ(Pixel(frame, 52, 52), (std::vector<int>{0, 0, 255, 255})) << "green clipped outside the mask";
        EXPECT_EQ(Pixel(frame, 44, 44), (std::vector<int>{0, 255, 0, 255})) << "green inside the mask";

        const std::string reference = std::string(ORVEX_UI_TEST_DATA_DIR) + "/overlay-masked-quads.png";
        if (std::getenv("ORVEX_UPDATE_REFERENCE_IMAGES") != nullptr)
        {
            // A redrawing run compares the frame with itself: it must not pass as a check.
            ASSERT_TRUE(ui_test::WriteFramePng(reference, frame, kSize));
            // This failure isn't fatal, so the run goes on and also proves that the new file can
            // be read back.
            ADD_FAILURE() << "redrew " << reference
                          << ": look at it, then run again without ORVEX_UPDATE_REFERENCE_IMAGES";
        }
        std::vector<std::uint8_t> expected;
        // Fatal, because the loop below indexes the expected image by the frame's size.
        ASSERT_TRUE(ui_test::ReadFramePng(reference, expected, kSize)) << reference;
        // Counts colour channels, not pixels, out of 64 x 64 x 4 = 16,384. A difference of 2 is
        // accepted to allow for small rounding differences between drivers; 3 counts.
        int differing = 0;
        for (std::size_t i = 0; i < frame.size(); ++i)
            differing += std::abs(int(frame[i]) - int(expected[i])) > 2 ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }

    std::vector<int> Pixel(const std::vector<std::uint8_t>& frame, int x, int y) const
    {
        // Pixel (10, 10) starts at byte (10 x 64 + 10) x 4 = 2600.
        const std::uint8_t* p = &frame[(y * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
    // Holds the root objects for TearDown; a root missing from it would outlive its test.
    std::vector<GameObject*> m_Objects;
    // True only once the built-in textures exist.
    bool m_Started = false;
};

TEST_F(CanvasFrameTest, OverlayQuadsUnderAStencilMaskMatchTheReference)
{
    // The overlay doesn't use this camera. It is here to clear the frame to the blue that the
    // picture expects.
    MakeCamera(Vector3f(0, 0, -3));
    Canvas& canvas = MakeCanvas(UI::kRenderModeOverlay, nullptr);
    MakeMaskedQuads(RectOf(canvas.GetGameObject()));
    ExpectMaskedQuadsPicture();
}

TEST_F(CanvasFrameTest, CameraCanvasQuadsUnderAStencilMaskMatchTheOverlayPicture)
{
    Camera& camera = MakeCamera(Vector3f(0, 0, -10));
    Canvas& canvas = MakeCanvas(UI::kRenderModeCamera, &camera);
    // The canvas has to scale so that 64 of its units fill the view at this distance; otherwise
    // the quads would not fall on the same pixels as in the overlay picture.
    canvas.SetPlaneDistance(5);
    MakeMaskedQuads(RectOf(canvas.GetGameObject()));
    ExpectMaskedQuadsPicture();
}

TEST_F(CanvasFrameTest, WorldCanvasQuadsUnderAStencilMaskMatchTheOverlayPicture)
{
    // An orthographic camera showing 64 world units over the 64 pixels, facing the canvas.
    Camera& camera = MakeCamera(Vector3f(0, 0, -10));
    camera.SetOrthographic(true);
    // The size is half the visible height, so 32 shows 64 units and one unit is one pixel.
    camera.SetOrthographicSize(32);
    Canvas& canvas = MakeCanvas(UI::kRenderModeWorld, &camera);
    UI::RectTransform& rect = RectOf(canvas.GetGameObject());
    // Sized by hand to the view. Centred at the origin, it covers -32 to 32, which is what the
    // quad placement assumes.
    rect.SetSizeDelta(Vector2f(64, 64));
    rect.SetPosition(Vector3f(0, 0, 0));
    MakeMaskedQuads(rect);
    ExpectMaskedQuadsPicture();
}

TEST_F(CanvasFrameTest, CameraCanvasDrawsWithItsCamera)
{
    Camera& camera = MakeCamera(Vector3f(0, 0, -10));
    Canvas& canvas = MakeCanvas(UI::kRenderModeCamera, &camera);
    canvas.SetPlaneDistance(5);
    ASSERT_EQ(canvas.GetRenderMode(), UI::kRenderModeCamera);
    // The canvas fills the camera's view at the plane distance: 64 units high.
    EXPECT_FLOAT_EQ(RectOf(canvas.GetGameObject()).GetSizeDelta().y, 64);
    MakeQuad("red", RectOf(canvas.GetGameObject()), Rectf{-16, -16, 32, 32}, ColorRGBA32(255, 0, 0, 255),
             UIMaterial());

    RenderFrame();
    const std::vector<std::uint8_t> frame = ReadFrame();
    // The red quad spans -16 to 16 around the centre, which is pixels 16 to 48. (32, 32) is its
    // middle and (4, 4) lies well outside.
    EXPECT_EQ(Pixel(frame, 32, 32), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(frame, 4, 4), (std::vector<int>{0, 0, 255, 255}));
    // The camera stands at z = -10 and the plane is 5 in front of it, so the canvas belongs at -5.
    // This is read after the frame, which includes the step that places camera canvases.
    EXPECT_NEAR(RectOf(canvas.GetGameObject()).GetPosition().z, -5, 1e-4f);
}

} // namespace

} // namespace Orvex
