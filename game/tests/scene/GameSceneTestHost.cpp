// Runs the game's scene tests inside the engine's script host on a real
// off-screen OpenGL ES device: textures, shaders, rendering, meshes, text,
// physics and the host's touch input started, a frame loop on a clock the
// tests drive, the headless front end's scripted input. Probes let the tests
// make fonts, register resources, render the cameras and compare the frame
// with a stored reference picture.

#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/TagManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIModule.h"
#include "engine/mesh/MeshModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/player/ApplicationHookFill.h"
#include "engine/player/InputManager.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerInternalCalls.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/ScreenManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/serialize/assets/AssetsModule.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/Font.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "host/input/TouchInput.h"
#include "host/start/HostModule.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/frames/ModuleFrameTest.h"
#include "tests/support/frames/TextTestShader.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/hostinput/ScriptedTouchInput.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/physics/PhysicsManagers.h"
#include "tests/support/scripthost/EngineScriptHost.h"
#include "tools/imagecompare/ImageCompare.h"

#include <GLES2/gl2.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kScreenSize = 256;
// Each channel within this many levels of the reference's.
constexpr int kTolerance = 8;

std::unique_ptr<engine_test::ConsoleCapture> s_Capture;

void LogStart()
{
    s_Capture = std::make_unique<engine_test::ConsoleCapture>(engine_test::LogEntries::kCollect);
}
void LogStop()
{
    s_Capture.reset();
}
// Every captured message, one a line.
MonoString* LogText()
{
    std::string text;
    if (s_Capture != nullptr)
        for (const auto& entry : s_Capture->Entries())
            text += entry.message + "\n";
    return CreateScriptingStringFromStdString(text);
}

// --- The frame loop, on a clock the tests drive.

double s_Clock = 1000.0;
double TestClock()
{
    return s_Clock;
}
void LoopRunFrames(std::int32_t count, float deltaTime)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        s_Clock += deltaTime;
        PlayerLoop();
    }
}
// A new level starts now: the time since the level load counts from here.
void LoopLevelLoaded()
{
    ResetLevelState(0);
    GetTimeManager()->DidFinishLoadingLevel();
}

// --- Scripted input: the headless front end's script, one display-link frame per call.

TouchView s_MainView{float(kScreenSize), float(kScreenSize), 0, 0, true};
engine_test::ScriptedTouchInput s_ScriptedTouches;

MonoString* InputScriptStart(MonoString* script)
{
    return CreateScriptingStringFromStdString(s_ScriptedTouches.Start(ScriptingStringToStdString(script), 0.02));
}
// Delivers this frame's scripted touches, then runs the frame.
void InputScriptFrame()
{
    s_ScriptedTouches.DeliverFrame(s_MainView);
    LoopRunFrames(1, 0.02f);
}

void ScreenSetDpi(float dpi)
{
    GetScreenManager().SetDPI(dpi);
}

// --- Fonts, materials and resources.

std::vector<char> ReadSystemFont(const std::string& fileName)
{
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    std::string bytes;
    for (const std::string& path : files)
        if (GetLastPathNameComponent(path) == fileName && ReadFileToString(bytes, path))
            return std::vector<char>(bytes.begin(), bytes.end());
    return {};
}

// A dynamic font over a system font file, its glyphs uploaded to the device,
// with a material of its own; null when the file is not installed.
MonoObject* MakeDynamicFont(MonoString* fileName, MonoString* familyName, std::int32_t fontSize)
{
    std::vector<char> bytes = ReadSystemFont(ScriptingStringToStdString(fileName));
    if (bytes.empty())
        return nullptr;
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    Font* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetName(ScriptingStringToStdString(familyName).c_str());
    font->SetConvertCase(kFontDynamic);
    font->SetFontSize(fontSize);
    font->SetLineSpacingValue(static_cast<float>(fontSize));
    font->SetCharacterSpacing(1);
    font->SetFontNames({ScriptingStringToStdString(familyName)});
    font->SetFontData(std::move(bytes));
    font->SetTexture(texture);
    font->SetAscent(static_cast<float>(fontSize) * 0.76f);
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // Its own material: the text shader over its texture.
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->SetName((ScriptingStringToStdString(familyName) + " Material").c_str());
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    ScriptMapper* mapper = GetScriptMapper();
    material->SetShader(mapper != nullptr ? mapper->FindShader("Test/Text") : nullptr);
    material->SetTexture(FastPropertyName("_MainTex"), font->GetTexture2D());
    font->SetMaterialReference(PPtr<FontMaterialClass>::FromInstanceID(material->GetInstanceID()));
    return ScriptingWrapperFor(font);
}

// A material's texture offset (x, y) and scale (z, w) of a property; zero when it has none.
ScriptingVector4 MaterialTextureTransform(MonoObject* materialObject, MonoString* name)
{
    const Material& material = ScriptingObjectToObjectOrRaise<Material>(materialObject);
    const auto& envs = material.GetSavedProperties().texEnvs;
    const auto found = envs.find(FastPropertyName(ScriptingStringToStdString(name).c_str()));
    if (found == envs.end())
        return {0, 0, 0, 0};
    return {found->second.offset.x, found->second.offset.y, found->second.scale.x, found->second.scale.y};
}

// Lists an object under a resource path, as a resources file would (paths in lower case).
void ResourcesAdd(MonoString* path, MonoObject* object)
{
    auto* manager = static_cast<ResourceManager*>(GetManagerFromContext(kResourceManager));
    if (manager == nullptr)
    {
        manager = static_cast<ResourceManager*>(CreateGameManagerFromCode(kResourceManagerClassID));
        SetManagerPtrInContext(kResourceManager, manager);
    }
    if (manager == nullptr)
        return;
    std::string key = ScriptingStringToStdString(path);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    manager->GetContainer().entries.insert({key, PPtr<Object>::FromInstanceID(ScriptingObjectGetInstanceID(object))});
}

// --- Frames compared with stored references.

RgbaImage DrawFrame()
{
    GetGfxDevice()->BeginFrame();
    RenderFrameCameras();
    GetGfxDevice()->EndFrame();
    return engine_test::ReadFrameTopDown(kScreenSize, kScreenSize);
}

// Renders the cameras and compares with the reference of that name; empty
// when they match, else what differed. The frame stays in the frames folder.
MonoString* RenderAndCompare(MonoString* name)
{
    const std::string file = ScriptingStringToStdString(name);
    std::string message;
    MatchReferencePicture(DrawFrame(), std::string(ORVEX_GAME_REFERENCE_DIR) + "/" + file,
                          std::string(ORVEX_GAME_FRAME_DIR) + "/" + file, kTolerance, 0, message);
    return CreateScriptingStringFromStdString(message);
}

#define GAME_PROBE(fn)                                                                                                 \
    monotest::InternalCall                                                                                             \
    {                                                                                                                  \
        "Game.Tests.SceneProbe::" #fn, reinterpret_cast<const void*>(&fn)                                              \
    }

const monotest::InternalCall kProbes[] = {
    GAME_PROBE(LogStart),        GAME_PROBE(LogStop),          GAME_PROBE(LogText),
    GAME_PROBE(LoopRunFrames),   GAME_PROBE(LoopLevelLoaded),  GAME_PROBE(InputScriptStart),
    GAME_PROBE(InputScriptFrame), GAME_PROBE(ScreenSetDpi),    GAME_PROBE(MakeDynamicFont),
    GAME_PROBE(ResourcesAdd),    GAME_PROBE(RenderAndCompare),
    GAME_PROBE(MaterialTextureTransform),
};

void AddShader(ScriptMapper& mapper, const std::string& text)
{
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText(text);
    mapper.AddShader(*shader, shader->GetName());
}

// The shaders the scene tests find by name.
void LoadShaders()
{
    auto* mapper = static_cast<ScriptMapper*>(CreateGameManagerFromCode(kScriptMapperClassID));
    SetManagerPtrInContext(kScriptMapperManager, mapper);
    AddShader(*mapper, engine_test::kTextTestShader);
    AddShader(*mapper, "Shader \"Test/Plain\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                       "SubShader { Pass { Color (1, 1, 1, 1) } } }");
    // The two shaders toolkit sprites switch between.
    AddShader(*mapper, "Shader \"Sprites/Localized On\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
    AddShader(*mapper, "Shader \"Sprites/Localized Off\" { SubShader { Pass { Color (0.5, 0.5, 0.5, 1) } } }");
    AddShader(*mapper, "Shader \"Diffuse\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
                       "SubShader { Pass { Color [_Color] } } }");
}

void MakeFrameLoop()
{
    SetTimeSinceStartupSource(&TestClock);
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    TimeManager* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    SetManagerPtrInContext(kDelayedCallManager, ProduceObject<DelayedCallManager>());
    time->ResetTime();
    GetPlayerLoopHooks().delayedCalls = [](int mode) { GetDelayedCallManager()->Update(mode); };
    ResetLevelState(0);
}

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
                      &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks, &RegisterAssetsClasses,
                      &RegisterGUIClasses});
    const engine_test::ScopedDataHome home;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartTextModule();
    // The GUI components (a race's full-screen overlay is one).
    StartGUIModule();
    // The system's fonts, or the folder ORVEX_TEST_FONT_DIR names (the check
    // that a suite without its fonts fails names an empty one).
    if (const char* fonts = std::getenv("ORVEX_TEST_FONT_DIR"))
        SetSystemFontDirectories({fonts});
    engine_test::StartPhysicsManager();
    InstallPlayerInternalCalls();

    engine_test::HeadlessGfxDevice gfx;
    std::string error;
    if (!gfx.Start(2, kScreenSize, kScreenSize, &error))
    {
        // The set-up installs the device: without it the suite fails, never skips.
        std::fprintf(stderr, "no OpenGL ES device here: %s\n", error.c_str());
        return 1;
    }
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(kScreenSize), float(kScreenSize)});
    GetScreenManager().SetScreenSize(kScreenSize, kScreenSize);
    CreateTemporaryRenderTexturePool();
    InitializeBuiltinTextures();
    SetFontTextureDeviceHooks(&GfxFontTextureDeviceHooks());
    ResetTagsAndLayers();
    LoadShaders();
    MakeFrameLoop();
    // The input calls of the scripts and the delayed calls of the frame loop.
    StartHostModule(nullptr);
    InstallApplicationHooks();
    SetMainTouchView(&s_MainView);

    return engine_test::RunHostedTests(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY, kProbes, argc, argv);
}
