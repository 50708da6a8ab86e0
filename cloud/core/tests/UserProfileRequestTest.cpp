#include "CloudTestSupport.h"

#include "cloud/core/profiles/UserProfileRequest.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <ctime>
#include <fstream>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;
namespace fs = std::filesystem;

const char SEARCH_PATH[] = "/api/identity/2.0/profile/search";

Answer answer(int status, const std::string& body)
{
    Answer a;
    a.status = status;
    a.body = body;
    a.contentType = "application/octet-stream";
    return a;
}

void setCreationTime(const util::JSON& value)
{
    util::RegistryAccessor accessor;
    accessor.getRegistry()["HalveryAvatarCreationTime"]["HalveryUserAvatars"] = value;
}

int64_t creationTime()
{
    util::RegistryAccessor accessor;
    return accessor.getRegistry()["HalveryAvatarCreationTime"]["HalveryUserAvatars"].getLong();
}

class UserProfileRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
        tmv::Tokens tokens;
        tokens.accessToken = "user-token";
        tokens.refreshToken = "user-refresh";
        tokens.expiresAt = tmv::nowSeconds() + 3600;
        user->updateTokens(tokens);
    }

    fs::path avatars() const { return fs::path(io::getCachePath()) / "HalveryUserAvatars"; }
    std::string avatarUrl(const std::string& name) const { return cloud.baseUrl("content") + "/" + name; }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<cloudtest::UserIdentity> user;
};

TEST_F(UserProfileRequestTest, RequestsForOneUrlShareOneDownload)
{
    cloud.script("GET", "/content/face.png", {answer(200, "FACE")});
    cloudtest::LogCapture log;
    tmv::UserProfileRequest requests(nullptr);
    std::vector<std::pair<int, std::string>> calls;
    for (int i = 0; i < 5; ++i)
    {
        requests.getAvatar(
            avatarUrl("face.png"), [&calls, i](const std::string& path) { calls.emplace_back(i, path); },
            [](int, const std::string&) { ADD_FAILURE() << "error callback"; });
    }
    EXPECT_TRUE(calls.empty()); // only inside the update
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return calls.size() == 5; }));

    EXPECT_EQ(cloud.count("GET", "/content/face.png"), 1u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(calls[i].first, i);
        EXPECT_EQ(calls[i].second, calls[0].second);
    }
    EXPECT_EQ(fs::path(calls[0].second).parent_path(), fs::absolute(avatars()).lexically_normal());
    std::ifstream file(calls[0].second);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "FACE");
    const std::string text = log.all();
    for (int waiting = 2; waiting <= 5; ++waiting)
    {
        const std::string line =
            "getAvatar multiple(" + std::to_string(waiting) + ") requests to same url " + avatarUrl("face.png");
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(UserProfileRequestTest, FailedDownloadCallsEveryErrorCallback)
{
    cloud.script("GET", "/content/none.png", {answer(404, "")});
    tmv::UserProfileRequest requests(nullptr);
    std::vector<std::pair<int, std::string>> errors;
    for (int i = 0; i < 2; ++i)
    {
        requests.getAvatar(
            avatarUrl("none.png"), [](const std::string&) { ADD_FAILURE() << "success callback"; },
            [&errors](int code, const std::string& message) { errors.emplace_back(code, message); });
    }
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return errors.size() == 2; }));
    for (const auto& error : errors)
        EXPECT_EQ(error, std::make_pair(-1, std::string("Could not fetch avatar")));
}

TEST_F(UserProfileRequestTest, AvatarDirectoryExpiresAfterSevenDays)
{
    const int64_t day = 86400;
    struct Case
    {
        const char* name;
        int64_t age; // seconds; -1: no recorded time
        bool kept;
    };
    const Case cases[] = {
        {"6 days 23 hours", 7 * day - 3600, true},
        {"exactly 7 days", 7 * day, false},
        {"no recorded time", -1, false},
    };
    cloud.script("GET", "/content/a.png", {answer(200, "A")});
    for (const Case& c : cases)
    {
        fs::create_directories(avatars());
        std::ofstream(avatars() / "marker") << "m";
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        {
            util::RegistryAccessor accessor;
            accessor.getRegistry() = util::JSON();
        }
        if (c.age >= 0)
            setCreationTime(util::JSON() = now - c.age);

        tmv::UserProfileRequest requests(nullptr);
        bool done = false;
        requests.getAvatar(
            avatarUrl("a.png"), [&done](const std::string&) { done = true; }, [](int, const std::string&) {});
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return done; })) << c.name;
        EXPECT_EQ(fs::exists(avatars() / "marker"), c.kept) << c.name;
        if (c.kept)
            EXPECT_EQ(creationTime(), now - c.age) << c.name;
        else
            EXPECT_GE(creationTime(), now) << c.name;
    }
}

TEST_F(UserProfileRequestTest, UnreadableCreationTimeIsLoggedAndTheDownloadGoesOn)
{
    fs::create_directories(avatars());
    setCreationTime(util::JSON("yesterday"));
    cloud.script("GET", "/content/b.png", {answer(200, "B")});
    cloudtest::LogCapture log;
    tmv::UserProfileRequest requests(nullptr);
    bool done = false;
    requests.getAvatar(
        avatarUrl("b.png"), [&done](const std::string&) { done = true; }, [](int, const std::string&) {});
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return done; }));
    bool logged = false;
    for (const auto& entry : log.entries())
    {
        logged |= entry.level == lang::log::ERROR && entry.tag == "UserProfileRequest/validateAvatarAssetsCache" &&
                  entry.message.rfind("Directory check or creation failed : ", 0) == 0;
    }
    EXPECT_TRUE(logged) << log.all();
}

TEST_F(UserProfileRequestTest, ProfileSearchSendsOnePairPerIdAndSkipsBrokenLines)
{
    cloud.script("POST", SEARCH_PATH,
                 {answer(200, R"({"publicAccountId":"p1","personal":{"nickName":"One"}})"
                              "\nnot json\n"
                              R"({"publicAccountId":"p2"})")});
    tmv::UserProfileRequest requests(user.get());
    const std::vector<tmv::HalveryUser> users = requests.getUserProfiles({"p1", "p2", "p3"});
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].accountId, "p1");
    EXPECT_EQ(users[0].nickName, "One");
    EXPECT_EQ(users[1].accountId, "p2");
    const auto sent = cloud.received("POST", SEARCH_PATH).at(0);
    EXPECT_EQ(sent.form(),
              (fakecloud::Pairs{{"publicAccountId", "p1"}, {"publicAccountId", "p2"}, {"publicAccountId", "p3"}}));
    EXPECT_EQ(sent.header("X-Access-Token"), "user-token");
}

TEST_F(UserProfileRequestTest, ProfileSearchFailuresCarryStatusAndBody)
{
    const std::pair<int, const char*> cases[] = {{204, ""}, {500, "broken"}};
    tmv::UserProfileRequest requests(user.get());
    for (const auto& [status, body] : cases)
    {
        cloud.script("POST", SEARCH_PATH, {answer(status, body)});
        try
        {
            requests.getUserProfiles({});
            ADD_FAILURE() << status;
        }
        catch (const tmv::CloudServiceException& e)
        {
            EXPECT_EQ(e.getCode(), status);
            EXPECT_STREQ(e.what(), body);
        }
    }
    EXPECT_EQ(cloud.received("POST", SEARCH_PATH).at(0).body, "");
    EXPECT_THROW(tmv::UserProfileRequest(nullptr).getUserProfiles({"p"}), tmv::CloudServiceException);
}

} // namespace
