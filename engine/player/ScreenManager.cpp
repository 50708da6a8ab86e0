/*
 * Turns size and orientation requests, together with the host's surface reports, into the size the
 * engine renders at. Requests are recorded first, and UpdateSurfaceSize later combines them with
 * the real surface. The requested size is swapped whenever it lies against the orientation in
 * force, so callers may give width and height either way round.
 */
#include "engine/player/ScreenManager.h"

#include "engine/player/PlayerSettings.h"

#include <utility>

namespace Orvex
{
namespace
{
// True when (width, height) is laid out against the orientation.
bool DisagreesWith(int orientation, int width, int height)
{
    // A square size never disagrees, nor does an orientation that is neither portrait nor
    // landscape, such as 0 or automatic.
    return (IsPortraitLike(orientation) && height < width) || (IsLandscapeLike(orientation) && width < height);
}
} // namespace

ScreenManager& GetScreenManager()
{
    static ScreenManager manager;
    return manager;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    m_PendingWidth = width;
    m_PendingHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_PendingRefreshRate = preferredRefreshRate;

    // Under automatic rotation the last laid-out orientation decides, because the request itself
    // names no direction.
    const int orientation =
        m_RequestedAutoOrientation == kAutoRotation ? m_ContentOrientation : m_RequestedAutoOrientation;
    m_RequestedW = width;
    m_RequestedH = height;
    // Sizes below 1 mean "use the surface", so they are not swapped. In portrait, 1024x768 becomes
    // 768x1024.
    if (width >= 1 && height >= 1 && DisagreesWith(orientation, width, height))
        std::swap(m_RequestedW, m_RequestedH);
}

bool ScreenManager::ApplyPendingRequests()
{
    bool applied = false;
    if (m_PendingWidth != -1 && m_PendingHeight != -1)
    {
        // The surface follows the requested rendering size; nothing else to apply here.
        m_PendingWidth = m_PendingHeight = m_RequestedFullScreen = m_PendingRefreshRate = -1;
        applied = true;
    }
    // Reached with a value only when full screen was requested without a complete size; the branch
    // above clears it otherwise.
    if (m_RequestedFullScreen != -1)
    {
        m_RequestedFullScreen = -1;
        applied = true;
    }
    return applied;
}

void ScreenManager::SetCursorLockAllowed(bool allowed)
{
    m_CursorLockAllowed = allowed;
    if (!allowed)
        SetCursorLocked(false);
}

void ScreenManager::SetPointerInWindow(bool inside)
{
    m_PointerInWindow = inside;
    SetCursorVisible(GetCursorVisible());
}

// Repeating the call with the same orientation changes nothing more, as the size then agrees.
void ScreenManager::OrientRequestedSize(int orientation)
{
    if (m_RequestedW >= 1 && m_RequestedH >= 1 && DisagreesWith(orientation, m_RequestedW, m_RequestedH))
        std::swap(m_RequestedW, m_RequestedH);
}

void ScreenManager::RequestOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
    m_RequestedAutoOrientation = orientation;
    OrientRequestedSize(orientation);
}

void ScreenManager::RequestDefaultOrientation(int settingsOrientation)
{
    // Landscape right comes before left here but has the higher code, so adding one to the index
    // would not do: 2 maps to 4 and 3 to 3.
    static constexpr int kCodes[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (settingsOrientation >= 0 && settingsOrientation < 4)
        RequestOrientation(kCodes[settingsOrientation]);
}

void ScreenManager::SetOrientationAllowed(int mask, bool allowed)
{
    if (allowed)
        m_AllowedOrientations |= mask;
    else
        m_AllowedOrientations &= ~mask;
}

void ScreenManager::LoadAutorotationSettings()
{
    const PlayerSettings* settings = GetPlayerSettings();
    if (settings == nullptr)
        return;
    SetOrientationAllowed(1, settings->GetAutorotationAllowed(0));
    SetOrientationAllowed(2, settings->GetAutorotationAllowed(1));
    // The bit is 1 << (orientation - 1), so landscape right, code 4, uses 8.
    SetOrientationAllowed(8, settings->GetAutorotationAllowed(2));
    SetOrientationAllowed(4, settings->GetAutorotationAllowed(3));
}

int ScreenManager::UpdateSurfaceSize(int width, int height, int orientation, int shapeWidth, int shapeHeight)
{
    m_SurfaceW = width;
    m_SurfaceH = height;
    int content = orientation;
    // A shape that contradicts the report is taken as a quarter turn, so portrait with an 800x600
    // shape becomes landscape left.
    if (IsPortraitLike(orientation) && shapeHeight < shapeWidth)
        content = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (IsLandscapeLike(orientation) && shapeWidth < shapeHeight)
        content = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    m_ContentOrientation = content;
    // Must precede the next two lines, which copy the requested size.
    OrientRequestedSize(content);
    // Each side falls back separately: a request of 0x720 gives the surface width by 720.
    m_ScreenW = m_RequestedW > 0 ? m_RequestedW : width;
    m_ScreenH = m_RequestedH > 0 ? m_RequestedH : height;
    return m_ScreenW;
}

void ScreenManager::SetScreenSize(int width, int height)
{
    m_ScreenW = width;
    m_ScreenH = height;
}

} // namespace Orvex
