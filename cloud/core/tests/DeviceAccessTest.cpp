#include "CloudTestSupport.h"

#include "cloud/core/storage/CloudRegistry.h"
#include "tests/fake_cloud/FakeCloud.h"
#include "tests/fake_cloud/SignatureCheck.h"

#include <thread>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::FakeCloud;

class DeviceAccessTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET); }

    cloudtest::TempHome home;
    FakeCloud cloud;
};

std::vector<std::string> namesOf(const fakecloud::Pairs& pairs)
{
    std::vector<std::string> names;
    for (const auto& p : pairs)
        names.push_back(p.first);
    return names;
}

TEST_F(DeviceAccessTest, SendsTheFormInOrderPassesTheSignatureCheckAndStoresTheTokens)
{
    lang::Ptr<tmv::Identity> device =
        new tmv::NorvashDeviceIdentity(cloud.baseUrl("api"), CLIENT_ID, "2.5", CLIENT_SECRET, "de_DE", "", "def", "b7");
    const std::string token = device->getAccessToken(tmv::Identity::RequireOwnToken);

    const auto seen = cloud.received("POST", "/api/identity/2.0/access");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    const fakecloud::Pairs form = seen[0].form();
    EXPECT_EQ(namesOf(form), (std::vector<std::string>{
                                 "clientId", "clientSignature", "clientSalt", "clientVersion", "persistentGuid",
                                 "installationId", "deviceType", "os", "osVersion", "sdkVersion", "pellbrookVersion",
                                 "distributionChannel", "locale", "utcOffset", "definition", "buildId"}));
    std::map<std::string, std::string> values(form.begin(), form.end());
    EXPECT_EQ(values["clientId"], CLIENT_ID);
    EXPECT_TRUE(
        fakecloud::checkClientSignature(CLIENT_SECRET, CLIENT_ID, values["clientSalt"], values["clientSignature"]));
    EXPECT_EQ(values["clientVersion"], "2.5");
    EXPECT_EQ(values["persistentGuid"].size(), 40u);
    EXPECT_EQ(values["installationId"], tmv::getAccountUuid());
    EXPECT_EQ(values["os"], "iOS");
    EXPECT_EQ(values["sdkVersion"], "1130100");
    EXPECT_EQ(values["pellbrookVersion"], "66592");
    EXPECT_EQ(values["distributionChannel"], "Apple");
    EXPECT_EQ(values["locale"], "de_DE");
    EXPECT_EQ(values["definition"], "def");
    EXPECT_EQ(values["buildId"], "b7");
    for (const auto& [name, value] : form)
        EXPECT_NE(value, CLIENT_SECRET) << name;

    EXPECT_EQ(cloud.signatureFailures(), 0);
    EXPECT_EQ(token, "device-access-1");
    EXPECT_EQ(device->getCurrentRefreshToken(), "device-refresh-1");
    EXPECT_EQ(device->getSegment(), "7");
    EXPECT_TRUE(device->isLoggedIn());
    // Held and not near expiry: no second exchange.
    EXPECT_EQ(device->getAccessToken(tmv::Identity::RequireOwnToken), token);
    EXPECT_EQ(cloud.count("POST", "/api/identity/2.0/access"), 1u);
}

TEST_F(DeviceAccessTest, EmptyOptionalValuesLeaveTheirFieldsOut)
{
    lang::Ptr<tmv::IdentityLevel1> device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    tmv::ParameterList form;
    device->getDeviceParameters(form);
    ASSERT_EQ(form.size(), 13u);
    EXPECT_EQ(form[11].first, "distributionChannel");
    EXPECT_EQ(form[12].first, "utcOffset");
    EXPECT_EQ(cloud.received().size(), 0u);
}

TEST_F(DeviceAccessTest, WrongSecretIsRefusedAndNothingIsStored)
{
    lang::Ptr<tmv::Identity> device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"), "not-the-secret");
    try
    {
        device->getAccessToken(tmv::Identity::RequireOwnToken);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 401);
        EXPECT_STREQ(e.what(), "Login level 1 failure: 401");
    }
    EXPECT_EQ(cloud.signatureFailures(), 1);
    EXPECT_FALSE(device->isLoggedIn());
}

TEST_F(DeviceAccessTest, AnyStatusButOkIsAFailure)
{
    fakecloud::Answer created;
    created.status = 201;
    created.body = R"({"accessToken":"a","refreshToken":"r","expiresIn":10})";
    cloud.script("POST", "/api/identity/2.0/access", {created});
    lang::Ptr<tmv::Identity> device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    try
    {
        device->fetchTokens();
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 201);
        EXPECT_STREQ(e.what(), "Login level 1 failure: 201");
    }
}

TEST_F(DeviceAccessTest, TokenNearItsExpiryIsRenewedBeforeTheRequest)
{
    cloud.setTokenLifetime(300); // inside the 600 s renewal margin
    lang::Ptr<tmv::Identity> device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    const std::string first = device->getAccessToken(tmv::Identity::RequireOwnToken);
    const std::string second = device->getAccessToken(tmv::Identity::RequireOwnToken);
    EXPECT_NE(first, second);
    EXPECT_EQ(cloud.count("POST", "/api/identity/2.0/access"), 2u);

    cloud.setTokenLifetime(3600);
    device->fetchTokens();
    const std::string lasting = device->getAccessToken(tmv::Identity::RequireOwnToken);
    EXPECT_EQ(device->getAccessToken(tmv::Identity::RequireOwnToken), lasting);
    EXPECT_EQ(cloud.count("POST", "/api/identity/2.0/access"), 3u);
}

TEST_F(DeviceAccessTest, TwoThreadsWithoutATokenShareOneFetch)
{
    lang::Ptr<tmv::Identity> device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    std::string a, b;
    std::thread first([&] { a = device->getAccessToken(tmv::Identity::RequireOwnToken); });
    std::thread second([&] { b = device->getAccessToken(tmv::Identity::RequireOwnToken); });
    first.join();
    second.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(cloud.count("POST", "/api/identity/2.0/access"), 1u);
}

TEST(AccessResponseTest, ReaderTable)
{
    struct Case
    {
        std::string body;
        std::string error; // "" when it reads
        std::string segment;
        bool expires;
    };
    const Case cases[] = {
        {R"({"accessToken":"a","refreshToken":"r","segment":"s","expiresIn":100})", "", "s", true},
        {R"({"accessToken":"a","refreshToken":"r","segment":5,"expiresIn":100})", "", "", true},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":0})", "", "", false},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":-4})", "", "", false},
        {R"({"accessToken":"a","expiresIn":100})", "JSON parse error when parsing access response", "", false},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":"1"})", "JSON parse error when parsing access response",
         "", false},
        {"not json", "JSON parse error when parsing access response", "", false},
        {R"({"accessToken":"a","refreshToken":"","expiresIn":1})", "Server responded with empty access token", "",
         false},
        {R"({"accessToken":"","refreshToken":"r","expiresIn":1})", "Server responded with empty access token", "",
         false},
    };
    for (const Case& c : cases)
    {
        try
        {
            const tmv::Tokens tokens = tmv::readAccessResponse(c.body);
            EXPECT_EQ(c.error, "") << c.body;
            EXPECT_EQ(tokens.segment, c.segment) << c.body;
            EXPECT_EQ(tokens.expiresAt != 0, c.expires) << c.body;
            if (c.expires)
            {
                EXPECT_NEAR(tokens.expiresAt, tmv::nowSeconds() + 100, 5);
            }
        }
        catch (const tmv::CloudServiceException& e)
        {
            EXPECT_EQ(e.what(), c.error) << c.body;
            EXPECT_EQ(e.getCode(), -1);
        }
    }
}

} // namespace
