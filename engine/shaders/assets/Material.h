#pragma once

// The material asset: a shader with saved property values (textures with
// placement, floats, colours), shader keywords and an optional render queue.
// Its property sheet, built from the shader's declarations and the saved
// values, is what passes read when they draw.

#include "engine/core/object/NamedObject.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/MaterialProperties.h"

#include <string>
#include <vector>

namespace Orvex
{
class ChannelAssigns;
class Shader;
namespace Veltrace
{
class PropertySheet;
class RuntimePass;
struct TextureDesc;
} // namespace Veltrace

// What a property sheet records of a texture it binds.
Veltrace::TextureDesc DescribeTexture(const Texture& texture);

class Material : public NamedObject
{
    ORVEX_OBJECT_CLASS(Material, NamedObject, kMaterialClassID)
public:
    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetMemorySize() const override;

    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    // The per-renderer copy (rendererInstanceID 0 without a renderer).
    static Material* GetInstantiatedMaterial(Material* source, int rendererInstanceID, bool quiet);
    static Material* GetDefaultMaterial();
    static Material* GetEmptyMaterial();

    Shader* GetShader() const;
    int GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    void SetShader(Shader* shader);
    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetPassCount() const;
    const ChannelAssigns* SetPass(int passIndex, int subShaderIndex = 0);
    const ChannelAssigns* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex = 0);
    const ChannelAssigns* ApplyShadowCasterPass(int subShaderIndex, Shader* shader = nullptr);
    const ChannelAssigns* ApplyShadowCollectorPass(int subShaderIndex, Shader* shader = nullptr);
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const;

    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const ShaderKeywordSet& GetKeywordSet() const { return m_KeywordSet; }

    void SetFloat(FastPropertyName name, float value);
    float GetFloat(FastPropertyName name);
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    void SetColorComponent(FastPropertyName name, int component, float value);
    ColorRGBAf GetColor(FastPropertyName name);
    void SetMatrix(FastPropertyName name, const float values[16]);
    void SetTexture(FastPropertyName name, Texture* texture);
    Texture* GetTexture(FastPropertyName name) const;
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTexturePlacementComponent(FastPropertyName name, int component, float value);
    void SetBuffer(FastPropertyName name, int32_t bufferHandle);
    bool HasProperty(FastPropertyName name);
    void CopyPropertiesFromMaterial(Material& other);

    const OrvexPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    OrvexPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    // The drawing values; built on demand.
    const Veltrace::PropertySheet& GetProperties();
    bool HasPropertySheet() const { return m_Properties != nullptr; }
    int GetInstanceOwner() const { return m_InstanceOwner; }

    uint32_t GetStateKey() const { return m_StateKey; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }

    void BuildProperties();
    void ReleaseProperties();
    void BuildKeywordSet();
    void UpdateHashes();
    void UpdateHashesForProperty(FastPropertyName name);
    void MergeSavedProperties(const OrvexPropertySheet& other);

    static void ForgetProcessMaterials();

protected:
    // A new material of this material's kind for instantiation.
    virtual Material* CloneForInstance() const;
    void EnsurePropertiesExist();
    void CopyInstanceState(const Material& source);

private:
    void AddShaderDefaults(const Veltrace::PropertySheet& defaults);
    void ApplySavedProperties(Veltrace::PropertySheet& sheet);
    const ChannelAssigns* ApplyWithKeywords(Shader* shader, Veltrace::RuntimePass* pass, int subShaderIndex,
                                            int passIndex);

    PPtr<Shader> m_Shader;
    Veltrace::PropertySheet* m_Properties = nullptr;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_InstanceOwner = 0;
    OrvexPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateKey = 0;
};

} // namespace Orvex
