/*
 * Owns the game view, its window and the root and splash controllers, and changes orientation by
 * replacing the root. Startup runs CreateViewHierarchy, which puts the splash controller in the
 * window while the root waits; ShowRootInWindow then swaps them, and ReleaseViewHierarchy drops
 * the splash. CheckOrientationRequest compares the screen manager's request with the view's state
 * and acts only on a difference. The controllers hold plain pointers to the view, which this class
 * keeps alive longer than them.
 */
#include "host/views/ViewHierarchy.h"

#include "engine/base/Log.h"
#include "engine/player/ScreenManager.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/start/EngineStart.h"

namespace Orvex
{
namespace
{
int SplashMask(const LaunchImageQuery& query)
{
    // The application's supported orientations, by the window's mask bits.
    int mask = 0;
    if (query.portrait)
        mask |= InterfaceOrientationMaskBit(kPortrait);
    if (query.portraitUpsideDown)
        mask |= InterfaceOrientationMaskBit(kPortraitUpsideDown);
    // The landscape names cross: landscapeRight in the query sets the kLandscapeLeft bit, and
    // landscapeLeft sets the kLandscapeRight bit.
    if (query.landscapeRight)
        mask |= InterfaceOrientationMaskBit(kLandscapeLeft);
    if (query.landscapeLeft)
        mask |= InterfaceOrientationMaskBit(kLandscapeRight);
    return mask;
}
} // namespace

ViewHierarchy::ViewHierarchy(float width, float height, float scale, Hooks hooks)
    : m_View(width, height, scale), m_Hooks(std::move(hooks))
{
    // A window that cannot turn is held the way its shape suggests, and
    // resizing it later does not turn it.
    m_Window.SetDeviceOrientation(width > height ? kLandscapeLeft : kPortrait);
    m_View.HoldInWindow(width > height);
    // Reads m_Hooks, not the parameter, which was moved from in the initialiser list.
    m_View.SetRenderDelegateSource(m_Hooks.renderDelegate);
}

ViewHierarchy::~ViewHierarchy()
{
    // Detaches the root while the controllers still exist, since the window calls its disappearing
    // methods on the way out.
    m_Window.SetRootViewController(nullptr);
}

void ViewHierarchy::CreateViewHierarchy(const std::string& applicationFolder, LaunchImageQuery splash,
                                        int indicatorStyle)
{
    m_Root = CreateRootViewController();
    // The factory returns null for a request that is neither automatic nor 1 to 4; an autorotating
    // root then takes its place.
    if (m_Root == nullptr)
    {
        ErrorString("createViewHierarchyImpl must assign _rootController");
        m_Root = CreateAutorotatingOrvexViewController();
    }
    m_Root->SetView(&m_View);
    m_Root->AssignOrvexView(&m_View);

    splash.orientation = m_Window.DeviceOrientation();
    m_Splash = std::make_unique<OrvexViewController>(ViewControllerKind::kSplash, SplashMask(splash));
    m_Window.SetRootViewController(m_Splash.get());
    // Read only after the window took the splash controller, because that step picks its
    // orientation. A portrait window with only landscape supported ends up with a landscape launch
    // image.
    splash.orientation = ToScreenOrientation(m_Splash->InterfaceOrientation());
    ShowSplashScreen(applicationFolder, splash);
    ShowActivityIndicator(indicatorStyle);
}

void ViewHierarchy::ReleaseViewHierarchy()
{
    HideActivityIndicator();
    HideSplashScreen();
    if (m_Splash == nullptr)
        return;
    // The window must let go of the splash controller before it is destroyed. If ShowRootInWindow
    // already ran, the window holds the root and is left alone.
    if (m_Window.RootViewController() == m_Splash.get())
        m_Window.SetRootViewController(nullptr);
    m_Splash.reset();
}

void ViewHierarchy::ShowRootInWindow()
{
    m_Window.SetRootViewController(m_Root.get());
}

std::unique_ptr<OrvexViewController> ViewHierarchy::CreateRootViewController() const
{
    const int requested = GetScreenManager().GetRequestedOrientation();
    if (!GetOSVersionFlags().v8_0 || requested == kAutoRotation)
        return CreateAutorotatingOrvexViewController();
    return CreateOrvexViewControllerForOrientation(requested);
}

std::unique_ptr<OrvexViewController> ViewHierarchy::CreateAutorotatingOrvexViewController() const
{
    auto controller = std::make_unique<OrvexViewController>(ViewControllerKind::kAutorotating);
    // The method is const, but the controller needs a mutable pointer in order to rotate the view.
    controller->AssignOrvexView(const_cast<OrvexView*>(&m_View));
    return controller;
}

std::unique_ptr<OrvexViewController> ViewHierarchy::CreateOrvexViewControllerForOrientation(int orientation) const
{
    static constexpr ViewControllerKind kKinds[] = {
        ViewControllerKind::kPortraitOnly, ViewControllerKind::kPortraitUpsideDownOnly,
        ViewControllerKind::kLandscapeLeftOnly, ViewControllerKind::kLandscapeRightOnly};
    if (!GetOSVersionFlags().v8_0)
        return nullptr;
    if (orientation < 1 || orientation > 4)
    {
        ErrorString("bad ScreenOrientation provided");
        return nullptr;
    }
    auto controller = std::make_unique<OrvexViewController>(kKinds[orientation - 1]);
    controller->AssignOrvexView(const_cast<OrvexView*>(&m_View));
    return controller;
}

void ViewHierarchy::TransitionToViewController(std::unique_ptr<OrvexViewController> controller)
{
    // A failed factory call ends here, and the current root stays in place.
    if (controller == nullptr)
        return;
    if (m_Root != nullptr)
        m_Root->SetView(nullptr);
    controller->SetView(&m_View);
    // The window lets the old controller go before it is destroyed.
    const bool shown = m_Root != nullptr && m_Window.RootViewController() == m_Root.get();
    std::unique_ptr<OrvexViewController> previous = std::move(m_Root);
    m_Root = std::move(controller);
    // While the splash controller is in the window, the new root is only stored and waits for
    // ShowRootInWindow. It goes in at once if it replaces the visible root or the window is empty.
    if (shown || m_Window.RootViewController() == nullptr)
        m_Window.SetRootViewController(m_Root.get());
    previous.reset();
    // Reports the unchanged size again, so that an orientation stored by WillRotateTo reaches the
    // screen manager.
    m_View.LayoutSubviews(m_View.SurfaceWidth(), m_View.SurfaceHeight());
}

void ViewHierarchy::CheckOrientationRequest()
{
    const int requested = GetScreenManager().GetRequestedOrientation();
    if (requested >= 1 && requested <= 4)
    {
        // The turn stores the requested value in the view, so the next frame finds them equal and
        // does nothing.
        if (requested != m_View.ContentOrientation())
            OrientOrvex(requested);
        m_AutoRotationMode = false;
    }
    else if (requested == kAutoRotation)
    {
        // The flag limits the switch to one per change of mode. It starts false, so the first
        // automatic request also replaces the root, and a fixed request clears it again.
        if (!m_AutoRotationMode)
        {
            TransitionToViewController(CreateRootViewController());
            m_Window.AttemptRotationToDeviceOrientation();
        }
        m_AutoRotationMode = true;
    }
}

void ViewHierarchy::OrientOrvex(int orientation)
{
    // Pending rendering is finished first because DidRotate may rebuild the surface. The hooks are
    // tested before use, as calling an empty std::function throws.
    if (m_Hooks.engineStarted && m_Hooks.engineStarted() && m_Hooks.finishRendering)
        m_Hooks.finishRendering();
    KeyboardDelegate::StartReorientation();
    OnForcedOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
}

// The order matters: the view stores the orientation, the transition reports it, then DidRotate
// rebuilds if needed and announces the end. The argument reaches only the view and its listeners;
// the new root is chosen from the screen manager's request.
void ViewHierarchy::OnForcedOrientation(int orientation)
{
    m_View.WillRotateTo(orientation);
    TransitionToViewController(CreateRootViewController());
    m_View.DidRotate();
}

void ViewHierarchy::UpdateOrientationFromController(const OrvexViewController& controller)
{
    const int orientation = ToScreenOrientationAndMask(controller.InterfaceOrientation(), nullptr);
    RenderPluginDelegate* delegate = m_Hooks.renderDelegate ? m_Hooks.renderDelegate() : nullptr;
    if (delegate != nullptr && delegate->onOrientationChange)
        delegate->onOrientationChange(orientation);
    // Unlike CheckOrientationRequest, this turns the view even when it already has that
    // orientation.
    OrientOrvex(orientation);
}

} // namespace Orvex
