#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/bindings/OrvexLogger.h"
#include "cloud/core/apptracking/AppTracker.h"
#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/loginui/AgeQueryScreen.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/AnalyticsCollector.h"

#include "cloud/core/session/ServerLogger.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>

namespace
{

using identitytest::answer;
using namespace Halvery::Orvex;

// --- JSON helpers, text results and the log listener.

TEST(BridgeHelpersTest, ArrayAndObjectTexts)
{
    cloudtest::LogCapture log;
    std::vector<std::string> strings{"kept"};
    jsonArrayToStringVector(R"(["a",1,null,"b",[],{}])", strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"kept", "a", "b"}));
    for (const char* bad : {R"({"k":"v"})", "[unclosed"})
    {
        std::vector<std::string> none;
        jsonArrayToStringVector(bad, none);
        EXPECT_TRUE(none.empty()) << bad;
    }
    std::set<std::string> set;
    jsonArrayToSetOfStrings(R"(["b","a","b"])", set);
    EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));

    std::map<std::string, std::string> map{{"z", "stays"}};
    jsonToMapOfStrings(R"({"b":"2","a":"1","n":3})", map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"z", "stays"}}));
    jsonToMapOfStrings(R"(["x"])", map);
    EXPECT_EQ(map.size(), 3u);

    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].tag, "HalveryManager");
    EXPECT_EQ(entries[0].level, lang::log::ERROR);
    EXPECT_EQ(entries[0].message.rfind("JSON array parsing failed: '", 0), 0u);
    EXPECT_EQ(entries[2].message.rfind("JSON object parsing failed: '", 0), 0u);

    std::string text;
    stringVectorToJsonArray({"a", "b"}, text);
    EXPECT_EQ(text, R"(["a","b"])");
    stringVectorToJsonArray({}, text);
    EXPECT_EQ(text, "[]");
}

TEST(BridgeHelpersTest, TextResultsAreCutToFitAndTerminated)
{
    const std::string longText(5000, 'x');
    std::vector<char> buffer(4096, '?');
    copyToBuffer(longText, buffer.data(), static_cast<int32_t>(buffer.size()));
    EXPECT_EQ(std::string(buffer.data()), std::string(4095, 'x'));
    char small[4] = {'?', '?', '?', '?'};
    copyToBuffer("ab", small, 4);
    EXPECT_STREQ(small, "ab");
    copyToBuffer("abc", small, 0);
    EXPECT_STREQ(small, "ab");

    char* copy = copyForScript("hello", 5);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "hello");
    std::free(copy);
    EXPECT_EQ(copyForScript(nullptr, 3), nullptr);
}

TEST(BridgeHelpersTest, LoggerPrintsTheThreeLineForms)
{
    Logger logger;
    testing::internal::CaptureStdout();
    lang::log::log("HalveryManager", "file.cpp", "f", 1, lang::log::ERROR, "tagged");
    lang::log::log("", "file.cpp", "f", 2, lang::log::INFO, "untagged");
    lang::log::log("Tag", "", "f", 3, lang::log::DEBUG, "bare");
    lang::log::log("Tag", "file.cpp", "f", 4, 9, "odd");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[ERROR] (HalveryManager): tagged\n[INFO]: untagged\nbare[UNKNOWN] (Tag): odd\n");
}

// --- The lifecycle and the identity family against the fake cloud.

struct Recorded
{
    int loggedIn = 0;
    std::vector<std::pair<int32_t, std::string>> loginErrors;
    std::vector<std::string> tokens;
    std::vector<std::string> users;
    std::vector<std::pair<bool, std::string>> nicknames;
};
Recorded g_recorded;

void registerRecorders()
{
    _halvery_identity_setCallbacks(
        [] { ++g_recorded.loggedIn; },
        [](int32_t code, const char* message) { g_recorded.loginErrors.emplace_back(code, message); }, nullptr,
        nullptr, [](const char* token) { g_recorded.tokens.push_back(token); }, nullptr,
        [](const char* users) { g_recorded.users.push_back(users); }, nullptr,
        [](bool valid, const char* message, intptr_t, intptr_t) { g_recorded.nicknames.emplace_back(valid, message); },
        nullptr);
}

class BridgeTest : public identitytest::IdentityFixture
{
protected:
    void SetUp() override
    {
        g_recorded = Recorded();
        registerRecorders();
    }
    void TearDown() override
    {
        _halvery_destroySdk();
        // Nothing a test queued is left for the next one.
        lang::event::process(0.0f);
    }

    void initialize(const std::string& secret = identitytest::CLIENT_SECRET, bool analytics = true)
    {
        serverUrl = cloud.baseUrl("api");
        this->secret = secret;
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, this->secret.c_str(), "", "", "", "", ""};
        _halvery_initializeSdk(&params, analytics, "", "", home.documents().c_str());
    }
    static bool pump(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            _halvery_update(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    std::string serverUrl;
    std::string secret;
};

TEST_F(BridgeTest, CompletionsArriveOnlyInsideALaterUpdate)
{
    initialize();
    _halvery_identity_login_by_method(1);
    // The worker finishes on its own; nothing is delivered without a pump.
    for (int i = 0; i < 200 && cloud.count("POST", sessionPath()) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(g_recorded.loggedIn, 0);
    ASSERT_TRUE(pump([] { return g_recorded.loggedIn == 1; }));
    _halvery_identity_fetch_accesstoken();
    ASSERT_TRUE(pump([] { return !g_recorded.tokens.empty(); }));
    EXPECT_EQ(g_recorded.tokens[0], bridgeIdentity()->getIdentity()->getCurrentAccessToken());
}

TEST_F(BridgeTest, SecondInitialiseKeepsTheFirstIdentityAndDestroyStartsAfresh)
{
    initialize();
    tmv::HalveryIdentity* first = bridgeIdentity();
    ASSERT_NE(first, nullptr);
    initialize("another-secret");
    EXPECT_EQ(bridgeIdentity(), first);
    _halvery_destroySdk();
    EXPECT_EQ(bridgeIdentity(), nullptr);
    _halvery_identity_login_by_method(1); // no identity: nothing
    EXPECT_EQ(_halvery_identity_get_status(), 2);
    initialize();
    EXPECT_NE(bridgeIdentity(), nullptr);
    _halvery_update(0.0f);
    EXPECT_EQ(cloud.count("POST", sessionPath()), 0u);
}

TEST_F(BridgeTest, ALoginOfADestroyedSdkReportsToNoLaterSdk)
{
    // A login that succeeds and one the cloud refuses: neither result, queued
    // when the SDK goes, reaches the callbacks of the SDK made next.
    for (const std::string& secret : std::vector<std::string>{identitytest::CLIENT_SECRET, "not-the-secret"})
    {
        SCOPED_TRACE(secret);
        g_recorded = Recorded();
        initialize(secret);
        const std::size_t sessions = cloud.count("POST", sessionPath());
        _halvery_identity_login_by_method(1);
        // No update runs until the next SDK: the result waits in the queue.
        for (int i = 0; i < 2000 && cloud.count("POST", sessionPath()) == sessions; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GT(cloud.count("POST", sessionPath()), sessions);
        ASSERT_TRUE(tmv::HalveryIdentity::waitForWorkers(20000));
        _halvery_destroySdk();
        registerRecorders();
        initialize();
        for (int i = 0; i < 10; ++i)
            _halvery_update(0.0f);
        EXPECT_EQ(g_recorded.loggedIn, 0);
        EXPECT_TRUE(g_recorded.loginErrors.empty());
        _halvery_destroySdk();
    }
}

TEST_F(BridgeTest, SocialNetworkListSurvivesDestroy)
{
    const int32_t networks[] = {3, 1};
    _halvery_setSocialNetworks(networks, 2);
    initialize();
    _halvery_destroySdk();
    EXPECT_EQ(configuredSocialNetworks(), (std::vector<int32_t>{3, 1}));
    _halvery_setSocialNetworks(nullptr, 0);
    EXPECT_TRUE(configuredSocialNetworks().empty());
}

TEST_F(BridgeTest, ProfileGettersAndSocialLogins)
{
    cloud.setSessionProfile(R"({"publicAccountId":"pub","personal":{"nickName":"Zed"}})");
    initialize();
    _halvery_identity_login_by_method(3);
    ASSERT_TRUE(pump([] { return !g_recorded.loginErrors.empty(); }));
    EXPECT_EQ(g_recorded.loginErrors[0].first, 5);
    _halvery_identity_login_by_method(1);
    ASSERT_TRUE(pump([] { return g_recorded.loggedIn == 1; }));

    char buffer[64];
    _halvery_identity_get_nickname(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Zed");
    _halvery_identity_getSharedAccountId(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "pub");
    _halvery_identity_get_user_profile(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, R"({"nickName":"Zed"})");
    _halvery_identity_getAvatar(64, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "halverydata/common/avatar/default_avatar.png");
    _halvery_identity_logged_in_social_network(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, R"({"avatarUrl":"","name":"","socialNetwork":0,"uid":""})");
    EXPECT_EQ(_halvery_identity_get_status(), 0);
    EXPECT_TRUE(_halvery_identity_isServiceAvailable(""));
    char* missing = _halvery_identity_get_configuration_parameter("nothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_STREQ(missing, "");
    std::free(missing);
}

TEST_F(BridgeTest, UserProfilesTakeOnlyStringIdsAndComeBackAsJson)
{
    cloud.script("POST", identityPath("2.0/profile/search"), {answer(200, R"({"publicAccountId":"a"})")});
    initialize();
    _halvery_identity_get_user_profiles(R"([1,"a"])");
    ASSERT_TRUE(pump([] { return !g_recorded.users.empty(); }));
    EXPECT_EQ(g_recorded.users[0], R"([{"accountId":"a","nickName":""}])");
    EXPECT_EQ(cloud.received("POST", identityPath("2.0/profile/search"))[0].form(),
              (fakecloud::Pairs{{"publicAccountId", "a"}}));
}

TEST_F(BridgeTest, NullSlotsDropResults)
{
    initialize();
    _halvery_identity_setCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    _halvery_identity_login_by_method(1);
    ASSERT_TRUE(pump([this] { return cloud.count("POST", sessionPath()) == 1; }));
    // The login's result is queued once its worker ends.
    ASSERT_TRUE(tmv::HalveryIdentity::waitForWorkers(20000));
    for (int i = 0; i < 10; ++i)
        _halvery_update(0.0f);
    EXPECT_EQ(g_recorded.loggedIn, 0);
}

TEST_F(BridgeTest, ServerTimeNicknameAndAvatarCarryTheirHandles)
{
    cloud.handle("GET", "/api/identity/2.0/time",
                 [](const fakecloud::ReceivedRequest&) { return answer(200, "{\"time\":1400000000}"); });
    cloud.script("POST", identityPath("2.0/profile/nickname/validate"),
                 {answer(200, R"({"isValid":true,"validationMsg":"fine"})")});
    cloud.script("GET", "/content/face.png", {answer(200, "FACE")});
    initialize();
    static std::vector<int32_t> times;
    static std::vector<std::pair<intptr_t, intptr_t>> nicknameHandles;
    static std::vector<std::tuple<std::string, intptr_t, intptr_t>> avatars;
    times.clear();
    nicknameHandles.clear();
    avatars.clear();
    _halvery_identity_setCallbacks(
        nullptr, nullptr, [](int32_t seconds) { times.push_back(seconds); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        [](bool valid, const char* message, intptr_t s, intptr_t e)
        {
            EXPECT_TRUE(valid);
            EXPECT_STREQ(message, "fine");
            nicknameHandles.emplace_back(s, e);
        },
        nullptr);
    _halvery_user_setCallbacks([](const char* path, intptr_t s, intptr_t e) { avatars.emplace_back(path, s, e); },
                               nullptr);

    _halvery_identity_time();
    _halvery_identity_validate_nickname("Zed", true, 21, 22);
    _halvery_user_get_avatar_image(cloud.baseUrl("content/face.png").c_str(), 31, 32);
    ASSERT_TRUE(pump([] { return !times.empty() && !nicknameHandles.empty() && !avatars.empty(); }));
    EXPECT_EQ(times[0], 1400000000);
    EXPECT_EQ(nicknameHandles[0], (std::pair<intptr_t, intptr_t>(21, 22)));
    EXPECT_EQ(std::get<1>(avatars[0]), 31);
    EXPECT_EQ(std::get<2>(avatars[0]), 32);
    EXPECT_FALSE(std::get<0>(avatars[0]).empty());
    _halvery_user_setCallbacks(nullptr, nullptr);
}

// --- Analytics, app tracking, device registration, the age query.

class RecordingTracker : public tmv::apptrack::NullTracker
{
public:
    static std::vector<std::string>& events()
    {
        static std::vector<std::string> names;
        return names;
    }
    void sendEvent(const std::string& name, const std::string&) override { events().push_back(name); }
};

TEST_F(BridgeTest, TutorialStepsNameTheirEvents)
{
    RecordingTracker::events().clear();
    tmv::apptrack::setTrackerFactory([] { return std::make_unique<RecordingTracker>(); });
    _halvery_apptrack_tutorialpassed(1); // before initialise: nothing
    _halvery_apptrack_initialize("apple", "client", "scheme", "bundle");
    _halvery_apptrack_initialize("other", "other", "other", "other");
    _halvery_apptrack_tutorialpassed(0);
    _halvery_apptrack_tutorialpassed(3);
    _halvery_apptrack_signup();
    _halvery_apptrack_destroy();
    tmv::apptrack::setTrackerFactory({});
    EXPECT_EQ(RecordingTracker::events(),
              (std::vector<std::string>{"Tutorial_passed", "Tutorial_passed_3", "Signup"}));
}

TEST_F(BridgeTest, DeviceShortNameWithoutTheSdkAndAgeQueryClosed)
{
    char* name = _halvery_herdlink_get_device_short_name();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::strlen(name), 6u);
    std::free(name);
    static int dispatched = 0;
    _halvery_herdlink_register_device([](intptr_t, bool) { ++dispatched; }, 7, "dev");
    _halvery_update(0.0f);
    EXPECT_EQ(dispatched, 0);

    static std::vector<std::pair<intptr_t, intptr_t>> cancelled;
    cancelled.clear();
    _halvery_age_gender_query_set_callbacks(nullptr, [](intptr_t c, intptr_t x) { cancelled.emplace_back(c, x); });
    _halvery_age_gender_query_show(true, "Age?", 11, 12);
    EXPECT_TRUE(cancelled.empty());
    ASSERT_NE(tmv::loginui::AgeQueryScreen::shown(), nullptr);
    EXPECT_EQ(tmv::loginui::AgeQueryScreen::shown()->title(), "Age?");
    tmv::loginui::AgeQueryScreen::shown()->tapClose();
    _halvery_update(0.0f);
    EXPECT_EQ(tmv::loginui::AgeQueryScreen::shown(), nullptr);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0], (std::pair<intptr_t, intptr_t>(11, 12)));
}

TEST_F(BridgeTest, LoginStartsTheServerLogAndAnalyticsReachTheCollector)
{
    const std::string logPath =
        std::string("/api/session/1/apps/") + identitytest::CLIENT_ID + "/test_devices/";
    cloud.setSessionConfig(R"({"device.logLevel":"INFO"})");
    cloud.script("POST", "/api/collector/1.0/events", {answer(200)});
    cloud.handle("GET", "/api/identity/2.0/time",
                 [](const fakecloud::ReceivedRequest&)
                 { return answer(200, "{\"time\":" + std::to_string(std::time(nullptr)) + "}"); });
    initialize();
    _halvery_identity_login_by_method(1);
    ASSERT_TRUE(pump([] { return g_recorded.loggedIn == 1; }));
    ASSERT_NE(tmv::ServerLogger::getInstance(), nullptr);
    for (int i = 0; i < 12; ++i)
        lang::log::log("Test", __FILE__, __func__, __LINE__, lang::log::INFO, "line %d", i);
    ASSERT_TRUE(pump(
        [&]
        {
            for (const auto& request : cloud.received())
                if (request.path.rfind(logPath, 0) == 0)
                    return true;
            return false;
        }));

    _halvery_analytics_logEventWithParameters("e", R"({"a":"1","b":2})");
    for (int i = 0; i < 30; ++i)
        _halvery_analytics_logEvent("filler");
    ASSERT_TRUE(pump([this] { return cloud.count("POST", "/api/collector/1.0/events") > 0; }));
    const auto sent = cloud.received("POST", "/api/collector/1.0/events");
    const fakecloud::CollectedLog collected = fakecloud::decodeEventLog(sent[0]);
    std::optional<fakecloud::CollectedEvent> event;
    for (const auto& e : collected.events)
        if (e.name == "e")
            event = e;
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->parameters, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}}));

    // Nothing secret went out in a log line.
    const std::string token = bridgeIdentity()->getIdentity()->getCurrentAccessToken();
    for (const auto& request : cloud.received())
        if (request.path.rfind(logPath, 0) == 0)
        {
            EXPECT_EQ(request.body.find(token), std::string::npos);
            EXPECT_EQ(request.body.find(identitytest::CLIENT_SECRET), std::string::npos);
        }
}

} // namespace
