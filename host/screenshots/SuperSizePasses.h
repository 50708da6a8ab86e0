#pragma once

// The extra renders of a super-size screenshot. For the capture's duration
// mipmapped textures sample a finer level (mip bias lowered by 1 + log2 n),
// the anisotropy limits are 16, and each pass renders the screen cameras
// again with their projection moved by a sub-pixel step, so that the n x n
// passes interleave into a picture with real detail. End restores the
// textures, limits and cameras (those still alive). Costs n x n renders of
// the screen cameras inside one present.

#include "engine/base/math/Rect.h"

#include <vector>

namespace Orvex
{
class SuperSizePasses
{
public:
    void Begin(int factor);
    // Pass (row, column) of a factor-n capture: the screen cameras rendered
    // with the pass's offset.
    void Render(int row, int column, int factor);
    void End();

private:
    struct CameraState
    {
        int instanceID = 0;
        Rectf viewport;
    };
    struct TextureState
    {
        int instanceID = 0;
        float mipBias = 0;
    };
    std::vector<CameraState> m_Cameras;
    std::vector<TextureState> m_Textures;
    int m_AnisoMin = 0;
    int m_AnisoMax = 0;
};

} // namespace Orvex
