/*
 * Finds shaders by name, makes one hidden material per shader name and publishes textures through
 * the global property sheet. GetRenderMaterial calls FindRenderShader when it has no live material
 * for the name, then keeps the new material's instance ID, so later calls return the same object
 * until it is destroyed or the map is cleared.
 */
#include "engine/render/RenderShaders.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/PPtr.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/textures/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kHiddenMaterialFlags = 13;

// Stores instance IDs instead of pointers, so a material destroyed elsewhere shows up as a failed
// lookup and not as a dangling pointer.
std::map<std::string, int>& KeptMaterials()
{
    static std::map<std::string, int> materials;
    return materials;
}
} // namespace

Shader* FindRenderShader(const char* name)
{
    if (ScriptMapper* mapper = GetScriptMapper())
    {
        if (Shader* shader = mapper->FindShader(name))
            return shader;
    }
    std::vector<int> ids;
    Object::FindAllDerivedObjects(kShaderClassID, &ids, false);
    for (int id : ids)
    {
        Object* object = InstanceIDToObjectNoLoad(id);
        if (object != nullptr && static_cast<Shader*>(object)->GetShaderName() == name)
            return static_cast<Shader*>(object);
    }
    return nullptr;
}

Material* GetRenderMaterial(const char* shaderName)
{
    auto& kept = KeptMaterials();
    auto found = kept.find(shaderName);
    if (found != kept.end())
    {
        if (Object* object = InstanceIDToObjectNoLoad(found->second))
            return static_cast<Material*>(object);
        // The material is gone, so its stale ID is dropped and a new material is made below.
        kept.erase(found);
    }
    Shader* shader = FindRenderShader(shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHiddenMaterialFlags);
    if (material != nullptr)
        kept[shaderName] = material->GetInstanceID();
    return material;
}

void ForgetRenderMaterials()
{
    // Drops the IDs only; the materials themselves are not destroyed here.
    KeptMaterials().clear();
}

void SetGlobalShaderTexture(const FastPropertyName& name, const Texture& texture)
{
    // The ID and sizes are read at this moment, so call this again after the texture's size or
    // texel sign changes.
    Veltrace::TextureDesc desc;
    desc.id = texture.GetTextureID();
    desc.dimension = texture.GetDimension();
    desc.width = float(texture.GetDataWidth());
    desc.height = float(texture.GetDataHeight());
    desc.texelWidth = texture.GetTexelSizeX();
    desc.texelHeight = texture.GetTexelSizeY();
    Veltrace::GetGlobalPropertySheet().SetTexture(name.id, &desc);
}

} // namespace Orvex
