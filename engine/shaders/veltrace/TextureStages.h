#pragma once

// The texture stages of a pass without programs, as the device draws them:
// the stage texture each property resolves to, its texgen mode, and the
// combiner record that turns a pass's stages and a property sheet into the
// device's texture units (bindings, constant colours, combiner words).

#include "engine/shaders/veltrace/ParseTree.h"

#include <cstdint>

namespace Orvex::Veltrace
{
class PropertySheet;
struct TexturePropertyValue;

// The texture value a stage's property resolves to, whatever its dimension.
const TexturePropertyValue* ResolveStageTexture(int textureProperty, const PropertySheet* sheet);

struct StageTextureModes
{
    int32_t texture = -1; // texture handle; -1 when no sheet has the property
    int32_t texGen = -1;
};
// From the given sheet, else the global sheet; (-1, -1) when neither has it.
StageTextureModes GetStageTextureModes(int textureProperty, const PropertySheet* sheet);

// The combiner record of a pass (0 when the device has too few vertex
// attributes for the stages), applied before each draw of the pass.
uintptr_t CreateStageCombiners(int stageCount, const TextureStage* stages);
void SetStageCombiners(uintptr_t combiners, const PropertySheet* sheet);
void DeleteStageCombiners(uintptr_t& combiners);

// The language's side of the device's table (ShaderLanguageHooks.h): the
// combiners above and the texture property values it holds.
void FillShaderLanguageHooks();
void ClearShaderLanguageHooks();

} // namespace Orvex::Veltrace
