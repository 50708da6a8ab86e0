#pragma once

// Outlines of a sprite's opaque texels in sprite space: the texels under
// the sprite's rectangle are read from its texture (which must be
// readable), traced, and the paths and, when asked, a triangle mesh of them
// are moved to the sprite's pivot and scaled to units.

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Sprite;
class Texture2D;

struct SpriteOutlineRequest
{
    float pixelsToUnits = 100.0f;
    Rectf rect;          // texels of the texture
    Vector2f offset;     // pivot offset in pixels
    float detail = 0.0f; // 0..1 from coarse to fine; below 0 chosen automatically
    uint8_t alphaTolerance = 0;
    bool holeDetection = true;
    uint32_t extrude = 0; // pixels the outline grows by; 0 counts as 1, at most 32
    bool simplify = true; // area collapse; otherwise subdivision
};

struct SpriteOutlineResult
{
    std::vector<std::vector<Vector2f>> paths;
    std::vector<Vector3f> meshVertices; // filled when wantMesh
    std::vector<int32_t> meshIndices;
    Vector4f bounds; // (pixels to units, origin x, pixels to units, origin y)
};

// False, with the error logged, when the texture's pixels cannot be read;
// nothing (and true) without a texture.
bool GenerateSpriteOutline(PPtr<Texture2D> texture, const SpriteOutlineRequest& request, bool wantMesh,
                           SpriteOutlineResult& result);

// A 2D polygon's path list made from the sprite's outline (what a polygon
// collider shows for a sprite): every earlier path is dropped, then the
// sprite's paths are traced in (Sprite::GenerateOutline) and moved by the
// offset. False, with the paths left empty, when tracing fails.
bool GeneratePolygonPathsFromSprite(const Sprite& sprite, const Vector2f& offset, float detail,
                                    uint8_t alphaTolerance, bool holeDetection,
                                    std::vector<std::vector<Vector2f>>& paths);

} // namespace Orvex
