#include "engine/scripting/ScriptingManager.h"

#include "engine/core/object/Object.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingObjectPeer.h"

#include <algorithm>

namespace Orvex
{
ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_TypeRegistry([this](const char* nameSpace, const char* name)
                                                     { return FindClassInLoadedImages(nameSpace, name); }),
      m_MethodRegistry(m_MethodFactory, m_TypeRegistry)
{
}

ScriptingManager::~ScriptingManager()
{
    m_TypeRegistry.InvalidateCache();
    m_MethodRegistry.InvalidateCache();
    std::map<std::uint32_t, MonoScriptCache*> caches;
    caches.swap(m_ScriptCaches);
    for (auto& [key, cache] : caches)
        MonoScriptCache::Release(cache);
}

ScriptingClassPtr ScriptingManager::ClassIDToScriptingClass(int classID) const
{
    if (classID < 0 || classID >= static_cast<int>(m_ClassIDToClass.size()))
        return nullptr;
    return m_ClassIDToClass[classID];
}

int ScriptingManager::ScriptingClassToClassID(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                                  [](const auto& entry, ScriptingClassPtr k) { return entry.first < k; });
    if (found == m_ClassToClassID.end() || found->first != klass)
        return -1;
    return found->second;
}

ScriptingObjectPtr ScriptingManager::CreateInstance(ScriptingClassPtr klass)
{
    return ScriptingInstantiateUnmovedObject(klass);
}

ScriptingClassPtr ScriptingManager::FindEngineScriptingClassForClassID(int classID, ScriptingClassPtr engineObject)
{
    const std::string& name = Object::ClassIDToString(classID);
    if (name.empty() || engineObject == nullptr)
        return nullptr;
    ScriptingClassPtr klass = m_TypeRegistry.GetType("OrvexEngine.dll", "OrvexEngine", name.c_str());
    return ScriptingClassIsSubclassOf(klass, engineObject) ? klass : nullptr;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(kObjectClassID, classIDs, false);
    std::sort(classIDs.begin(), classIDs.end());
    const int size = classIDs.empty() ? 1 : classIDs.back() + 1;

    m_ClassIDToClass.assign(size, nullptr);
    std::map<ScriptingClassPtr, int> classToClassID;
    ScriptingClassPtr engineObject = m_TypeRegistry.GetType("OrvexEngine.dll", "OrvexEngine", "Object");

    for (int classID : classIDs)
    {
        // A native-only class maps to the managed class of its nearest base.
        for (int id = classID;; id = Object::GetSuperClassID(id))
        {
            if (ScriptingClassPtr klass = FindEngineScriptingClassForClassID(id, engineObject))
            {
                m_ClassIDToClass[classID] = klass;
                if (id == classID)
                    classToClassID[klass] = classID;
                break;
            }
            if (id <= kObjectClassID)
                break;
        }
    }
    m_ClassToClassID.assign(classToClassID.begin(), classToClassID.end());
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    // The reference the caller has just taken becomes the map's when the key is new.
    m_ScriptCaches.emplace(cache->key, cache);
}

void ScriptingManager::ReleaseScriptCache(std::uint32_t key)
{
    auto found = m_ScriptCaches.find(key);
    if (found == m_ScriptCaches.end() || found->second->referenceCount.load() > 1)
        return;
    MonoScriptCache* cache = found->second;
    m_ScriptCaches.erase(found);
    MonoScriptCache::Release(cache);
}

MonoScriptCache* ScriptingManager::FindScriptCache(std::uint32_t key) const
{
    auto found = m_ScriptCaches.find(key);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

} // namespace Orvex
