/*
 * Turns the texels under a sprite's rectangle into outline paths and an optional mesh in sprite
 * units. GenerateSpriteOutline reads the whole top level of the texture, crops it to the clamped
 * rectangle, lets AlphaOutlineGenerator trace the crop, and maps the traced points from crop
 * texels to the pivot. Sprite::GenerateOutline fills the request from the sprite's own fields and
 * asks for paths only; GeneratePolygonPathsFromSprite builds on it and shifts the result.
 */
#include "engine/sprites/SpriteOutline.h"

#include "engine/base/Log.h"
#include "engine/sprites/AlphaOutlineGenerator.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr uint32_t kMaxExtrude = 32;
constexpr int kAreaCollapse = 1;
constexpr int kSubdivision = 0;

} // namespace

bool GenerateSpriteOutline(PPtr<Texture2D> texturePtr, const SpriteOutlineRequest& request, bool wantMesh,
                           SpriteOutlineResult& result)
{
    // Cleared before any return, so a reused result never keeps paths or mesh data from an earlier
    // call.
    result = SpriteOutlineResult{};
    const Texture2D* texture = texturePtr;
    if (texture == nullptr)
        return true;
    const int dataW = texture->GetDataWidth(), dataH = texture->GetDataHeight();
    // The rectangle comes from data: keep the region inside the texture.
    const int x0 = std::max(0, static_cast<int>(std::floor(request.rect.x)));
    // Floor for the low edge and ceil for the high edge include texels that are only partly
    // covered: y 2.5 with height 4 gives rows 2 to 6, end exclusive 7.
    const int y0 = std::max(0, static_cast<int>(std::floor(request.rect.y)));
    const int x1 = std::min(static_cast<int>(std::ceil(request.rect.x + request.rect.width)), dataW);
    const int y1 = std::min(static_cast<int>(std::ceil(request.rect.y + request.rect.height)), dataH);

    std::vector<uint8_t> full(static_cast<size_t>(std::max(dataW, 0)) * std::max(dataH, 0) * 4);
    if (full.empty() || !texture->ExtractLevelRGBA32(0, full.data()))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make the "
                    "texture readable?");
        return false;
    }
    // Tested after the read, so an unreadable texture is reported even when the rectangle lies
    // outside it. An empty region itself is a success without paths.
    if (x1 <= x0 || y1 <= y0)
        return true;
    const int regionW = x1 - x0, regionH = y1 - y0;
    std::vector<uint8_t> region(static_cast<size_t>(regionW) * regionH * 4);
    for (int y = 0; y < regionH; ++y)
        std::memcpy(&region[static_cast<size_t>(y) * regionW * 4],
                    &full[(static_cast<size_t>(y0 + y) * dataW + x0) * 4], static_cast<size_t>(regionW) * 4);
    full = {};

    // The request counts from coarse to fine while the generator counts the other way, so 0.25
    // becomes 0.75. A negative value passes unchanged to keep its meaning of automatic.
    const float detail = request.detail >= 0.0f ? 1.0f - std::clamp(request.detail, 0.0f, 1.0f) : request.detail;
    const int dilation = static_cast<int>(request.extrude == 0 ? 1 : std::min(request.extrude, kMaxExtrude));
    AlphaOutlineGenerator generator;
    generator.Generate(region.data(), regionW, regionH, detail, request.alphaTolerance, request.holeDetection, dilation,
                       1.0f, request.simplify ? kAreaCollapse : kSubdivision);

    const float ppu = request.pixelsToUnits;
    // The pivot's place in the cropped region. For a whole-number rectangle 20 texels wide without
    // an offset dx is 10, so px 0 at 100 pixels per unit maps to -0.1.
    const float dx = request.offset.x + static_cast<float>(regionW) / 2.0f - (request.rect.x - static_cast<float>(x0));
    const float dy = request.offset.y + static_cast<float>(regionH) / 2.0f - (request.rect.y - static_cast<float>(y0));
    auto toSprite = [&](float px, float py) { return Vector2f((px - dx) / ppu, (py - dy) / ppu); };

    for (int i = 0; i < static_cast<int>(generator.GetOutlines().size()); ++i)
    {
        TracedOutline outline;
        generator.CopyOutline(i, outline);
        std::vector<Vector2f>& path = result.paths.emplace_back();
        for (const OutlineVertex& v : outline.vertices)
            path.push_back(toSprite(v.x, v.y));
    }
    if (wantMesh)
    {
        std::vector<Vector2f> vertices;
        std::vector<int32_t> indices;
        // Failed triangulation leaves the mesh empty but keeps the paths, and the function still
        // returns true. Reversing the whole index list flips each triangle: 0 1 2, 0 2 3 becomes 3
        // 2 0, 2 1 0.
        if (generator.TriangulateOutlines(vertices, indices))
        {
            // The sprite's winding is the other way round.
            result.meshIndices.assign(indices.rbegin(), indices.rend());
            for (const Vector2f& v : vertices)
            {
                const Vector2f p = toSprite(v.x, v.y);
                result.meshVertices.emplace_back(p.x, p.y, 0.0f);
            }
        }
    }
    result.bounds = Vector4f(ppu, dx + request.rect.x, ppu, dy + request.rect.y);
    return true;
}

bool Sprite::GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection,
                             std::vector<std::vector<Vector2f>>& paths, int extrude) const
{
    SpriteOutlineRequest request;
    request.pixelsToUnits = m_PixelsToUnits;
    request.rect = m_Rect;
    request.offset = m_Offset;
    request.detail = detail;
    request.alphaTolerance = alphaTolerance;
    request.holeDetection = holeDetection;
    // A negative argument selects the sprite's own extrude value; 0 is passed on as given.
    request.extrude = extrude < 0 ? m_Extrude : static_cast<uint32_t>(extrude);
    SpriteOutlineResult result;
    const bool ok = GenerateSpriteOutline(m_RD.texture, request, false, result);
    // Replaces the caller's paths even on failure, when the result holds none.
    paths = std::move(result.paths);
    return ok;
}

bool GeneratePolygonPathsFromSprite(const Sprite& sprite, const Vector2f& offset, float detail,
                                    uint8_t alphaTolerance, bool holeDetection,
                                    std::vector<std::vector<Vector2f>>& paths)
{
    paths.clear();
    const bool ok = sprite.GenerateOutline(detail, alphaTolerance, holeDetection, paths);
    // The points are already divided by pixels per unit, so the offset is in sprite units, not
    // texels.
    if (offset != Vector2f(0.0f, 0.0f))
        for (std::vector<Vector2f>& path : paths)
            for (Vector2f& point : path)
                point += offset;
    return ok;
}

} // namespace Orvex
