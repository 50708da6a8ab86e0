/*
 * Answers lookups of managed types and methods from maps, and goes to the provider, the method
 * factory or Mono on the first request. A method lookup by class name first resolves the class
 * through the type registry, then climbs the base classes by recursion and leaves an entry at each
 * class it visits. The method records come from the factory through GetMethodForNative and are
 * shared by the name lists and the native map, so InvalidateCache gathers them into one set before
 * giving them back.
 */
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <set>

namespace Orvex
{
namespace
{

std::string FullName(const char* nameSpace, const char* name)
{
    // Without a namespace the bare name is the key, so null and "" agree; "Game" and "Player" give
    // "Game.Player".
    if (nameSpace == nullptr || nameSpace[0] == '\0')
        return name;
    return std::string(nameSpace) + "." + name;
}

// A cached answer may come from a base class; it only counts for a search
// that may look there.
bool RecordPasses(const ScriptingMethod& method, ScriptingClassPtr klass, int flags)
{
    if ((flags & kSearchDontLookInBaseClasses) && mono_method_get_class(method.monoMethod) != klass)
        return false;
    return MethodPassesSearchFlags(method.monoMethod, flags);
}

} // namespace

ScriptingTypePtr ScriptingTypeRegistry::GetType(const char* assembly, const char* nameSpace, const char* name)
{
    auto key = std::make_pair(std::string(assembly != nullptr ? assembly : ""), FullName(nameSpace, name));
    auto found = m_ByName.find(key);
    if (found != m_ByName.end())
        return found->second;
    ScriptingClassPtr klass = m_Provider ? m_Provider(nameSpace != nullptr ? nameSpace : "", name) : nullptr;
    // A null result is stored as well, so the provider is not asked again for this name until
    // InvalidateCache.
    m_ByName.emplace(std::move(key), klass);
    if (klass != nullptr)
        m_ByClass[klass] = klass;
    return klass;
}

ScriptingTypePtr ScriptingTypeRegistry::GetType(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    // A type is represented by its class pointer, so emplace either adds the class as its own
    // value or returns the existing entry.
    return m_ByClass.emplace(klass, klass).first->second;
}

ScriptingTypePtr ScriptingTypeRegistry::GetTypeFromSystemType(ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        return nullptr;
    MonoType* type = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(systemType));
    return GetType(type != nullptr ? mono_class_from_mono_type(type) : nullptr);
}

void ScriptingTypeRegistry::InvalidateCache()
{
    m_ByName.clear();
    m_ByClass.clear();
}

ScriptingMethod* ScriptingMethodRegistry::GetMethod(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr)
        return nullptr;

    std::map<std::string, std::vector<ScriptingMethod*>>& byName = m_ByClass[klass];
    auto cached = byName.find(name);
    if (cached != byName.end())
    {
        for (ScriptingMethod* method : cached->second)
        {
            if (method == nullptr)
                return nullptr; // a cached miss
            if (RecordPasses(*method, klass, flags))
                return method;
        }
    }

    MonoMethod* native = m_Factory.FindMethod(klass, name, flags);
    ScriptingMethod* found = native != nullptr ? GetMethodForNative(native) : nullptr;
    // The climb ends when mono_class_get_parent returns null past the root class, which the null
    // check at the top turns into a miss.
    if (found == nullptr && (flags & kSearchDontLookInBaseClasses) == 0)
        found = GetMethod(mono_class_get_parent(klass), name, flags);

    // The recursion may have grown the map; look the entry up again.
    m_ByClass[klass].try_emplace(name, std::vector<ScriptingMethod*>{found});
    return found;
}

ScriptingMethod* ScriptingMethodRegistry::GetMethod(const char* assembly, const char* nameSpace, const char* className,
                                                    const char* name, int flags)
{
    return GetMethod(m_Types.GetType(assembly, nameSpace, className), name, flags);
}

void ScriptingMethodRegistry::AllMethodsIn(ScriptingClassPtr klass, std::vector<ScriptingMethod*>& out, int flags)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        // Mono's iteration needs a null iterator at the start, so each class gets a fresh one.
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            ScriptingMethod* record = GetMethodForNative(method);
            // Classes are visited from derived to base and nothing is merged, so an overridden
            // method appears beside its override.
            if (record != nullptr && MethodPassesSearchFlags(record->monoMethod, flags))
                out.push_back(record);
        }
        if (flags & kSearchDontLookInBaseClasses)
            break;
    }
}

ScriptingMethod* ScriptingMethodRegistry::GetMethodForNative(MonoMethod* method)
{
    auto found = m_ByNative.find(method);
    if (found != m_ByNative.end())
        return found->second;
    ScriptingMethod* record = m_Factory.Produce(method);
    m_ByNative.emplace(method, record);
    return record;
}

void ScriptingMethodRegistry::InvalidateCache()
{
    // One record can be listed under a derived class, its base and its native method; the set
    // makes sure it is released once. The destructor calls this too, so the factory must outlive
    // the registry.
    std::set<ScriptingMethod*> records;
    for (auto& [klass, byName] : m_ByClass)
        for (auto& [name, list] : byName)
            records.insert(list.begin(), list.end());
    for (auto& [native, record] : m_ByNative)
        records.insert(record);
    records.erase(nullptr);
    for (ScriptingMethod* record : records)
        m_Factory.Release(record);
    m_ByClass.clear();
    m_ByNative.clear();
}

} // namespace Orvex
