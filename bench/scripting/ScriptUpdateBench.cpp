// The native-to-managed call of Update over 10,000 script components, against
// a bare runtime-invoke loop over the same instances: what the script
// component's call path (liveness, Start-once, cached method, invocation
// record) costs above the runtime's own call.

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace
{

// Times a call of Update on many script components in two ways over the same objects. Scene starts
// the script runtime on first use, has a managed method create the components, and stores each one
// as a native pointer and as a managed instance. ComponentUpdateCalls goes through the native
// components, and BareRuntimeInvokeLoop invokes the same managed method directly on the instances.
// Both skip if the scene is not ready, and both count one item per call, so their rates can be
// compared directly.
constexpr int kComponents = 10000;

// The two vectors run in step: entry i of each is the same component. They may be partly filled
// when ready is false, so check it before using them.
struct ScriptScene
{
    std::vector<MonoBehaviour*> behaviours;
    std::vector<MonoObject*> instances;
    MonoMethod* update = nullptr;
    bool ready = false;
};

int QuietConsole(int level, const char*, va_list)
{
    return level == kPrinterConsole ? 0 : 1;
}

// The runtime starts once per process: the scene is made on first use and
// kept for every benchmark.
ScriptScene& Scene()
{
    static ScriptScene scene;
    static bool made = false;
    if (made)
        return scene;
    // Set before the work starts, so a failed attempt is not repeated: later calls get the same
    // scene with ready still false.
    made = true;
    SetConsolePrintHook(&QuietConsole);
    StartObjectModel(
        {&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks, &RegisterScriptComponentClassCallbacks});
    CreatePersistentManager();
    // Static, so the folder with the copied assemblies outlives this function, as the runtime and
    // the working directory go on using it.
    static const engine_test::ScopedDataHome home;
    const std::string data = home.Path() + "/Data";
    const std::string managed = data + "/Managed";
    if (!engine_test::CopyAssemblies(managed, {{ORVEX_BENCH_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                               {ORVEX_BENCH_SCRIPTS_ASSEMBLY, "ScriptBenchScripts.dll"}}) ||
        !InitializeScriptRuntime({managed}, managed))
        return scene;
    MonoManager* manager = ProduceObject<MonoManager>();
    // Positions matter: index 2 below picks ScriptBenchScripts.dll. The middle name is not among
    // the copied assemblies and only takes up index 1.
    manager->SetAssemblyNames({"OrvexEngine.dll", "NeverLoaded.dll", "ScriptBenchScripts.dll"});
    SetWorkingDirectory(data);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    MonoImage* image = manager->GetAssemblyImage(2);
    MonoClass* sceneClass = image != nullptr ? mono_class_from_name(image, "BenchScripts", "Scene") : nullptr;
    MonoClass* spinner = image != nullptr ? mono_class_from_name(image, "BenchScripts", "Spinner") : nullptr;
    // The last argument is the number of parameters: one for Make, none for Update.
    MonoMethod* make = sceneClass != nullptr ? mono_class_get_method_from_name(sceneClass, "Make", 1) : nullptr;
    scene.update = spinner != nullptr ? mono_class_get_method_from_name(spinner, "Update", 0) : nullptr;
    if (make == nullptr || scene.update == nullptr)
        return scene;
    int count = kComponents;
    // The runtime takes a value-type argument as a pointer to the value, so the array holds the
    // address of count.
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    auto* spinners = reinterpret_cast<MonoArray*>(mono_runtime_invoke(make, nullptr, arguments, &exception));
    if (spinners == nullptr || exception != nullptr)
        return scene;
    for (int i = 0; i < kComponents; ++i)
    {
        MonoObject* instance = mono_array_get(spinners, MonoObject*, i);
        // Kept alive by their native components; the array goes.
        scene.instances.push_back(instance);
        scene.behaviours.push_back(ScriptingObjectToObject<MonoBehaviour>(instance));
        if (scene.behaviours.back() == nullptr)
            return scene;
    }
    // Reached only when all 10,000 instances have a native component.
    scene.ready = true;
    return scene;
}

void ComponentUpdateCalls(benchmark::State& state)
{
    ScriptScene& scene = Scene();
    if (!scene.ready)
    {
        state.SkipWithError("the script scene could not be made");
        return;
    }
    for (auto _ : state)
        for (MonoBehaviour* behaviour : scene.behaviours)
            behaviour->Update();
    // One item is one call, so 5 iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void BareRuntimeInvokeLoop(benchmark::State& state)
{
    ScriptScene& scene = Scene();
    if (!scene.ready)
    {
        state.SkipWithError("the script scene could not be made");
        return;
    }
    for (auto _ : state)
    {
        for (MonoObject* instance : scene.instances)
        {
            // With somewhere to store it, a managed exception is handed back here and does not end
            // the loop.
            MonoObject* exception = nullptr;
            mono_runtime_invoke(scene.update, instance, nullptr, &exception);
            benchmark::DoNotOptimize(exception);
        }
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

BENCHMARK(ComponentUpdateCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRuntimeInvokeLoop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
