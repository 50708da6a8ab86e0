#pragma once

// The small textures the engine makes for itself once, the first time
// rendering settings initialise: plain colours as defaults for material
// texture properties of each dimension, a flat normal map, a random
// rotation texture, a grey ramp, a radial falloff, a light attenuation
// table, a grey cube map and, where volumes are supported, a grey volume
// and a dither volume. They are bound to the built-in texture slots.

#include "engine/gfx/GfxDeviceTypes.h"

namespace Orvex
{
class Texture;
class Texture2D;

enum
{
    kBuiltinTextureSlotCount = 14,
};

// Creates everything once (later calls do nothing), then binds the slots.
void InitializeBuiltinTextures();
// Forgets the textures (their objects are destroyed with the others at shutdown).
void CleanupBuiltinTextures();
void BindBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetRedTexture();
Texture2D* GetGreyTexture();
Texture2D* GetFlatNormalTexture();
Texture2D* GetRandomRotationTexture();
Texture2D* GetRampTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetRadialFalloffTexture();
Texture* GetDitherVolumeTexture();
TextureID GetBlackTextureID();
// Dimensions 2 and 5: the default 2D texture; 3: the volume (null when
// unsupported); 4: the cube map.
Texture* GetDefaultTextureForDimension(int dimension);
// What BindBuiltinTextures bound to a slot (null when none).
Texture* GetBuiltinTextureSlot(int slot);

} // namespace Orvex
