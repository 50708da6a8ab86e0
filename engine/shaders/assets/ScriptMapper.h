#pragma once

// The global manager that finds shaders by name: every shader the game ships
// with, keyed by its name, plus the translation of old built-in shader names.
// Also the lookup the shader builder uses for fallbacks, dependencies and
// use passes, which prefers the building shader's own dependency list.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
class Shader;

struct InstanceIDLess
{
    bool operator()(const PPtr<Shader>& a, const PPtr<Shader>& b) const
    {
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

class ScriptMapper : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(ScriptMapper, GlobalGameManager, kScriptMapperClassID)
public:
    ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    bool QueryClassTrait() const override { return true; }

    // The shader registered under the name, else under its legacy translation.
    Shader* FindShader(const std::string& name) const;
    void AddShader(Shader& shader, const std::string& name);
    void RemoveShader(const Shader& shader);
    size_t GetShaderCount() const { return m_ObjectToName.size(); }

private:
    Shader* FindByName(const std::string& name) const;
    void RebuildNameMap();

    std::map<PPtr<Shader>, std::string, InstanceIDLess> m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>> m_NameToObject;
};

// Null before the global managers are loaded.
ScriptMapper* GetScriptMapper();
// The new name of an old built-in shader name, or null.
const char* TranslateLegacyShaderName(const std::string& name);
// baked: only the dependency list is searched; otherwise the script mapper,
// and the result is recorded in the list.
Shader* FindShaderForBuild(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);

} // namespace Orvex
