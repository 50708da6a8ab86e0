/*
 * Decides which orientations each controller accepts and carries out the window's changes of root
 * and its rotations. The window holds the device orientation and its own interface orientation,
 * and copies the latter into the root whenever either changes. Autorotating and movie controllers
 * ask the screen manager on every query, so a changed request takes effect without touching them.
 * Rotations pass from the window through the controller to the view and the keyboard.
 */
#include "host/views/ViewControllers.h"

#include "engine/player/PlayerSettings.h"
#include "engine/player/ScreenManager.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/plugins/PluginHooks.h"
#include "host/splash/SplashScreen.h"
#include "host/views/OrvexView.h"

namespace Orvex
{
namespace
{
StatusBarInfo g_StatusBar;

// Tries orientations in the order 1 to 4, so mask 24 (8 and 16) gives 3. Returns 0 for a mask with
// none of them.
int FirstSupported(int mask)
{
    for (int orientation = 1; orientation <= 4; ++orientation)
        if ((mask & InterfaceOrientationMaskBit(orientation)) != 0)
            return orientation;
    return 0;
}
} // namespace

int RootSupportedInterfaceOrientations()
{
    const ScreenManager& screen = GetScreenManager();
    const int requested = screen.GetRequestedOrientation();
    // The screen manager counts its allowed bits from bit 0, while the window's masks start at bit
    // 1, hence the shift. Allowed bits 5 (orientations 1 and 3) become 10, which is 2 + 8.
    if (requested == kAutoRotation)
        return (screen.GetAllowedOrientations() & 0xF) << 1;
    if (requested >= 1 && requested <= 4)
        return InterfaceOrientationMaskBit(requested);
    return InterfaceOrientationMaskBit(kPortrait);
}

bool RootShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    int mask = 0;
    const int orientation = ToScreenOrientationAndMask(interfaceOrientation, &mask);
    const ScreenManager& screen = GetScreenManager();
    // This mask comes from ToScreenOrientationAndMask and is in the screen manager's own bits, so
    // it is tested without the shift used above. Do not mix it with InterfaceOrientationMaskBit
    // values.
    if (screen.GetRequestedOrientation() == kAutoRotation)
        return (screen.GetAllowedOrientations() & mask) != 0;
    return orientation == screen.GetRequestedOrientation();
}

void SetStatusBarInfo(const StatusBarInfo& info)
{
    g_StatusBar = info;
}

bool PrefersStatusBarHidden()
{
    return g_StatusBar.hidden.value_or(true);
}

int PreferredStatusBarStyle()
{
    return g_StatusBar.style == "UIStatusBarStyleBlackOpaque" || g_StatusBar.style == "UIStatusBarStyleBlackTranslucent"
               ? 1
               : 0;
}

OrvexViewController::OrvexViewController(ViewControllerKind kind, int splashMask)
    : m_Kind(kind), m_SplashMask(splashMask)
{
}

int OrvexViewController::SupportedInterfaceOrientations() const
{
    // The fixed kinds return 1 shifted by their orientation, the same values as
    // InterfaceOrientationMaskBit. The kinds that break out follow the screen manager.
    switch (m_Kind)
    {
    case ViewControllerKind::kPortraitOnly:
        return 2;
    case ViewControllerKind::kPortraitUpsideDownOnly:
        return 4;
    case ViewControllerKind::kLandscapeLeftOnly:
        return 8;
    case ViewControllerKind::kLandscapeRightOnly:
        return 16;
    case ViewControllerKind::kSplash:
        return m_SplashMask;
    case ViewControllerKind::kAutorotating:
    case ViewControllerKind::kMovie:
        break;
    }
    return RootSupportedInterfaceOrientations();
}

bool OrvexViewController::ShouldAutorotateToInterfaceOrientation(int interfaceOrientation) const
{
    if (m_Kind == ViewControllerKind::kSplash)
        return interfaceOrientation >= 1 && interfaceOrientation <= 4 &&
               (m_SplashMask & InterfaceOrientationMaskBit(interfaceOrientation)) != 0;
    if (m_Kind == ViewControllerKind::kAutorotating || m_Kind == ViewControllerKind::kMovie)
        return RootShouldAutorotateToInterfaceOrientation(interfaceOrientation);
    return (SupportedInterfaceOrientations() & InterfaceOrientationMaskBit(interfaceOrientation)) != 0;
}

void OrvexViewController::WillRotateToInterfaceOrientation(int to)
{
    if (m_OrvexView != nullptr)
        m_OrvexView->WillRotateTo(ToScreenOrientation(to));
    // Runs even without a view, and pairs with FinishReorientation in
    // DidRotateFromInterfaceOrientation; both have to be reached for each turn.
    KeyboardDelegate::StartReorientation();
}

void OrvexViewController::DidRotateFromInterfaceOrientation(int)
{
    if (m_OrvexView != nullptr)
    {
        // The size is unchanged here, so this does not itself ask for a rebuild. It reports the
        // size again because WillRotateTo only stored the orientation.
        m_OrvexView->LayoutSubviews(m_OrvexView->SurfaceWidth(), m_OrvexView->SurfaceHeight());
        m_OrvexView->DidRotate();
    }
    KeyboardDelegate::FinishReorientation();
}

void OrvexViewController::ViewWillAppear()
{
    if (!IsMainViewController())
        return;
    platform::uikit::NotificationCenter::Default().Post(kOrvexMainViewWillAppear, this);
}

void OrvexViewController::ViewDidAppear()
{
    if (!IsMainViewController())
        return;
    platform::uikit::NotificationCenter::Default().Post(kOrvexMainViewDidAppear, this);
}

void OrvexViewController::ViewWillDisappear()
{
    if (!IsMainViewController())
        return;
    platform::uikit::NotificationCenter::Default().Post(kOrvexMainViewWillDisappear, this);
}

void OrvexViewController::ViewDidDisappear()
{
    if (!IsMainViewController())
        return;
    platform::uikit::NotificationCenter::Default().Post(kOrvexMainViewDidDisappear, this);
}

// Setting the current root again does nothing and posts nothing. Otherwise the calls interleave:
// the old root will disappear, the new one will appear, the old one did disappear, the new one did
// appear. The old controller must therefore stay alive until this returns.
void OrvexWindow::SetRootViewController(OrvexViewController* controller)
{
    if (m_Root == controller)
        return;
    OrvexViewController* previous = m_Root;
    if (previous != nullptr)
        previous->ViewWillDisappear();
    m_Root = controller;
    if (controller != nullptr)
    {
        const int mask = controller->SupportedInterfaceOrientations();
        // Before the first root the orientation is 0, whose mask bit is 0, so a choice is always
        // made then. With mask 24 and the device at 1, neither the window nor the device fits and
        // the result is 3. An empty mask ends at kPortrait.
        if ((mask & InterfaceOrientationMaskBit(m_InterfaceOrientation)) == 0)
        {
            const int first = FirstSupported(mask);
            m_InterfaceOrientation = (mask & InterfaceOrientationMaskBit(m_DeviceOrientation)) != 0
                                         ? m_DeviceOrientation
                                     : first != 0 ? first
                                                  : kPortrait;
        }
        controller->m_InterfaceOrientation = m_InterfaceOrientation;
        controller->ViewWillAppear();
    }
    if (previous != nullptr)
        previous->ViewDidDisappear();
    if (controller != nullptr)
        controller->ViewDidAppear();
}

int OrvexWindow::InterfaceOrientation() const
{
    return m_Root != nullptr ? m_Root->InterfaceOrientation() : 1;
}

void OrvexWindow::AttemptRotationToDeviceOrientation()
{
    if (m_Root == nullptr || m_Root->m_InterfaceOrientation == m_DeviceOrientation || !m_Root->ShouldAutorotate() ||
        !m_Root->ShouldAutorotateToInterfaceOrientation(m_DeviceOrientation))
        return;
    // The old value is saved before it is overwritten. The first callback still sees the old
    // orientation on the controller, the second sees the new one, and the window's copy changes
    // with it so that the next root starts from there.
    const int from = m_Root->m_InterfaceOrientation;
    m_Root->WillRotateToInterfaceOrientation(m_DeviceOrientation);
    m_Root->m_InterfaceOrientation = m_DeviceOrientation;
    m_InterfaceOrientation = m_DeviceOrientation;
    m_Root->DidRotateFromInterfaceOrientation(from);
}

} // namespace Orvex
