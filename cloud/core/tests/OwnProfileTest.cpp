/*
 * Follows a user's own profile from the server through the cloud registry and the avatar folder to
 * the UserIdentity that hands it out. The fixture scripts a profile with one avatar asset, whose
 * URL, hash and size agree with the image the fake server holds. Tests then replace one answer or
 * remove one file and check which of the stored copies changed. Profile text, avatar hash and
 * avatar file are kept separately, so each is checked by itself.
 */
#include "CloudTestSupport.h"

#include "cloud/core/storage/CloudRegistry.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <filesystem>
#include <fstream>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

const char PROFILE_PATH[] = "/api/identity/3.0/profile/own";
const char AVATAR_PATH[] = "/content/avatars/a1.png";

// Answer with a binary content type, used for the avatar image and its failures.
Answer body(int status, const std::string& text)
{
    Answer a;
    a.status = status;
    a.body = text;
    a.contentType = "application/octet-stream";
    return a;
}

class OwnProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        // Put together at run time because the avatar URL contains the fake server's base URL. The
        // size of 5 has to match the five bytes "12345" scripted below, or each fetch would end in
        // "Incorrect filesize".
        profileText = R"({"accountId":"acc-1","personal":{"avatarId":"av","nickName":"Rider","imageAssets":[)"
                      R"({"url":")" +
                      cloud.baseUrl("content/avatars/a1.png") + R"(","hash":"h1","size":5,"dimension":50}]}})";
        Answer profile;
        profile.body = profileText;
        cloud.script("GET", PROFILE_PATH, {profile}, true);
        cloud.script("GET", AVATAR_PATH, {body(200, "12345")});
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
        // fetchUserProfile() takes the token as an argument, so it is fetched here once for the
        // tests to pass on.
        token = user->getIdentityLevel1()->getAccessToken(tmv::Identity::RequireOwnToken);
    }

    // Where the download ends up: the last part of the avatar URL becomes the file name.
    std::string avatarFile() const { return home.documents() + "/avatarAssets/a1.png"; }

    cloudtest::TempHome home;
    FakeCloud cloud;
    std::string profileText;
    lang::Ptr<cloudtest::UserIdentity> user;
    std::string token;
};

// A file that cannot be opened yields an empty string, so a missing avatar shows up as a failed
// comparison and not as an exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OwnProfileTest, FetchCachesTheTextAndDownloadsTheAvatar)
{
    user->fetchUserProfile(token);
    const auto seen = cloud.received("GET", PROFILE_PATH);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("X-Access-Token"), token);
    // The profile request carries the access token alone, without the second line that authorised
    // requests add.
    EXPECT_FALSE(seen[0].hasHeader("Norvash-Tfx"));

    // The registry holds the server's text byte for byte, not a version written out again from the
    // parsed profile.
    EXPECT_EQ(tmv::getCloudRegistryValue("CloudUserProfile_default"), profileText);
    EXPECT_EQ(user->getCachedUserProfile(), profileText);
    EXPECT_EQ(user->getUserProfile().getAccountId(), "acc-1");
    EXPECT_EQ(readFile(avatarFile()), "12345");
    EXPECT_EQ(tmv::getCloudRegistryValue("avatarAsset#a1.png"), "h1");
    // Size 40 is asked for and the single asset has dimension 50. The answer is the path of the
    // local copy, not the server's URL.
    EXPECT_EQ(user->getUserProfile().getAvatarUrl(40), avatarFile());

    // Up to date: the next pass makes no request.
    user->fetchAvatarAssets();
    // Still one download: the stored hash "h1" equals the one in the profile and the file is
    // there.
    EXPECT_EQ(cloud.count("GET", AVATAR_PATH), 1u);

    // A restart installs the cached profile without a request.
    lang::Ptr<cloudtest::UserIdentity> restarted =
        new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
    EXPECT_EQ(restarted->getUserProfile().getNickName(), "Rider");
    EXPECT_EQ(cloud.count("GET", PROFILE_PATH), 1u);
}

TEST_F(OwnProfileTest, SizeMismatchIsIncorrectFilesizeAndLeavesNoHash)
{
    // Six bytes against the size of 5 that the profile announces.
    cloud.script("GET", AVATAR_PATH, {body(200, "123456")});
    try
    {
        user->fetchUserProfile(token);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "Incorrect filesize");
        EXPECT_EQ(e.getCode(), -1);
    }
    // No hash is stored for a rejected download, so a later pass cannot take the avatar for up to
    // date.
    EXPECT_EQ(tmv::getCloudRegistryValue("avatarAsset#a1.png"), "");
}

TEST_F(OwnProfileTest, MissingAvatarIsUnableToLoadResourceWithTheStatus)
{
    cloud.script("GET", AVATAR_PATH, {body(404, "gone")});
    try
    {
        user->fetchUserProfile(token);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 404);
        // Compares the beginning of the message; the part after the colon is left open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Unable to load resource " + cloud.baseUrl("content/avatars/a1.png") + " : ", 0),
                  0u)
            << e.what();
    }
}

TEST_F(OwnProfileTest, KnownHashWithoutItsFileWarnsAndDownloadsAgain)
{
    user->fetchUserProfile(token);
    // The registry still says "h1" while the file is gone, so the hash by itself would wrongly
    // suggest that nothing needs loading.
    std::filesystem::remove(avatarFile());
    // Started after the first fetch, so the single entry expected below belongs to the second
    // pass.
    cloudtest::LogCapture log;
    user->fetchAvatarAssets();
    // One download from fetchUserProfile() and one from the repair. The scripted answer is served
    // again for the second.
    EXPECT_EQ(cloud.count("GET", AVATAR_PATH), 2u);
    EXPECT_EQ(readFile(avatarFile()), "12345");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, lang::log::WARNING);
    EXPECT_EQ(
        entries[0].message.rfind(
            "Unable to open local file while it was supposed to exist: Failed to open file " + avatarFile() + " : ", 0),
        0u)
        << entries[0].message;
}

TEST_F(OwnProfileTest, FailedFetchKeepsTheOldProfile)
{
    Answer refused;
    refused.status = 403;
    // Replaces the fixture's answer for the same path; the same is done below to go from a refusal
    // to unreadable text.
    cloud.script("GET", PROFILE_PATH, {refused});
    try
    {
        user->fetchUserProfile(token);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "Failed to fetch user profile");
        EXPECT_EQ(e.getCode(), 403);
    }
    Answer notJson;
    notJson.body = "not json";
    cloud.script("GET", PROFILE_PATH, {notJson});
    try
    {
        user->fetchUserProfile(token);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "JSON parse error when parsing user profile");
    }
    // Nothing was fetched before, so the old profile is the empty one. Neither the refusal nor the
    // parse error may leave a half-filled profile in its place.
    EXPECT_EQ(user->getUserProfile().getAccountId(), "");
}

TEST_F(OwnProfileTest, UpdateSendsTheModelAndInstallsTheAnswer)
{
    user->fetchUserProfile(token);
    // updateUserProfile() gets no token from the caller, so the registry is given a refresh token
    // that the issuer knows for a user.
    tmv::setCloudRegistryValue("NorvashIdentityRefreshToken",
                               cloud.issuer().seedRefreshToken(fakecloud::TokenIssuer::USER));
    Answer updated;
    updated.body = R"({"accountId":"acc-1","personal":{"nickName":"Renamed"}})";
    cloud.script("POST", PROFILE_PATH, {updated}, true);
    tmv::UserProfile changed = tmv::parseUserProfile(
        []
        {
            util::JSON json;
            json.parse(R"({"personal":{"nickName":"Renamed","email":"x@y"}})");
            return json;
        }());
    user->updateUserProfile(changed);
    const auto posts = cloud.received("POST", PROFILE_PATH);
    ASSERT_EQ(posts.size(), 1u);
    // The model travels as a single form field. The email given above is absent from it, so the
    // written model is not a plain copy of the parsed input.
    EXPECT_EQ(posts[0].form(), (fakecloud::Pairs{{"model", R"({"personal":{"nickName":"Renamed"}})"}}));
    EXPECT_EQ(user->getUserProfile().getNickName(), "Renamed");
    // The update changes the profile in memory; the registry keeps the text of the last fetch.
    EXPECT_EQ(tmv::getCloudRegistryValue("CloudUserProfile_default"), profileText);
}

} // namespace
