/*
 * Drives the sharing dialog without real networks: the fixture replaces the manager's service
 * factories with SwitchService, whose login state and answers a test sets. Configuring the manager
 * builds the services and records them, opening a view puts the dialog on the view layer, and
 * tests then tap buttons by name and pump the layer to move its time forward. The manager has to
 * be configured before a recorded service is used. Manager, view layer, alert responder and screen
 * scale are shared by the whole process, so the fixture resets them before and after each test.
 */
#include "cloud/socialnetwork/SharingView.h"

#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "cloud/socialnetwork/SocialServiceRegistry.h"
#include "platform/foundation/DataHome.h"
#include "platform/views/Alert.h"
#include "platform/views/BundleResources.h"
#include "platform/views/Screen.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using namespace social;
namespace ps = platform::socialnetworks;

// A network whose login state the test sets; logging in and out posts the
// notifications as the real services do.
class SwitchService : public BaseSocialService
{
public:
    explicit SwitchService(std::string name) : m_name(std::move(name)) {}

    std::string serviceName() const override { return m_name; }
    std::string displayName() const override { return m_name + " Display"; }
    OptionalText preferredAccount() const override { return preferred; }
    void setPreferredAccount(const OptionalText& account) override { preferred = account; }
    std::optional<std::vector<std::string>> cachedAccounts() const override { return accounts; }
    bool onOpenUrl(const std::string&, AppLinkData*) override { return false; }
    void onActivate(bool) override {}
    bool isLoggedIn() override { return loggedIn; }
    // The handler is not called; the dialog learns of the login from the notification. The flag is
    // set before posting because observers may ask isLoggedIn while they are being notified.
    void loginWithParams(const std::optional<Parameters>&, const LoginHandler&) override
    {
        ++logins;
        loggedIn = true;
        NotificationCenter::defaultCenter().post(SocialServiceLoggedInNotification, this);
    }
    // Posts on each call, even when nobody was logged in.
    void logout() override
    {
        loggedIn = false;
        NotificationCenter::defaultCenter().post(SocialServiceDidLogoutNotification, this);
    }
    bool supportMultipleAccounts() override { return multipleAccounts; }
    bool isAccountAvailable() override { return accountAvailable; }
    // Access is granted at once with whatever list the test has set, possibly none.
    void accessAccount(const AccountAccessHandler& handler) override { handler(accounts, true, std::nullopt); }
    // Answers before returning and takes it for granted that the request is a sharing request,
    // since the cast is unchecked. The text is kept so that a test can see what the dialog sent.
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override
    {
        lastText = static_cast<SocialSharingRequest&>(*request).text.value_or("");
        SocialServiceResponse response;
        response.serviceName = m_name;
        // An error leaves the result empty, and a success leaves the error empty.
        if (failWith)
            response.error = makeError(m_name, *failWith);
        else
        {
            auto result = std::make_shared<SocialSharingResult>();
            result->sharedPostId = "post-" + m_name;
            response.result = result;
        }
        handler(response);
    }

    // Public so that a test can preset the state; writing it directly posts no notification, so do
    // it before the view opens.
    bool loggedIn = false;
    bool multipleAccounts = false;
    bool accountAvailable = true;
    int logins = 0;
    // Unset means that requests succeed; otherwise it is the error code of every answer until it
    // is reset.
    std::optional<int32_t> failWith;
    std::optional<std::vector<std::string>> accounts;
    OptionalText preferred;
    std::string lastText;

private:
    std::string m_name;
};

class SharingViewTest : public ::testing::Test
{
protected:
    SharingViewTest()
    {
        ps::ViewLayer::shared().reset();
        platform::SetMainScreenScale(1);
        manager().reset();
        // Just these three networks are replaced. The factory runs later, when the manager is
        // configured, so it captures the name by value, and it captures the fixture to record the
        // service it makes.
        for (SocialService value : {Facebook, Twitter, Weibo})
        {
            const std::string name = socialServiceName(value);
            manager().setServiceClasses(value, {{name, [] { return true; },
                                                 [this, name]
                                                 {
                                                     auto service = std::make_shared<SwitchService>(name);
                                                     // The test shares ownership with the manager and can
                                                     // change the service while the dialog uses it.
                                                     made[name] = service;
                                                     return std::shared_ptr<BaseSocialService>(service);
                                                 }}});
        }
        // Alerts are recorded as "title|message" and answered with 0 immediately, so none stays
        // open.
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                alerts.push_back(request.title + "|" + request.message);
                return 0;
            });
    }
    ~SharingViewTest() override
    {
        // The responder and the factories refer to this fixture, so both must be gone before it
        // is. The default classes are put back after the manager's reset, ready for other tests in
        // the same process.
        platform::SetAlertResponder({});
        manager().reset();
        for (auto& [value, classes] : defaultServiceClasses())
            manager().setServiceClasses(value, classes);
        ps::ViewLayer::shared().reset();
        platform::SetMainScreenScale(1);
    }
    static SocialServiceManager& manager() { return SocialServiceManager::sharedInstance(); }
    static ps::ViewLayer& layer() { return ps::ViewLayer::shared(); }
    static ps::View& top() { return layer().topView(); }

    // Opens a 640 by 480 dialog with a fixed text and link. The caller owns the handle, and
    // destroying it takes the dialog off the screen.
    static std::unique_ptr<SocialSharingView> open(const std::string& title = "")
    {
        SharingRequest request;
        request.title = title;
        request.text = "look at this";
        request.url = "http://example.test/v";
        return std::make_unique<SocialSharingView>(0, 0, 640, 480, request);
    }
    // Gives null both when no view has the name and when the view is not a button, so it also
    // serves to check that a button is absent.
    static ps::Button* button(const std::string& name)
    {
        return dynamic_cast<ps::Button*>(ps::findView(top(), name));
    }
    // Runs the button's action directly, so its effects are visible on return except for those the
    // dialog delays. A missing button fails the test but ends just this helper.
    static void tap(const std::string& name)
    {
        ps::Button* found = button(name);
        ASSERT_NE(found, nullptr) << name;
        found->onTap();
    }
    // Looks at the direct children of the top view; each match adds one.
    static int banners()
    {
        int count = 0;
        for (const auto& view : top().subviews())
            count += dynamic_cast<SharingBannerView*>(view.get()) != nullptr;
        return count;
    }
    // Returns the text of the first banner found, or an empty string when there is none. An older
    // banner still on screen would hide a newer one.
    static std::string bannerText()
    {
        for (const auto& view : top().subviews())
            if (auto* banner = dynamic_cast<SharingBannerView*>(view.get()))
                return banner->text;
        return "";
    }

    // Filled when the manager is configured. Indexing a name that was not configured would insert
    // a null pointer.
    std::map<std::string, std::shared_ptr<SwitchService>> made;
    std::vector<std::string> alerts;
};

TEST_F(SharingViewTest, LayoutDoublesOnATabletButTheTextFont)
{
    // On a tablet the sizes double, for instance the image frame from 50, 40, 90, 152 to 100, 80,
    // 180, 304. The font is the exception: 12 becomes 22, not 24.
    const struct
    {
        bool tablet;
        double multiplier, title, serviceButton, font, error;
        Rect image;
    } table[] = {
        {false, 1, 16, 37, 12, 30, {50, 40, 90, 152}},
        {true, 2, 32, 74, 22, 60, {100, 80, 180, 304}},
    };
    for (const auto& row : table)
    {
        layer().setTablet(row.tablet);
        EXPECT_EQ(SharingViewLayout::multiplier(), row.multiplier);
        EXPECT_EQ(SharingViewLayout::titleHeight(), row.title);
        EXPECT_EQ(SharingViewLayout::serviceButtonHeight(), row.serviceButton);
        EXPECT_EQ(SharingViewLayout::textViewFontSize(), row.font);
        EXPECT_EQ(SharingViewLayout::errorViewHeight(), row.error);
        EXPECT_EQ(SharingViewLayout::imageViewFrame(), row.image);
        // A banner without text: the error height less the font size.
        auto banner = SharingBannerView::showWithWidth(320, "", {}, 1.5f);
        // On a phone 30 - 12 gives 18; on a tablet 60 - 22 gives 38.
        EXPECT_EQ(banner->frame.height, row.tablet ? 38 : 18);
        EXPECT_GT(SharingBannerView::showWithWidth(320, "Some words to show", {}, 1.5f)->frame.height,
                  banner->frame.height);
    }
}

TEST_F(SharingViewTest, BannersLeaveAfterTheirTime)
{
    // With the view under the status bar, a banner has to start 20 points down so that the bar
    // does not cover it.
    layer().setUnderStatusBar(true);
    SharingViewController controller({0, 0, 320, 480}, SharingRequest());
    controller.showConfirmationView();
    ASSERT_EQ(banners(), 1);
    EXPECT_EQ(bannerText(), "Sharing was successful!");
    for (const auto& view : top().subviews())
        if (dynamic_cast<SharingBannerView*>(view.get()))
        {
            EXPECT_EQ(view->frame.y, 20);
            EXPECT_EQ(view->alpha, 0) << "fades in";
        }
    // Steps to either side of the limit: 2.4 s is short of 2.5 s, and another 0.11 s makes 2.51 s.
    // The error banner below is checked the same way, at 4.9 s and 5.01 s.
    layer().pump(2.4);
    EXPECT_EQ(banners(), 1);
    layer().pump(0.11);
    EXPECT_EQ(banners(), 0) << "gone 2.5 s after it was added";

    controller.showErrorView({"A"});
    layer().pump(4.9);
    EXPECT_EQ(banners(), 1);
    layer().pump(0.11);
    EXPECT_EQ(banners(), 0) << "an error banner stays 5 s";
    // With no service names there is nothing to report, so no banner is added.
    controller.showErrorView({});
    EXPECT_EQ(banners(), 0);
}

TEST_F(SharingViewTest, RowOrderSkipsMissingServices)
{
    // Configured in the opposite order to the row: the position follows the dialog's own order,
    // Twitter before Weibo. Facebook is missing and leaves no gap.
    manager().configure({Weibo, Twitter});
    auto view = open();
    auto* twitter = button("service.Twitter");
    auto* weibo = button("service.Weibo");
    ASSERT_NE(twitter, nullptr);
    ASSERT_NE(weibo, nullptr);
    EXPECT_EQ(button("service.Facebook"), nullptr);
    EXPECT_EQ(twitter->frame.x, 0);
    // One button width of 37 plus a gap of 20 puts the second button at 57.
    EXPECT_EQ(weibo->frame.x, 37 + 20) << "index 1";
    EXPECT_EQ(twitter->frame.width, 37);
}

TEST_F(SharingViewTest, TitleAndShareButtonFollowTheLogins)
{
    manager().configure({Facebook, Twitter});
    {
        // The scope closes this dialog before the next one opens; the search by name starts at the
        // top view and could otherwise find the old title.
        auto untitled = open();
        auto* title = dynamic_cast<ps::Label*>(ps::findView(top(), "title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "Share");
    }
    auto view = open("Race");
    EXPECT_EQ(dynamic_cast<ps::Label*>(ps::findView(top(), "title"))->text, "Share Race");
    EXPECT_EQ(button("share"), nullptr) << "no service logged in";
    EXPECT_NE(button("close"), nullptr);
    EXPECT_NE(ps::findView(top(), "service.Facebook"), nullptr);
    EXPECT_FALSE(button("service.Facebook")->selected);
    // A logged-out service shows the disabled version of its icon.
    EXPECT_NE(dynamic_cast<ps::ImageView*>(button("service.Facebook")->subviews()[0].get())->image.find("facebook_disabled"),
              std::string::npos);

    tap("service.Facebook");
    EXPECT_TRUE(made["Facebook"]->loggedIn);
    EXPECT_TRUE(button("service.Facebook")->selected);
    EXPECT_NE(button("share"), nullptr) << "appears with the first logged-in service";
    // With both services logged in, logging Facebook out must leave the share button, because
    // Twitter still needs it. It disappears once Twitter has been logged out too.
    tap("service.Twitter");
    tap("service.Facebook");
    EXPECT_FALSE(made["Facebook"]->loggedIn) << "a tap on a logged-in service logs it out";
    EXPECT_NE(button("share"), nullptr);
    tap("service.Twitter");
    EXPECT_EQ(button("share"), nullptr) << "goes with the last";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SharingViewTest, NoAccountAndAccountChoice)
{
    manager().configure({Twitter});
    auto view = open();
    // Changed after the dialog has opened: the account is looked up at the moment of the tap.
    made["Twitter"]->accountAvailable = false;
    tap("service.Twitter");
    ASSERT_EQ(alerts.size(), 1u);
    // The alert uses the display name, not the service name.
    EXPECT_EQ(alerts[0], "No Twitter Display Account|Please sign in to your Twitter Display account. Go to Settings >> "
                         "Twitter Display");
    EXPECT_FALSE(button("service.Twitter")->selected);

    made["Twitter"]->accountAvailable = true;
    made["Twitter"]->multipleAccounts = true;
    made["Twitter"]->accounts = std::vector<std::string>{"@one", "@two"};
    tap("service.Twitter");
    ASSERT_EQ(layer().actionSheets().size(), 1u);
    EXPECT_EQ(layer().actionSheets()[0].buttons, (std::vector<std::string>{"Cancel", "@one", "@two"}));
    // Index 2 is "@two", since "Cancel" takes index 0. The choice sets the preferred account and
    // also logs in, which the selected button shows.
    layer().pressActionSheet(0, 2);
    EXPECT_EQ(made["Twitter"]->preferred, OptionalText("@two"));
    EXPECT_TRUE(button("service.Twitter")->selected);
}

TEST_F(SharingViewTest, ClosingReportsEveryNetworkCanceledOnce)
{
    manager().configure({Facebook, Twitter});
    auto view = open();
    std::vector<std::vector<SharingResponse>> reports;
    // Keeps one entry per call, so a repeated report would show up as a second entry.
    view->setCallbacks({}, [&](const std::vector<SharingResponse>& r) { reports.push_back(r); });
    tap("close");
    EXPECT_TRUE(reports.empty()) << "after the slide-out";
    // The report waits for the slide-out, which 0.3 s covers.
    layer().pump(0.3);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].size(), 2u);
    // Collected in a set because the order of the responses does not matter. Neither network was
    // logged in, yet both are reported as canceled.
    std::set<SocialService> services;
    for (const auto& response : reports[0])
    {
        EXPECT_EQ(response.code, Canceled);
        services.insert(response.service);
    }
    EXPECT_EQ(services, (std::set<SocialService>{Facebook, Twitter}));
    EXPECT_EQ(ps::findView(top(), "sharingView"), nullptr) << "removed from the screen";
    layer().pump(1);
    EXPECT_EQ(reports.size(), 1u);

    // Without callbacks nothing is reported; destroying the handle removes
    // the screen at once.
    auto quiet = open();
    tap("close");
    layer().pump(0.3);
    auto shown = open();
    shown.reset();
    EXPECT_EQ(ps::findView(top(), "sharingView"), nullptr);
}

TEST_F(SharingViewTest, SharingPostsTheEditedTextAndShowsTheOutcome)
{
    manager().configure({Facebook, Twitter, Weibo});
    // Set directly before the dialog opens, so the share button is there from the start.
    for (auto& [name, service] : made)
        service->loggedIn = true;
    // Two kinds of failure in one share: this code counts as an error, while the duplicate does
    // not. The banner must therefore name Twitter and leave out Weibo.
    made["Twitter"]->failWith = 2005;
    made["Weibo"]->failWith = DuplicateStatus;
    auto view = open();
    int started = 0;
    std::vector<SharingResponse> shared;
    view->setCallbacks([&] { ++started; }, [&](const std::vector<SharingResponse>& r) { shared = r; });
    // The field's present content has to be sent, not the text the request came with.
    dynamic_cast<ps::TextView*>(ps::findView(top(), "text"))->text = "edited";
    tap("share");
    EXPECT_EQ(made["Facebook"]->lastText, "edited");
    ASSERT_EQ(shared.size(), 3u) << "the services answered at once";
    layer().pump(0.3);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(layer().networkActivity());
    EXPECT_EQ(bannerText(), "Sorry, there was an error while sharing the video to Twitter Display. Please try again!");

    for (auto& [name, service] : made)
        service->failWith.reset();
    made["Weibo"]->failWith = DuplicateStatus;
    // Outlasts the 5 s of the error banner. Otherwise bannerText could return the old banner
    // instead of the new one.
    layer().pump(10);
    auto again = open();
    tap("share");
    EXPECT_EQ(bannerText(), "Sharing was successful!") << "a duplicate post counts as shared";

    EXPECT_EQ(joinServiceNames({"A"}), "A");
    // Commas separate the names except before the last, which is joined by "and".
    EXPECT_EQ(joinServiceNames({"A", "B"}), "A and B");
    EXPECT_EQ(joinServiceNames({"A", "B", "C"}), "A, B and C");
}

TEST_F(SharingViewTest, ShareSheetAndFrameInPoints)
{
    platform::SetMainScreenScale(2);
    manager().configure({Facebook, Others});
    // The size is given in pixels and divided by the screen scale: 1536 by 2048 at scale 2 becomes
    // 768 by 1024 points.
    SocialSharingView view(0, 0, 1536, 2048, SharingRequest());
    EXPECT_EQ(view.controller().frame, (Rect{0, 0, 768, 1024}));
    tap("shareToOther");
    ASSERT_EQ(layer().shareSheets().size(), 1u);
    EXPECT_EQ(layer().shareSheets()[0].items, (std::vector<std::string>{""})) << "no link: only the text";

    manager().reset();
    manager().configure({Facebook});
    auto without = open();
    // Searches the new dialog's own views, not the top view: the first dialog is still open and
    // its shareToOther button would be found there.
    EXPECT_EQ(ps::findView(*without->controller().sharingView, "shareToOther"), nullptr)
        << "share-to-other switched off";
}

} // namespace

namespace
{

// A file whose header says it is a PNG of the size (all the layout reads).
void writePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height)
{
    std::filesystem::create_directories(file.parent_path());
    // The bytes not listed are zero; the loop below fills in the size.
    unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Writes both numbers with the highest byte first, as PNG requires: a width of 300 becomes the
    // bytes 0, 0, 1, 44.
    for (int i = 0; i < 4; ++i)
    {
        header[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof(header));
}

} // namespace

// The dialog's images are the application bundle's, named as the device
// names them (without ".png"): the dialog and its buttons take their sizes.
TEST_F(SharingViewTest, ImagesComeFromTheApplicationBundle)
{
    const std::filesystem::path bundle = std::filesystem::temp_directory_path() / "sharing-view-bundle";
    const std::filesystem::path images = bundle / "halverydata" / "images" / "socialnetwork";
    writePngHeader(images / "dialog_bg.png", 300, 206);
    writePngHeader(images / "check_normal_state.png", 44, 44);
    writePngHeader(images / "close_normal_state.png", 40, 40);
    // Remembered so that the process-wide bundle folder can be put back at the end.
    const std::filesystem::path before = platform::BundleFolder();
    // Must precede the opening of the dialog, which takes its sizes from these images.
    platform::SetBundleFolder(bundle);
    manager().configure({Twitter});
    auto view = open("Game");
    ASSERT_TRUE(made.count("Twitter"));
    // Logs in through the service, not by a tap, so the share button has to appear in response to
    // the notification.
    made["Twitter"]->loginWithParams(std::nullopt, {});
    ps::View* dialog = ps::findView(top(), "dialog");
    ASSERT_NE(dialog, nullptr);
    // The dialog takes its picture's size and is centered: (640 - 300) / 2 is 170 and (480 - 206)
    // / 2 is 137.
    EXPECT_EQ(dialog->frame, (ps::Rect{170, 137, 300, 206}));
    ps::Button* share = button("share");
    ASSERT_NE(share, nullptr);
    // The button's center lies 11 points inside the dialog's lower right corner, so its origin is
    // a further half of 44 back: x is 437 and y is 310.
    EXPECT_EQ(share->frame, (ps::Rect{170 + 300 - 11 - 22, 137 + 206 - 11 - 22, 44, 44}));
    EXPECT_EQ(button("close")->frame.width, 40);
    platform::SetBundleFolder(before);
    std::filesystem::remove_all(bundle);
}

// The request's picture takes the place of the preview's empty frame once
// it has arrived; an address that answers no picture leaves the frame, and
// the kept picture goes with the screen.
TEST_F(SharingViewTest, ThePreviewShowsTheRequestsPictureOnceItHasArrived)
{
    cloudtest::TempHome home;
    fakecloud::FakeCloud cloud;
    // This local hides the fixture's map of the same name for the rest of the test.
    const std::filesystem::path made = std::filesystem::path(platform::CachesFolder()) / "picture.png";
    writePngHeader(made, 90, 152);
    // Read back as raw bytes, so the body served is exactly the file and can be compared with the
    // picture the dialog keeps.
    std::ifstream in(made, std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto answer = [](int status, const std::string& body)
    {
        fakecloud::Answer a;
        a.status = status;
        a.body = body;
        a.contentType = "image/png";
        return a;
    };
    cloud.script("GET", "/content/video.png", {answer(200, picture)});
    cloud.script("GET", "/content/missing.png", {answer(404, "")});
    // A successful status is not enough: this body is no picture and must be treated like the 404.
    cloud.script("GET", "/content/words.png", {answer(200, "no picture at all")});
    const struct
    {
        const char* place;
        bool shown;
    } table[] = {{"video.png", true}, {"missing.png", false}, {"words.png", false}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.place);
        SharingRequest request;
        request.sharingType = Video;
        request.imageURL = cloud.baseUrl("content") + "/" + row.place;
        auto view = std::make_unique<SocialSharingView>(0, 0, 640, 480, request);
        auto* preview = dynamic_cast<SocialImageView*>(ps::findView(top(), "preview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->image.empty()) << "nothing before the download";
        EXPECT_EQ(preview->borderWidth, 2);
        // The download object is dropped once it has finished, whether or not it brought a
        // picture, so one condition serves all rows.
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return !preview->imageData; }));
        if (!row.shown)
        {
            EXPECT_TRUE(preview->image.empty());
            EXPECT_EQ(preview->borderWidth, 2) << "the empty frame stays";
            continue;
        }
        ASSERT_FALSE(preview->image.empty());
        // The border belongs to the empty frame and goes when the picture takes its place.
        EXPECT_EQ(preview->borderWidth, 0);
        std::ifstream shown(preview->image, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>()), picture);
        // Copied first, because the preview is destroyed together with the view on the next line.
        const std::string kept = preview->image;
        view.reset();
        EXPECT_FALSE(std::filesystem::exists(kept)) << "the screen's picture goes with it";
    }
}
