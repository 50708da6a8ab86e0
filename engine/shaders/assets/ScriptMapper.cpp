#include "engine/shaders/assets/ScriptMapper.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/internal/MapTransfer.h"
#include "engine/shaders/veltrace/ShaderServices.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
// Old names of built-in shaders, searched in order; several carry a leading blank.
const char* const kLegacyShaderNames[][2] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

Shader* ResolveShader(const PPtr<Shader>& reference)
{
    Object* object = InstanceIDToObject(reference.GetInstanceID());
    return object && object->IsDerivedFrom(kShaderClassID) ? static_cast<Shader*>(object) : nullptr;
}

// Restores the builder's shader-name context however the lookup ends.
struct ShaderNameContext
{
    std::string saved = Veltrace::GetCurrentShaderName();
    ~ShaderNameContext() { Veltrace::SetCurrentShaderName(saved); }
};
} // namespace

const char* TranslateLegacyShaderName(const std::string& name)
{
    for (const auto& row : kLegacyShaderNames)
    {
        if (name == row[0])
            return row[1];
    }
    return nullptr;
}

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    struct Shaders
    {
        ScriptMapper* owner;
        static const char* GetTypeString() { return "NameToObjectMap"; }
        void Transfer(TransferFunction& inner)
        {
            MapTransfer<PPtr<Shader>, std::string, InstanceIDLess>::TransferMap(owner->m_ObjectToName, "m_ObjectToName",
                                                                                inner);
        }
    } shaders{this};
    transfer.Transfer(shaders, "m_Shaders");
    if constexpr (TransferFunction::kIsReading)
        RebuildNameMap();
}

void ScriptMapper::RebuildNameMap()
{
    m_NameToObject.clear();
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameToObject.emplace(name, shader);
}

void ScriptMapper::AddShader(Shader& shader, const std::string& name)
{
    m_ObjectToName[PPtr<Shader>(&shader)] = name;
    RebuildNameMap();
}

void ScriptMapper::RemoveShader(const Shader& shader)
{
    m_ObjectToName.erase(PPtr<Shader>::FromInstanceID(shader.GetInstanceID()));
    RebuildNameMap();
}

Shader* ScriptMapper::FindByName(const std::string& name) const
{
    Shader* result = nullptr;
    auto range = m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = ResolveShader(it->second);
        if (shader == nullptr)
            continue;
        // Engine-made shaders only win when nothing else was found before.
        const bool engineMade = (shader->GetHideFlags() & kHideFlagsEngineInternal) == kHideFlagsEngineInternal;
        if (result == nullptr || !engineMade)
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* found = FindByName(name))
        return found;
    if (const char* translated = TranslateLegacyShaderName(name))
        return FindByName(translated);
    return nullptr;
}

ScriptMapper* GetScriptMapper()
{
    Object* manager = GetGameManagerByIndex(kScriptMapperManager);
    return manager && manager->IsDerivedFrom(kScriptMapperClassID) ? static_cast<ScriptMapper*>(manager) : nullptr;
}

Shader* FindShaderForBuild(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    ShaderNameContext context;
    Shader* result = nullptr;
    if (baked)
    {
        const char* translated = TranslateLegacyShaderName(name);
        for (const PPtr<Shader>& reference : dependencies)
        {
            Shader* shader = ResolveShader(reference);
            if (shader == nullptr)
                continue;
            shader->EnsureParsed();
            const std::string& shaderName = shader->GetShaderName();
            if (shaderName == name || (translated != nullptr && shaderName == translated))
            {
                result = shader;
                break;
            }
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapper())
    {
        result = mapper->FindShader(name);
    }
    if (result != nullptr)
    {
        result->EnsureParsed();
        const PPtr<Shader> reference(result);
        if (!baked && std::find(dependencies.begin(), dependencies.end(), reference) == dependencies.end())
            dependencies.push_back(reference);
    }
    return result;
}

ORVEX_IMPLEMENT_CLASS(ScriptMapper)

} // namespace Orvex
