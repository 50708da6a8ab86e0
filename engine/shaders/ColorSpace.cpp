#include "engine/shaders/ColorSpace.h"

#include <atomic>
#include <cmath>

namespace Orvex
{
namespace
{
std::atomic<int> g_ActiveColorSpace{kColorSpaceUnknown};
}

int GetActiveColorSpace()
{
    return g_ActiveColorSpace.load(std::memory_order_relaxed);
}

void SetActiveColorSpace(int colorSpace)
{
    g_ActiveColorSpace.store(colorSpace, std::memory_order_relaxed);
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

float LinearToGammaSpace(float value)
{
    // 0.41666001 is the exponent colours have always been stored with; the
    // nearest float to 1/2.4 would shift stored values.
    const float kExponent = 0.41666001f;
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value <= 1.0f)
        return 1.055f * std::pow(value, kExponent) - 0.055f;
    return std::pow(value, kExponent);
}

} // namespace Orvex
