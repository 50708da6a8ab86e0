#pragma once

// Caching lookups of managed types and methods by name. Misses are cached
// too; both caches are emptied on every assembly load.

#include "engine/scripting/ScriptingMethod.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex
{
class ScriptingTypeRegistry
{
public:
    // Finds a class by namespace and name in the loaded images.
    using Provider = std::function<ScriptingClassPtr(const char* nameSpace, const char* name)>;

    explicit ScriptingTypeRegistry(Provider provider) : m_Provider(std::move(provider)) {}

    // The assembly name is part of the cache key only: the search covers every loaded image.
    ScriptingTypePtr GetType(const char* assembly, const char* nameSpace, const char* name);
    ScriptingTypePtr GetType(ScriptingClassPtr klass);
    ScriptingTypePtr GetTypeFromSystemType(ScriptingObjectPtr systemType);
    void InvalidateCache();

private:
    Provider m_Provider;
    std::map<std::pair<std::string, std::string>, ScriptingTypePtr> m_ByName;
    std::unordered_map<ScriptingClassPtr, ScriptingTypePtr> m_ByClass;
};

class ScriptingMethodRegistry
{
public:
    ScriptingMethodRegistry(ScriptingMethodFactory_Mono& factory, ScriptingTypeRegistry& types)
        : m_Factory(factory), m_Types(types)
    {
    }
    ~ScriptingMethodRegistry() { InvalidateCache(); }
    ScriptingMethodRegistry(const ScriptingMethodRegistry&) = delete;
    ScriptingMethodRegistry& operator=(const ScriptingMethodRegistry&) = delete;

    ScriptingMethod* GetMethod(ScriptingClassPtr klass, const char* name, int flags = kSearchAnyMethod);
    ScriptingMethod* GetMethod(const char* assembly, const char* nameSpace, const char* className, const char* name,
                               int flags = kSearchAnyMethod);
    void AllMethodsIn(ScriptingClassPtr klass, std::vector<ScriptingMethod*>& out, int flags = kSearchAnyMethod);
    // The one record of a runtime method, produced on first use.
    ScriptingMethod* GetMethodForNative(MonoMethod* method);
    void InvalidateCache();

private:
    ScriptingMethodFactory_Mono& m_Factory;
    ScriptingTypeRegistry& m_Types;
    std::unordered_map<ScriptingClassPtr, std::map<std::string, std::vector<ScriptingMethod*>>> m_ByClass;
    std::unordered_map<MonoMethod*, ScriptingMethod*> m_ByNative;
};

} // namespace Orvex
