// The per-frame cost of the managed UI library's rebuild and layout over an
// overlay canvas of 500 graphics on a grid: every graphic changes colour and
// the grid's spacing flips each frame, so each graphic refills its vertices
// and the grid lays out again, in the canvases' will-render step as the
// player's frame sends it. The figure to read is the time per frame (µs).

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/scene/GameObject.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/tests/ScriptHostObjects.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace Orvex
{
namespace
{

// This scales only the items-per-second figure; the canvas itself is built by the managed Make
// method, so the two counts have to be kept equal by hand.
constexpr int kGraphics = 500;

// The managed methods are looked up once and kept here, so a timed frame costs an invoke and no
// lookup. ready turns true only after every start-up step and Make have succeeded.
struct RebuildScene
{
    MonoMethod* frame = nullptr;
    MonoMethod* refilled = nullptr;
    bool ready = false;
};

int QuietConsole(int level, const char*, va_list)
{
    return level == kPrinterConsole ? 0 : 1;
}

// Works for static managed methods without parameters, as both the instance and the argument list
// are null. Passing the exception slot makes Mono hand a managed exception back, which becomes a
// false return. The result is written even then, so check the return value before using it.
bool Invoke(MonoMethod* method, MonoObject** result = nullptr)
{
    MonoObject* exception = nullptr;
    MonoObject* returned = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    if (result != nullptr)
        *result = returned;
    return exception == nullptr;
}

// The runtime starts once per process: the canvas is made on first use and
// kept for every run.
RebuildScene& Scene()
{
    static RebuildScene scene;
    static bool made = false;
    if (made)
        return scene;
    // Set before the work starts, so a start-up that fails halfway is not tried again; later calls
    // get the same scene with ready still false.
    made = true;
    SetConsolePrintHook(&QuietConsole);
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterSpritesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
                      &RegisterUIClasses, &RegisterPlayerClassCallbacks});
    // Static, so the directory outlives this function: the runtime goes on using the assemblies
    // below it for the rest of the process.
    static const engine_test::ScopedDataHome home;
    const std::string data = home.Path() + "/Data";
    const std::string managed = data + "/Managed";
    if (!engine_test::CopyAssemblies(managed, {{ORVEX_BENCH_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                               {ORVEX_BENCH_UI_ASSEMBLY, "OrvexEngine.UI.dll"},
                                               {ORVEX_BENCH_SCRIPTS_ASSEMBLY, "UIRebuildBenchScripts.dll"}}))
        return scene;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartSpritesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartUIModule();
    if (!InitializeScriptRuntime({managed}, managed))
        return scene;
    // The name has to match the managed declaration, namespace and class included, and must be
    // registered before Make or Frame can call it.
    mono_add_internal_call("UIBench.Native::NewUIObject", reinterpret_cast<const void*>(&ui_test::NewScriptUIObject));
    MonoManager* manager = ProduceObject<MonoManager>();
    manager->SetAssemblyNames({"OrvexEngine.dll", "", "UIRebuildBenchScripts.dll"});
    // The working directory moves from the home to its Data directory before the manager wakes.
    SetWorkingDirectory(data);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
    // The screen and the cameras' window, as the player keeps them together.
    GetScreenManager().SetScreenSize(1024, 768);
    GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});

    // Index 2 is the position of UIRebuildBenchScripts.dll in the list given to SetAssemblyNames,
    // counting from 0. Reordering that list means changing this index.
    MonoImage* image = manager->GetAssemblyImage(2);
    MonoClass* sceneClass = image != nullptr ? mono_class_from_name(image, "UIBench", "RebuildScene") : nullptr;
    MonoMethod* make = sceneClass != nullptr ? mono_class_get_method_from_name(sceneClass, "Make", 0) : nullptr;
    scene.frame = sceneClass != nullptr ? mono_class_get_method_from_name(sceneClass, "Frame", 0) : nullptr;
    scene.refilled = sceneClass != nullptr
                         ? mono_class_get_method_from_name(sceneClass, "EveryFrameRefilledEveryGraphic", 0)
                         : nullptr;
    // Each lookup above passes a null on, so this one test covers a missing image, class or
    // method. Make runs last, when both other methods are known to exist.
    if (make == nullptr || scene.frame == nullptr || scene.refilled == nullptr || !Invoke(make))
        return scene;
    scene.ready = true;
    return scene;
}

void RebuildAndLayoutOf500Graphics(benchmark::State& state)
{
    // Fetched before the timing loop, so starting the runtime and making the canvas stay out of
    // the figure.
    RebuildScene& scene = Scene();
    if (!scene.ready)
    {
        state.SkipWithError("the canvas could not be made");
        return;
    }
    for (auto _ : state)
    {
        if (!Invoke(scene.frame))
        {
            state.SkipWithError("a frame threw");
            return;
        }
    }
    // Asked once after the loop, so the check adds nothing to the frame time. It turns a run in
    // which some graphics were not refilled into an error, where it would otherwise look like a
    // fast result. The boolean comes back boxed, hence the null test before unboxing.
    MonoObject* refilled = nullptr;
    if (!Invoke(scene.refilled, &refilled) || refilled == nullptr ||
        !*static_cast<MonoBoolean*>(mono_object_unbox(refilled)))
        state.SkipWithError("a frame did not refill every graphic");
    // For example, 200 iterations count as 200 * 500 = 100,000 graphics.
    state.SetItemsProcessed(state.iterations() * kGraphics);
}

BENCHMARK(RebuildAndLayoutOf500Graphics)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
