// The login flow's client library over the cloud social layer's session:
// sign-in answered by the social sandbox, Graph requests to the fake cloud.

#include "game/plugins/FacebookClient.h"

#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/socialnetwork/FacebookService.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/socialnetworks/SocialSandbox.h"
#include "tests/fake_cloud/FakeSocialNetworks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{

using platform::socialnetworks::Sandbox;

// One callback's answer, kept together so a test can check both halves. A refused login fills
// both: an error and a JSON text.
struct Answered
{
    std::string error, text;
};

// Each test starts signed out, with a login dialog that will grant access and Graph calls directed
// at the fake cloud. The session, the sandbox and the user defaults are shared by the whole
// process, so they are cleared before and after every test.
class FacebookClientTest : public ::testing::Test
{
protected:
    FacebookClientTest() : networks(cloud, fakecloud::FakeSocialNetworks::Settings())
    {
        platform::UserDefaults::ResetStandard();
        Sandbox::Shared().Reset();
        Sandbox::Shared().SetBaseUrl("graph", cloud.baseUrl("graph"));
        Sandbox::Shared().SetInfoValue("FacebookAppID", "123456");
        Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "granted"}, {"accessToken", "graph-token"}});
        social::FacebookSession::active().resetForTests();
    }
    ~FacebookClientTest() override
    {
        // The destructor body runs before the members are destroyed, so the session closes while
        // the fake cloud and its networks still exist.
        social::FacebookSession::active().close(true);
        social::FacebookSession::active().resetForTests();
        Sandbox::Shared().Reset();
        platform::UserDefaults::ResetStandard();
    }

    // Turns a callback API into a plain return value: the callback stores its answer in a local,
    // and the pump runs until that local is set. If nothing arrives, the test is marked failed and
    // gets "never answered" as the error, so the caller can go on without reading an empty
    // optional.
    template <typename Call>
    Answered Wait(Call call)
    {
        std::optional<Answered> answer;
        call([&answer](const std::string& error, const std::string& text) { answer = Answered{error, text}; });
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answered{"never answered", ""});
    }

    // The outcome depends on the "facebook.login" answer the sandbox holds at the time of the
    // call, so a test that wants another outcome must set it first.
    Answered LogIn()
    {
        return Wait([this](auto answer) { client.LogIn("email,user_friends", answer); });
    }

    cloudtest::TempHome home;
    // Must stay declared before networks, which is constructed from it.
    fakecloud::FakeCloud cloud;
    fakecloud::FakeSocialNetworks networks;
    game_plugins::FacebookClient client;
};

TEST_F(FacebookClientTest, AGrantedLoginOpensTheSessionAndTheGraphAnswers)
{
    EXPECT_FALSE(client.IsLoggedIn());
    const Answered login = LogIn();
    EXPECT_EQ(login.text, "{\"is_logged_in\":true}");
    EXPECT_TRUE(client.IsLoggedIn());

    const Answered profile =
        Wait([this](auto answer) { client.Graph("/me?fields=id,name,first_name", "GET", "", answer); });
    EXPECT_EQ(profile.error, "");
    EXPECT_NE(profile.text.find("\"fb-100\""), std::string::npos);
    // The request is looked up by its path alone; the query is checked apart from it, as decoded
    // name and value pairs.
    const auto asked = cloud.received("GET", "/graph/me");
    // An assert rather than an expect, because the next check indexes the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(std::find(asked[0].query.begin(), asked[0].query.end(),
                        std::pair<std::string, std::string>("fields", "id,name,first_name")),
              asked[0].query.end());

    // The third argument is a form body: "score=130" must reach the cloud as the field score with
    // the value 130.
    const Answered posted = Wait([this](auto answer) { client.Graph("/me/scores", "POST", "score=130", answer); });
    EXPECT_EQ(posted.error, "");
    const auto scores = cloud.received("POST", "/graph/me/scores");
    ASSERT_EQ(scores.size(), 1u);
    const auto form = scores[0].form();
    EXPECT_NE(std::find(form.begin(), form.end(), std::pair<std::string, std::string>("score", "130")), form.end());

    client.LogOut();
    EXPECT_FALSE(client.IsLoggedIn());
}

// A picture crosses to the scripts as a data URL of the whole JPEG (its
// bytes hold zeros); a JSON answer stays as it came.
TEST_F(FacebookClientTest, APictureAnswersAsADataUrlOfTheWholeImage)
{
    LogIn();
    const Answered picture =
        Wait([this](auto answer) { client.Graph("/fb-100/picture?type=square", "GET", "", answer); });
    EXPECT_EQ(picture.error, "");
    const std::string prefix = "data:image/jpeg;base64,";
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the prefix.
    ASSERT_EQ(picture.text.rfind(prefix, 0), 0u);
    // The start of image and the JFIF header's marker, length and name.
    EXPECT_EQ(picture.text.substr(prefix.size(), 16), "/9j/4AAQSkZJRgAB");
    // Base64 comes in groups of four characters, so only the prefix may leave a remainder: it has
    // 23 characters, and the whole text must also leave 3.
    EXPECT_EQ(picture.text.size() % 4, prefix.size() % 4);
    // More than 100 base64 characters stand for more than 75 bytes, so a copy that stopped at a
    // zero byte early in the header would fail here.
    EXPECT_GT(picture.text.size(), prefix.size() + 100);

    const Answered scores = Wait([this](auto answer) { client.Graph("/fb-100/scores", "GET", "", answer); });
    EXPECT_EQ(scores.error, "");
    EXPECT_EQ(scores.text, "{\"data\":[]}");
}

TEST_F(FacebookClientTest, ARefusedLoginAnswersLoggedInFalse)
{
    // Replaces the granted answer from the constructor; this one carries no access token.
    Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "denied"}});
    const Answered login = LogIn();
    EXPECT_EQ(login.text, "{\"is_logged_in\":false}");
    EXPECT_NE(login.error, "");
    EXPECT_FALSE(client.IsLoggedIn());
}

TEST_F(FacebookClientTest, AGraphFailureIsAnError)
{
    LogIn();
    const Answered missing = Wait([this](auto answer) { client.Graph("/no/such/route", "GET", "", answer); });
    EXPECT_NE(missing.error, "");
}

TEST(FacebookClientForm, DecodesUrlEncodedFields)
{
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(game_plugins::FacebookClient::DecodeForm(""), Fields{});
    // The empty piece between the two ampersands is dropped, %20 and + both become spaces, and a
    // name without an equals sign gets an empty value. Escapes that are not two hex digits, %zz
    // and the cut-off %4, stay as written.
    EXPECT_EQ(game_plugins::FacebookClient::DecodeForm("a=1&&b=x%20y+z&flag&c=%zz%4"),
              (Fields{{"a", "1"}, {"b", "x y z"}, {"flag", ""}, {"c", "%zz%4"}}));
}

} // namespace
