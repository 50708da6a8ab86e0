/*
 * Free functions that pass the host's requests on to the engine's settings, screen, input and
 * graphics device, with no state of their own. The surface functions share one dispatch: the API
 * number and the type of the live device together pick the OpenGL ES 2.0 or 3.0 path, and a
 * mismatch ends in null or in no action. Colour and depth records are made separately, then used
 * as a pair when a framebuffer is registered or the back buffer is set. The last function scales a
 * smaller frame onto the drawable and borrows the render manager's window rectangle while it does.
 */
#include "host/display/EngineHostInterface.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/Object.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/HostServices.h"
#include "engine/gfx/gles2/GfxDeviceGLES20.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "host/display/DisplayManager.h"
#include "host/display/LowerResBlitTexture.h"
#include "host/display/PictureFit.h"
#include "host/messages/DeferredScriptNotifications.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

namespace Orvex
{
namespace
{
// A player setting, or its default while the settings are not loaded.
template <class Getter>
auto FromPlayerSettings(Getter getter, decltype(getter(std::declval<const PlayerSettings&>())) fallback)
{
    // Looked up again at each call, so the fallback gives way to the real value once the settings
    // are loaded.
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? getter(*settings) : fallback;
}
// The ranges of this helper and the next do not overlap, so at most one of them returns a device.
// With api 2 on a 3.0 device the cast decides here and the range test decides there; if both give
// null, the caller does nothing.
GfxDeviceGLES20* DeviceGLES20(int api)
{
    return api <= 2 && IsGfxDevice() ? dynamic_cast<GfxDeviceGLES20*>(GetRealGfxDevice()) : nullptr;
}

GfxDeviceGLES30* DeviceGLES30(int api)
{
    return api > 2 && IsGfxDevice() ? dynamic_cast<GfxDeviceGLES30*>(GetRealGfxDevice()) : nullptr;
}
} // namespace

// A target of 1 allows version 2 alone; 2 or -1 allows both 2 and 3. Versions other than 2 and 3
// are refused whatever the target.
bool IsGraphicsApiAllowedForTarget(int targetGlesGraphics, int apiVersion)
{
    if (apiVersion == 2)
        return true;
    return apiVersion == 3 && (targetGlesGraphics > 1 || targetGlesGraphics == -1);
}

bool IsGraphicsApiAllowed(int apiVersion)
{
    // Without loaded settings the target counts as 1, so version 3 is refused and
    // GetHighestAllowedGraphicsApi answers 2.
    const int target = FromPlayerSettings([](const PlayerSettings& s) { return s.GetTargetGlesGraphics(); }, 1);
    return IsGraphicsApiAllowedForTarget(target, apiVersion);
}

int GetHighestAllowedGraphicsApi()
{
    return IsGraphicsApiAllowed(3) ? 3 : 2;
}

void FinishRenderingForHost()
{
    if (IsGfxDevice())
        GetGfxDevice()->FinishRendering();
}

int GetDesiredMSAASamples()
{
    const QualitySettings* quality = GetQualitySettings();
    if (quality == nullptr)
        return 0;
    // A setting of 8 comes out as 4 and a negative one as 0; 2 passes unchanged.
    return std::clamp(quality->GetCurrent().antiAliasing, 0, 4);
}

void* GetStereoProvider()
{
    return nullptr;
}

int ActivateDisplayNoop(int)
{
    return 0;
}

void GetRequestedRenderingSize(int& width, int& height)
{
    const ScreenManager& screen = GetScreenManager();
    // Each side falls back by itself: a request of 1280 x 0 on a 1920 x 1080 screen gives 1280 x
    // 1080.
    width = screen.GetRequestedWidth() > 0 ? screen.GetRequestedWidth() : screen.GetWidth();
    height = screen.GetRequestedHeight() > 0 ? screen.GetRequestedHeight() : screen.GetHeight();
}

void GetReportedSurfaceSize(int& width, int& height)
{
    width = GetScreenManager().GetSurfaceWidth();
    height = GetScreenManager().GetSurfaceHeight();
}

int GetRequestedOrientation()
{
    return GetScreenManager().GetRequestedOrientation();
}

bool IsOrientationAllowed(int mask)
{
    // The mask may hold several orientations; one allowed bit among them is enough, and an empty
    // mask gives false.
    return (GetScreenManager().GetAllowedOrientations() & mask) != 0;
}

int UpdateSurfaceSizeForHost(int width, int height, int orientation)
{
    return GetScreenManager().UpdateSurfaceSize(width, height, orientation);
}

void SetScreenSizeForHost(int width, int height)
{
    GetScreenManager().SetScreenSize(width, height);
}

void SetScreenDpiForHost(float dpi)
{
    GetScreenManager().SetDPI(dpi);
}

bool GetUse32BitDisplayBuffer()
{
    return FromPlayerSettings([](const PlayerSettings& s) { return s.GetUse32BitDisplayBuffer(); }, true);
}

bool GetUse24BitDepthBuffer()
{
    return FromPlayerSettings([](const PlayerSettings& s) { return s.GetUse24BitDepthBuffer(); }, true);
}

bool GetUseOSAutorotation()
{
    return FromPlayerSettings([](const PlayerSettings& s) { return s.GetUseOSAutorotation(); }, true);
}

int GetTargetResolutionSetting()
{
    return FromPlayerSettings([](const PlayerSettings& s) { return s.GetTargetResolution(); }, 0);
}

void SetJoystickPositionForHost(int joystick, int axis, float value)
{
    // Input that arrives before the input manager exists is dropped, not queued.
    if (InputManager* input = GetInputManager())
        input->SetJoystickPosition(joystick, axis, value);
}

void SetKeyStateForHost(int code, bool down)
{
    if (InputManager* input = GetInputManager())
        input->SetKeyState(code, down);
}

int KeyCodeByName(const char* name)
{
    return name != nullptr ? KeyNameToCode(name) : 0;
}

void DispatchRenderPluginEvent(int eventId)
{
    if (IsGfxDevice())
        InvokePluginRenderEvent(eventId);
}

// Callers must go on with the returned pointer, because the 3.0 device may hand back a different
// record from the one passed in. Null means that no device matched the API, and then the existing
// record has not been touched.
RenderSurfaceBase* CreateBackBufferColorSurface(int api, RenderSurfaceBase* existing, unsigned texture,
                                                unsigned renderBuffer, int width, int height, bool is32Bit,
                                                int samples, bool backBuffer)
{
    if (GfxDeviceGLES20* device = DeviceGLES20(api))
        return device->CreateBackBufferColorSurface(existing, texture, renderBuffer, width, height, is32Bit, samples,
                                                    backBuffer);
    if (GfxDeviceGLES30* device = DeviceGLES30(api))
        return device->CreateBackBufferColorSurface(existing, texture, renderBuffer, width, height, is32Bit, samples,
                                                    backBuffer);
    return nullptr;
}

RenderSurfaceBase* CreateBackBufferDepthSurface(int api, RenderSurfaceBase* existing, unsigned texture,
                                                unsigned renderBuffer, int width, int height, bool is24Bit,
                                                int samples, bool backBuffer)
{
    if (GfxDeviceGLES20* device = DeviceGLES20(api))
        return device->CreateBackBufferDepthSurface(existing, texture, renderBuffer, width, height, is24Bit, samples,
                                                    backBuffer);
    // The 3.0 device's depth call has no texture parameter, so on this path only the renderbuffer
    // counts.
    if (GfxDeviceGLES30* device = DeviceGLES30(api))
        return device->CreateBackBufferDepthSurface(existing, renderBuffer, width, height, is24Bit, samples,
                                                    backBuffer);
    return nullptr;
}

void DestroyBackBufferColorSurface(int api, RenderSurfaceBase* surface)
{
    // Null is accepted, so callers can pass a record that was never made.
    if (surface == nullptr)
        return;
    if (GfxDeviceGLES20* device = DeviceGLES20(api))
        device->DestroyBackBufferSurface(surface);
    else if (GfxDeviceGLES30* device = DeviceGLES30(api))
        device->DestroyBackBufferSurface(surface);
}

void DestroyBackBufferDepthSurface(int api, RenderSurfaceBase* surface)
{
    // The device has one destroy call for both kinds of record, so depth shares the colour path
    // with its null check and dispatch.
    DestroyBackBufferColorSurface(api, surface);
}

void RegisterBackBufferFramebuffer(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth, unsigned framebuffer)
{
    if (GfxDeviceGLES20* device = DeviceGLES20(api))
        device->RegisterBackBufferFramebuffer(color, depth, framebuffer);
    else if (GfxDeviceGLES30* device = DeviceGLES30(api))
        device->RegisterBackBufferFramebuffer(color, depth, framebuffer);
}

void SetBackBufferSurfaces(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The back buffer changes only as a full pair; with one half missing, the pair set before
    // stays in place.
    if (color == nullptr || depth == nullptr)
        return;
    if (GfxDeviceGLES20* device = DeviceGLES20(api))
        device->SetBackBufferSurfaces(color, depth);
    else if (GfxDeviceGLES30* device = DeviceGLES30(api))
        device->SetBackBufferSurfaces(color, depth);
}

void UpdateEngineDisplayList()
{
    NotifyDisplaysUpdated();
    // The notification above goes out even without a display manager; only publishing the list
    // depends on one.
    if (const DisplayManager* displays = DisplayManager::Instance())
        displays->PublishDisplayList();
}

void ResetCamerasOnSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Waits until the GPU has completed the commands already issued, so no earlier draw is still
    // using the surfaces when the cameras let go of them. The GL context must be current.
    glFinish();
    std::vector<int> cameras;
    Object::FindAllDerivedObjects(kCameraClassID, &cameras, false);
    for (int id : cameras)
    {
        // The lookup does not load anything and can give null, which is then treated like a camera
        // without a target.
        auto* camera = static_cast<Camera*>(InstanceIDToObjectNoLoad(id));
        RenderTexture* target = camera != nullptr ? camera->GetTargetTexture() : nullptr;
        if (target == nullptr)
            continue;
        // One matching surface is enough to detach the camera. The null tests matter: without them
        // a null argument would match a render texture that has no such surface, and an unrelated
        // camera would lose its target.
        if ((color != nullptr && target->GetColorSurface() == color) ||
            (depth != nullptr && target->GetDepthSurface() == depth))
            camera->SetTargetTextureID(0);
    }
}

} // namespace Orvex

namespace Orvex
{
bool CanBlitTargetToBackBuffer()
{
    // The device is tested first, so the material is looked up only when there is one.
    return IsGfxDevice() && GetRenderMaterial("Hidden/BlitCopy") != nullptr;
}

void BlitTargetToBackBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth, int systemHeight)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = *GetGfxDevice();
    RenderManager& renderManager = GetRenderManager();
    // Kept for the last line of the function. The rectangle is replaced twice below, and there is
    // no return in between that could leave it changed.
    const Rectf window = renderManager.GetWindowRect();
    renderManager.SetWindowRect(Rectf{0, 0, float(systemWidth), float(systemHeight)});
    LowerResBlitTexture& blit = GetLowerResBlitTexture();
    blit.SetTarget(texture, targetWidth, targetHeight);
    // No active render texture means the back buffer, which the clear and the blit below then
    // reach.
    RenderTexture::SetActive(nullptr);
    GfxDepthState noDepth{};
    device.SetDepthState(device.CreateDepthState(noDepth));
    device.Clear(kGfxClearColor, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    // A drawable of another shape (a resized window) shows the picture at its own shape, black beside it.
    const PictureRect picture = FitPicture(float(targetWidth), float(targetHeight), float(systemWidth), float(systemHeight));
    // Rounded once, so that the window rectangle and the integer viewport agree. A 1280 x 720
    // frame in a 1000 x 1000 drawable is scaled by 0.78125 to 1000 x 562.5 at y 218.75, and is
    // placed at y 219 with height 563.
    const Rectf placed{std::round(picture.x), std::round(picture.y), std::round(picture.width), std::round(picture.height)};
    renderManager.SetWindowRect(placed);
    device.SetViewport(int(placed.x), int(placed.y), int(placed.width), int(placed.height));
    Graphics::Blit(&blit, nullptr);
    renderManager.SetWindowRect(window);
}
} // namespace Orvex
