/*
 * Scales by the smaller of the two side ratios and halves the leftover space.
 */
#include "host/display/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
PictureRect FitPicture(float pictureWidth, float pictureHeight, float areaWidth, float areaHeight)
{
    const PictureRect whole{0, 0, areaWidth, areaHeight};
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return whole;
    const float scale = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    const float width = pictureWidth * scale;
    const float height = pictureHeight * scale;
    // A 1280 x 720 picture in 1366 x 768 comes to about 1365.3 x 768, so it fills the area without
    // a sliver of bar.
    if (std::abs(width - areaWidth) <= 1.0f && std::abs(height - areaHeight) <= 1.0f)
        return whole;
    return {(areaWidth - width) * 0.5f, (areaHeight - height) * 0.5f, width, height};
}
} // namespace Orvex
