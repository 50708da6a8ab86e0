#pragma once

// The shader asset: the source text of one shader and the runtime shader
// compiled from it. A shader that cannot run here shares the error shader's
// runtime shader (the shared default). Also the list of shaders that fall
// back to the default at the next frame, and re-parsing after a reset.

#include "engine/core/object/PPtr.h"
#include "engine/scripting/TextAsset.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace Veltrace
{
class RuntimeShader;
class RuntimePass;
class PropertySheet;
} // namespace Veltrace
class ChannelAssigns;

class Shader : public TextAsset
{
    ORVEX_OBJECT_CLASS(Shader, TextAsset, kShaderClassID)
public:
    static constexpr const char* kErrorShaderResourceName = "Internal-ErrorShader.shader";

    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool ReleaseResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override;
    const char* GetName() const override { return m_ShaderName.c_str(); }

    // Stores the text unfiltered, compiles it; answers IsSupported.
    bool SetScript(const std::string& text, bool force) override;
    const std::string& GetScriptClassName() const override { return m_ShaderName; }
    const std::string& GetShaderName() const { return m_ShaderName; }

    bool IsSupported() const;
    void Parse(const std::string& text);
    void FinishParse();
    void EnsureParsed();
    bool NeedsParse() const { return m_NeedsParse; }

    Veltrace::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    int GetActiveSubShaderIndex() const;
    int GetPassCount() const;
    const ChannelAssigns* ApplyPass(int subShaderIndex, int passIndex, int stateKey,
                                    const Veltrace::PropertySheet* sheet);
    Veltrace::RuntimePass* GetShadowCasterPass(int subShaderIndex) const;
    Veltrace::RuntimePass* GetShadowCollectorPass(int subShaderIndex) const;
    Veltrace::RuntimePass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Veltrace::RuntimePass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    Veltrace::PropertySheet* CreatePropertySheet() const;
    int FindSubShaderWithTag(int tag, int value) const;
    Shader* GetDependency(const std::string& name);

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // Null when the built-in resources lack it.
    static Shader* GetErrorShader();
    static Veltrace::RuntimeShader* GetDefaultRuntimeShader();
    static void ReloadAllShaders();
    static void ScheduleFallbackToDefault(Shader* shader);
    static void ApplyScheduledFallbacks();
    static void CleanupDefaultShader();
    // Instance IDs of the shaders given a compiled form since the render loop
    // last prepared them for the driver (main thread).
    static std::vector<int>& NewlyParsedShaders();

private:
    void DestroyRuntimeShader();
    void ClearShadowPasses();

    Veltrace::RuntimeShader* m_RuntimeShader = nullptr;
    Veltrace::RuntimePass* m_ShadowCasterPass = nullptr;
    Veltrace::RuntimePass* m_ShadowCollectorPass = nullptr;
    std::string m_ShaderName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParse = false;
};

} // namespace Orvex
