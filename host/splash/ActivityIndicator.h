#pragma once

// The loading activity indicator's picture and drawing: twelve spokes around
// the centre, the leading one opaque and the others fading behind it; the
// lead moves a spoke every twelfth of a second, a turn a second. Drawn at the
// centre of the window over the launch image (shown and hidden through
// SplashScreen.h). Styles: 0 white, 37 points; 1 white, 20 points; 2 grey,
// 20 points.

#include <cstdint>
#include <vector>

namespace Orvex
{
class SurfaceImagePainter;

// The picture at the given time, side x side pixels (the style's points
// times scale), RGBA top row first.
std::vector<std::uint8_t> ActivityIndicatorImage(int style, float scale, double seconds, int& side);
// Draws the shown indicator centred over the bound framebuffer (width x
// height pixels); false when none is shown.
bool DrawActivityIndicator(SurfaceImagePainter& painter, int width, int height, float scale, double seconds);

} // namespace Orvex
