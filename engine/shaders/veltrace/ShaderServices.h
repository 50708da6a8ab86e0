#pragma once

// What the shader code needs from subsystems above it: shaders found by
// name (the script mapper), the error shader, the camera being rendered
// (for grab passes), the scene's fog mode and the render loop's stencil
// flag, and the device's texture combiners for passes without programs.
// Their owners fill these at start; until then the defaults answer.

#include "engine/gfx/GfxDeviceTypes.h"

#include <string>

namespace Orvex::Veltrace
{
class RuntimeShader;
class PropertySheet;
struct TextureStage;
struct TextureDesc;

struct ShaderServices
{
    // The runtime shader of the shader named `name`, or null. The lookup
    // mode and dependency list are the asset's (1: only the list).
    RuntimeShader* (*findShaderForBuild)(const std::string& name, void* dependencyList, int lookupMode) = nullptr;
    // The error shader's runtime shader (the shared default), or null.
    RuntimeShader* (*getDefaultRuntimeShader)() = nullptr;
    // A pass of this asset has no usable program variant: fall back later.
    void (*scheduleFallbackToDefault)(void* shaderAsset) = nullptr;
    // Texture combiners of a pass without programs (0 when not possible).
    uintptr_t (*createTextureCombiners)(int stageCount, const TextureStage* stages, const PropertySheet* sheet,
                                        bool hasVertexColorOrLighting, bool separateSpecular) = nullptr;
    void (*setTextureCombiners)(uintptr_t combiners, const PropertySheet* sheet) = nullptr;
    void (*deleteTextureCombiners)(uintptr_t& combiners) = nullptr;
    // A grab pass: copies what the current camera drew into the named texture (-1: the default).
    void (*applyGrabPass)(int textureNameID) = nullptr;
    // The texture the engine made for built-in texture `index` ("white", "bump" ...); false when none.
    bool (*getBuiltinTexture)(int index, TextureDesc& out) = nullptr;
    // What an empty texture property of the dimension binds (0: nothing).
    TextureID (*getDefaultTextureIDForDimension)(int dimension) = nullptr;
};

ShaderServices& GetShaderServices();

// Values the camera render loop sets.
struct RenderLoopState
{
    int sceneFogMode = 0;           // 0 when scene fog is off
    bool passStencilAllowed = true; // cleared by a loop that sets the stencil itself
    bool hasCamera = false;
};

RenderLoopState& GetRenderLoopState();

// The name of the shader being compiled, for console messages.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

} // namespace Orvex::Veltrace
