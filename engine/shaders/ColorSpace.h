#pragma once

namespace Orvex
{
// The active colour space of the player: 1 linear, 0 gamma, -1 when there
// are no player settings yet. The host sets it from the player settings
// once it knows whether the device can render in linear space; colour
// properties are converted only while it is linear.
enum ActiveColorSpace
{
    kColorSpaceUnknown = -1,
    kColorSpaceGamma = 0,
    kColorSpaceLinear = 1,
};

int GetActiveColorSpace();
void SetActiveColorSpace(int colorSpace);

// Per-component sRGB transfer functions used for colour properties.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

} // namespace Orvex
