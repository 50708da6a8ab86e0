/*
 * Gives the device the machine's memory size and forwards calls to the host and to plug-ins. The
 * present callback sits in one atomic slot, while plug-in callbacks sit in a plain vector without
 * a lock. Registering and unregistering must therefore not overlap InvokePluginRenderEvent, nor
 * happen inside a callback, because its loop walks that vector.
 */
#include "engine/gfx/HostServices.h"

#include "engine/gfx/GfxDevice.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace Orvex
{
namespace
{
std::atomic<PresentFrameCallback> g_PresentFrame{nullptr};
}

int GetPhysicalMemoryMB()
{
    static const int megabytes = []
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return 0;
        // Widened first because long may be 32 bits: 1,048,576 pages of 4,096 bytes make 2^32
        // bytes, which shifts down to 4,096.
        return static_cast<int>((static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize)) >>
                                20);
    }();
    return megabytes;
}

void SetPresentFrameCallback(PresentFrameCallback callback)
{
    g_PresentFrame.store(callback);
}

void ReportFrameStatsAndPresent()
{
    // Loaded once, so the pointer tested is the pointer called.
    if (PresentFrameCallback callback = g_PresentFrame.load())
        callback();
}

namespace
{
std::vector<PluginRenderEventCallback> g_PluginCallbacks;
}

void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback)
{
    if (callback != nullptr &&
        std::find(g_PluginCallbacks.begin(), g_PluginCallbacks.end(), callback) == g_PluginCallbacks.end())
        g_PluginCallbacks.push_back(callback);
}

void UnregisterPluginRenderEventCallback(PluginRenderEventCallback callback)
{
    g_PluginCallbacks.erase(std::remove(g_PluginCallbacks.begin(), g_PluginCallbacks.end(), callback),
                            g_PluginCallbacks.end());
}

void InvokePluginRenderEvent(int eventId)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    for (PluginRenderEventCallback callback : g_PluginCallbacks)
    {
        // Repeated for each callback, since the previous one may have bound another target.
        device->SetBackBufferActive();
        callback(eventId);
        device->InvalidateStateAndReset();
    }
}

} // namespace Orvex
