#pragma once

// Textures the terrain makes for its own use (base map, alpha maps, detail
// atlas): created from code, reset, sized, never saved.

#include "engine/terrain/TerrainClassIDs.h"
#include "engine/textures/Texture2D.h"

namespace Orvex
{
// Null when the texture class is not registered.
inline Texture2D* NewTerrainTexture(int width, int height, int format, int flags, int hideFlags)
{
    Texture2D* texture = ProduceObject<Texture2D>();
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(hideFlags);
    texture->InitTexture(width, height, format, flags);
    return texture;
}

} // namespace Orvex
