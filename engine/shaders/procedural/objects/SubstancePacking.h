#pragma once

// Packing: takes each material's graph out of its package, gives the
// outputs the layout of the material's textures, folds constant inputs in,
// links everything into one shared binary and binds every material's inputs
// to the linked ones. Failures are logged and leave the materials broken.

#include "engine/shaders/procedural/objects/SubstanceKit.h"

#include <vector>

namespace Orvex
{
class ProceduralMaterial;
class ProceduralTexture;
struct SubstanceInput;

void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Returns 0 or the kit's error code.
int ShuffleOutputs(void* linkerHandle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);
void OnLinkerIdentifierCollision(void* linker, int kind, uint32_t previousIdentifier, uint32_t newIdentifier);
// The descriptor the output shuffle gets for a texture.
SubstanceChannelDescriptor DescribeOutputChannels(const ProceduralTexture& texture);
int SubstancePixelFormatCode(int textureFormat);

} // namespace Orvex
