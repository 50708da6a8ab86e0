#pragma once

// Where a picture of one size sits in an area of another without changing its
// shape: as large as fits, centred, the rest left to bars. A desktop window
// resized to another shape shows the game this way, and its touches are
// measured in the same rectangle.

namespace Orvex
{
struct PictureRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The whole area when the shapes agree to within a pixel (or either size is
// missing), so a picture scaled at its own shape is never moved.
PictureRect FitPicture(float pictureWidth, float pictureHeight, float areaWidth, float areaHeight);
} // namespace Orvex
