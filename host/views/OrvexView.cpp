/*
 * Keeps the view's size in points and reports it in pixels, with the content orientation, to the
 * screen manager. A rotation comes in two halves: WillRotateTo stores and announces the
 * orientation, and DidRotate rebuilds the surface if a layout in the meantime changed the size. A
 * layout has to run between them for the screen manager to receive the new orientation.
 */
#include "host/views/OrvexView.h"

#include "engine/player/ScreenManager.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
OrvexView::OrvexView(float width, float height, float scale) : m_Scale(scale)
{
    OnUpdateSurfaceSize(width, height);
}

int OrvexView::PixelWidth() const
{
    return static_cast<int>(std::round(m_Width * m_Scale));
}

int OrvexView::PixelHeight() const
{
    return static_cast<int>(std::round(m_Height * m_Scale));
}

void OrvexView::LayoutSubviews(float width, float height)
{
    // Compared before OnUpdateSurfaceSize overwrites the old size. The constructor skips this
    // check, so a new view does not ask for a rebuild.
    if (m_Width != width || m_Height != height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(width, height);
}

void OrvexView::OnUpdateSurfaceSize(float width, float height)
{
    m_Width = width;
    m_Height = height;
    const int pixelWidth = PixelWidth();
    const int pixelHeight = PixelHeight();
    if (m_Held == Held::kTurnsWithShape)
    {
        GetScreenManager().UpdateSurfaceSize(pixelWidth, pixelHeight, m_Orientation);
        return;
    }
    // The window's real size goes first, then the same two lengths ordered for the way it is held.
    // A 480 by 640 window held in landscape reports 480, 640 and then 640, 480.
    const int longSide = std::max(pixelWidth, pixelHeight);
    const int shortSide = std::min(pixelWidth, pixelHeight);
    const bool landscape = m_Held == Held::kLandscape;
    GetScreenManager().UpdateSurfaceSize(pixelWidth, pixelHeight, m_Orientation, landscape ? longSide : shortSide,
                                         landscape ? shortSide : longSide);
}

void OrvexView::HoldInWindow(bool landscape)
{
    m_Held = landscape ? Held::kLandscape : Held::kPortrait;
    OnUpdateSurfaceSize(m_Width, m_Height);
}

void OrvexView::WillRotateTo(int orientation)
{
    m_Orientation = orientation;
    RenderPluginDelegate* delegate = m_RenderDelegate ? m_RenderDelegate() : nullptr;
    if (delegate != nullptr && delegate->onOrientationChange)
        delegate->onOrientationChange(orientation);
    platform::uikit::NotificationCenter::Default().Post(kOrvexViewWillRotate, this);
}

void OrvexView::DidRotate()
{
    // The flag is still set while the callback runs, and is cleared afterwards even if no callback
    // was given. Observers are told last, once the rebuild has run.
    if (m_RecreateView && m_Recreate)
        m_Recreate();
    m_RecreateView = false;
    platform::uikit::NotificationCenter::Default().Post(kOrvexViewDidRotate, this);
}

bool SurfaceNeedsRecreate(const SurfaceState& surface, const SurfaceState& wanted, bool msaaSupported,
                          bool recreateFlag)
{
    // A differing sample count is ignored when multisampling is unsupported; otherwise it would
    // ask for a rebuild that could not settle the difference.
    const bool same = surface.use24bitDepth == wanted.use24bitDepth && surface.renderWidth == wanted.renderWidth &&
                      surface.renderHeight == wanted.renderHeight && surface.systemWidth == wanted.systemWidth &&
                      surface.systemHeight == wanted.systemHeight &&
                      (!msaaSupported || surface.msaaSamples == wanted.msaaSamples) && !recreateFlag;
    return !same;
}

} // namespace Orvex
