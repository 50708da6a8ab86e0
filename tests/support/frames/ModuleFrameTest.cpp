/*
 * Runs the engine modules over a headless device so that a test can draw a frame and compare it
 * with a reference picture. SetUp starts the modules from the bottom up, then the device and the
 * temporary texture pool; TearDown undoes this with objects first and the device last. In between,
 * a test adds a camera and its own content, calls DrawFrame, and passes the image to
 * ExpectMatchesReference.
 */
#include "tests/support/frames/ModuleFrameTest.h"

#include "engine/base/Files.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/TestGameObjects.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace Orvex::engine_test
{
RgbaImage ReadFrameTopDown(int width, int height)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the whole product is computed as size_t, not int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 4,
    // output row 0 comes from row 3 of the buffer.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[(height - 1 - y) * row], row, &image.pixels[y * row]);
    return image;
}

void ModuleFrameTest::SetUp()
{
    SetWorkingDirectory(m_Home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartModules();
    std::string error;
    // GTEST_FAIL returns from SetUp, so the window rectangle and the pool are not set up;
    // googletest still calls TearDown.
    if (!m_Gfx.Start(2, m_Width, m_Height, &error))
        GTEST_FAIL() << "no OpenGL ES device here: " << error;
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(m_Width), float(m_Height)});
    CreateTemporaryRenderTexturePool();
}

void ModuleFrameTest::TearDown()
{
    // The pool is null when SetUp stopped at the device.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseAll();
    DestroyTemporaryRenderTexturePool();
    // Newest first: an object parented under an earlier one goes before it, otherwise destroying
    // the parent would leave a dangling pointer in the list.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyHierarchy(**it);
    // Assets go after the objects, which may still refer to them.
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
    Renderer::UpdateDirtyRenderers();
    Material::ForgetProcessMaterials();
    Shader::CleanupDefaultShader();
    // Modules shut down in the reverse of their start order, while the device still exists.
    ShutdownModules();
    ShutdownMeshModule();
    ShutdownRenderModule();
    ShutdownShadersModule();
    ShutdownTexturesModule();
    DestroyPersistentManager();
    m_Gfx.Stop();
}

Camera& ModuleFrameTest::AddBlackCamera(const Vector3f& position)
{
    GameObject& camera = NewGameObject("camera");
    // Listing the object here hands its destruction to TearDown.
    m_Objects.push_back(&camera);
    camera.QueryTransform()->SetPosition(position);
    Camera& lens = AddNew<Camera>(camera);
    lens.SetClearFlags(kClearSolidColor);
    lens.SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
    return lens;
}

RgbaImage ModuleFrameTest::DrawFrame()
{
    // Applies pending renderer changes before the cameras draw.
    Renderer::UpdateDirtyRenderers();
    GetGfxDevice()->BeginFrame();
    GetGfxDevice()->ResetFrameStats();
    RenderFrameCameras();
    // The counters are reset after BeginFrame and read before EndFrame, so they cover the camera
    // rendering alone.
    m_Stats = GetGfxDevice()->GetFrameStats().GetCounters();
    GetGfxDevice()->EndFrame();
    return ReadFrameTopDown(m_Width, m_Height);
}

void ModuleFrameTest::ExpectMatchesReference(const RgbaImage& frame, const std::string& referenceFolder,
                                             const std::string& frameFolder, const std::string& name,
                                             int tolerance, std::size_t strayPixels)
{
    std::string message;
    // The same name is used in both folders; a mismatch prints the message and lets the test go
    // on.
    EXPECT_TRUE(MatchReferencePicture(frame, referenceFolder + "/" + name, frameFolder + "/" + name, tolerance,
                                      strayPixels, message))
        << message;
}

} // namespace Orvex::engine_test
