#pragma once

// The shader language's records that the device holds or hands on, opaque
// here: a pass's texture combiners (made from its texture stages, set from a
// property sheet) and texture property values. The shaders module fills the
// table at start; until then no combiners can be made through the device
// and its built-in texture records are not created.

#include <cstdint>

namespace Orvex
{
// A pass's texture combiners as the language made them; 0 is none.
using TextureCombinersHandle = uintptr_t;

struct ShaderLanguageHooks
{
    // The combiners of `stageCount` texture stages; 0 when the device cannot run them.
    TextureCombinersHandle (*createTextureCombiners)(int stageCount, const void* stages, const void* propertySheet,
                                                     bool hasVertexColorOrLighting, bool separateSpecular) = nullptr;
    // Binds each stage's texture and constant colour from the sheet, then the device's texture units.
    void (*setTextureCombiners)(TextureCombinersHandle combiners, const void* propertySheet) = nullptr;
    void (*deleteTextureCombiners)(TextureCombinersHandle& combiners) = nullptr;
    // An empty texture property value (no texture, identity matrix), and its end.
    void* (*createTextureRecord)() = nullptr;
    void (*destroyTextureRecord)(void* record) = nullptr;
};

ShaderLanguageHooks& GetShaderLanguageHooks();

} // namespace Orvex
