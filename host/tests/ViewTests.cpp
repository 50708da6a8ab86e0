// The main view's size tracking and rotation notices, the root controllers'
// orientations and status bar, and the orientation requests carried out by
// replacing the root controller.

#include "engine/player/ScreenManager.h"
#include "host/start/EngineStart.h"
#include "host/views/OrvexView.h"
#include "host/views/ViewControllers.h"
#include "host/views/ViewHierarchy.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
using platform::uikit::Notification;
using platform::uikit::NotificationCenter;

// Records the names of the view and main-view notifications in order.
class NotificationLog
{
public:
    NotificationLog()
    {
        // All six observers are added under this object's address, so the destructor can drop them
        // with one call.
        for (const char* name : {kOrvexViewWillRotate, kOrvexViewDidRotate, kOrvexMainViewWillAppear,
                                 kOrvexMainViewDidAppear, kOrvexMainViewWillDisappear, kOrvexMainViewDidDisappear})
            NotificationCenter::Default().AddObserver(this, name,
                                                      [this](const Notification& n) { names.push_back(n.name); });
    }
    // The callbacks write to names through this, so they must be gone before the members are
    // destroyed.
    ~NotificationLog() { NotificationCenter::Default().RemoveObserver(this); }
    std::vector<std::string> names;
};

// Starts each test from a portrait request with no automatic orientations allowed, because the
// screen manager is shared and would otherwise carry over the previous test's request.
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // From 8.0 on a fixed orientation gets its own controller kind. One test lowers the
        // version, so it is set again here.
        SetOSVersionFlags("8.2");
        ScreenManager& screen = GetScreenManager();
        screen.SetOrientationAllowed(0xF, false);
        screen.RequestOrientation(kPortrait);
    }
    void TearDown() override { SetStatusBarInfo({}); }
    // Clears all four orientation bits before setting the wanted ones, so the mask is exactly
    // allowedMask and not a mix with earlier calls. The mask is in place before automatic rotation
    // is requested.
    static void RequestAuto(int allowedMask)
    {
        ScreenManager& screen = GetScreenManager();
        screen.SetOrientationAllowed(0xF, false);
        screen.SetOrientationAllowed(allowedMask, true);
        screen.RequestOrientation(kAutoRotation);
    }
};

TEST_F(ViewTest, SupportedOrientationsFollowTheScreenManager)
{
    OrvexViewController root(ViewControllerKind::kAutorotating);
    struct Case
    {
        int requested;
        int allowed;
        // One bit per orientation, 1 << its value: portrait (1) gives 2 and landscape right (4)
        // gives 16. That is the allowed mask shifted left by one, so 4 | 8 = 12 becomes 24 and 0xF
        // becomes 30. A request of 0 is answered as portrait, 2, even with everything allowed.
        int supported;
    };
    // Allowed masks: 1 portrait, 2 upside down, 4 landscape left (3), 8 landscape right (4).
    const Case cases[] = {
        {kPortrait, 0, 2}, {kPortraitUpsideDown, 0, 4}, {kLandscapeLeft, 0, 8},  {kLandscapeRight, 0, 16},
        {0, 0xF, 2},       {kAutoRotation, 4 | 8, 24},  {kAutoRotation, 0xF, 30}};
    for (const Case& c : cases)
    {
        ScreenManager& screen = GetScreenManager();
        screen.SetOrientationAllowed(0xF, false);
        screen.SetOrientationAllowed(c.allowed, true);
        screen.RequestOrientation(c.requested);
        EXPECT_EQ(root.SupportedInterfaceOrientations(), c.supported) << c.requested << " " << c.allowed;
    }

    RequestAuto(4 | 8);
    EXPECT_TRUE(root.ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(root.ShouldAutorotateToInterfaceOrientation(1));
    // The allowed mask still holds both landscapes, but a fixed request overrides it: only
    // orientation 4 passes now.
    GetScreenManager().RequestOrientation(kLandscapeRight);
    EXPECT_TRUE(root.ShouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(root.ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(root.ShouldAutorotate());

    // These kinds answer from the kind alone. The manager still requests landscape right, yet the
    // portrait controller reports 2.
    const std::pair<ViewControllerKind, int> fixed[] = {{ViewControllerKind::kPortraitOnly, 2},
                                                        {ViewControllerKind::kPortraitUpsideDownOnly, 4},
                                                        {ViewControllerKind::kLandscapeLeftOnly, 8},
                                                        {ViewControllerKind::kLandscapeRightOnly, 16}};
    for (const auto& [kind, mask] : fixed)
        EXPECT_EQ(OrvexViewController(kind).SupportedInterfaceOrientations(), mask);
}

TEST_F(ViewTest, StatusBarSettings)
{
    EXPECT_TRUE(PrefersStatusBarHidden()); // no setting: hidden
    EXPECT_EQ(PreferredStatusBarStyle(), 0);
    // The first member is the hidden flag and the second the style name; the translucent black
    // style is reported as 1.
    SetStatusBarInfo({false, "UIStatusBarStyleBlackTranslucent"});
    EXPECT_FALSE(PrefersStatusBarHidden());
    EXPECT_EQ(PreferredStatusBarStyle(), 1);
    SetStatusBarInfo({true, "UIStatusBarStyleDefault"});
    EXPECT_EQ(PreferredStatusBarStyle(), 0);
}

TEST_F(ViewTest, ViewReportsPixelsAndMarksResizesOnly)
{
    OrvexView view(160.25f, 240, 2);
    EXPECT_EQ(view.PixelWidth(), 321); // 320.5 rounds away from zero
    // Constructing the view already passes its pixel size to the screen manager, without counting
    // as a resize: NeedsRecreate stays false.
    EXPECT_EQ(GetScreenManager().GetSurfaceWidth(), 321);
    EXPECT_EQ(GetScreenManager().GetSurfaceHeight(), 480);
    EXPECT_FALSE(view.NeedsRecreate());

    int recreated = 0;
    view.SetRecreateSurface([&] { ++recreated; });
    view.LayoutSubviews(160.25f, 240); // the same size: nothing to rebuild
    EXPECT_FALSE(view.NeedsRecreate());
    // DidRotate rebuilds the surface only if a resize has marked it, so a turn without a change of
    // size costs nothing.
    view.DidRotate();
    EXPECT_EQ(recreated, 0);

    // A real change of size: 240 points at scale 2 make 480 pixels. The screen manager hears of it
    // at once, while the rebuild waits for DidRotate.
    view.LayoutSubviews(240, 160.25f);
    EXPECT_TRUE(view.NeedsRecreate());
    EXPECT_EQ(GetScreenManager().GetSurfaceWidth(), 480);
    // Created only now, so that the DidRotate above leaves nothing in the log.
    NotificationLog log;
    view.WillRotateTo(kLandscapeLeft);
    EXPECT_EQ(view.ContentOrientation(), kLandscapeLeft);
    view.DidRotate();
    EXPECT_EQ(recreated, 1);
    EXPECT_FALSE(view.NeedsRecreate());
    EXPECT_EQ(log.names, (std::vector<std::string>{kOrvexViewWillRotate, kOrvexViewDidRotate}));
}

TEST_F(ViewTest, SurfaceIsRebuiltOnlyWhenSomethingDiffers)
{
    // In order: 24-bit depth, render size 320x240, system size 640x480, and 4 samples. The third
    // argument of SurfaceNeedsRecreate says whether multisampling can be changed, the fourth
    // whether the view was resized.
    const SurfaceState built{true, 320, 240, 640, 480, 4};
    EXPECT_FALSE(SurfaceNeedsRecreate(built, built, true, false));
    EXPECT_TRUE(SurfaceNeedsRecreate(built, built, true, true)); // the view was resized
    SurfaceState other = built;
    other.use24bitDepth = false;
    EXPECT_TRUE(SurfaceNeedsRecreate(built, other, true, false));
    // Each case starts again from built, so exactly one field differs and the result can be put
    // down to that field.
    other = built;
    other.renderHeight = 200;
    EXPECT_TRUE(SurfaceNeedsRecreate(built, other, true, false));
    other = built;
    other.systemWidth = 480;
    EXPECT_TRUE(SurfaceNeedsRecreate(built, other, true, false));
    other = built;
    other.msaaSamples = 2;
    EXPECT_TRUE(SurfaceNeedsRecreate(built, other, true, false));
    // The sample count still differs, 4 against 2, but is left out of the comparison when the
    // third argument is false.
    EXPECT_FALSE(SurfaceNeedsRecreate(built, other, false, false)); // no multisampling to change
}

TEST_F(ViewTest, RootControllerFollowsTheRequestAndOldOnesLoseTheView)
{
    ViewHierarchy views(640, 480, 1, {});
    std::unique_ptr<OrvexViewController> fixed = views.CreateRootViewController();
    ASSERT_NE(fixed, nullptr);
    // SetUp requested portrait, and the root's kind is chosen from the request in force when it is
    // created.
    EXPECT_EQ(fixed->Kind(), ViewControllerKind::kPortraitOnly);
    EXPECT_EQ(fixed->AssignedOrvexView(), &views.View());
    GetScreenManager().RequestOrientation(kLandscapeRight);
    EXPECT_EQ(views.CreateRootViewController()->Kind(), ViewControllerKind::kLandscapeRightOnly);
    RequestAuto(0xF);
    EXPECT_EQ(views.CreateRootViewController()->Kind(), ViewControllerKind::kAutorotating);

    // Before 8.0 a fixed orientation still gets the autorotating controller,
    // which then supports only that orientation.
    SetOSVersionFlags("7.1");
    // Requested while the version is 7.1: the root is autorotating, but its mask is 1 << 3 = 8, so
    // it cannot turn away from landscape left.
    GetScreenManager().RequestOrientation(kLandscapeLeft);
    std::unique_ptr<OrvexViewController> old = views.CreateRootViewController();
    EXPECT_EQ(old->Kind(), ViewControllerKind::kAutorotating);
    EXPECT_EQ(old->SupportedInterfaceOrientations(), 8);
    // The controllers for one fixed orientation are not made before 8.0, so a valid orientation
    // also gives null here.
    EXPECT_EQ(views.CreateOrvexViewControllerForOrientation(kLandscapeLeft), nullptr);
    // Back to 8.2, so that the null below comes from the bad orientation and not from the version.
    SetOSVersionFlags("8.2");

    // Has to exist before the call, as it is what collects the error text.
    engine_test::ConsoleCapture console;
    EXPECT_EQ(views.CreateOrvexViewControllerForOrientation(0), nullptr);
    EXPECT_NE(console.Text().find("bad ScreenOrientation provided"), std::string::npos);
}

TEST_F(ViewTest, TransitionMovesTheViewToTheNewRoot)
{
    ViewHierarchy views(640, 480, 1, {});
    // The order used throughout these tests: creating the hierarchy puts up the splash controller,
    // releasing it takes that down and leaves the window without a root, and ShowRootInWindow then
    // installs the real one.
    views.CreateViewHierarchy("", {}, -1);
    views.ReleaseViewHierarchy();
    views.ShowRootInWindow();
    OrvexViewController* first = views.RootViewController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->View(), &views.View());
    EXPECT_EQ(views.Window().RootViewController(), first);

    NotificationLog log;
    // Ownership of the new controller moves into the hierarchy. From here on, first is only
    // compared as an address and not read through.
    views.TransitionToViewController(views.CreateOrvexViewControllerForOrientation(kLandscapeLeft));
    OrvexViewController* second = views.RootViewController();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->View(), &views.View());
    EXPECT_EQ(views.Window().RootViewController(), second);
    EXPECT_EQ(views.Window().InterfaceOrientation(), kLandscapeLeft);
    // The two controllers' notices interleave: both "will" notices, old root before new, then both
    // "did" notices in the same order.
    EXPECT_EQ(log.names, (std::vector<std::string>{kOrvexMainViewWillDisappear, kOrvexMainViewWillAppear,
                                                   kOrvexMainViewDidDisappear, kOrvexMainViewDidAppear}));
}

TEST_F(ViewTest, FixedOrientationRequestsRotateTheViewOnce)
{
    int finished = 0;
    std::vector<int> heard;
    // The hooks hand out this delegate's address and its callback writes to heard, so both are
    // declared before the hierarchy that uses them.
    RenderPluginDelegate delegate;
    delegate.onOrientationChange = [&](int orientation) { heard.push_back(orientation); };
    ViewHierarchy::Hooks hooks;
    // Reports the engine as running, so the orientation check may finish rendering and tell the
    // delegate.
    hooks.engineStarted = [] { return true; };
    hooks.finishRendering = [&] { ++finished; };
    hooks.renderDelegate = [&] { return &delegate; };
    ViewHierarchy views(640, 480, 1, hooks);
    views.CreateViewHierarchy("", {}, -1);
    views.ReleaseViewHierarchy();
    views.ShowRootInWindow();

    GetScreenManager().RequestOrientation(kLandscapeRight);
    // Starts after the first root was shown, so the front and back entries below belong to the
    // turn alone.
    NotificationLog log;
    views.CheckOrientationRequest();
    EXPECT_EQ(views.View().ContentOrientation(), kLandscapeRight);
    EXPECT_EQ(views.RootViewController()->Kind(), ViewControllerKind::kLandscapeRightOnly);
    // One request costs one finishRendering and one orientation call, however many notices the
    // turn posts.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(heard, std::vector<int>{kLandscapeRight});
    // The view's rotation notices enclose those of the root being replaced: will-rotate comes
    // first and did-rotate last.
    EXPECT_EQ(log.names.front(), kOrvexViewWillRotate);
    EXPECT_EQ(log.names.back(), kOrvexViewDidRotate);

    // The orientation the view already shows: nothing happens.
    OrvexViewController* root = views.RootViewController();
    // The request now matches what the view shows, so the check neither replaces the root nor
    // finishes rendering again.
    views.CheckOrientationRequest();
    EXPECT_EQ(views.RootViewController(), root);
    EXPECT_EQ(finished, 1);
}

TEST_F(ViewTest, AutoRotationRebuildsTheRootOnceAndTurnsToTheDevice)
{
    // Empty hooks are allowed: the hierarchy has to cope without an engine state, a rendering
    // callback or a delegate.
    ViewHierarchy views(640, 480, 1, {});
    views.CreateViewHierarchy("", {}, -1);
    views.ReleaseViewHierarchy();
    views.ShowRootInWindow();
    EXPECT_EQ(views.Window().InterfaceOrientation(), kPortrait); // portrait only, in a landscape window

    RequestAuto(0xF);
    views.CheckOrientationRequest();
    OrvexViewController* root = views.RootViewController();
    EXPECT_EQ(root->Kind(), ViewControllerKind::kAutorotating);
    // The window is held landscape: the autorotating root turns there.
    EXPECT_EQ(views.Window().InterfaceOrientation(), kLandscapeLeft);
    EXPECT_EQ(views.View().ContentOrientation(), kLandscapeLeft);
    // An autorotating root already serves this request. Building another on each check would
    // repeat the disappear and appear notices every time.
    views.CheckOrientationRequest();
    EXPECT_EQ(views.RootViewController(), root);

    // Back to a fixed orientation, then automatic again: rebuilt each time.
    NotificationLog log;
    GetScreenManager().RequestOrientation(kPortrait);
    views.CheckOrientationRequest();
    EXPECT_EQ(views.RootViewController()->Kind(), ViewControllerKind::kPortraitOnly);
    RequestAuto(0xF);
    views.CheckOrientationRequest();
    EXPECT_EQ(views.RootViewController()->Kind(), ViewControllerKind::kAutorotating);
    // The log began after the first automatic root, so it counts one appearance for the portrait
    // root and one for the new autorotating root.
    EXPECT_EQ(std::count(log.names.begin(), log.names.end(), std::string(kOrvexMainViewDidAppear)), 2);
}

// A window is not a device: resized to another shape it is not turned, so
// the requested size keeps its shape and is fitted in with bars.
TEST_F(ViewTest, AWindowResizedToAnotherShapeKeepsTheWayItIsHeld)
{
    ScreenManager& screen = GetScreenManager();
    RequestAuto(0xF);
    struct Case
    {
        // Widths and heights are in points; with the scale of 1 used below they equal pixels.
        float width, height;          // the window as it opens
        int requestW, requestH;       // the size the game asks for
        float resizedW, resizedH;     // the window resized
        // What is expected after the resize: the orientation from before it and the requested size
        // with its sides not swapped.
        int orientation, screenW, screenH;
    };
    // The first window goes from wide to tall, the second becomes only one pixel taller than wide,
    // and the third goes from tall to wide. A rule that judged by shape would turn in all three.
    for (const Case& c : {Case{640, 480, 640, 480, 480, 800, kLandscapeLeft, 640, 480},
                          Case{640, 480, 640, 480, 300, 301, kLandscapeLeft, 640, 480},
                          Case{480, 640, 480, 640, 900, 400, kPortrait, 480, 640}})
    {
        ViewHierarchy views(c.width, c.height, 1, {});
        views.CreateViewHierarchy("", {}, -1);
        views.ReleaseViewHierarchy();
        views.ShowRootInWindow();
        // Replaces the portrait root with the autorotating one, which turns to the way the window
        // is held before the resize is tried.
        views.CheckOrientationRequest();
        screen.RequestResolution(c.requestW, c.requestH, true, -1);
        // A layout without WillRotateTo before it is a plain resize. In the first case the game's
        // screen stays 640x480 inside a 480x800 surface.
        views.View().LayoutSubviews(c.resizedW, c.resizedH);
        EXPECT_EQ(screen.GetScreenOrientation(), c.orientation) << c.resizedW << "x" << c.resizedH;
        EXPECT_EQ(screen.GetWidth(), c.screenW) << c.resizedW << "x" << c.resizedH;
        EXPECT_EQ(screen.GetHeight(), c.screenH) << c.resizedW << "x" << c.resizedH;
        // Only the surface follows the window; the screen size checked above stays as requested.
        EXPECT_EQ(screen.GetSurfaceWidth(), static_cast<int>(c.resizedW));
        EXPECT_EQ(screen.GetSurfaceHeight(), static_cast<int>(c.resizedH));
        // Back to the shape it opened in: nothing turned.
        views.View().LayoutSubviews(c.width, c.height);
        EXPECT_EQ(screen.GetScreenOrientation(), c.orientation);
        EXPECT_EQ(screen.GetWidth(), c.screenW);
    }
    // A forced turn still turns the content, whatever the window's shape.
    {
        ViewHierarchy views(640, 480, 1, {});
        screen.RequestResolution(640, 480, true, -1);
        // Announcing the turn before the layout is what sets this apart from a resize: the same
        // 480x800 now comes with landscape right. The width stays 640, as that orientation is a
        // wide one too.
        views.View().WillRotateTo(kLandscapeRight);
        views.View().LayoutSubviews(480, 800);
        EXPECT_EQ(screen.GetScreenOrientation(), kLandscapeRight);
        EXPECT_EQ(screen.GetWidth(), 640);
    }
    // The screen manager outlives this test, so the requested size is put back to 0x0 instead of
    // reaching the next one.
    screen.RequestResolution(0, 0, true, -1);
}

TEST_F(ViewTest, StartUpOrientationComesFromTheController)
{
    std::vector<int> heard;
    RenderPluginDelegate delegate;
    delegate.onOrientationChange = [&](int orientation) { heard.push_back(orientation); };
    ViewHierarchy::Hooks hooks;
    hooks.renderDelegate = [&] { return &delegate; };
    // The window is taller than wide, so the landscape result below can only come from the
    // controller, not from the window's shape.
    ViewHierarchy views(480, 640, 1, hooks);
    LaunchImageQuery splash;
    splash.portrait = false;
    splash.landscapeRight = true; // the application supports only the engine's landscape left
    views.CreateViewHierarchy("", splash, 3);
    ASSERT_NE(views.SplashController(), nullptr);
    EXPECT_EQ(views.Window().RootViewController(), views.SplashController());
    // 8 is 1 << 3, the engine's landscape left, although the query's flag is named landscapeRight:
    // left and right are swapped between the two.
    EXPECT_EQ(views.SplashController()->SupportedInterfaceOrientations(), 8);
    EXPECT_TRUE(IsSplashScreenShown());
    EXPECT_TRUE(IsActivityIndicatorShown());

    // Takes the orientation from the controller's supported mask, and passes it to the view as
    // well as to the delegate.
    views.UpdateOrientationFromController(*views.SplashController());
    EXPECT_EQ(views.View().ContentOrientation(), kLandscapeLeft);
    // Heard from the controller, then from the view's rotation.
    EXPECT_EQ(heard, (std::vector<int>{kLandscapeLeft, kLandscapeLeft}));

    // Takes down the splash controller, the splash screen and the activity indicator together. The
    // window then has no root until ShowRootInWindow is called.
    views.ReleaseViewHierarchy();
    EXPECT_EQ(views.SplashController(), nullptr);
    EXPECT_EQ(views.Window().RootViewController(), nullptr);
    EXPECT_FALSE(IsSplashScreenShown());
    EXPECT_FALSE(IsActivityIndicatorShown());
}

} // namespace
} // namespace Orvex
