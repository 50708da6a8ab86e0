#pragma once

// The engine's view of the screen: current and requested rendering size,
// orientation and the orientations automatic rotation may use, cursor state
// and the sleep timeout. The host reports the main surface's size and
// orientation; the frame loop applies pending requests once per frame.

#include <cstdint>

namespace Orvex
{
enum ScreenOrientation : int
{
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

inline bool IsPortraitLike(int orientation)
{
    return orientation == kPortrait || orientation == kPortraitUpsideDown;
}
inline bool IsLandscapeLike(int orientation)
{
    return orientation == kLandscapeLeft || orientation == kLandscapeRight;
}

struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class ScreenManager
{
public:
    void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    void RequestFullScreen(bool fullScreen) { m_RequestedFullScreen = fullScreen ? 1 : 0; }
    // Applies the request made during the frame; true when there was one.
    bool ApplyPendingRequests();
    Resolution GetCurrentResolution() const { return {m_ScreenW, m_ScreenH, 60}; }

    int GetWidth() const { return m_ScreenW; }
    int GetHeight() const { return m_ScreenH; }
    bool IsFullScreen() const { return m_FullScreen; }
    float GetDPI() const { return m_DPI; }
    void SetDPI(float dpi) { m_DPI = dpi; }

    bool GetCursorVisible() const { return true; }
    void SetCursorVisible(bool) {}
    bool GetCursorLocked() const { return false; }
    void SetCursorLocked(bool) {}
    void SetCursorLockAllowed(bool allowed);
    bool IsCursorLockAllowed() const { return m_CursorLockAllowed; }
    bool IsPointerInWindow() const { return m_PointerInWindow; }
    void SetPointerInWindow(bool inside);

    // -1 never sleeps; any other value lets the screen sleep (answered as 15).
    int GetSleepTimeout() const { return m_ScreenSleepEnabled ? 15 : -1; }
    void SetSleepTimeout(int timeout)
    {
        m_ScreenSleepEnabled = timeout != -1;
        if (m_IdleTimerHook != nullptr)
            m_IdleTimerHook(!m_ScreenSleepEnabled);
    }
    // The operating system's idle timer (dimming and locking), told at every
    // sleep timeout change; null where there is none.
    void SetIdleTimerHook(void (*hook)(bool disabled)) { m_IdleTimerHook = hook; }

    void RequestOrientation(int orientation);
    // Player-settings orientation 0-3 (portrait, upside down, landscape right, landscape left).
    void RequestDefaultOrientation(int settingsOrientation);
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetScreenOrientation() const { return m_ContentOrientation; }
    void SetOrientationAllowed(int mask, bool allowed);
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationAllowed(int orientation) const { return (m_AllowedOrientations & (1 << (orientation - 1))) != 0; }
    // The player settings' autorotation switches.
    void LoadAutorotationSettings();

    // The main view's surface was laid out; answers the width the engine renders at.
    // The surface's shape tells the content orientation: a device's view turns with it.
    int UpdateSurfaceSize(int width, int height, int orientation)
    {
        return UpdateSurfaceSize(width, height, orientation, width, height);
    }
    // The same for a surface whose shape is not the device's (a window resized
    // taller than wide is not a device turned): the orientation is told by
    // shapeWidth x shapeHeight, the shape it is held in.
    int UpdateSurfaceSize(int width, int height, int orientation, int shapeWidth, int shapeHeight);
    // The main surface was rebuilt at this rendering size.
    void SetScreenSize(int width, int height);
    int GetSurfaceWidth() const { return m_SurfaceW; }
    int GetSurfaceHeight() const { return m_SurfaceH; }
    // The rendering size asked for; 0 or less means the surface size.
    int GetRequestedWidth() const { return m_RequestedW; }
    int GetRequestedHeight() const { return m_RequestedH; }

private:
    void OrientRequestedSize(int orientation);

    int m_PendingWidth = -1;
    int m_PendingHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_PendingRefreshRate = -1;
    bool m_CursorLockAllowed = true;
    bool m_PointerInWindow = false;
    bool m_FullScreen = false;
    bool m_ScreenSleepEnabled = true;
    void (*m_IdleTimerHook)(bool disabled) = nullptr;
    int m_AllowedOrientations = 0;
    int m_RequestedOrientation = 0;
    float m_DPI = 0;

    int m_SurfaceW = 0;
    int m_SurfaceH = 0;
    int m_ScreenW = 0;
    int m_ScreenH = 0;
    int m_RequestedW = 0;
    int m_RequestedH = 0;
    int m_ContentOrientation = 0;
    int m_RequestedAutoOrientation = 0; // last request, 5 for automatic
};

ScreenManager& GetScreenManager();

} // namespace Orvex
