// A UI screen built by a script with the managed UI library, drawn on a real
// off-screen OpenGL ES device and compared with a stored reference picture:
// a scaled root canvas, a nine-slice panel that masks an outlined label, and
// a grid of images. The script runtime starts once per process, so this
// executable has its own main.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/CanvasFrameHooks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/tests/FramePng.h"
#include "engine/ui/tests/ScriptHostObjects.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <mono/metadata/class.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Side of the square screen, window and pixel buffers. The test's probe points and the stored
// picture assume 128.
constexpr int kSize = 128;
// Index of UISceneScripts.dll in the names main gives the MonoManager; reordering that list means
// changing this number.
constexpr int kScriptsAssembly = 2;

// Set once by SetUpTestSuite, before the script's Build runs, because scripts fetch the font and
// the sprite through the two probes below.
Font* g_Font = nullptr;
Sprite* g_PanelSprite = nullptr;

ScriptingObjectPtr SceneFont()
{
    return ScriptingWrapperFor(g_Font);
}

ScriptingObjectPtr PanelSprite()
{
    return ScriptingWrapperFor(g_PanelSprite);
}


// Null when the file cannot be read. The script mapper must exist already, and the text must be
// set before GetName, since the shader is registered under the name it has then.
Shader* LoadContentShader(const char* fileName)
{
    std::string text;
    if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + fileName))
        return nullptr;
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText(text);
    GetScriptMapper()->AddShader(*shader, shader->GetName());
    return shader;
}

// A dynamic font over DejaVu Sans drawing with the default text shader; null when not installed.
Font* MakeFont(Shader& textShader)
{
    Font* font = ui_test::MakeSystemDynamicFont("DejaVuSans.ttf", 16);
    if (font == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(textShader, 0);
    // The material draws from the font's own texture object, the one whose rebuild the test
    // provokes.
    material->SetTexture(FastPropertyName("_MainTex"), font->GetTexture2D());
    // The font refers to its material by instance ID, so the new material is wrapped in a PPtr
    // instead of being passed as a pointer.
    PPtr<FontMaterialClass> reference;
    reference.SetInstanceID(material->GetInstanceID());
    font->SetMaterialReference(reference);
    return font;
}

// 16 x 16 pixels: a light 4-pixel frame around a dark blue centre, border 4 on every side.
Sprite* MakePanelSprite()
{
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    if (!texture->InitTexture(16, 16, kTexFormatRGBA32))
        return nullptr;
    std::uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // The centre is x and y from 4 to 11, so the frame is exactly as wide as the sprite's
            // border and the nine-slice corners hold frame colour only: (3, 8) is frame, (4, 8) is
            // centre.
            const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
            // Rows are tightly packed at 4 bytes a pixel: (5, 2) starts at byte (2 * 16 + 5) * 4 =
            // 148.
            std::uint8_t* p = pixels + (y * 16 + x) * 4;
            p[0] = frame ? 220 : 20;
            p[1] = frame ? 220 : 30;
            p[2] = frame ? 230 : 110;
            p[3] = 255;
        }
    }
    texture->SetFilterMode(0);
    texture->UploadTexture(true);
    Sprite* sprite = ProduceObject<Sprite>();
    sprite->Reset();
    sprite->SetRect(Rectf{0, 0, 16, 16});
    sprite->SetBorder(Vector4f(4, 4, 4, 4));
    sprite->SetPixelsToUnits(100);
    SpriteRenderData& data = sprite->GetRenderDataForWriting();
    data.texture = texture;
    // Nothing is trimmed off the sprite, so the texture rectangle equals its rect and no offset is
    // set.
    data.textureRect = Rectf{0, 0, 16, 16};
    return sprite;
}

// A step without an installed hook is null and is skipped.
void Call(PlayerLoopHooks::Step step)
{
    if (step != nullptr)
        step();
}

// Reads the current framebuffer, so the device must be running and the frame drawn. Rows come
// bottom first. A row is 128 * 4 = 512 bytes, a multiple of GL's default pack alignment of 4, so
// there is no padding between rows.
std::vector<std::uint8_t> ReadFrame()
{
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Counts pixels, not channels: the first channel more than 2 apart settles a pixel. 220 against
// 222 is equal, 220 against 223 differs. Only the size of a bounds the loop, so b must be at least
// as long.
int CountDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
    {
        for (std::size_t c = 0; c < 4; ++c)
        {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 2)
            {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// Works only after main has loaded the script assemblies; Mono gives null for a class it does not
// find.
ScriptingClassPtr SceneClass()
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(kScriptsAssembly), "UIScene", "Scene");
}

// Calls a method of the scene class without arguments. A value-type result comes back boxed, so
// the caller has to unbox it.
ScriptingObjectPtr InvokeScene(const char* method)
{
    ScriptingInvocation invocation(SceneClass(), method);
    return invocation.Invoke();
}

// The device, font, sprite and scripted scene are made once for the suite and shared, so whatever
// a test does to the scene stays for the next one.
class UISceneRenderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Returning early from here does not stop the tests from running, so each failed step
        // leaves its reason in s_StartError for SetUp to report.
        std::string error;
        if (!s_Gfx.Start(2, kSize, kSize, &error))
        {
            s_StartError = "no OpenGL ES device here: " + error;
            return;
        }
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kSize), float(kSize)});
        GetScreenManager().SetScreenSize(kSize, kSize);
        GetGraphicsCaps().maxTextureSize = 8192;
        InitializeBuiltinTextures();
        // The mapper must be in place before the first LoadContentShader, which adds to it without
        // a null check.
        if (GetScriptMapper() == nullptr)
            SetManagerPtrInContext(kScriptMapperManager, CreateGameManagerFromCode(kScriptMapperClassID));
        Shader* textShader = LoadContentShader("UI-DefaultFont.shader");
        // The default UI shader only has to be registered with the mapper, so its pointer is not
        // kept; the text shader's is needed for the font's material.
        if (LoadContentShader("UI-Default.shader") == nullptr || textShader == nullptr)
        {
            s_StartError = "the UI shaders did not load";
            return;
        }
        g_Font = MakeFont(*textShader);
        if (g_Font == nullptr)
        {
            s_StartError = "DejaVuSans.ttf is not installed";
            return;
        }
        g_PanelSprite = MakePanelSprite();
        // Last, because the script can ask for the font and the sprite as soon as it builds the
        // scene.
        InvokeScene("Build");
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing device or font
        // shows as a failure with its reason, not as a skipped test.
        if (!s_StartError.empty())
        {
            GTEST_FAIL() << s_StartError;
        }
    }

    // One frame as the player runs it: scripts, the canvas steps, then the overlay over a cleared screen.
    static void RenderFrame()
    {
        // Scripts go first so that what Tick changes can still reach this frame's canvas steps.
        InvokeScene("Tick");
        PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        Call(hooks.canvasFrameStart);
        Call(hooks.canvasPlaceCameraCanvases);
        Call(hooks.canvasSendWillRender);
        Call(hooks.canvasBatchWorldCanvases);
        Call(hooks.canvasBatchCameraCanvases);
        // The grey of 0.1 is 25.5 of 255 and is read back as 26, the background value the test
        // checks.
        GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0.1f, 0.1f, 0.1f, 1}, 1.0f, 0);
        UI::DrawOverlayCanvases();
    }

    // The ASSERT lines return from this function only; the calling test goes on. Setting the
    // environment variable to any value rewrites the reference, and the code then still reads the
    // file back and compares it.
    static void ExpectMatchesReference(const std::vector<std::uint8_t>& frame, const char* name)
    {
        const std::string reference = std::string(ORVEX_UI_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("ORVEX_UPDATE_REFERENCE_IMAGES") != nullptr)
        {
            // A redrawing run compares the frame with itself: it must not pass as a check.
            ASSERT_TRUE(ui_test::WriteFramePng(reference, frame, kSize));
            ADD_FAILURE() << "redrew " << reference
                          << ": look at it, then run again without ORVEX_UPDATE_REFERENCE_IMAGES";
        }
        std::vector<std::uint8_t> expected;
        ASSERT_TRUE(ui_test::ReadFramePng(reference, expected, kSize)) << reference;
        EXPECT_EQ(CountDiffering(frame, expected), 0) << "pixels differing from " << name;
    }

    // Here y counts from the bottom row, as ReadFrame delivers it, and both coordinates must lie
    // in 0 to 127. Pixel (2, 2) starts at byte (2 * 128 + 2) * 4 = 1032.
    static std::vector<int> Pixel(const std::vector<std::uint8_t>& frame, int x, int y)
    {
        const std::uint8_t* p = &frame[(y * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static engine_test::HeadlessGfxDevice s_Gfx;
    // Empty means that the suite started.
    static std::string s_StartError;
};

engine_test::HeadlessGfxDevice UISceneRenderTest::s_Gfx;
std::string UISceneRenderTest::s_StartError;

TEST_F(UISceneRenderTest, AScriptBuiltScreenMatchesItsReferenceAndSurvivesAFontTextureRebuild)
{
    RenderFrame();
    RenderFrame();
    const std::vector<std::uint8_t> frame = ReadFrame();
    // Spot checks first, so a mismatch says what went wrong: the reference
    // resolution 64 doubles everything on the 128-pixel screen.
    EXPECT_EQ(Pixel(frame, 2, 2), (std::vector<int>{26, 26, 26, 255})) << "background";
    // The point (10, 84) lies 54 pixels left of the screen's centre and 20 above it, or 27 and 10
    // in reference units. The colour is the frame colour MakePanelSprite writes.
    EXPECT_EQ(Pixel(frame, 64 - 54, 64 + 20), (std::vector<int>{220, 220, 230, 255})) << "panel frame";
    ExpectMatchesReference(frame, "script-ui-scene.png");

    // Large glyphs overflow the font texture: it is rebuilt and every glyph moves.
    ScriptingObjectPtr boxed = InvokeScene("RebuildFontTexture");
    // Checked before unboxing, which would read through a null pointer.
    ASSERT_NE(boxed, nullptr);
    EXPECT_GE(*static_cast<int*>(mono_object_unbox(boxed)), 1) << "the font texture was rebuilt";
    RenderFrame();
    const std::vector<std::uint8_t> after = ReadFrame();
    // Compared with the earlier frame, not the stored picture: the rebuild must leave the screen
    // the same within CountDiffering's tolerance.
    EXPECT_EQ(CountDiffering(after, frame), 0) << "the label redrawn from the rebuilt texture";
}

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests ends here, so it needs no graphics device, font or script runtime.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterSpritesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
                      &RegisterUIClasses, &RegisterPlayerClassCallbacks});
    // Holds the assemblies and the working directory, so it has to live until the tests have run.
    const engine_test::ScopedDataHome home;
    const std::string dataFolder = home.Path() + "/Data";
    const std::string managedFolder = dataFolder + "/Managed";
    if (!engine_test::CopyAssemblies(managedFolder, {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                                     {ORVEX_TEST_UI_ASSEMBLY, "OrvexEngine.UI.dll"},
                                                     {ORVEX_TEST_SCRIPTS_ASSEMBLY, "UISceneScripts.dll"}}))
        return 1;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartSpritesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartUIModule();
    if (!InitializeScriptRuntime({managedFolder}, managedFolder))
    {
        std::fprintf(stderr, "the script runtime did not start\n");
        return 1;
    }
    // Each name has to match the managed declaration's namespace, class and method, and the calls
    // must be registered before Build first uses them.
    mono_add_internal_call("UIScene.Probe::SceneFont", reinterpret_cast<const void*>(&SceneFont));
    mono_add_internal_call("UIScene.Probe::PanelSprite", reinterpret_cast<const void*>(&PanelSprite));
    mono_add_internal_call("UIScene.Probe::NewUIObject", reinterpret_cast<const void*>(&ui_test::NewScriptUIObject));
    MonoManager* manager = ProduceObject<MonoManager>();
    // The position in this list is the index GetAssemblyImage takes: UISceneScripts.dll stands at
    // 2, which is kScriptsAssembly.
    manager->SetAssemblyNames({"OrvexEngine.dll", "", "UISceneScripts.dll"});
    SetWorkingDirectory(dataFolder);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    // No runtime shutdown: it waits for the runtime's threads; the process ends here.
    return RUN_ALL_TESTS();
}
