#pragma once

// The main game view: it tracks the size its bounds were laid out at and the
// content orientation, reports both to the screen manager, and marks the
// main surface for rebuilding when the bounds change size. Rotations are
// announced to plug-ins ("kOrvexViewWillRotate", "kOrvexViewDidRotate").

#include "host/plugins/PluginHooks.h"

#include <functional>

namespace Orvex
{
inline constexpr const char* kOrvexViewWillRotate = "kOrvexViewWillRotate";
inline constexpr const char* kOrvexViewDidRotate = "kOrvexViewDidRotate";

class OrvexView
{
public:
    // Bounds in points and the content scale; the size is reported at once.
    OrvexView(float width, float height, float scale);

    // The bounds were laid out at this size (points).
    void LayoutSubviews(float width, float height);
    void OnUpdateSurfaceSize(float width, float height);
    // A window that cannot turn is held one way (landscape or not): whatever
    // shape it is resized to, the content orientation follows the way it is
    // held, and a picture of another shape is fitted in with bars.
    void HoldInWindow(bool landscape);
    void WillRotateTo(int orientation);
    void DidRotate();

    int ContentOrientation() const { return m_Orientation; }
    float SurfaceWidth() const { return m_Width; }
    float SurfaceHeight() const { return m_Height; }
    // The reported size in pixels (points times scale, rounded half away from zero).
    int PixelWidth() const;
    int PixelHeight() const;
    float ContentScaleFactor() const { return m_Scale; }
    void SetContentScaleFactor(float scale) { m_Scale = scale; }

    bool NeedsRecreate() const { return m_RecreateView; }
    // Every surface rebuild clears the flag, whether or not it could build.
    void ClearRecreateFlag() { m_RecreateView = false; }

    // Rebuilds the main surface (then runs one frame); called by DidRotate when the size changed.
    void SetRecreateSurface(std::function<void()> recreate) { m_Recreate = std::move(recreate); }
    // The render delegate that hears the orientation of WillRotateTo (it may answer null).
    void SetRenderDelegateSource(std::function<RenderPluginDelegate*()> source)
    {
        m_RenderDelegate = std::move(source);
    }

private:
    float m_Width = 0;
    float m_Height = 0;
    int m_Orientation = 1;
    enum class Held
    {
        kTurnsWithShape, // a device's view: its shape is the way the device is turned
        kLandscape,
        kPortrait,
    };
    Held m_Held = Held::kTurnsWithShape;
    bool m_RecreateView = false;
    float m_Scale = 1;
    std::function<void()> m_Recreate;
    std::function<RenderPluginDelegate*()> m_RenderDelegate;
};

// Whether the main surface must be rebuilt: the wanted values differ from the
// surface's, or the view asked for a rebuild.
struct SurfaceState
{
    bool use24bitDepth = true;
    int renderWidth = 0, renderHeight = 0;
    int systemWidth = 0, systemHeight = 0;
    int msaaSamples = 0;
};
bool SurfaceNeedsRecreate(const SurfaceState& surface, const SurfaceState& wanted, bool msaaSupported,
                          bool recreateFlag);

} // namespace Orvex
