/*
 * Creates and refreshes the materials a terrain is drawn with, taking shaders from a template
 * material, from fixed shader names, or from both. BaseMapMaterial and PassMaterials each resolve
 * the shaders first, then create the materials that are still null and bind textures from the
 * terrain data's splat database. A different template releases what was built so far; the same
 * template keeps the materials and has its properties copied in again on each call. The shaders
 * are borrowed, while the materials belong to this class and are destroyed by ReleaseAll.
 */
#include "engine/terrain/SplatPassMaterials.h"

#include "engine/base/Log.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/terrain/TerrainData.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>

namespace Orvex
{
namespace
{
const char* const kMissingShaders =
    "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics "
    "settings.";

struct Names
{
    FastPropertyName mainTex{"_MainTex"}, control{"_Control"};
    FastPropertyName splat[4] = {FastPropertyName("_Splat0"), FastPropertyName("_Splat1"),
                                 FastPropertyName("_Splat2"), FastPropertyName("_Splat3")};
    FastPropertyName normal[4] = {FastPropertyName("_Normal0"), FastPropertyName("_Normal1"),
                                  FastPropertyName("_Normal2"), FastPropertyName("_Normal3")};
};

// The names are built on the first call, not during static initialisation, and are shared by all
// terrains from then on.
const Names& PropertyNames()
{
    static const Names names;
    return names;
}

// Gives null when the reference resolves to nothing or to an object of another type. The step
// through Object* is what makes dynamic_cast check at run time; a cast from Texture2D* to itself
// would check nothing.
Texture2D* TextureOf(const PPtr<Texture2D>& reference)
{
    return dynamic_cast<Texture2D*>(static_cast<Object*>(reference.Get()));
}
} // namespace

Shader* FindTerrainShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// Destroys the owned materials but just forgets the shaders and the template. Each pointer is
// nulled, so a second call, such as the destructor's, finds nothing to do.
void SplatPassMaterials::ReleaseAll()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& material : m_PassMaterials)
    {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
    if (m_BaseMapMaterial != nullptr)
        DestroySingleObject(m_BaseMapMaterial);
    m_BaseMapMaterial = nullptr;
    m_Template = nullptr;
}

// Picks each shader from the first source that has one: the template's shader and its declared
// dependencies, then the fixed name. The two pass shaders have Diffuse as a last resort.
void SplatPassMaterials::ResolveShaders(Material* templateMaterial)
{
    // The base-map shader doubles as the mark that resolving is done. While it is null the lookups
    // run again on each call, even with the same template.
    if (m_BaseMapShader != nullptr && templateMaterial == m_Template)
        return;
    // Materials made for the former template still use its shaders, so they must go. ReleaseAll
    // also nulls m_Template, which is why the new value is stored after it.
    if (templateMaterial != m_Template)
    {
        ReleaseAll();
        m_Template = templateMaterial;
    }
    if (templateMaterial != nullptr)
        if (Shader* shader = templateMaterial->GetShader())
        {
            m_FirstPassShader = shader;
            m_AddPassShader = shader->GetDependency("AddPassShader");
            m_BaseMapShader = shader->GetDependency("BaseMapShader");
        }
    // Diffuse is the regular choice here and raises no error, unlike the same fallback for the
    // pass shaders below.
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindTerrainShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindTerrainShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindTerrainShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // The loop works on the addresses of the members so that the fallback is written into them.
    // The flag keeps it to one error when both shaders are missing. A member stays null if Diffuse
    // is not found either.
    bool fellBack = false;
    for (Shader** shader : {&m_FirstPassShader, &m_AddPassShader})
        if (*shader == nullptr)
        {
            *shader = FindTerrainShader("Diffuse");
            fellBack = true;
        }
    if (fellBack)
        ErrorString(kMissingShaders);
}

// Returns null when no base-map shader could be resolved. The material stays owned here and a
// later call may replace it, so callers should fetch it again instead of keeping the pointer.
Material* SplatPassMaterials::BaseMapMaterial(Material* templateMaterial)
{
    ResolveShaders(templateMaterial);
    const Names& names = PropertyNames();
    // A material that has lost its main texture is thrown away here and made again below with the
    // current base map.
    if (m_BaseMapMaterial != nullptr && m_BaseMapMaterial->GetTexture(names.mainTex) == nullptr)
    {
        DestroySingleObject(m_BaseMapMaterial);
        m_BaseMapMaterial = nullptr;
    }
    TerrainData* data = m_TerrainData.Get();
    Texture2D* baseMap = data != nullptr ? data->GetSplatDatabase().BaseMapTexture() : nullptr;
    if (m_BaseMapMaterial == nullptr && m_BaseMapShader != nullptr)
    {
        m_BaseMapMaterial = Material::CreateMaterial(*m_BaseMapShader, kTerrainOwnedHideFlags);
        m_BaseMapMaterial->SetTexture(names.mainTex, baseMap);
    }
    // The copy can overwrite the main texture with the template's own, so the base map is bound
    // once more after it.
    if (m_BaseMapMaterial != nullptr && templateMaterial != nullptr)
    {
        m_BaseMapMaterial->CopyPropertiesFromMaterial(*templateMaterial);
        m_BaseMapMaterial->SetShaderKeywords(templateMaterial->GetShaderKeywords());
        m_BaseMapMaterial->SetTexture(names.mainTex, baseMap);
    }
    return m_BaseMapMaterial;
}

// Returns the member array itself. Entries at or beyond count can be left from a time with more
// layers and are not to be drawn. With 6 layers, layers 0-3 fill the first material, layers 4 and
// 5 take channels 0 and 1 of the second, and count ends at 2.
Material** SplatPassMaterials::PassMaterials(Material* templateMaterial, int& count)
{
    count = 0;
    TerrainData* data = m_TerrainData.Get();
    ResolveShaders(templateMaterial);
    if (data == nullptr)
        return m_PassMaterials;
    const Names& names = PropertyNames();
    SplatDatabase& splats = data->GetSplatDatabase();
    const int layers = static_cast<int>(splats.GetSplats().size());
    // At least one round runs, so a terrain without layers still gets its first pass. The upper
    // limit is 4 * 32 = 128 layers, which keeps m at 31 or less; further layers are ignored.
    const int total = std::min(std::max(layers, 1), 4 * kMaxSplatPassMaterials);
    int previous = -1;
    for (int i = 0; i < total; ++i)
    {
        const int m = i / 4;
        Material* material = m_PassMaterials[m];
        // True for the first layer of each group of four, so the setup of a material runs once per
        // call and not once per layer.
        if (m != previous)
        {
            previous = m;
            count = m + 1;
            if (material == nullptr)
            {
                Shader* shader = m == 0 ? m_FirstPassShader : m_AddPassShader;
                if (shader == nullptr)
                    break;
                material = Material::CreateMaterial(*shader, kTerrainOwnedHideFlags);
                // Pass m is queued m places after its shader's own queue, so the add passes are
                // drawn in order on top of the first. This sits in the creation branch because
                // repeating it would raise the queue again on each call.
                material->SetCustomRenderQueue(material->GetRenderQueue() + m);
                m_PassMaterials[m] = material;
            }
            if (templateMaterial != nullptr)
            {
                material->CopyPropertiesFromMaterial(*templateMaterial);
                material->SetShaderKeywords(templateMaterial->GetShaderKeywords());
            }
            if (material->HasProperty(names.mainTex))
                material->SetTexture(names.mainTex, splats.BaseMapTexture());
            // A shader that does not declare four splat channels gets no control or layer
            // textures. The loop stops there with count including this pass, so such a first-pass
            // shader leaves count at 1.
            if (material->GetTag("SplatCount", false, "") != "4")
                break;
            material->SetTexture(names.control, layers >= 1 ? splats.AlphaTextureAt(m) : nullptr);
        }
        BindSplatLayer(*material, i % 4, i, true);
    }
    return m_PassMaterials;
}

// Sets or clears one layer in a material. The channel is the slot from 0 to 3 and the layer is the
// index over the whole terrain: layer 6 goes to channel 2 of the second pass. Properties the
// shader lacks are left alone.
void SplatPassMaterials::BindSplatLayer(Material& material, int channel, int layer, bool withNormals)
{
    const Names& names = PropertyNames();
    TerrainData* data = m_TerrainData.Get();
    const bool hasLayer = material.HasProperty(names.splat[channel]);
    const bool hasNormal = withNormals && material.HasProperty(names.normal[channel]);
    const std::vector<SplatPrototype>* splats = data != nullptr ? &data->GetSplatDatabase().GetSplats() : nullptr;
    // Clearing the slot keeps a texture copied from the template from showing as a layer.
    // PassMaterials comes here with layer 0 when the terrain has no layers.
    if (splats == nullptr || layer >= static_cast<int>(splats->size()))
    {
        if (hasLayer)
            material.SetTexture(names.splat[channel], nullptr);
        if (hasNormal)
            material.SetTexture(names.normal[channel], nullptr);
        return;
    }
    const SplatPrototype& splat = (*splats)[layer];
    const Vector3f size = data->GetHeightmap().TerrainSize();
    // The scale is the number of tile repeats across the terrain, and the tile's y runs along the
    // terrain's z. A terrain 500 wide with tiles of 10 gives 50 repeats; a tile offset of 5 then
    // becomes 5 / 500 * 50 = 0.5 of a tile.
    const float scaleX = size.x / splat.tileSize.x, scaleY = size.z / splat.tileSize.y;
    if (hasLayer)
    {
        material.SetTexture(names.splat[channel], TextureOf(splat.texture));
        material.SetTextureScale(names.splat[channel], scaleX, scaleY);
        material.SetTextureOffset(names.splat[channel], splat.tileOffset.x / size.x * scaleX,
                                  splat.tileOffset.y / size.z * scaleY);
    }
    if (hasNormal)
        material.SetTexture(names.normal[channel], TextureOf(splat.normalMap));
}

} // namespace Orvex
