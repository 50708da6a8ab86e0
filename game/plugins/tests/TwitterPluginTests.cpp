/*
 * Runs the plug-in against a real HTTP server on the loopback address, to which the shared sandbox
 * redirects the "twitter" service. Server handlers keep what was sent and answer with fixed data,
 * while the plug-in's callbacks append their name and text to one list. A test sets accounts,
 * access or the answer status, calls the plug-in, waits for all its work and only then reads what
 * both sides recorded. Reading before WaitAll would race with requests still under way.
 */
#include "game/plugins/TwitterPlugin.h"

#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/PixelImage.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
namespace sn = platform::socialnetworks;

struct Heard
{
    // Callbacks and the server's timeline handler both lock this when they record. The tests read
    // without it, relying on WaitAll having returned.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> calls; // callback, text
};
// The callbacks are plain functions without a context argument, so they find the current fixture's
// list through this pointer. It is used unchecked and must stay set until the last callback has
// run.
Heard* s_Heard = nullptr;

// Each name gives a separate function, so one body serves all the callbacks and the recorded entry
// still tells which was called.
template <const char* Name>
void Record(const char* text)
{
    std::lock_guard<std::mutex> lock(s_Heard->mutex);
    s_Heard->calls.emplace_back(Name, text);
}

// These are named arrays because a string literal cannot be a template argument.
const char kPostSucceeded[] = "postSucceeded";
const char kPostFailed[] = "postFailed";
const char kFollowSucceeded[] = "followSucceeded";
const char kFollowFailed[] = "followFailed";
const char kFriends[] = "friends";

class TwitterPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Heard = &heard;
        server.Post("/1.1/statuses/update_with_media.json",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        postedStatus = request.has_file("status") ? request.get_file_value("status").content : "";
                        postedImage = request.has_file("media[]") ? request.get_file_value("media[]").content : "";
                        response.status = postStatus;
                        response.set_content(postStatus == 200 ? R"({"id_str": "9001"})" : R"({"errors": []})",
                                             "application/json");
                    });
        // The answer is an error on purpose: a follow is expected to succeed whatever the status.
        server.Post("/1/friendships/create.json", [](const httplib::Request&, httplib::Response& response)
                    { response.status = 500; });
        server.Get("/1.1/statuses/user_timeline.json",
                   [this](const httplib::Request& request, httplib::Response& response)
                   {
                       std::lock_guard<std::mutex> lock(heard.mutex);
                       timelineQueries.push_back(request.params);
                       timelineAuthorization = request.get_header_value("Authorization");
                       response.set_content(R"([{"id_str": "77"}])", "application/json");
                   });
        // The requested screen name is appended raw to the JSON. This shows which account was
        // asked about, and lets a test put arbitrary bytes into the answer through an account's
        // name.
        server.Get("/1/friends/ids.json", [](const httplib::Request& request, httplib::Response& response)
                   { response.set_content(R"({"ids": [501]})" + request.get_param_value("screen_name"), "text/plain"); });
        // Binding before the thread starts makes the system-chosen port known here, in time for
        // the base URL below.
        const int port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server listens would be lost and the join never end.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sn::Sandbox& sandbox = sn::Sandbox::Shared();
        // The sandbox is shared by the whole process, so leftovers are cleared before this test's
        // address and accounts are set.
        sandbox.Reset();
        sandbox.SetBaseUrl("twitter", "http://127.0.0.1:" + std::to_string(port));
        // Two accounts with different data let the tests tell whether the first or the last one
        // was used.
        sandbox.SetAccounts("twitter", {{"tok-1", "Ada First", "11", "ada"}, {"tok-2", "Bo Last", "12", "bo"}});
        auto& callbacks = plugin.Callbacks();
        callbacks.postSucceeded = &Record<kPostSucceeded>;
        callbacks.postFailed = &Record<kPostFailed>;
        callbacks.followSucceeded = &Record<kFollowSucceeded>;
        callbacks.followFailed = &Record<kFollowFailed>;
        callbacks.friends = &Record<kFriends>;
    }

    void TearDown() override
    {
        // The order matters: pending requests need the running server and their callbacks need
        // s_Heard, so the wait comes first. Stopping the server lets the listening thread return,
        // without which the join would block.
        plugin.WaitAll();
        server.stop();
        listener.join();
        sn::Sandbox::Shared().Reset();
        s_Heard = nullptr;
    }

    using Calls = std::vector<std::pair<std::string, std::string>>;

    Heard heard;
    game_plugins::TwitterPlugin plugin;
    httplib::Server server;
    std::thread listener;
    int postStatus = 200;
    std::string postedStatus;
    std::string postedImage;
    std::vector<std::multimap<std::string, std::string>> timelineQueries;
    std::string timelineAuthorization;
};

// A 2 x 2 opaque PNG.
std::vector<std::uint8_t> SmallPng()
{
    std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(Orvex::EncodeImagePNG(Orvex::PixelImage(2, 2, 8, Orvex::kTexFormatRGBA32, pixels), png));
    return png;
}

TEST_F(TwitterPluginTest, APostSendsTheMessageAndImageAndReportsTheNewId)
{
    // Four bytes are not a complete PNG, yet they arrive unchanged: this path sends the data
    // without decoding it, unlike PostPhoto.
    plugin.PostImage({0x89, 'P', 'N', 'G'}, "new lap record");
    plugin.WaitAll();
    EXPECT_EQ(heard.calls, (Calls{{kPostSucceeded, "9001"}}));
    EXPECT_EQ(postedStatus, "new lap record");
    EXPECT_EQ(postedImage, std::string("\x89PNG"));
}

TEST_F(TwitterPluginTest, APhotoFromTheScriptsIsPostedAsAJpegAndBytesThatAreNoImageFailThePost)
{
    const std::vector<std::uint8_t> png = SmallPng();
    plugin.PostPhoto(png.data(), png.size(), "lap");
    plugin.WaitAll();
    EXPECT_EQ(heard.calls, (Calls{{kPostSucceeded, "9001"}}));
    ASSERT_GE(postedImage.size(), 4u);
    // FF D8 is the marker every JPEG starts with, so the PNG input was decoded and encoded again.
    EXPECT_EQ(postedImage.substr(0, 2), "\xFF\xD8") << "sent as JPEG";

    heard.calls.clear();
    postedImage.clear();
    const std::uint8_t notAnImage[] = {'G', 'I', 'F', '8', '9', 'a'};
    plugin.PostPhoto(notAnImage, sizeof notAnImage, "lap");
    plugin.PostPhoto(nullptr, 0, "lap");
    plugin.WaitAll();
    EXPECT_EQ(heard.calls, (Calls{{kPostFailed, ""}, {kPostFailed, ""}}));
    EXPECT_TRUE(postedImage.empty()) << "nothing was sent";
}

TEST_F(TwitterPluginTest, TheTimelineIsAskedForTheLatestOwnPostAndNothingReachesTheScripts)
{
    plugin.FetchTimeline("ada");
    plugin.WaitAll();
    ASSERT_EQ(timelineQueries.size(), 1u);
    const std::multimap<std::string, std::string> expected{
        {"count", "1"}, {"include_rts", "0"}, {"screen_name", "ada"}, {"trim_user", "1"}};
    EXPECT_EQ(timelineQueries[0], expected);
    // The query names "ada" but the signature carries the token of "bo": the screen name asked
    // about does not choose the signing account.
    EXPECT_NE(timelineAuthorization.find("oauth_token=\"tok-2\""), std::string::npos) << "the last account signs";
    EXPECT_TRUE(heard.calls.empty());

    sn::Sandbox::Shared().SetAccounts("twitter", {});
    plugin.FetchTimeline("ada");
    plugin.WaitAll();
    EXPECT_EQ(timelineQueries.size(), 1u) << "no request without an account";
}

TEST_F(TwitterPluginTest, RefusedOrRejectedPostsFailWithTheirReason)
{
    const struct
    {
        // The first two cases keep status 200, so their failure can only come from the missing
        // account or the withheld access. The third has both and is turned down by the server.
        bool accounts;
        bool granted;
        int status;
        const char* reason;
    } cases[] = {
        {false, true, 200, "no_accounts"},
        {true, false, 200, "permissions_revoked"},
        {true, true, 403, ""},
    };
    for (const auto& c : cases)
    {
        heard.calls.clear();
        // Accounts and access are set afresh in every round, since the sandbox keeps the state of
        // the round before.
        if (!c.accounts)
            sn::Sandbox::Shared().SetAccounts("twitter", {});
        else
            sn::Sandbox::Shared().SetAccounts("twitter", {{"tok-1", "Ada First", "11", "ada"}});
        sn::Sandbox::Shared().SetAccessGranted("twitter", c.granted);
        postStatus = c.status;
        plugin.PostImage({1}, "hi");
        plugin.WaitAll();
        EXPECT_EQ(heard.calls, (Calls{{kPostFailed, c.reason}})) << c.reason;
    }
}

TEST_F(TwitterPluginTest, AFollowAnsweredWithAnErrorStatusStillSucceedsAndFriendsComeRaw)
{
    plugin.Follow("501");
    // Waiting between the two calls fixes the order of the recorded callbacks.
    plugin.WaitAll();
    plugin.CheckFriends();
    plugin.WaitAll();
    // The trailing "ada" is the first account's screen name, although UserName and the timeline
    // signature go by the last account.
    EXPECT_EQ(heard.calls, (Calls{{kFollowSucceeded, "twFollowed"}, {kFriends, std::string(R"({"ids": [501]})") + "ada"}}));

    heard.calls.clear();
    sn::Sandbox::Shared().SetAccounts("twitter", {});
    plugin.Unfollow("501");
    plugin.CheckFriends();
    plugin.WaitAll();
    EXPECT_EQ(heard.calls, (Calls{{kFollowFailed, "no_accounts"}})) << "no friends request without an account";
}

// A garbled answer is no text the scripts can read: it reaches them empty.
TEST_F(TwitterPluginTest, FriendsThatAreNotUtf8TextComeEmpty)
{
    // Four ways to break UTF-8: a byte that can never occur, an overlong form, an encoded
    // surrogate and a sequence cut short. Each comes back at the end of the server's answer, and
    // one bad sequence empties the whole text, including the valid JSON before it.
    for (const char* name : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82"})
    {
        heard.calls.clear();
        sn::Sandbox::Shared().SetAccounts("twitter", {{"tok-1", "Ada First", "11", name}});
        plugin.CheckFriends();
        plugin.WaitAll();
        EXPECT_EQ(heard.calls, (Calls{{kFriends, ""}})) << "screen name bytes " << std::string(name).size();
    }
    heard.calls.clear();
    // Valid two-byte and four-byte sequences pass through untouched, so the check does not simply
    // refuse everything outside ASCII.
    sn::Sandbox::Shared().SetAccounts("twitter", {{"tok-1", "Ada First", "11", "\xc3\xa9l\xf0\x9f\x9a\xb2"}});
    plugin.CheckFriends();
    plugin.WaitAll();
    EXPECT_EQ(heard.calls, (Calls{{kFriends, std::string(R"({"ids": [501]})") + "\xc3\xa9l\xf0\x9f\x9a\xb2"}}));
}

TEST_F(TwitterPluginTest, NamesComeFromTheLastAccountAndTheSheetStartsWithItsText)
{
    EXPECT_TRUE(plugin.HasAccess());
    EXPECT_EQ(plugin.UserName(), "bo");
    EXPECT_EQ(plugin.UserFullName(), "Bo Last");
    // A null pointer means no sheet has been shown yet. Showing one without a text still gives a
    // sheet, which the next call then replaces.
    EXPECT_EQ(plugin.SheetText(), nullptr);
    plugin.ShowTweetSheet(nullptr);
    ASSERT_NE(plugin.SheetText(), nullptr);
    EXPECT_EQ(*plugin.SheetText(), "");
    plugin.ShowTweetSheet("look at this");
    EXPECT_EQ(*plugin.SheetText(), "look at this");

    sn::Sandbox::Shared().SetAccounts("twitter", {});
    EXPECT_FALSE(plugin.HasAccess());
    EXPECT_EQ(plugin.UserName(), "");
}

} // namespace
