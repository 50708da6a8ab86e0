/*
 * Gives the host free functions over the engine's settings, screen manager, input manager and
 * graphics device. The functions keep no state of their own. Settings, input manager and device
 * are tested before use, because they may not exist yet; a missing one yields a default or turns
 * the call into a no-op. The screen manager comes as a reference and is used without such a test.
 */
#include "host/EngineHostInterface.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/HostServices.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/ScreenManager.h"

#include <algorithm>
#include <utility>

namespace Orvex
{
namespace
{
// A player setting, or its default while the settings are not loaded.
template <class Getter>
auto FromPlayerSettings(Getter getter, decltype(getter(std::declval<const PlayerSettings&>())) fallback)
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? getter(*settings) : fallback;
}
} // namespace

// Version 2 is allowed for every target. Version 3 needs a target above 1 or exactly -1, so 2 and
// -1 pass while 0 and 1 do not. Other versions are refused.
bool IsGraphicsApiAllowedForTarget(int targetGlesGraphics, int apiVersion)
{
    if (apiVersion == 2)
        return true;
    return apiVersion == 3 && (targetGlesGraphics > 1 || targetGlesGraphics == -1);
}

bool IsGraphicsApiAllowed(int apiVersion)
{
    // Until the settings are loaded the target counts as 1, which allows version 2 only, so
    // GetHighestAllowedGraphicsApi then answers 2.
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
    // A setting of 8 comes out as 4 and a negative one as 0.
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
    // One shared bit is enough: mask 6 against allowed 2 leaves 2, so the answer is true although
    // bit 4 is not allowed.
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
    // Input that arrives before the input manager exists is dropped, not kept for later.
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

} // namespace Orvex
