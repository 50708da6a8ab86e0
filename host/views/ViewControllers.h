#pragma once

// The controllers above the main view and the window they sit in. The root
// controller either rotates within the orientations the screen manager
// allows or supports exactly one fixed orientation; the splash and movie
// controllers rotate by their own rules. A desktop window does not turn: the
// device orientation follows its shape, and the window's interface
// orientation is the one its root controller accepts.

#include <optional>
#include <string>

namespace Orvex
{
class OrvexView;

enum class ViewControllerKind
{
    kAutorotating, // rotates within the screen manager's allowed orientations
    kPortraitOnly,
    kPortraitUpsideDownOnly,
    kLandscapeLeftOnly,
    kLandscapeRightOnly,
    kSplash, // the launch image: the application's supported orientations
    kMovie,  // a full-screen movie: rotates like the game
};

// Mask bits as the window reads them: 2 portrait, 4 upside down, 8 for screen
// orientation 3, 16 for 4.
inline int InterfaceOrientationMaskBit(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? 1 << orientation : 0;
}

// What the root controllers support: the allowed orientations under
// automatic rotation, else the one requested (2 for anything else).
int RootSupportedInterfaceOrientations();
bool RootShouldAutorotateToInterfaceOrientation(int interfaceOrientation);

// The application's status-bar settings; a missing hidden flag hides the bar.
struct StatusBarInfo
{
    std::optional<bool> hidden;
    std::string style; // "UIStatusBarStyleBlackOpaque", ...
};
void SetStatusBarInfo(const StatusBarInfo& info);
bool PrefersStatusBarHidden();
// 1 for the black styles, else 0.
int PreferredStatusBarStyle();

class OrvexViewController
{
public:
    explicit OrvexViewController(ViewControllerKind kind, int splashMask = 0);
    OrvexViewController(const OrvexViewController&) = delete;
    OrvexViewController& operator=(const OrvexViewController&) = delete;

    ViewControllerKind Kind() const { return m_Kind; }
    // The view it rotates and announces (not owned).
    void AssignOrvexView(OrvexView* view) { m_OrvexView = view; }
    OrvexView* AssignedOrvexView() const { return m_OrvexView; }
    // The view installed in it; null once a new root controller took the view.
    void SetView(OrvexView* view) { m_View = view; }
    OrvexView* View() const { return m_View; }

    int SupportedInterfaceOrientations() const;
    bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation) const;
    bool ShouldAutorotate() const { return true; }
    int InterfaceOrientation() const { return m_InterfaceOrientation; }

    // The window turns it; the view hears the new orientation and the keyboard re-lays out.
    void WillRotateToInterfaceOrientation(int to);
    void DidRotateFromInterfaceOrientation(int from);

    // Each posts the matching "kOrvexMainView..." notification with the
    // controller, when it is one of the game view's controllers.
    void ViewWillAppear();
    void ViewDidAppear();
    void ViewWillDisappear();
    void ViewDidDisappear();

private:
    friend class OrvexWindow;
    bool IsMainViewController() const
    {
        return m_Kind != ViewControllerKind::kSplash && m_Kind != ViewControllerKind::kMovie;
    }
    ViewControllerKind m_Kind;
    int m_SplashMask;
    OrvexView* m_OrvexView = nullptr;
    OrvexView* m_View = nullptr;
    int m_InterfaceOrientation = 1;
};

class OrvexWindow
{
public:
    // The orientation the device is held in (screen orientation 1-4).
    void SetDeviceOrientation(int orientation) { m_DeviceOrientation = orientation; }
    int DeviceOrientation() const { return m_DeviceOrientation; }

    // The window keeps its interface orientation when the new root supports
    // it, else takes the device orientation or the first one the root
    // supports. Not owned.
    void SetRootViewController(OrvexViewController* controller);
    OrvexViewController* RootViewController() const { return m_Root; }
    // The window's interface orientation (its root's; 1 without one).
    int InterfaceOrientation() const;
    // Turns the root to the device orientation when it may rotate there.
    void AttemptRotationToDeviceOrientation();

private:
    OrvexViewController* m_Root = nullptr;
    int m_DeviceOrientation = 1;
    int m_InterfaceOrientation = 0; // 0: not yet shown
};

} // namespace Orvex
