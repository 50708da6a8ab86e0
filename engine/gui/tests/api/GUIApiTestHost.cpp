// Runs the GUI scripting API's NUnit tests inside the engine's own script
// host: the object model with script components, the GUI module started
// (internal calls, managed entry points, OnGUI hooks) and the GUI manager up,
// with the render, physics and input calls beside it (gizmos, the scripts'
// mouse messages).
// Probes queue input events and run the frame's GUI steps.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/TagManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/GUIResources.h"
#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/InputEventQueue.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/TextModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/TexturesModule.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "platform/uikit/InputEvents.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/scripthost/EngineScriptHost.h"
#include "tools/imagecompare/ImageCompare.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Orvex
{
namespace
{
MonoBoolean IsRegistered(MonoString* name)
{
    return IsInternalCallInTables(ScriptingStringToStdString(name).c_str()) ? 1 : 0;
}

std::int32_t LiveEventRecords()
{
    return GetLiveScriptEventRecordCount();
}

std::int32_t LiveStyleRecords()
{
    return GetLiveScriptStyleRecordCount();
}

void QueueEvent(std::int32_t type, float x, float y, std::int32_t character)
{
    GUIInputEvent event;
    event.type = type;
    event.mousePosition[0] = x;
    event.mousePosition[1] = y;
    event.character = std::uint16_t(character);
    GetInputEventQueue().Push(event);
}

std::int32_t QueuedEvents()
{
    return GetInputEventQueue().GetCount();
}

void ClearQueue()
{
    GetInputEventQueue().Clear();
}

// An address no GUI record lives at.
void* StrayAddress()
{
    static int stray[16];
    return stray;
}

// The emulated mouse as touches leave it: position (pixels, y up) and button 0.
void SetMouse(float x, float y, MonoBoolean down)
{
    InputManager* input = GetInputManager();
    input->SetMousePosition({x, y});
    input->SetKeyState(kMouseButton0Key, down != 0);
}

void NextInputFrame()
{
    GetInputManager()->NextFrame();
}

void SendMouseEvents()
{
    if (const auto step = GetPlayerLoopHooks().sendMouseEvents)
        step();
}

// What a camera's GUI layer does first when it draws.
void FlushGUIElements()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->FlushPending();
}

// One GUI call opened and closed by a test, so GUI code runs straight from the
// test with the test's own event; the same ID list every time keeps IDs stable.
ControlIDList& TestIDList()
{
    static ControlIDList list;
    return list;
}

void EnterGUI()
{
    BeginGUIReceiverCall(TestIDList());
}

// Forgets the IDs of earlier tests.
void ResetGUIList()
{
    TestIDList() = ControlIDList();
}

void LeaveGUI()
{
    EndGUIReceiverCall(false);
}

// What the user does on the simulated on-screen keyboard: type text (kind 0), done (3), cancel (4).
void KeyboardInput(std::int32_t kind, MonoString* text)
{
    platform::uikit::TextInputEvent event;
    event.kind = static_cast<platform::uikit::TextInputEvent::Kind>(kind);
    event.text = ScriptingStringToStdString(text);
    KeyboardDelegate::Instance().HandleTextInput(event);
}

// --- Drawing on a real off-screen device, for the pictures of drawn controls.

constexpr int kFrameSize = 256;
constexpr int kFrameTolerance = 8;

engine_test::HeadlessGfxDevice& FrameDevice()
{
    static engine_test::HeadlessGfxDevice device;
    return device;
}

bool LoadGUIShader(const char* name)
{
    std::string text;
    if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + name + ".shader"))
        return false;
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText(text);
    return true;
}

// Empty when the device runs, else why not. Started once: a second context would lose the textures made on the first.
MonoString* StartFrameDevice()
{
    static bool started = false;
    if (started)
        return CreateScriptingStringFromStdString("");
    std::string error;
    if (!FrameDevice().Start(3, kFrameSize, kFrameSize, &error))
        return CreateScriptingStringFromStdString(error.empty() ? "no device" : error);
    SetFontTextureDeviceHooks(&GfxFontTextureDeviceHooks());
    // The white texture carets and selections are drawn with, as the player makes at start.
    InitializeBuiltinTextures();
    for (const char* name : {"Internal-GUITexture", "Internal-GUITextureClip", "Internal-GUITextureClipText"})
        if (!LoadGUIShader(name))
            return CreateScriptingStringFromStdString(std::string("missing shader ") + name);
    started = true;
    return CreateScriptingStringFromStdString("");
}

// The GUI's own font without built-in resources: the system's sans-serif face (null when there is none).
ScriptingObjectPtr SystemTestFont()
{
    Object* font = GetGUIBuiltinFont();
    return font != nullptr ? ScriptingWrapperFor(font) : nullptr;
}

// The window and screen of the picture tests, and back to what the other tests use.
void UseFrameSize(MonoBoolean on)
{
    static Rectf window;
    static int screen[2];
    if (on != 0)
    {
        window = GetRenderManager().GetWindowRect();
        screen[0] = GetScreenManager().GetWidth();
        screen[1] = GetScreenManager().GetHeight();
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kFrameSize), float(kFrameSize)});
        GetScreenManager().SetScreenSize(kFrameSize, kFrameSize);
        return;
    }
    GetRenderManager().SetWindowRect(window);
    GetScreenManager().SetScreenSize(screen[0], screen[1]);
}

void ClearFrame()
{
    GfxDevice& device = *GetGfxDevice();
    device.BeginFrame();
    device.SetViewport(0, 0, kFrameSize, kFrameSize);
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{20 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1}, 1, 0);
}

// Compares the frame with the reference beside the tests; empty when they match. The frame is left in the
// build's frames folder (and over the reference with ORVEX_UPDATE_REFERENCE_IMAGES set).
MonoString* CompareFrame(MonoString* scriptName)
{
    const std::string name = ScriptingStringToStdString(scriptName);
    GetGfxDevice()->EndFrame();
    RgbaImage frame;
    frame.width = frame.height = kFrameSize;
    frame.pixels.resize(std::size_t(kFrameSize) * kFrameSize * 4);
    std::vector<std::uint8_t> bottomUp(frame.pixels.size());
    glReadPixels(0, 0, kFrameSize, kFrameSize, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = std::size_t(kFrameSize) * 4;
    for (int y = 0; y < kFrameSize; ++y)
        std::copy_n(&bottomUp[(kFrameSize - 1 - y) * row], row, &frame.pixels[y * row]);

    std::string error;
    const std::string reference = std::string(ORVEX_GUI_REFERENCE_DIR) + "/" + name;
    // A redrawing run compares the frame with itself: it must not pass as a check.
    if (std::getenv("ORVEX_UPDATE_REFERENCE_IMAGES") != nullptr)
        return CreateScriptingStringFromStdString(
            WriteRgbaImage(reference, frame, error)
                ? "redrew " + reference + ": look at it, then run again without ORVEX_UPDATE_REFERENCE_IMAGES"
                : error);
    MakeDirectoryTree(ORVEX_GUI_FRAME_DIR);
    const std::string framePath = std::string(ORVEX_GUI_FRAME_DIR) + "/" + name;
    if (!WriteRgbaImage(framePath, frame, error))
        return CreateScriptingStringFromStdString(error);
    RgbaImage expected;
    if (!ReadRgbaImage(reference, expected, error))
        return CreateScriptingStringFromStdString(error + "; this frame is " + framePath);
    const ImageDifference difference = CompareImages(expected, frame, kFrameTolerance);
    if (difference.Matches())
        return CreateScriptingStringFromStdString("");
    WriteRgbaImage(framePath + ".differences.png", MarkDifferences(expected, frame, kFrameTolerance), error);
    return CreateScriptingStringFromStdString(DescribeDifference(difference, kFrameTolerance) + "; this frame is " +
                                              framePath);
}

#define ORVEX_PROBE(fn)                                                                                                \
    monotest::InternalCall                                                                                             \
    {                                                                                                                  \
        "OrvexEngine.Tests.GUIProbe::" #fn, reinterpret_cast<const void*>(&fn)                                         \
    }
const monotest::InternalCall kProbes[] = {
    ORVEX_PROBE(IsRegistered),
    ORVEX_PROBE(LiveEventRecords),
    ORVEX_PROBE(LiveStyleRecords),
    ORVEX_PROBE(QueueEvent),
    ORVEX_PROBE(QueuedEvents),
    ORVEX_PROBE(ClearQueue),
    ORVEX_PROBE(StrayAddress),
    ORVEX_PROBE(SetMouse),
    ORVEX_PROBE(NextInputFrame),
    ORVEX_PROBE(SendMouseEvents),
    ORVEX_PROBE(FlushGUIElements),
    ORVEX_PROBE(EnterGUI),
    ORVEX_PROBE(LeaveGUI),
    ORVEX_PROBE(ResetGUIList),
    ORVEX_PROBE(KeyboardInput),
    ORVEX_PROBE(StartFrameDevice),
    ORVEX_PROBE(SystemTestFont),
    ORVEX_PROBE(UseFrameSize),
    ORVEX_PROBE(ClearFrame),
    ORVEX_PROBE(CompareFrame),
    {"OrvexEngine.Tests.GUIProbe::ProcessInputEvents", reinterpret_cast<const void*>(&ProcessGUIInputEvents)},
    {"OrvexEngine.Tests.GUIProbe::Repaint", reinterpret_cast<const void*>(&SendGUIRepaintEvent)},
};
#undef ORVEX_PROBE

} // namespace

// The host's table (Input): generated from its api/ folders.
std::span<const InternalCallEntry> GetHostInternalCalls();

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterGUIClasses,
                      &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks, &RegisterPhysics2DClasses});
    const engine_test::ScopedDataHome home;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartGUIModule();
    StartPhysicsModule();
    StartPhysics2DModule();
    AddInternalCallTable(GetHostInternalCalls());
    InitGUIManager();
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    auto* physics = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
    SetManagerPtrInContext(kPhysicsManager, physics);
    physics->AwakeAfterLoad(kAwakeDefault);
    ResetTagsAndLayers();
    GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});

    return engine_test::RunHostedTests(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY, kProbes, argc, argv);
}
