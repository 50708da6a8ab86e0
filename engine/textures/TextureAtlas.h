#pragma once

// Packs several textures into one power-of-two atlas (the terrain's detail
// textures). A binary-tree packer places the textures largest first; the
// atlas grows until they fit, and when even the largest atlas is too small
// the textures shrink to three quarters a step.

#include "engine/base/math/Rect.h"

#include <memory>
#include <vector>

namespace Orvex
{
class Texture2D;

// One cell of the packing tree; a leaf is free or taken by one texture.
struct AtlasNode
{
    std::unique_ptr<AtlasNode> child0, child1;
    float x = 0, y = 0, width = 0, height = 0;
    bool taken = false;

    // The leaf that now holds a w x h texture, or null when none is left.
    AtlasNode* Insert(int w, int h, float padding, bool compressed);
    void Reset();
};

enum AtlasKind
{
    kAtlasDXT1,
    kAtlasDXT5,
    kAtlasUncompressed
};

// The placement of every texture (in input order) and the atlas that holds them.
struct AtlasLayout
{
    int width = 0, height = 0;
    struct Cell
    {
        int width, height; // the texture's size in the atlas, reduced when it had to be
        float x, y;        // the leaf's corner
        float leafWidth, leafHeight;
    };
    std::vector<Cell> cells;
    AtlasKind kind = kAtlasUncompressed;
};

struct AtlasInput
{
    int width = 0, height = 0;
    int format = 0;
    bool mipMaps = false;
};

// The sizes, kind and placement for inputs; false after 100 shrink steps without a fit.
bool LayoutAtlas(const std::vector<AtlasInput>& inputs, int maxSize, int padding, AtlasLayout& out);

// rects receive one normalised rectangle per texture (zero for a null one);
// false (nothing written) when the textures cannot be placed.
bool PackTextures(Texture2D& atlas, int maxSize, const std::vector<Texture2D*>& textures, std::vector<Rectf>& rects,
                  int padding, bool upload, bool markNoLongerReadable);

} // namespace Orvex
