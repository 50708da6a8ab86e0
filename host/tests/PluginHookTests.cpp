/*
 * Checks how notifications travel from a poster to plugin listeners and render delegates, mostly
 * through the shared NotificationCenter::Default(). A listener holds one callback per
 * notification, and registering it connects those that are set. A render delegate connects itself
 * once its display exists, while an array delegate passes direct hook calls on to its members. The
 * last test follows an opened URL through the app controller to a listener or to a replacement
 * handler. Since the default center outlives each test, a listener has to be unregistered before
 * the variables its callbacks capture go away.
 */
#include "host/plugins/PluginHooks.h"
#include "host/start/OrvexAppController.h"
#include "platform/uikit/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
using platform::uikit::NotificationCenter;

TEST(PluginHooks, MainViewListenerHearsOnlyWhatItHandles)
{
    std::vector<std::string> heard;
    MainViewControllerListener listener;
    listener.viewWillAppear = [&](const platform::uikit::Notification& n) { heard.push_back(n.name); };
    RegisterMainViewControllerListener(listener);
    // The handled name is posted last, so a callback wrongly attached to one of the other three
    // would show up in front of it.
    for (const char* name :
         {kOrvexMainViewDidDisappear, kOrvexMainViewWillDisappear, kOrvexMainViewDidAppear, kOrvexMainViewWillAppear})
        NotificationCenter::Default().Post(name);
    EXPECT_EQ(heard, std::vector<std::string>{kOrvexMainViewWillAppear});

    UnregisterMainViewControllerListener(listener);
    // The callback is still set on the listener here; only the registration is gone, so a second
    // entry would mean the center kept it.
    NotificationCenter::Default().Post(kOrvexMainViewWillAppear);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(PluginHooks, AppDelegateListenerHearsLifeCycleAndShellNotifications)
{
    std::vector<std::string> heard;
    auto record = [&](const platform::uikit::Notification& n) { heard.push_back(n.name); };
    AppDelegateListener listener;
    listener.didBecomeActive = record;
    listener.onOpenURL = record;
    RegisterAppDelegateListener(listener);
    NotificationCenter::Default().Post(platform::uikit::kDidBecomeActiveNotification);
    NotificationCenter::Default().Post(kOrvexOnOpenURL);
    NotificationCenter::Default().Post(kOrvexDidReceiveLocalNotification);
    // The local notification was posted too, but its callback is unset, so it leaves no entry and
    // does no harm.
    EXPECT_EQ(heard, (std::vector<std::string>{platform::uikit::kDidBecomeActiveNotification, kOrvexOnOpenURL}));
    // This overload takes the listener's address, so the listener must be the same object that was
    // registered, not a copy.
    UnregisterListener(&listener);
    NotificationCenter::Default().Post(kOrvexOnOpenURL);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(PluginHooks, RenderDelegateRegistersItsLifeCycleWhenTheDisplayExists)
{
    // Declared outside the inner block so that the count can still be read, and wrongly raised,
    // after the delegate is destroyed.
    int activations = 0;
    {
        RenderPluginDelegate delegate;
        delegate.didBecomeActive = [&](const platform::uikit::Notification&) { ++activations; };
        // Setting the callback connects nothing by itself: before MainDisplayInited the delegate
        // is not an observer, so this post is missed.
        NotificationCenter::Default().Post(platform::uikit::kDidBecomeActiveNotification);
        EXPECT_EQ(activations, 0);
        delegate.MainDisplayInited(nullptr);
        delegate.MainDisplayInited(nullptr); // once only
        NotificationCenter::Default().Post(platform::uikit::kDidBecomeActiveNotification);
        // One post gives one call although MainDisplayInited ran twice; a second registration
        // would have made this 2.
        EXPECT_EQ(activations, 1);
    }
    // A delegate that went away hears nothing more.
    NotificationCenter::Default().Post(platform::uikit::kDidBecomeActiveNotification);
    EXPECT_EQ(activations, 1);
}

TEST(PluginHooks, ArrayDelegateForwardsToTheDelegatesThatHaveTheHook)
{
    std::vector<std::string> calls;
    RenderPluginDelegate first;
    RenderPluginDelegate second;
    first.onFrameResolved = [&] { calls.emplace_back("first resolved"); };
    second.onOrientationChange = [&](int orientation) { calls.push_back("second " + std::to_string(orientation)); };
    second.onFrameResolved = [&] { calls.emplace_back("second resolved"); };
    // The array is given the addresses of both delegates, so they are declared first and outlive
    // it.
    RenderPluginArrayDelegate array({&first, &second});

    // A made-up address that is only compared. Nothing on this path may read through it.
    DisplaySurface* const surface = reinterpret_cast<DisplaySurface*>(0x10);
    array.MainDisplayInited(surface);
    EXPECT_EQ(first.MainDisplaySurface(), surface);
    EXPECT_EQ(second.MainDisplaySurface(), surface);

    // Both members have this hook and are called in array order. The orientation hook is set on
    // the second alone, so the first is passed over rather than called empty.
    array.onFrameResolved();
    array.onOrientationChange(3);
    array.onAfterMainDisplaySurfaceRecreate(); // nobody has it
    EXPECT_EQ(calls, (std::vector<std::string>{"first resolved", "second resolved", "second 3"}));
}

TEST(NotificationCenter, ObserversRemovedDuringAPostAreNotCalled)
{
    // A center of its own keeps the observer count at the end free of whatever is registered with
    // the default one.
    NotificationCenter center;
    int a = 0;
    int b = 0;
    center.AddObserver(&a, "n",
                       [&](const platform::uikit::Notification&)
                       {
                           ++a;
                           // The observer a was added first and so runs first, which removes b
                           // while the same post is still under way. A post that walked a plain
                           // copy of the list would still call b.
                           center.RemoveObserver(&b);
                       });
    center.AddObserver(&b, "n", [&](const platform::uikit::Notification&) { ++b; });
    center.Post("n");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(center.ObserverCount(), 1u);
}

} // namespace

namespace
{

TEST(OpenURL, PostsTheGivenPartsOrGoesToTheReplacement)
{
    platform::uikit::HeadlessFrontEnd frontEnd({});
    OrvexAppController controller(frontEnd, {});
    std::vector<std::map<std::string, std::string>> posted;
    AppDelegateListener listener;
    // userInfo is an untyped pointer, here to a string map. The map is copied during the callback
    // so that nothing depends on the pointer after the post.
    listener.onOpenURL = [&](const platform::uikit::Notification& n)
    { posted.push_back(*static_cast<const std::map<std::string, std::string>*>(n.userInfo)); };
    RegisterAppDelegateListener(listener);

    EXPECT_TRUE(controller.OpenURL("orvex://race", nullptr, nullptr));
    const std::string source = "browser";
    EXPECT_TRUE(controller.OpenURL("orvex://shop", &source, nullptr));
    ASSERT_EQ(posted.size(), 2u);
    // A null source or annotation leaves its key out of the map instead of adding an empty value.
    EXPECT_EQ(posted[0], (std::map<std::string, std::string>{{"url", "orvex://race"}}));
    EXPECT_EQ(posted[1],
              (std::map<std::string, std::string>{{"url", "orvex://shop"}, {"sourceApplication", "browser"}}));

    std::string handled;
    // The replacement takes the URL in place of the notification: the listener is still registered
    // below, yet the posted count stays at 2.
    controller.ReplaceOpenURL(
        [&](const std::string& url)
        {
            handled = url;
            return true;
        });
    EXPECT_TRUE(controller.OpenURL("orvex://friends", nullptr, nullptr));
    EXPECT_EQ(handled, "orvex://friends");
    EXPECT_EQ(posted.size(), 2u);
    UnregisterListener(&listener);
}

} // namespace

} // namespace Orvex
