#include "engine/shaders/assets/Material.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/internal/MapTransfer.h"
#include "engine/shaders/veltrace/PassRenderState.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/TagRegistry.h"
#include "engine/textures/Texture.h"

#include <algorithm>

namespace Orvex
{
namespace
{
int g_DefaultMaterialID = 0;
int g_EmptyMaterialID = 0;

constexpr int kColorSpaceLinear = 1;

Texture* ResolveTexture(const PPtr<Texture>& reference)
{
    Object* object = InstanceIDToObject(reference.GetInstanceID());
    return object && object->IsDerivedFrom(kTextureClassID) ? static_cast<Texture*>(object) : nullptr;
}

Vector4f GammaToLinear(const ColorRGBAf& color)
{
    return Vector4f(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

bool IsLinear()
{
    return GetActiveColorSpace() == kColorSpaceLinear;
}

FastPropertyName NameOf(int id)
{
    FastPropertyName name;
    name.id = id;
    return name;
}

// The vectors a texture property derives ("_ST", "_TexelSize") are not saved as colours.
bool IsTextureDerivedVector(const Veltrace::PropertySheet& sheet, int name)
{
    const auto vector = sheet.Vectors().find(name);
    if (vector == sheet.Vectors().end())
        return false;
    for (const auto& entry : sheet.Textures())
    {
        if (&vector->second == entry.second.scaleOffset || &vector->second == entry.second.texelSize)
            return true;
    }
    return false;
}

Material* ProduceMaterial(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Material* material = static_cast<Material*>(object);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return material;
}
} // namespace

Veltrace::TextureDesc DescribeTexture(const Texture& texture)
{
    Veltrace::TextureDesc desc;
    desc.id = texture.GetTextureID();
    desc.dimension = texture.GetDimension();
    desc.width = static_cast<float>(texture.GetDataWidth());
    desc.height = static_cast<float>(texture.GetDataHeight());
    desc.texelWidth = texture.GetTexelSizeX();
    desc.texelHeight = texture.GetTexelSizeY();
    desc.uScale = texture.GetUVScaleX();
    desc.vScale = texture.GetUVScaleY();
    desc.mipBias = texture.GetSettings().mipBias;
    return desc;
}

template <class TransferFunction>
void OrvexPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    MapTransfer<FastPropertyName, OrvexTexEnv>::TransferMap(texEnvs, "m_TexEnvs", transfer);
    MapTransfer<FastPropertyName, float>::TransferMap(floats, "m_Floats", transfer);
    MapTransfer<FastPropertyName, SavedColor>::TransferMap(colors, "m_Colors", transfer);
}

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

Material::~Material()
{
    ReleaseProperties();
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

void Material::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    BuildKeywordSet();
    ReleaseProperties();
    BuildProperties();
}

void Material::Reset()
{
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleaseProperties();
    m_SavedProperties = OrvexPropertySheet();
    if (m_Shader.Get() != nullptr || Shader::GetErrorShader() != nullptr)
    {
        BuildKeywordSet();
        BuildProperties();
    }
}

int Material::GetMemorySize() const
{
    return Super::GetMemorySize() + (m_Properties ? m_Properties->MemorySize() : 0);
}

Shader* Material::GetShader() const
{
    Object* object = InstanceIDToObject(m_Shader.GetInstanceID());
    if (object != nullptr && object->IsDerivedFrom(kShaderClassID))
        return static_cast<Shader*>(object);
    return Shader::GetErrorShader();
}

void Material::SetShader(Shader* shader)
{
    if (shader == nullptr)
    {
        m_Shader = PPtr<Shader>();
        return;
    }
    m_Shader = shader;
    BuildProperties();
}

int Material::GetRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    return shader && shader->GetRuntimeShader() ? shader->GetRuntimeShader()->renderQueue : 2000;
}

int Material::GetPassCount() const
{
    Shader* shader = GetShader();
    return shader ? shader->GetPassCount() : 0;
}

void Material::EnsurePropertiesExist()
{
    if (m_Properties == nullptr)
        BuildProperties();
}

const Veltrace::PropertySheet& Material::GetProperties()
{
    EnsurePropertiesExist();
    static const Veltrace::PropertySheet kEmpty;
    return m_Properties ? *m_Properties : kEmpty;
}

const ChannelAssigns* Material::ApplyWithKeywords(Shader* shader, Veltrace::RuntimePass* pass, int subShaderIndex,
                                                  int passIndex)
{
    const ShaderKeywordSet saved = GlobalShaderKeywords();
    GlobalShaderKeywords().Or(m_KeywordSet);
    EnsurePropertiesExist();
    const ChannelAssigns* result = nullptr;
    if (pass != nullptr)
        result = pass->Apply(static_cast<int>(m_StateKey), m_Properties, shader);
    else if (shader != nullptr)
        result = shader->ApplyPass(subShaderIndex, passIndex, static_cast<int>(m_StateKey), m_Properties);
    GlobalShaderKeywords() = saved;
    return result;
}

const ChannelAssigns* Material::SetPass(int passIndex, int subShaderIndex)
{
    return ApplyWithKeywords(GetShader(), nullptr, subShaderIndex, passIndex);
}

const ChannelAssigns* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    if (shader == nullptr || shader == GetShader())
        return SetPass(passIndex, subShaderIndex);
    return ApplyWithKeywords(shader, nullptr, subShaderIndex, passIndex);
}

const ChannelAssigns* Material::ApplyShadowCasterPass(int subShaderIndex, Shader* shader)
{
    Shader* used = shader ? shader : GetShader();
    if (used == nullptr)
        return nullptr;
    return ApplyWithKeywords(used, used->GetShadowCasterPass(subShaderIndex), subShaderIndex, -1);
}

const ChannelAssigns* Material::ApplyShadowCollectorPass(int subShaderIndex, Shader* shader)
{
    Shader* used = shader ? shader : GetShader();
    if (used == nullptr)
        return nullptr;
    return ApplyWithKeywords(used, used->GetShadowCollectorPass(subShaderIndex), subShaderIndex, -1);
}

std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const
{
    Shader* shader = GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return defaultValue;
    const int value = shader->GetRuntimeShader()->FindTag(Veltrace::InternTag(tag), activeSubShaderOnly);
    return value < 0 ? defaultValue : std::string(Veltrace::GetTagText(value));
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    BuildKeywordSet();
    UpdateHashes();
}

void Material::BuildKeywordSet()
{
    m_KeywordSet.Reset();
    for (const std::string& keyword : m_ShaderKeywords)
        m_KeywordSet.Enable(GetShaderKeywordIndex(keyword.c_str()));
}

void Material::ReleaseProperties()
{
    if (m_Properties != nullptr)
    {
        m_Properties->Release();
        m_Properties = nullptr;
    }
}

void Material::BuildProperties()
{
    ReleaseProperties();
    Shader* shader = GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    m_Properties = shader->CreatePropertySheet();
    if (m_Properties == nullptr)
        return;
    AddShaderDefaults(*m_Properties);
    ApplySavedProperties(*m_Properties);
    UpdateHashes();
}

void Material::AddShaderDefaults(const Veltrace::PropertySheet& defaults)
{
    for (const auto& [name, value] : defaults.Floats())
        m_SavedProperties.floats.emplace(NameOf(name), value);
    for (const auto& [name, value] : defaults.Vectors())
    {
        if (IsTextureDerivedVector(defaults, name))
            continue;
        m_SavedProperties.colors.emplace(NameOf(name), SavedColor(ColorRGBAf{value.x, value.y, value.z, value.w}));
    }
    for (const auto& [name, entry] : defaults.Textures())
    {
        const FastPropertyName key = NameOf(name);
        if (m_SavedProperties.texEnvs.count(key) != 0)
            continue;
        OrvexTexEnv texEnv;
        texEnv.scale = Vector2f(entry.value->matrix[0], entry.value->matrix[5]);
        texEnv.offset = Vector2f(entry.value->matrix[12], entry.value->matrix[13]);
        m_SavedProperties.texEnvs.emplace(key, texEnv);
    }
}

void Material::ApplySavedProperties(Veltrace::PropertySheet& sheet)
{
    std::vector<int> floatNames;
    for (const auto& entry : sheet.Floats())
        floatNames.push_back(entry.first);
    for (int name : floatNames)
    {
        auto saved = m_SavedProperties.floats.find(NameOf(name));
        if (saved != m_SavedProperties.floats.end())
            sheet.SetFloat(name, saved->second);
    }
    std::vector<int> vectorNames;
    for (const auto& entry : sheet.Vectors())
        vectorNames.push_back(entry.first);
    for (int name : vectorNames)
    {
        auto saved = m_SavedProperties.colors.find(NameOf(name));
        if (saved == m_SavedProperties.colors.end())
            continue;
        const ColorRGBAf color = saved->second.ToColor();
        sheet.SetVector(name, sheet.IsColor(name) && IsLinear() ? GammaToLinear(color)
                                                                : Vector4f(color.r, color.g, color.b, color.a));
    }
    std::vector<int> textureNames;
    for (const auto& entry : sheet.Textures())
        textureNames.push_back(entry.first);
    for (int name : textureNames)
    {
        auto saved = m_SavedProperties.texEnvs.find(NameOf(name));
        if (saved == m_SavedProperties.texEnvs.end())
            continue;
        const OrvexTexEnv& texEnv = saved->second;
        Texture* texture = ResolveTexture(texEnv.texture);
        Veltrace::TextureDesc desc;
        if (texture != nullptr)
            desc = DescribeTexture(*texture);
        sheet.SetTextureWithScaleOffset(name, texture ? &desc : nullptr, texEnv.scale.x, texEnv.scale.y,
                                        texEnv.offset.x, texEnv.offset.y);
    }
}

void Material::UpdateHashes()
{
    m_ShadowCollectorHash = 0;
    m_ShadowCasterHash = 0;
    m_StateKey = 0;
    UpdateHashesForProperty(FastPropertyName());
}

// An unset name (-1) redoes everything.
void Material::UpdateHashesForProperty(FastPropertyName name)
{
    Object* object = InstanceIDToObject(m_Shader.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFrom(kShaderClassID) || m_Properties == nullptr)
        return;
    Shader& shader = *static_cast<Shader*>(object);
    Veltrace::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return;
    const bool all = name.id == -1;
    auto passReads = [&](const Veltrace::RuntimePass* pass)
    {
        const std::vector<int32_t>& names = pass->referencedProperties.names;
        return all || std::binary_search(names.begin(), names.end(), name.id);
    };
    if (Veltrace::RuntimePass* caster = shader.GetShadowCasterPass(); caster && passReads(caster))
        m_ShadowCasterHash = Veltrace::HashFloatProperties(caster->renderState.stateProperties, m_Properties);
    if (Veltrace::RuntimePass* collector = shader.GetShadowCollectorPass(); collector && passReads(collector))
        m_ShadowCollectorHash = Veltrace::HashFloatProperties(collector->renderState.stateProperties, m_Properties);
    const std::vector<int32_t>& stateProperties = runtime->stateProperties;
    if (all || std::find(stateProperties.begin(), stateProperties.end(), name.id) != stateProperties.end())
    {
        m_StateKey = Veltrace::HashFloatProperties(stateProperties, m_Properties);
        runtime->PreparePasses(static_cast<int>(m_StateKey), m_Properties);
    }
}

void Material::MergeSavedProperties(const OrvexPropertySheet& other)
{
    for (const auto& entry : other.floats)
        m_SavedProperties.floats.insert(entry);
    for (const auto& entry : other.colors)
        m_SavedProperties.colors.insert(entry);
    for (const auto& entry : other.texEnvs)
        m_SavedProperties.texEnvs.insert(entry);
}

void Material::SetFloat(FastPropertyName name, float value)
{
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.floats.find(name);
    if (saved != m_SavedProperties.floats.end())
        saved->second = value;
    if (m_Properties)
        m_Properties->SetFloat(name.id, value);
    UpdateHashesForProperty(name);
}

float Material::GetFloat(FastPropertyName name)
{
    EnsurePropertiesExist();
    if (m_Properties == nullptr)
        return 0;
    auto found = m_Properties->Floats().find(name.id);
    return found != m_Properties->Floats().end() ? found->second : 0.0f;
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.colors.find(name);
    if (saved != m_SavedProperties.colors.end())
        saved->second = SavedColor(color);
    if (m_Properties)
        m_Properties->SetVector(name.id, m_Properties->IsColor(name.id) && IsLinear()
                                             ? GammaToLinear(color)
                                             : Vector4f(color.r, color.g, color.b, color.a));
    UpdateHashesForProperty(name);
}

void Material::SetColorComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.colors.find(name);
    if (saved != m_SavedProperties.colors.end())
        (&saved->second.r)[component] = value;
    if (m_Properties)
    {
        const bool convert = component < 3 && m_Properties->IsColor(name.id) && IsLinear();
        m_Properties->SetVectorComponent(name.id, component, convert ? GammaToLinearSpace(value) : value);
    }
    UpdateHashesForProperty(name);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    EnsurePropertiesExist();
    if (m_Properties == nullptr)
        return ColorRGBAf{};
    auto found = m_Properties->Vectors().find(name.id);
    if (found == m_Properties->Vectors().end())
        return ColorRGBAf{};
    const Vector4f& v = found->second;
    if (m_Properties->IsColor(name.id) && IsLinear())
        return ColorRGBAf{LinearToGammaSpace(v.x), LinearToGammaSpace(v.y), LinearToGammaSpace(v.z), v.w};
    return ColorRGBAf{v.x, v.y, v.z, v.w};
}

void Material::SetMatrix(FastPropertyName name, const float values[16])
{
    EnsurePropertiesExist();
    if (m_Properties)
        m_Properties->SetFloatArray(name.id, 16, values);
    UpdateHashesForProperty(name);
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.texEnvs.find(name);
    if (saved != m_SavedProperties.texEnvs.end())
        saved->second.texture = texture;
    Shader* shader = GetShader();
    if (m_Properties && shader && shader->GetRuntimeShader())
    {
        Veltrace::TextureDesc desc;
        if (texture != nullptr)
            desc = DescribeTexture(*texture);
        m_Properties->SetTexture(name.id, texture ? &desc : nullptr);
    }
    UpdateHashesForProperty(name);
}

Texture* Material::GetTexture(FastPropertyName name) const
{
    auto saved = m_SavedProperties.texEnvs.find(name);
    return saved != m_SavedProperties.texEnvs.end() ? ResolveTexture(saved->second.texture) : nullptr;
}

void Material::SetTextureOffset(FastPropertyName name, float x, float y)
{
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.texEnvs.find(name);
    if (saved != m_SavedProperties.texEnvs.end())
        saved->second.offset = Vector2f(x, y);
    if (m_Properties)
        m_Properties->SetTextureOffset(name.id, x, y);
    UpdateHashesForProperty(name);
}

void Material::SetTextureScale(FastPropertyName name, float x, float y)
{
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.texEnvs.find(name);
    if (saved != m_SavedProperties.texEnvs.end())
        saved->second.scale = Vector2f(x, y);
    if (m_Properties)
        m_Properties->SetTextureScale(name.id, x, y);
    UpdateHashesForProperty(name);
}

void Material::SetTexturePlacementComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    EnsurePropertiesExist();
    auto saved = m_SavedProperties.texEnvs.find(name);
    if (saved != m_SavedProperties.texEnvs.end())
    {
        Vector2f& pair = component < 2 ? saved->second.scale : saved->second.offset;
        (component % 2 == 0 ? pair.x : pair.y) = value;
    }
    if (m_Properties)
    {
        const Veltrace::TexturePropertyValue* current = m_Properties->FindTextureValue(name.id);
        float placement[4] = {1, 1, 0, 0};
        if (current != nullptr)
            std::copy(current->scaleOffset, current->scaleOffset + 4, placement);
        placement[component] = value;
        if (component < 2)
            m_Properties->SetTextureScale(name.id, placement[0], placement[1]);
        else
            m_Properties->SetTextureOffset(name.id, placement[2], placement[3]);
    }
    UpdateHashesForProperty(name);
}

void Material::SetBuffer(FastPropertyName name, int32_t bufferHandle)
{
    EnsurePropertiesExist();
    if (m_Properties)
        m_Properties->SetHandle(name.id, bufferHandle);
}

bool Material::HasProperty(FastPropertyName name)
{
    EnsurePropertiesExist();
    return m_Properties != nullptr && m_Properties->HasProperty(name.id);
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    m_SavedProperties = other.m_SavedProperties;
    other.EnsurePropertiesExist();
    ReleaseProperties();
    if (other.m_Properties != nullptr)
        m_Properties = new Veltrace::PropertySheet(*other.m_Properties);
    UpdateHashes();
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = ProduceMaterial(kMaterialClassID);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = &shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, int hideFlags)
{
    Material* material = ProduceMaterial(kMaterialClassID);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->MergeSavedProperties(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::CloneForInstance() const
{
    return ProduceMaterial(kMaterialClassID);
}

void Material::CopyInstanceState(const Material& source)
{
    m_Shader = source.m_Shader;
    if (source.m_Properties != nullptr)
    {
        ReleaseProperties();
        m_Properties = new Veltrace::PropertySheet(*source.m_Properties);
    }
    m_CustomRenderQueue = source.m_CustomRenderQueue;
    m_SavedProperties = source.m_SavedProperties;
    m_ShaderKeywords = source.m_ShaderKeywords;
    m_KeywordSet = source.m_KeywordSet;
    m_ShadowCasterHash = source.m_ShadowCasterHash;
    m_ShadowCollectorHash = source.m_ShadowCollectorHash;
    m_StateKey = source.m_StateKey;
}

Material* Material::GetInstantiatedMaterial(Material* source, int rendererInstanceID, bool)
{
    if (source == nullptr)
        source = GetDefaultMaterial();
    if (source == nullptr)
        return nullptr;
    if (source->m_InstanceOwner == rendererInstanceID)
        return source;
    // The player always runs the world, so the edit-mode warning never applies here.
    Material* copy = source->CloneForInstance();
    if (copy == nullptr)
        return nullptr;
    copy->SetName((std::string(source->GetName()) + " (Instance)").c_str());
    copy->m_InstanceOwner = rendererInstanceID;
    copy->CopyInstanceState(*source);
    return copy;
}

Material* Material::GetDefaultMaterial()
{
    if (Object* known = g_DefaultMaterialID ? InstanceIDToObject(g_DefaultMaterialID) : nullptr)
        return static_cast<Material*>(known);
    Shader* shader = nullptr;
    if (ScriptMapper* mapper = GetScriptMapper())
        shader = mapper->FindShader("Diffuse");
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    Material* material = shader ? CreateMaterial(*shader, kHideFlagsEngineInternal) : nullptr;
    g_DefaultMaterialID = material ? material->GetInstanceID() : 0;
    return material;
}

Material* Material::GetEmptyMaterial()
{
    if (Object* known = g_EmptyMaterialID ? InstanceIDToObjectNoLoad(g_EmptyMaterialID) : nullptr)
        return static_cast<Material*>(known);
    Material* material = ProduceMaterial(kMaterialClassID);
    if (material != nullptr)
        material->SetHideFlags(kHideFlagsEngineInternal);
    g_EmptyMaterialID = material ? material->GetInstanceID() : 0;
    return material;
}

void Material::ForgetProcessMaterials()
{
    g_DefaultMaterialID = 0;
    g_EmptyMaterialID = 0;
}

ORVEX_IMPLEMENT_CLASS(Material)

} // namespace Orvex
