/*
 * Runs the script runtime inside the builder. Starting checks the assembly files, then brings up
 * the scripting module, the runtime and a script manager in that order, and stopping takes them
 * down in reverse. A start that fails part way leaves in place what it has begun, so the stop
 * function has to run after a failed start as well; it tests for each part before taking it down.
 * The manager pointer and the module flag carry this state between the calls.
 */
#include "tools/databuilder/scripting/internal/BuilderScriptRuntime.h"

#include "engine/base/Files.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/AssemblyDigests.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingModule.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <filesystem>

namespace Orvex
{
namespace
{
const char kEngineAssembly[] = "OrvexEngine.dll";

// Kept apart from the runtime's own state, because the module may be up when the runtime failed to
// initialise.
bool gModuleStarted = false;
// The manager created by the start function; null before that and again after the stop.
MonoManager* gRuntimeManager = nullptr;
} // namespace

bool StartScriptRuntimeForBuilder(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                                  std::string& error)
{
    if (IsScriptRuntimeInitialized())
    {
        error = "the script runtime is already running";
        return false;
    }
    std::error_code ignored;
    // Made absolute because the working directory changes further down, where a relative path
    // would point elsewhere.
    const std::string data = std::filesystem::absolute(dataFolder, ignored).lexically_normal().string();
    const std::string managed = AppendPathName(data, "Managed");
    // As the player lists them: the engine assembly, an unused slot, then the game's.
    std::vector<std::string> names{kEngineAssembly, ""};
    names.insert(names.end(), assemblies.begin(), assemblies.end());
    // Missing files are reported by name before anything is started. The empty slot has no file
    // and is passed over.
    for (const std::string& name : names)
    {
        if (!name.empty() && !IsFileCreated(AppendPathName(managed, name)))
        {
            error = "no assembly " + name + " in " + managed;
            return false;
        }
    }

    // Set before the manager loads any assembly, so that loading here does not depend on a digest
    // list.
    SetAssemblyDigestsChecked(false);
    StartScriptingModule();
    gModuleStarted = true;
    if (!InitializeScriptRuntime({managed}, managed))
    {
        error = "the script runtime did not start";
        return false;
    }
    MonoManager* manager = ProduceObject<MonoManager>();
    // Remembered before the load, so that the stop function finds the manager even if an assembly
    // fails to load.
    gRuntimeManager = manager;
    manager->SetAssemblyNames(names);
    // The manager finds its assemblies under "Managed" of the working
    // directory; the builder's own paths stay relative to where it was started.
    const std::string previous = GetWorkingDirectory();
    SetWorkingDirectory(data);
    manager->AwakeAfterLoad(kAwakeDefault);
    SetWorkingDirectory(previous);
    // A position in `names` is also the manager's assembly index, since the manager was given this
    // same list. Dropping the empty slot from one of them would shift every later index.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (!names[i].empty() && manager->GetAssemblyImage(static_cast<int>(i)) == nullptr)
        {
            error = "the assembly " + names[i] + " could not be loaded";
            return false;
        }
    }
    return true;
}

// Puts the builder's own manager back when another one, or none, has become the current one.
void KeepScriptManagerForBuilder()
{
    if (gRuntimeManager != nullptr && GetMonoManagerPtr() != gRuntimeManager)
        SetMonoManager(gRuntimeManager);
}

bool CheckScriptAssetForBuilder(const Object& object, std::string& error)
{
    const auto* script = dynamic_cast<const MonoScript*>(&object);
    // Passes anything that is not a script asset, any asset while no manager exists, and any
    // script whose class was found. Only an unresolved script goes on to the checks below.
    if (script == nullptr || gRuntimeManager == nullptr || script->GetClass() != nullptr)
        return true;
    // An assembly the builder did not load may still be there for the player.
    const std::string& assembly = script->GetAssemblyName();
    if (gRuntimeManager->GetAssemblyIndex(assembly) == -1)
        return true;
    const std::string& nameSpace = script->GetNameSpace();
    const std::string& name = script->GetScriptClassName();
    error = "the script asset names the class " + script->GetScriptFullClassName() + " in " + assembly +
            ", which holds no such class";
    // Looks for the same namespace and class name in the other loaded assemblies, to help correct
    // a wrong assembly name. The first hit is enough, and the asset is refused either way.
    for (const std::string& other : gRuntimeManager->GetAssemblyNames())
    {
        if (!other.empty() && other != assembly &&
            gRuntimeManager->GetClass(other.c_str(), nameSpace.c_str(), name.c_str()) != nullptr)
        {
            error += " (" + other + " holds it)";
            break;
        }
    }
    return false;
}

void StopScriptRuntimeForBuilder()
{
    // Makes the builder's manager the current one, so that the destroy call below takes that one
    // and not another that replaced it.
    if (gRuntimeManager != nullptr)
        SetMonoManager(gRuntimeManager);
    gRuntimeManager = nullptr;
    if (MonoManager* manager = GetMonoManagerPtr())
    {
        // Goes before the runtime shuts down; the global pointer is then cleared so that nothing
        // reaches the destroyed manager.
        DestroySingleObject(manager);
        SetMonoManager(nullptr);
    }
    // The builder exits right after this: the runtime's own clean-up would
    // only wait for its threads.
    if (IsScriptRuntimeInitialized())
        ShutdownScriptRuntime(ScriptRuntimeShutdown::kProcessExit);
    if (gModuleStarted)
        ShutdownScriptingModule();
    gModuleStarted = false;
}

} // namespace Orvex
