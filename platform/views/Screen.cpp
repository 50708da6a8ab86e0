#include "platform/views/Screen.h"

#include <atomic>

namespace platform
{

namespace
{

std::atomic<float> g_Scale{1.0f};

} // namespace

float MainScreenScale()
{
    return g_Scale.load();
}

void SetMainScreenScale(float scale)
{
    if (scale > 0.0f)
        g_Scale.store(scale);
}

} // namespace platform
