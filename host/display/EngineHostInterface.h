#pragma once

namespace Orvex
{
struct RenderSurfaceBase;

// Plain functions through which the host (views, surfaces, input) reaches
// engine settings and components without touching engine classes.

// Whether a display context may be created for the OpenGL ES version: 2
// always, 3 when the player settings target it (above 1, or -1 for automatic).
bool IsGraphicsApiAllowed(int apiVersion);
bool IsGraphicsApiAllowedForTarget(int targetGlesGraphics, int apiVersion);
// The highest allowed version, 3 or 2.
int GetHighestAllowedGraphicsApi();
void FinishRenderingForHost();
// The current quality level's anti-aliasing, clamped to 0-4; 0 without quality settings.
int GetDesiredMSAASamples();
// No stereo rendering on this platform.
void* GetStereoProvider();
// Further displays need no activation here.
int ActivateDisplayNoop(int displayIndex);

// Main screen state.
void GetRequestedRenderingSize(int& width, int& height);
void GetReportedSurfaceSize(int& width, int& height);
int GetRequestedOrientation();
bool IsOrientationAllowed(int mask);
int UpdateSurfaceSizeForHost(int width, int height, int orientation);
void SetScreenSizeForHost(int width, int height);
void SetScreenDpiForHost(float dpi);

// Player settings; their defaults when the settings are not loaded.
bool GetUse32BitDisplayBuffer();
bool GetUse24BitDepthBuffer();
bool GetUseOSAutorotation();
int GetTargetResolutionSetting();

// Input forwards.
void SetJoystickPositionForHost(int joystick, int axis, float value);
void SetKeyStateForHost(int code, bool down);
int KeyCodeByName(const char* name);

// Native render plug-ins' event entry.
void DispatchRenderPluginEvent(int eventId);

// The display layer's GL objects as the graphics device's surface records.
// Each takes the context's API first: 1 or 2 reach the OpenGL ES 2.0
// device, others the 3.0 device; a device of the other kind does nothing.
// An existing record is updated in place (2.0) or replaced (3.0).
RenderSurfaceBase* CreateBackBufferColorSurface(int api, RenderSurfaceBase* existing, unsigned texture,
                                                unsigned renderBuffer, int width, int height, bool is32Bit,
                                                int samples, bool backBuffer);
RenderSurfaceBase* CreateBackBufferDepthSurface(int api, RenderSurfaceBase* existing, unsigned texture,
                                                unsigned renderBuffer, int width, int height, bool is24Bit,
                                                int samples, bool backBuffer);
void DestroyBackBufferColorSurface(int api, RenderSurfaceBase* surface);
void DestroyBackBufferDepthSurface(int api, RenderSurfaceBase* surface);
// The GL framebuffer that binds the pair.
void RegisterBackBufferFramebuffer(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth, unsigned framebuffer);
// Makes the pair the device's back buffer.
void SetBackBufferSurfaces(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// A screen came or went: scripts are told, and get the list of connected displays.
void UpdateEngineDisplayList();
// Draws a frame rendered at the target size (the GL texture) over the whole
// back buffer at the system size, through the lower-resolution blit
// texture and "Hidden/BlitCopy"; the render window is the system size
// meanwhile. Possible once a device and that shader exist.
bool CanBlitTargetToBackBuffer();
void BlitTargetToBackBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth, int systemHeight);
// Before the display's buffers go: cameras rendering into them get no target.
void ResetCamerasOnSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);

} // namespace Orvex
