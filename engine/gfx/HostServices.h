#pragma once

namespace Orvex
{
// Facts the device needs from the application host.

// Physical memory in megabytes, computed once; 0 when unknown.
int GetPhysicalMemoryMB();

// The host presents the frame (the device's PresentFrame ends here). Until
// a host installs one, presenting does nothing.
using PresentFrameCallback = void (*)();
void SetPresentFrameCallback(PresentFrameCallback callback);
void ReportFrameStatsAndPresent();

// Native plug-ins that want a call on the render thread at a marker.
using PluginRenderEventCallback = void (*)(int eventId);
void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback);
void UnregisterPluginRenderEventCallback(PluginRenderEventCallback callback);
// For each plug-in: the device makes the back buffer active, the plug-in
// runs, and the device forgets the OpenGL state the plug-in may have changed.
void InvokePluginRenderEvent(int eventId);

} // namespace Orvex
