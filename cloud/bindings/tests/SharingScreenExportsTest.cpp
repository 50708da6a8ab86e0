/*
 * Tests the sharing screen through its exports, acting as the player and as the program that hosts
 * the screen. Each drawing comes back as a JSON text of named elements, and taps and typing use
 * the same names. Reports reach heard as a kind and a detail and are gathered in g_events. The
 * dialog and the banner move on by the amount given to _halvery_sharing_update, while
 * cloudtest::pumpUntil lets logins and network answers arrive. The screen lives outside the
 * fixture, so a test that ends with one open relies on the destructor to dismiss it.
 */
#include "cloud/bindings/SharingScreenExports.h"

#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/tests/SocialTestSupport.h"
#include "platform/socialnetworks/ViewLayer.h"
#include "platform/views/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace ps = platform::socialnetworks;

std::vector<std::string> g_events;
// The last drawing. The draw callback is a plain function pointer and has nowhere else to leave
// its text.
std::string g_screen;

void heard(const char* kind, const char* detail)
{
    // A report without detail keeps the space, so the start of a share reads "started " in the
    // comparisons.
    g_events.push_back(std::string(kind) + " " + detail);
}

// The sharing screen's exports over the fake cloud's Twitter, with one
// system account on the device.
class SharingScreenExportsTest : public socialtest::SocialFixture
{
protected:
    SharingScreenExportsTest()
    {
        const fakecloud::FakeSocialNetworks::Settings settings;
        // The key and secret come from the fake networks' default settings; tests later check that
        // no Twitter signature failed.
        socialtest::Sandbox::Shared().SetInfoValue("TwitterConsumerKey", settings.twitterConsumerKey);
        socialtest::Sandbox::Shared().SetInfoValue("TwitterConsumerSecret", settings.twitterConsumerSecret);
        socialtest::Sandbox::Shared().SetAccounts("twitter", {{"acc-1", "@first", "1", "first"}});
        // The view layer is shared by all tests in the process, so it is emptied here and again in
        // the destructor.
        ps::ViewLayer::shared().reset();
        platform::SetMainScreenScale(1);
        g_events.clear();
    }

    ~SharingScreenExportsTest() override
    {
        // Many tests end with the screen up. Left there, it would make the next test's open return
        // false.
        _halvery_sharing_dismiss();
        ps::ViewLayer::shared().reset();
    }

    static bool open()
    {
        return _halvery_sharing_open(1, "Sample Racer", "My best run!", "", "", 480, 320, heard);
    }

    // The elements drawn now, by name; "dialog" holds whether the dialog is up.
    static util::JSON drawn()
    {
        // Emptied first so that an earlier drawing cannot be taken for the present one. When
        // nothing is drawn the caller gets a JSON that is not an object, which tests use to see
        // that the screen has gone.
        g_screen.clear();
        if (!_halvery_sharing_drawScreen([](const char* screen) { g_screen = screen; }))
            return util::JSON();
        util::JSON screen;
        screen.parse(g_screen);
        return screen;
    }

    // Gives a pointer into the given screen, or null when no element has that name. Assigning a
    // new drawing to the screen makes earlier pointers unusable, so they must be looked up again.
    static const util::JSON* element(const util::JSON& screen, const std::string& name)
    {
        for (const util::JSON& e : screen.getArray("elements"))
            if (e.getString("name") == name)
                return &e;
        return nullptr;
    }
};

TEST_F(SharingScreenExportsTest, OpensOnceAndDrawsTheDialogWithTheNetworksOfTheDevice)
{
    ASSERT_TRUE(open());
    // A second open is refused while a screen is up, and the first stays as it was.
    EXPECT_FALSE(open());
    EXPECT_TRUE(_halvery_sharing_shown());
    const util::JSON screen = drawn();
    ASSERT_TRUE(screen.isObject());
    EXPECT_TRUE(screen.getBool("dialog"));
    const util::JSON* title = element(screen, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString("text"), "Share Sample Racer");
    EXPECT_EQ(title->getString("kind"), "label");
    const util::JSON* text = element(screen, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString("text"), "My best run!");
    // The network's switch, off, shows no title; no switch on, no share button.
    const util::JSON* twitter = element(screen, "service.Twitter");
    ASSERT_NE(twitter, nullptr);
    EXPECT_EQ(twitter->getString("kind"), "button");
    EXPECT_EQ(twitter->getString("text"), "");
    EXPECT_FALSE(twitter->getBool("selected"));
    EXPECT_EQ(element(screen, "share"), nullptr);
    EXPECT_NE(element(screen, "close"), nullptr);
}

TEST_F(SharingScreenExportsTest, ClosedItReportsEveryNetworkCancelledAndLeaves)
{
    ASSERT_TRUE(open());
    _halvery_sharing_tapScreen("close");
    EXPECT_TRUE(g_events.empty()); // still sliding away
    // This step is long enough to finish the slide, and the report comes with it; code 0 stands
    // for a cancelled share.
    _halvery_sharing_update(0.3f);
    ASSERT_EQ(g_events, (std::vector<std::string>{R"(shared [{"code":0,"service":"Twitter"}])"}));
    // An update without any time passed gives the screen a turn to leave before it is asked for.
    _halvery_sharing_update(0);
    EXPECT_FALSE(_halvery_sharing_shown());
    EXPECT_FALSE(drawn().isObject());
    EXPECT_EQ(networks.twitterSignatureFailures(), 0);
    // A new screen opens after it.
    EXPECT_TRUE(open());
}

TEST_F(SharingScreenExportsTest, SharedItTellsTheStartBeforeTheResultAndShowsTheBanner)
{
    ASSERT_TRUE(open());
    _halvery_sharing_typeScreen("text", "Beat that!");
    _halvery_sharing_tapScreen("service.Twitter");
    // The device's account is asked for on the main thread's turn.
    util::JSON screen;
    // The share button is drawn once a switch is on, so its appearance shows that the account was
    // granted. The drawing that met the condition stays in screen for the checks below.
    ASSERT_TRUE(cloudtest::pumpUntil(
        [&screen]
        {
            screen = drawn();
            return element(screen, "share") != nullptr;
        }));
    EXPECT_TRUE(element(screen, "service.Twitter")->getBool("selected"));
    EXPECT_EQ(element(screen, "text")->getString("text"), "Beat that!");
    _halvery_sharing_tapScreen("share");
    // The answer may come before the dialog has left; it is told after.
    ASSERT_TRUE(cloudtest::pumpUntil(
        []
        {
            // Small steps move the dialog away while the pump lets the answer arrive; the result
            // needs both.
            _halvery_sharing_update(0.05f);
            return g_events.size() == 2;
        }));
    EXPECT_EQ(g_events, (std::vector<std::string>{"started ", R"(shared [{"code":1,"service":"Twitter"}])"}));
    EXPECT_EQ(networks.twitterSignatureFailures(), 0);
    _halvery_sharing_update(0);
    screen = drawn();
    ASSERT_TRUE(screen.isObject());
    // The screen is still drawn, but now for its banner and no longer for the dialog.
    EXPECT_FALSE(screen.getBool("dialog"));
    const util::JSON* banner = element(screen, "banner.text");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getString("text"), "Sharing was successful!");
    // One step of 3 outlasts the banner, and with it the screen ends.
    _halvery_sharing_update(3);
    EXPECT_FALSE(_halvery_sharing_shown());
}

// The report of a closed screen may open the next from inside it.
TEST_F(SharingScreenExportsTest, AScreenOpenedFromTheLastOnesReportIsTheNextOne)
{
    // Static, because the callback must convert to a function pointer and so cannot capture a
    // local variable. It is reset below since it keeps its value when the test is run again in the
    // same process.
    static bool reopened;
    reopened = false;
    HalverySharingEvent reopen = [](const char* kind, const char* detail)
    {
        heard(kind, detail);
        // The new screen reports to heard and not to reopen, so closing it would not open yet
        // another.
        reopened = _halvery_sharing_open(1, "Again", "", "", "", 480, 320, heard);
    };
    ASSERT_TRUE(_halvery_sharing_open(1, "Sample Racer", "", "", "", 480, 320, reopen));
    _halvery_sharing_tapScreen("close");
    EXPECT_FALSE(open()) << "still sliding away";
    // The first screen ends inside this update, and its callback opens the next before the update
    // returns.
    _halvery_sharing_update(0.3f);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_TRUE(reopened);
    // The new screen must survive an update of the same length that ended the old one; its title
    // shows which of the two is drawn.
    _halvery_sharing_update(0.3f);
    const util::JSON screen = drawn();
    ASSERT_TRUE(screen.isObject());
    EXPECT_TRUE(screen.getBool("dialog"));
    EXPECT_EQ(element(screen, "title")->getString("text"), "Share Again");
}

TEST_F(SharingScreenExportsTest, DismissedItLeavesAtOnceAndTellsNothing)
{
    ASSERT_TRUE(open());
    _halvery_sharing_tapScreen("close");
    // The close has begun but not been reported. Dismissing drops that report as well.
    _halvery_sharing_dismiss();
    // Longer than the 0.3 that ends a slide elsewhere, so a report still pending would show up
    // here.
    _halvery_sharing_update(1);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(_halvery_sharing_shown());
    EXPECT_TRUE(open());
}

// Without the application's id the screen offers no Facebook switch, and
// leaves the service's missing-id error out of the log.
TEST_F(SharingScreenExportsTest, WithoutAFacebookAppIdItOffersTwitterAloneAndLogsNoError)
{
    ASSERT_TRUE(open());
    const util::JSON screen = drawn();
    EXPECT_EQ(element(screen, "service.Facebook"), nullptr);
    EXPECT_NE(element(screen, "service.Twitter"), nullptr);
    for (const lang::log::Entry& entry : log.entries())
        EXPECT_GT(entry.level, lang::log::WARNING) << entry.message;
}

// With the application's id and the device's Graph login, the Facebook
// switch comes first, signs in and the share posts the game's link to the
// cloud's feed once, with the run's token and nothing to Twitter.
TEST_F(SharingScreenExportsTest, WithAFacebookAppIdItsSwitchSignsInAndTheSharePostsToTheFeedOnce)
{
    const fakecloud::FakeSocialNetworks::Settings settings;
    socialtest::Sandbox::Shared().SetInfoValue("FacebookAppID", "app-1");
    // The answers to both dialogs are laid down before any tap, since the sandbox replies in the
    // player's place.
    socialtest::Sandbox::Shared().SetDialogAnswer("facebook.login",
                                                  {{"result", "granted"}, {"accessToken", settings.graphToken}});
    socialtest::Sandbox::Shared().SetDialogAnswer("facebook.publish", {{"result", "granted"}});
    ASSERT_TRUE(_halvery_sharing_open(1, "Sample Racer", "My best run!", "", "http://video.example/run", 480, 320,
                                      heard));
    util::JSON screen = drawn();
    const util::JSON* facebook = element(screen, "service.Facebook");
    const util::JSON* twitter = element(screen, "service.Twitter");
    ASSERT_NE(facebook, nullptr);
    ASSERT_NE(twitter, nullptr);
    // Facebook stands to the left of Twitter.
    EXPECT_LT(facebook->getFloat("x"), twitter->getFloat("x"));
    EXPECT_FALSE(facebook->getBool("selected"));
    _halvery_sharing_tapScreen("service.Facebook");
    ASSERT_TRUE(cloudtest::pumpUntil(
        [&screen]
        {
            screen = drawn();
            return element(screen, "share") != nullptr;
        }));
    // Looked up afresh, because the pointers taken above belonged to a drawing that has since been
    // replaced.
    EXPECT_TRUE(element(screen, "service.Facebook")->getBool("selected"));
    EXPECT_FALSE(element(screen, "service.Twitter")->getBool("selected"));
    _halvery_sharing_tapScreen("share");
    ASSERT_TRUE(cloudtest::pumpUntil(
        []
        {
            _halvery_sharing_update(0.05f);
            return g_events.size() == 2;
        }));
    // Twitter was offered but left off, so the report names Facebook alone.
    EXPECT_EQ(g_events, (std::vector<std::string>{"started ", R"(shared [{"code":1,"service":"Facebook"}])"}));
    const auto posts = cloud.received("POST", "/graph/me/feed");
    ASSERT_EQ(posts.size(), 1u);
    const fakecloud::Pairs form = posts[0].form();
    // Returns the first value with that name, or an empty text when the field is missing, which
    // then fails the comparison below.
    const auto field = [&form](const std::string& name)
    {
        for (const auto& [key, value] : form)
            if (key == name)
                return value;
        return std::string();
    };
    EXPECT_EQ(field("link"), "http://video.example/run");
    EXPECT_EQ(field("description"), "My best run!");
    EXPECT_EQ(field("access_token"), settings.graphToken);
    EXPECT_TRUE(cloud.received("POST", "/twitter/1.1/statuses/update.json").empty());
    // The token goes out in the form but must not be written to the log.
    EXPECT_EQ(log.all().find(settings.graphToken), std::string::npos);
}

// A refused publishing permission posts nothing and reports the failure.
TEST_F(SharingScreenExportsTest, AFacebookShareWithoutThePublishPermissionPostsNothingAndFails)
{
    const fakecloud::FakeSocialNetworks::Settings settings;
    socialtest::Sandbox::Shared().SetInfoValue("FacebookAppID", "app-1");
    socialtest::Sandbox::Shared().SetDialogAnswer("facebook.login",
                                                  {{"result", "granted"}, {"accessToken", settings.graphToken}});
    // The login is granted and just the publishing is denied, so the switch still goes on and the
    // failure comes with the share.
    socialtest::Sandbox::Shared().SetDialogAnswer("facebook.publish", {{"result", "denied"}});
    ASSERT_TRUE(_halvery_sharing_open(1, "Sample Racer", "My best run!", "", "http://video.example/run", 480, 320,
                                      heard));
    _halvery_sharing_tapScreen("service.Facebook");
    ASSERT_TRUE(cloudtest::pumpUntil(
        []
        {
            const util::JSON screen = drawn();
            return element(screen, "share") != nullptr;
        }));
    _halvery_sharing_tapScreen("share");
    ASSERT_TRUE(cloudtest::pumpUntil(
        []
        {
            _halvery_sharing_update(0.05f);
            return g_events.size() == 2;
        }));
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // line begins with "shared ".
    EXPECT_EQ(g_events[1].rfind("shared ", 0), 0u);
    // The exact failure code is left open; it must merely differ from the 1 of a successful share.
    EXPECT_EQ(g_events[1].find(R"("code":1)"), std::string::npos) << g_events[1];
    EXPECT_EQ(cloud.count("POST", "/graph/me/feed"), 0u);
}

TEST_F(SharingScreenExportsTest, TapsOnWhatIsNoButtonAndTypingIntoNoTextDoNothing)
{
    ASSERT_TRUE(open());
    _halvery_sharing_tapScreen("title");
    _halvery_sharing_tapScreen("no such view");
    _halvery_sharing_tapScreen(nullptr);
    _halvery_sharing_typeScreen("title", "changed");
    _halvery_sharing_typeScreen(nullptr, "changed");
    // Long enough for a dialog closed by mistake to finish sliding away and report, which the
    // empty list would then reveal.
    _halvery_sharing_update(1);
    EXPECT_TRUE(g_events.empty());
    const util::JSON screen = drawn();
    EXPECT_TRUE(screen.getBool("dialog"));
    // The title is drawn text but no input, so typing into it must leave it unchanged.
    EXPECT_EQ(element(screen, "title")->getString("text"), "Share Sample Racer");
}

} // namespace
