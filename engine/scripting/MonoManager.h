#pragma once

// The script runtime's manager: the list of script assemblies of the player,
// the one assembly load per process, class lookups over the loaded images and
// the static calls by name.
//
// Read from the player's settings data into manager slot 5, where its
// awake runs the load; built from code:
//
//   MonoManager* manager = ProduceObject<MonoManager>();   // becomes GetMonoManager()
//   manager->SetAssemblyNames({"OrvexEngine.dll", "", "Game.dll"});
//   manager->AwakeAfterLoad(kAwakeDefault);               // loads what exists under "Managed"

#include "engine/scripting/ScriptingManager.h"

#include <string>
#include <vector>

namespace Orvex
{
class MonoScript;

class MonoManager : public ScriptingManager
{
    ORVEX_OBJECT_CLASS(MonoManager, ScriptingManager, kMonoManagerClassID)
public:
    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override { OnAfterLoad(mode); }

    // Index 0 is the engine assembly, index 1 is never loaded, the game's and
    // the libraries' assemblies follow.
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }

    // Runs both stages of the assembly load.
    void OnAfterLoad(int awakeMode);
    // First stage: the engine assembly. 0 on success, 2 on failure.
    int ReloadAssembly();
    // Loads the selected indices; true when any of them failed.
    bool LoadAssemblies(const std::vector<bool>& selection);
    // Second stage: the other assemblies, class tables, common classes. Returns the failure flag.
    bool EndReloadAssembly(const std::vector<bool>& selection);
    std::vector<bool> GetAvailableAssemblies() const;
    // "Managed" joined with the assembly name, relative to the engine's working directory.
    std::string GetAssemblyPath(int index) const;

    int GetAssemblyIndex(const std::string& name) const;
    int GetAssemblyIndex(ScriptingImagePtr image) const;
    ScriptingImagePtr GetAssemblyImage(int index) const;
    int GetAssemblyCount() const { return static_cast<int>(m_Images.size()); }

    ScriptingClassPtr FindClassInLoadedImages(const char* nameSpace, const char* name) override;
    ScriptingClassPtr GetClass(const char* assembly, const char* nameSpace, const char* name);
    void RebuildClassIDToScriptingClass() override;
    void SetupCommonClasses();

    // A managed object for an engine class ID (no constructor run).
    ScriptingObjectPtr NewObjectForClassID(int classID) const;

    // The script-set operations: the first live script asset in instance-ID
    // order that matches; entries whose asset is gone are dropped on the way.
    void RegisterRuntimeScript(int scriptInstanceID) { m_Scripts.Insert(scriptInstanceID); }
    MonoScript* FindRuntimeScript(const std::string& className);
    MonoScript* FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                  const std::string& assemblyName);
    MonoScript* FindScriptByClass(ScriptingClassPtr klass);

private:
    void ClearClassIDTables();

    std::vector<ScriptingImagePtr> m_Images;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_ClassVTables;
    double m_ReloadStartTime = 0.0; // seconds since startup when the first stage began
};

// Every script component's instance ID, by its script's execution order,
// then by instance ID: the order an assembly reload releases them in.
std::vector<int> CollectScriptComponentsInExecutionOrder();

// Records the script bridge's engine classes for engine start.
void RegisterScriptingClassCallbacks();

// The manager in global manager slot 5; null when there is none.
MonoManager* GetMonoManagerPtr();
MonoManager& GetMonoManager();
void SetMonoManager(MonoManager* manager);

// Table slots of the manager in use; null without a manager.
CommonScriptingClasses* GetCommonScriptingClassesPtr();

ScriptingObjectPtr NewScriptingObjectForClassID(int classID);

// The engine assembly's class in namespace "OrvexEngine" (or the given one).
// Unless optional, a miss reports "Mono Class %s couldn't be found! ...".
ScriptingClassPtr GetBuiltinScriptingClass(const char* name, bool optional = false);
ScriptingClassPtr GetBuiltinScriptingClass(const char* nameSpace, const char* name, bool optional);
// The first method of that name of a class in the engine's namespaces.
MonoMethod* FindEngineScriptMethod(const char* className, const char* methodName);

// Static calls by name; the call's result, or null.
ScriptingObjectPtr CallStaticScriptMethodByClassName(const char* className, const char* methodName, void** arguments);
ScriptingObjectPtr CallStaticScriptMethod(ScriptingClassPtr klass, const char* methodName, void** arguments);

// Cleans a raw managed stack trace for the log; out is left as the raw
// text when there is nothing to clean it with.
void PostprocessStackTrace(const char* rawStackTrace, std::string& out);

} // namespace Orvex
