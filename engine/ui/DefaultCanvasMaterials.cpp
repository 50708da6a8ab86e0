/*
 * Looks up a shader by name, builds a material from it once and returns that same object on later
 * calls through a static PPtr; the two public getters differ only in the names they pass and the
 * cache they own.
 */
#include "engine/ui/DefaultCanvasMaterials.h"

#include "engine/core/object/PPtr.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"

namespace Orvex
{
namespace UI
{
namespace
{
constexpr int kDefaultMaterialHideFlags = 13;

Material* DefaultMaterial(PPtr<Material>& cache, const char* shaderName, const char* materialName)
{
    if (Material* material = cache.Get())
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kDefaultMaterialHideFlags);
    material->SetName(materialName);
    // Filled only after a successful creation, so a missing mapper or shader leaves the cache
    // empty and the next call tries again.
    cache = material;
    return material;
}
} // namespace

Material* GetDefaultCanvasMaterial()
{
    static PPtr<Material> material; // main thread only
    return DefaultMaterial(material, "UI/Default", "Default UI Material");
}

Material* GetDefaultCanvasTextMaterial()
{
    static PPtr<Material> material; // main thread only
    return DefaultMaterial(material, "UI/Default Font", "Default Text Material");
}

} // namespace UI

} // namespace Orvex
