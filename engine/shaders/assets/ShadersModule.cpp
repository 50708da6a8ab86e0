/*
 * Connects the shader assets to the shader language and the engine through tables of function
 * pointers. StartShadersModule fills the tables and ShutdownShadersModule empties them, after
 * which nothing can reach this code through them. The small functions in between adapt the
 * language's untyped pointers and plain numbers to Shader and Texture objects. At run time the
 * language asks for shaders and built-in textures, while the engine triggers the adoption of the
 * error shader, the frame's fallbacks and the final clean-up.
 */
#include "engine/shaders/assets/ShadersModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TexturePropertyValue.h"
#include "engine/shaders/veltrace/TextureStages.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture.h"

namespace Orvex
{
namespace
{
// The list travels through the language as an untyped pointer and must really be a vector of
// PPtr<Shader>, such as the m_Dependencies that Shader::Parse passes in. Without one, whatever the
// lookup records goes into a scratch list and is dropped. Mode 1 means baked, matching the value
// Parse sends.
Veltrace::RuntimeShader* FindRuntimeShaderForBuild(const std::string& name, void* dependencyList, int lookupMode)
{
    std::vector<PPtr<Shader>> scratch;
    auto* dependencies = dependencyList ? static_cast<std::vector<PPtr<Shader>>*>(dependencyList) : &scratch;
    Shader* shader = FindShaderForBuild(name, *dependencies, lookupMode == 1);
    return shader ? shader->GetRuntimeShader() : nullptr;
}

void ScheduleFallback(void* shaderAsset)
{
    Shader::ScheduleFallbackToDefault(static_cast<Shader*>(shaderAsset));
}

// The engine's graphics start has loaded the error shader: its runtime shader becomes the shared default.
void AdoptErrorShader()
{
    // Called for its side effect; the returned shader is not needed.
    Shader::GetErrorShader();
}

// The texture bound to the built-in slot, held in the device's record of that built-in.
bool GetBuiltinTexture(int index, Veltrace::TextureDesc& out)
{
    const Texture* texture = GetBuiltinTextureSlot(index);
    if (texture == nullptr)
        return false;
    out = DescribeTexture(*texture);
    if (GfxDevice* device = GetGfxDevice())
        if (auto* record = static_cast<Veltrace::TexturePropertyValue*>(device->GetBuiltinTextureRecord(index)))
        {
            // Setting the texture is skipped when the record already holds this ID, so repeated
            // requests leave the record untouched.
            if (record->textureID != out.id)
                record->SetTexture(&out, nullptr);
            // The caller gets the record's effective ID, which may differ from the texture's own.
            // Without a device or a record, the described ID stands.
            out.id = record->effectiveTextureID;
        }
    return true;
}

TextureID GetDefaultTextureIDForDimension(int dimension)
{
    const Texture* texture = GetDefaultTextureForDimension(dimension);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

// The order matters: materials let go first, then the default runtime shader is deleted while the
// language's globals still exist, and those go last.
void ReleaseShaderGlobals()
{
    Material::ForgetProcessMaterials();
    Shader::CleanupDefaultShader();
    Veltrace::CleanupShaderGlobals();
}
} // namespace

void RegisterShadersClasses()
{
    RegisterClassWithCallbacks<Shader>();
    RegisterClassWithCallbacks<Material>();
    RegisterClassWithCallbacks<ScriptMapper>();
}

void StartShadersModule()
{
    AddModuleClassRegistration(&RegisterShadersClasses);
    Veltrace::ShaderServices& services = Veltrace::GetShaderServices();
    services.findShaderForBuild = &FindRuntimeShaderForBuild;
    services.getDefaultRuntimeShader = &Shader::GetDefaultRuntimeShader;
    services.scheduleFallbackToDefault = &ScheduleFallback;
    services.getBuiltinTexture = &GetBuiltinTexture;
    services.getDefaultTextureIDForDimension = &GetDefaultTextureIDForDimension;
    Veltrace::FillShaderLanguageHooks();
    EngineServiceHooks& engine = GetEngineServiceHooks();
    engine.initializeShaderGlobals = &Veltrace::InitializeShaderGlobals;
    engine.graphicsInitialized = &AdoptErrorShader;
    engine.releaseShaderGlobals = &ReleaseShaderGlobals;
    GetPlayerLoopHooks().releaseShaderFrameData = &Shader::ApplyScheduledFallbacks;
}

void ShutdownShadersModule()
{
    // Undoes StartShadersModule roughly in reverse, with the class registration removed last.
    GetPlayerLoopHooks().releaseShaderFrameData = nullptr;
    EngineServiceHooks& engine = GetEngineServiceHooks();
    engine.initializeShaderGlobals = nullptr;
    engine.graphicsInitialized = nullptr;
    engine.releaseShaderGlobals = nullptr;
    Veltrace::ShaderServices& services = Veltrace::GetShaderServices();
    services.findShaderForBuild = nullptr;
    services.getDefaultRuntimeShader = nullptr;
    services.scheduleFallbackToDefault = nullptr;
    services.getBuiltinTexture = nullptr;
    services.getDefaultTextureIDForDimension = nullptr;
    Veltrace::ClearShaderLanguageHooks();
    RemoveModuleClassRegistration(&RegisterShadersClasses);
}

} // namespace Orvex
