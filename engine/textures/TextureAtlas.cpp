/*
 * Packs several textures into one atlas and reports where each one ended up. PackTextures drops
 * nulls and duplicates and hands the sizes to LayoutAtlas, which chooses the kind of atlas and
 * tries growing sizes until every cell finds a place. The places come from AtlasNode, a binary
 * tree that cuts the free area in two at each insertion. Cells keep the order of the inputs
 * throughout, although placing and copying go by area. The texels are then copied as whole blocks
 * or blitted, depending on the kind, before the rectangles are worked out and the atlas is
 * optionally uploaded.
 */
#include "engine/textures/TextureAtlas.h"

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace Orvex
{
// Finds a free leaf for a w x h texture, splitting nodes on the way, and returns null if nothing
// fits. A node is either split, taken or free; split nodes have both children, so testing child0
// is enough.
AtlasNode* AtlasNode::Insert(int w, int h, float padding, bool compressed)
{
    if (child0)
    {
        if (AtlasNode* leaf = child0->Insert(w, h, padding, compressed))
            return leaf;
        return child1->Insert(w, h, padding, compressed);
    }
    if (taken)
        return nullptr;
    // The half texel absorbs rounding in the float sizes: a leaf of 34 with padding 2 offers 32.5
    // and accepts a width of 32.
    if (width - padding + 0.5f < float(w) || height - padding + 0.5f < float(h))
        return nullptr;
    const float dw = width - float(w), dh = height - float(h);
    // A leaf with little left over is taken whole instead of being cut into slivers. With padding
    // 2, a 36 x 36 leaf takes a 32 x 32 texture, since both remainders are 4. The leaf may thus be
    // larger than the texture plus its padding.
    if ((dw <= 2 * padding && dh <= 2 * padding) || (compressed && dw < 4 && dh < 4))
    {
        taken = true;
        return this;
    }
    int pw = static_cast<int>(float(w) + padding), ph = static_cast<int>(float(h) + padding);
    // Rounding up to 4 makes the second child start on a block boundary, which the block copy
    // depends on; 30 plus padding 1 gives 31 and becomes 32.
    if (compressed)
    {
        pw = (pw + 3) & ~3;
        ph = (ph + 3) & ~3;
    }
    child0 = std::make_unique<AtlasNode>();
    child1 = std::make_unique<AtlasNode>();
    // Cuts across the axis with more room left, which keeps the larger remainder in one piece. A
    // 32 x 16 texture in a 64 x 64 node without padding leaves 32 and 48, so the node is split
    // into 64 x 16 and 64 x 48.
    if (dw > dh)
    {
        *child0 = {nullptr, nullptr, x, y, float(w) + padding, height, false};
        *child1 = {nullptr, nullptr, x + float(pw), y, width - float(pw), height, false};
    }
    else
    {
        *child0 = {nullptr, nullptr, x, y, width, float(h) + padding, false};
        *child1 = {nullptr, nullptr, x, y + float(ph), width, height - float(ph), false};
    }
    // The first child now fits tightly along the cut axis; this call takes it, or cuts it once
    // more along the other axis.
    return child0->Insert(w, h, padding, compressed);
}

// Dropping the two children frees the whole subtree. Position and size stay, and PlaceAll sets
// them anew for the root.
void AtlasNode::Reset()
{
    child0.reset();
    child1.reset();
    taken = false;
}

namespace
{
// Puts an end to the layout loop when cells have become too small to shrink further and still
// don't fit.
constexpr int kMaxShrinkSteps = 100;

// A side above the limit halves until it fits (or gets small).
int ReducedSide(int side, int maxSize)
{
    if (side <= maxSize || side <= 4)
        return side;
    // Halving keeps the result a simple fraction of the original: 3000 with a limit of 1024 goes
    // to 1500 and then 750.
    while (side > maxSize && side > 9)
        side /= 2;
    return side;
}

// Each attempt starts from an empty tree. If one texture finds no place the attempt ends, leaving
// positions of the earlier ones in the layout; the next attempt overwrites them.
bool PlaceAll(AtlasNode& root, int width, int height, const std::vector<size_t>& order, int padding, bool compressed,
              AtlasLayout& layout)
{
    root.Reset();
    root.x = root.y = 0;
    root.width = float(width);
    root.height = float(height);
    for (const size_t i : order)
    {
        AtlasLayout::Cell& cell = layout.cells[i];
        const AtlasNode* leaf = root.Insert(cell.width, cell.height, float(padding), compressed);
        if (leaf == nullptr)
            return false;
        cell.x = leaf->x;
        cell.y = leaf->y;
        cell.leafWidth = leaf->width;
        cell.leafHeight = leaf->height;
    }
    return true;
}
} // namespace

// Fills out.cells so that cell i belongs to input i. Fails only if the cells still don't fit at
// the largest size after kMaxShrinkSteps rounds of shrinking.
bool LayoutAtlas(const std::vector<AtlasInput>& inputs, int maxSize, int padding, AtlasLayout& out)
{
    maxSize = std::max(maxSize, 8);
    out.cells.clear();
    out.kind = kAtlasDXT1;
    bool anyMips = false, allMips = true;
    for (const AtlasInput& input : inputs)
    {
        AtlasLayout::Cell cell{ReducedSide(input.width, maxSize), ReducedSide(input.height, maxSize), 0, 0, 0, 0};
        const bool reduced = cell.width != input.width || cell.height != input.height;
        // The kind only moves one way, from DXT1 to DXT5 to uncompressed. One texture in another
        // format, or one that had to be reduced and so needs scaling, is enough to rule out
        // copying blocks.
        if ((input.format != kTexFormatDXT1 && input.format != kTexFormatDXT5) || reduced)
            out.kind = kAtlasUncompressed;
        else if (input.format == kTexFormatDXT5 && out.kind == kAtlasDXT1)
            out.kind = kAtlasDXT5;
        anyMips |= input.mipMaps;
        allMips &= input.mipMaps;
        out.cells.push_back(cell);
    }
    // Block copying fills just the levels a source has, so a mix of textures with and without
    // chains would leave gaps in the atlas chain.
    if (anyMips && !allMips)
        out.kind = kAtlasUncompressed;

    std::vector<size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Large textures go first, while the free area is still in big pieces, and small ones fill
    // what remains. The stable sort keeps equal areas in input order, so the same inputs give the
    // same layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) {
                         return int64_t(out.cells[a].width) * out.cells[a].height >
                                int64_t(out.cells[b].width) * out.cells[b].height;
                     });

    int64_t sum = 0;
    for (const AtlasLayout::Cell& cell : out.cells)
        sum += int64_t(cell.width) * cell.height;
    // First guess from the total area. Three 64 x 64 textures add up to 12288; the root is 110, so
    // the width is 128, and 12288 / 128 = 96 gives a height of 128. Padding isn't counted, so the
    // loop below may have to grow this.
    int width = std::min(NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<float>(sum)))), maxSize);
    int height = std::min(NextPowerOfTwo(static_cast<int>(sum / width)), maxSize);

    AtlasNode root;
    int shrinkSteps = 0;
    while (!PlaceAll(root, width, height, order, padding, out.kind != kAtlasUncompressed, out))
    {
        // At full size the only way on is to shrink the cells. Before that the smaller side
        // doubles, height first when both are equal: 128 x 128, 128 x 256, 256 x 256.
        if (width == maxSize && height == maxSize)
        {
            if (shrinkSteps == kMaxShrinkSteps)
                return false;
            // Takes a quarter off both sides, so 100 becomes 75 and then 56. Cells with a side
            // below 5 are left alone, which keeps sides from reaching 0.
            for (AtlasLayout::Cell& cell : out.cells)
                if (cell.width >= 5 && cell.height >= 5)
                {
                    cell.width = cell.width * 3 / 4;
                    cell.height = cell.height * 3 / 4;
                }
            // Shrunk cells need filtering, which can't be done on compressed blocks.
            out.kind = kAtlasUncompressed;
            ++shrinkSteps;
        }
        else if (width == maxSize)
            height = std::min(height * 2, maxSize);
        else if (height == maxSize || width < height)
            width = std::min(width * 2, maxSize);
        else
            height = std::min(height * 2, maxSize);
    }
    out.width = width;
    out.height = height;
    return true;
}

namespace
{
int AtlasFormat(AtlasKind kind)
{
    return kind == kAtlasDXT1 ? kTexFormatDXT1 : kind == kAtlasDXT5 ? kTexFormatDXT5 : kTexFormatARGB32;
}

void ReportUnreadable(const Texture2D& texture)
{
    ErrorStringFormat("Could not read texture data for texture '%s'. Make sure that Read/Write access is enabled in "
                      "the texture importer advanced settings\n",
                      texture.GetName());
}

// Block copy of every level that stays block-aligned; DXT1 blocks gain an opaque alpha block in a DXT5 atlas.
void CopyBlocks(const Texture2D& texture, const AtlasLayout::Cell& cell, Texture2D& atlas)
{
    const uint8_t* source = texture.GetRawImageData();
    // The texture is reported and passed over; its cell stays as PackTextures cleared it, and
    // packing goes on.
    if (source == nullptr)
    {
        ReportUnreadable(texture);
        return;
    }
    const int sourceFormat = texture.GetTextureFormat(), atlasFormat = atlas.GetTextureFormat();
    // Bytes per 4 x 4 block. Only DXT1 and DXT5 sources get here, because other formats make the
    // atlas uncompressed.
    const int sourceBlock = sourceFormat == kTexFormatDXT1 ? 8 : 16;
    const int atlasBlock = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    const int levels = std::min(texture.CountMipmaps(), atlas.CountMipmaps());
    int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    int leafWidth = static_cast<int>(cell.leafWidth), leafHeight = static_cast<int>(cell.leafHeight);
    int sourceWidth = texture.GetDataWidth(), sourceHeight = texture.GetDataHeight();
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    for (int level = 0; level < levels; ++level)
    {
        // Offsets come from the full sizes, since the running sizes below are clamped to 4.
        const uint8_t* from =
            source + ComputeMipChainSize(texture.GetDataWidth(), texture.GetDataHeight(), sourceFormat, level);
        uint8_t* to = atlas.GetRawImageData() +
                      ComputeMipChainSize(atlas.GetDataWidth(), atlas.GetDataHeight(), atlasFormat, level);
        // A level smaller than a block still occupies one.
        const int sourceBlocksX = std::max(sourceWidth, 4) / 4, sourceBlocksY = std::max(sourceHeight, 4) / 4;
        const int atlasBlocksX = std::max(atlasWidth, 4) / 4, atlasBlocksY = std::max(atlasHeight, 4) / 4;
        // The second test of each loop stops at the atlas edge.
        for (int by = 0; by < sourceBlocksY && y / 4 + by < atlasBlocksY; ++by)
            for (int bx = 0; bx < sourceBlocksX && x / 4 + bx < atlasBlocksX; ++bx)
            {
                const uint8_t* block = from + size_t(by * sourceBlocksX + bx) * sourceBlock;
                uint8_t* target = to + size_t((y / 4 + by) * atlasBlocksX + x / 4 + bx) * atlasBlock;
                if (sourceBlock == atlasBlock)
                    std::memcpy(target, block, size_t(atlasBlock));
                else
                {
                    static const uint8_t kOpaqueAlpha[8] = {255, 255, 0, 0, 0, 0, 0, 0};
                    std::memcpy(target, kOpaqueAlpha, 8);
                    // A DXT5 block is 8 bytes of alpha followed by 8 bytes of colour, so the DXT1
                    // block goes into the second half.
                    std::memcpy(target + 8, block, 8);
                }
            }
        // The next level would give the leaf less than one whole block.
        if (leafWidth < 8 || leafHeight < 8)
            break;
        x /= 2;
        y /= 2;
        leafWidth /= 2;
        leafHeight /= 2;
        // A block can't start between block boundaries: x = 8 becomes 4 and goes on, then 2, which
        // ends the copy.
        if (x % 4 != 0 || y % 4 != 0)
            break;
        sourceWidth = std::max(sourceWidth / 2, 4);
        sourceHeight = std::max(sourceHeight / 2, 4);
        atlasWidth = std::max(atlasWidth / 2, 4);
        atlasHeight = std::max(atlasHeight / 2, 4);
    }
}

// Every level blitted into its place, scaled where the texture had to shrink.
void BlitLevels(const Texture2D& texture, const AtlasLayout::Cell& cell, int padding, Texture2D& atlas)
{
    const int levels = std::min(texture.CountMipmaps(), atlas.CountMipmaps());
    // The room for texels is the leaf without its padding, but no more than the texture itself has
    // and at least 1.
    const int cw = std::min(std::max(static_cast<int>(cell.leafWidth) - padding, 1), texture.GetDataWidth());
    const int ch = std::min(std::max(static_cast<int>(cell.leafHeight) - padding, 1), texture.GetDataHeight());
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    for (int level = 0; level < levels; ++level)
    {
        PixelImage atlasLevel;
        if (!atlas.GetImageReference(atlasLevel, 0, level))
            return;
        const int width = std::max(std::min(cell.width, cw) >> level, 1);
        const int height = std::max(std::min(cell.height, ch) >> level, 1);
        // Position and size are shifted alike, so the cell covers the same part of the atlas at
        // each level.
        PixelImage destination = atlasLevel.SubImage(x >> level, y >> level, width, height);
        PixelImage source;
        // Declared next to source and outside the branch, so its texels outlive the blit below.
        OwnedImage extracted;
        // A level that can't be viewed directly is extracted to RGBA32 at that level's size and
        // used in its place.
        if (!texture.GetImageReference(source, 0, level))
        {
            extracted.SetSize(std::max(texture.GetDataWidth() >> level, 1),
                              std::max(texture.GetDataHeight() >> level, 1), kTexFormatRGBA32, true);
            if (!texture.ExtractImage(extracted, 0))
            {
                ReportUnreadable(texture);
                return;
            }
            source = extracted;
        }
        const bool sameSize =
            source.GetWidth() == destination.GetWidth() && source.GetHeight() == destination.GetHeight();
        destination.BlitImage(source, sameSize ? kBlitCopy : kBlitBilinearScale);
    }
}
} // namespace

// Fills rects in parallel to textures, in fractions of the atlas size. Null entries get a default
// rectangle and repeated textures share one. Returns false if no layout is found or the atlas
// can't be created, in both cases before rects is touched.
bool PackTextures(Texture2D& atlas, int maxSize, const std::vector<Texture2D*>& textures, std::vector<Rectf>& rects,
                  int padding, bool upload, bool markNoLongerReadable)
{
    maxSize = std::min(maxSize, GetGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> unique;
    // Maps each entry to its place in unique, with -1 for null. For A, null, B, A the slots are 0,
    // -1, 1, 0.
    std::vector<int> slot(textures.size(), -1);
    for (size_t i = 0; i < textures.size(); ++i)
    {
        if (textures[i] == nullptr)
            continue;
        const auto found = std::find(unique.begin(), unique.end(), textures[i]);
        slot[i] = static_cast<int>(found - unique.begin());
        if (found == unique.end())
            unique.push_back(textures[i]);
    }

    if (!unique.empty())
    {
        std::vector<AtlasInput> inputs;
        for (const Texture2D* texture : unique)
            inputs.push_back(
                {texture->GetDataWidth(), texture->GetDataHeight(), texture->GetTextureFormat(), texture->HasMipMap()});
        AtlasLayout layout;
        if (!LayoutAtlas(inputs, maxSize, padding, layout))
            return false;
        const bool anyMips = std::any_of(inputs.begin(), inputs.end(), [](const AtlasInput& in) { return in.mipMaps; });
        // The atlas gets a chain as soon as one source has one. If there is no upload here, the
        // texels are asked to be kept.
        const int flags = (upload ? 0 : kTextureCreateKeepData) | (anyMips ? kTextureCreateMipMaps : 0);
        if (!atlas.InitTexture(layout.width, layout.height, AtlasFormat(layout.kind), flags, 1))
            return false;
        // Padding and unused areas should hold zeros and not whatever the new memory contained.
        if (atlas.GetRawImageData() != nullptr)
            std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetRawImageDataSize()));

        // Largest first, as they were placed.
        std::vector<size_t> order(unique.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b)
                         {
                             return int64_t(layout.cells[a].width) * layout.cells[a].height >
                                    int64_t(layout.cells[b].width) * layout.cells[b].height;
                         });
        for (const size_t u : order)
        {
            if (layout.kind == kAtlasUncompressed)
                BlitLevels(*unique[u], layout.cells[u], padding, atlas);
            else
                CopyBlocks(*unique[u], layout.cells[u], atlas);
        }

        const float w = float(layout.width), h = float(layout.height);
        rects.assign(textures.size(), Rectf());
        for (size_t i = 0; i < textures.size(); ++i)
        {
            if (slot[i] < 0)
                continue;
            const AtlasLayout::Cell& cell = layout.cells[size_t(slot[i])];
            // Uses the cell size and not the leaf size, so padding stays outside the rectangle. A
            // cell 64 wide at x = 128 in an atlas of 256 gets x 0.5 and width 0.25.
            rects[i] = Rectf{cell.x / w, cell.y / h, (float(cell.width) + cell.x) / w - cell.x / w,
                             (float(cell.height) + cell.y) / h - cell.y / h};
        }
    }
    else
        rects.assign(textures.size(), Rectf());

    if (upload)
    {
        // An uncompressed atlas gets its lower levels rebuilt from level 0; a compressed one keeps
        // those that CopyBlocks filled.
        if (!TextureFormatIsCompressed(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        // Must come before the awake call, so that an upload made there already sees the texture
        // as unreadable and can drop the system copy.
        if (markNoLongerReadable)
            atlas.SetIsReadable(false);
        atlas.AwakeAfterLoad(kAwakeDefault);
    }
    return true;
}

} // namespace Orvex
