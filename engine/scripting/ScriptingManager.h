#pragma once

// What the script runtime knows about the loaded scripts: the common classes
// table, the two-way map between engine class IDs and managed classes, the
// shared method caches and the type and method registries.

#include "engine/core/managers/GameManager.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/ScriptSet.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Orvex
{
struct MonoScriptCache;

// Not a registered class of its own: MonoManager is.
class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // The class library image first, then each loaded image in index order.
    virtual ScriptingClassPtr FindClassInLoadedImages(const char* nameSpace, const char* name) = 0;
    virtual void RebuildClassIDToScriptingClass();

    ScriptingClassPtr ClassIDToScriptingClass(int classID) const;
    // -1 for a class that no engine class ID names itself.
    int ScriptingClassToClassID(ScriptingClassPtr klass) const;
    int GetClassIDTableSize() const { return static_cast<int>(m_ClassIDToClass.size()); }
    // A new managed object of the class without running a constructor.
    ScriptingObjectPtr CreateInstance(ScriptingClassPtr klass);

    CommonScriptingClasses& GetCommonClasses() { return m_CommonClasses; }
    ScriptingTypeRegistry& GetTypeRegistry() { return m_TypeRegistry; }
    ScriptingMethodRegistry& GetMethodRegistry() { return m_MethodRegistry; }

    // Method caches shared by the script assets of one class, by cache key.
    // The map holds one reference to each cache it contains.
    void RegisterScriptCache(MonoScriptCache* cache);
    void ReleaseScriptCache(std::uint32_t key);
    MonoScriptCache* FindScriptCache(std::uint32_t key) const;

    // The script assets known to the runtime.
    ScriptSet& GetScripts() { return m_Scripts; }

protected:
    ScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    // Sorted by class pointer.
    std::vector<std::pair<ScriptingClassPtr, int>> m_ClassToClassID;

private:
    ScriptingClassPtr FindEngineScriptingClassForClassID(int classID, ScriptingClassPtr engineObject);

    std::map<std::uint32_t, MonoScriptCache*> m_ScriptCaches;
    ScriptingMethodFactory_Mono m_MethodFactory;
    ScriptingTypeRegistry m_TypeRegistry;
    ScriptingMethodRegistry m_MethodRegistry;
};

} // namespace Orvex
