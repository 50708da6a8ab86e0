// One behaviour's OnGUI with a window of 200 auto-laid-out controls (labels,
// buttons, toggles, sliders in 50 rows of a scroll region): the layout pass
// and the repaint pass the GUI sends every frame, in microseconds per OnGUI
// event. No device: the figure is the GUI library's own work (control IDs,
// layout tree, measuring and placing, events), not the drawing.

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <benchmark/benchmark.h>

namespace Orvex
{
namespace
{

int QuietConsole(int level, const char*, va_list)
{
    return level == kPrinterConsole ? 0 : 1;
}

// The runtime starts once per process; the panel is made on first use.
bool Ready()
{
    static bool made = false, ready = false;
    if (made)
        return ready;
    made = true;
    SetConsolePrintHook(&QuietConsole);
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterGUIClasses,
                      &RegisterPlayerClassCallbacks});
    CreatePersistentManager();
    StartTexturesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartGUIModule();
    InitGUIManager();
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});
    // The GUI's shaders, as the player has them among its built-in resources.
    for (const char* name : {"Internal-GUITexture", "Internal-GUITextureClip", "Internal-GUITextureClipText"})
    {
        std::string text;
        if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + name + ".shader"))
            return false;
        ProduceObject<Shader>(kMemShader)->SetScriptText(text);
    }

    static const engine_test::ScopedDataHome home;
    const std::string data = home.Path() + "/Data";
    const std::string managed = data + "/Managed";
    if (!engine_test::CopyAssemblies(managed, {{ORVEX_BENCH_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                               {ORVEX_BENCH_SCRIPTS_ASSEMBLY, "GUIBenchScripts.dll"}}) ||
        !InitializeScriptRuntime({managed}, managed))
        return false;
    MonoManager* manager = ProduceObject<MonoManager>();
    manager->SetAssemblyNames({"OrvexEngine.dll", "NeverLoaded.dll", "GUIBenchScripts.dll"});
    SetWorkingDirectory(data);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    MonoImage* image = manager->GetAssemblyImage(2);
    MonoClass* scene = image != nullptr ? mono_class_from_name(image, "BenchGUI", "Scene") : nullptr;
    MonoMethod* make = scene != nullptr ? mono_class_get_method_from_name(scene, "Make", 0) : nullptr;
    if (make == nullptr)
        return false;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(make, nullptr, nullptr, &exception);
    ready = exception == nullptr;
    return ready;
}

// Each repaint sends the layout event, then the repaint event: two OnGUI calls.
void WindowOf200ControlsLayoutAndRepaint(benchmark::State& state)
{
    if (!Ready())
    {
        state.SkipWithError("the GUI scene could not be made");
        return;
    }
    SendGUIRepaintEvent();
    for (auto _ : state)
        SendGUIRepaintEvent();
    state.SetItemsProcessed(state.iterations() * 2);
    // Seconds per OnGUI event (printed with its prefix, "u" for microseconds).
    state.counters["per_OnGUI_event"] = benchmark::Counter(
        double(state.iterations() * 2), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(WindowOf200ControlsLayoutAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
