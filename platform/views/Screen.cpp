/*
 * Keeps the screen's values in separate atomics, so a single read needs no lock. Width and height
 * are stored one after the other, not as a pair.
 */
#include "platform/views/Screen.h"

#include <atomic>

namespace platform
{

namespace
{

std::atomic<float> g_Scale{1.0f};
std::atomic<float> g_Width{480.0f};
std::atomic<float> g_Height{320.0f};
std::atomic<bool> g_Landscape{true};

} // namespace

float MainScreenScale()
{
    return g_Scale.load();
}

void SetMainScreenScale(float scale)
{
    // NaN fails this comparison too and is ignored.
    if (scale > 0.0f)
        g_Scale.store(scale);
}

ScreenBounds MainScreenBounds()
{
    return {g_Width.load(), g_Height.load()};
}

void SetMainScreenBounds(float width, float height)
{
    // One negative size leaves both stored values as they were.
    if (width < 0.0f || height < 0.0f)
        return;
    g_Width.store(width);
    g_Height.store(height);
}

bool InterfaceIsLandscape()
{
    return g_Landscape.load();
}

void SetInterfaceLandscape(bool landscape)
{
    g_Landscape.store(landscape);
}

} // namespace platform
