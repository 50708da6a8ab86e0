/*
 * Runs the e-mail, password reset and guest operations against a scripted cloud and compares the
 * requests it received with the expected form fields. A test scripts the answer for a path, calls
 * the provider with the fixture's identity, then reads the request back from the same path. The
 * results and exceptions show how each status is treated, and the locale test also controls the
 * process environment.
 */
#include "IdentityTestSupport.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/identity/AccountProviders.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using fakecloud::Pairs;

// Holds both tokens and the lifetime. The test further down that leaves out the refresh token gets
// an exception instead of tokens.
const char TOKENS[] = R"({"accessToken":"acc-e","refreshToken":"ref-e","expiresIn":3600})";

// Keeps the order of the form, so a comparison fails when fields are swapped as well as when one
// is missing or added.
std::vector<std::string> names(const Pairs& form)
{
    std::vector<std::string> result;
    for (const auto& [name, value] : form)
        result.push_back(name);
    return result;
}

class AccountProvidersTest : public identitytest::IdentityFixture
{
protected:
    // Members are initialised in the order of declaration, so the service has to stay above the
    // identity taken from it.
    std::unique_ptr<tmv::HalveryIdentity> service = makeIdentity();
    tmv::Identity* identity = service->getIdentity();
};

TEST_F(AccountProvidersTest, EmailLoginSendsTheCredentialsAndReturnsTheTokens)
{
    cloud.script("POST", identityPath("3.0/sklid/login"), {identitytest::answer(200, TOKENS)});
    // The space and the ampersand check the form encoding: sent unescaped, the ampersand would end
    // the password field after "p w".
    tmv::Email email("a@b.c", "p w&d");
    // The login returns a raw pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<tmv::Tokens> tokens(email.login(identity));
    EXPECT_EQ(tokens->accessToken, "acc-e");
    EXPECT_EQ(tokens->refreshToken, "ref-e");
    const auto sent = cloud.received("POST", identityPath("3.0/sklid/login"));
    // ASSERT rather than EXPECT, because the lines below index the first request and must not run
    // on an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form(), (Pairs{{"email", "a@b.c"}, {"password", "p w&d"}}));
    EXPECT_FALSE(sent[0].header("X-Access-Token").empty());
}

TEST_F(AccountProvidersTest, RegistrationSendsGenderLastAndOnlyWhenGiven)
{
    cloud.script("POST", identityPath("2.0/sklid/register"), {identitytest::answer(200, TOKENS)});
    struct Case
    {
        std::string birthday;
        std::string gender;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", "", {"email", "password", "birthday", "locale"}},
        {"2000-01-02", "f", {"email", "password", "birthday", "locale", "gender"}},
    };
    for (const Case& c : cases)
    {
        // Drops the previous case's request, so that each round can expect exactly one.
        cloud.clearLog();
        tmv::Email email("a@b.c", "pw", c.birthday, c.gender, "en_GB");
        std::unique_ptr<tmv::Tokens> tokens(email.registerAccount(identity));
        const auto sent = cloud.received("POST", identityPath("2.0/sklid/register"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(names(sent[0].form()), c.fields) << c.gender;
        // Birthday is the third field in both cases and is sent even when it is empty.
        EXPECT_EQ(sent[0].form()[2].second, c.birthday);
    }
}

// An unknown address (404) gives true and an accepted reset (204) gives false, while a 500 raises
// an exception carrying that code.
TEST_F(AccountProvidersTest, PasswordResetAnswers)
{
    const std::string path = identityPath("2.0/sklid/reset/password");
    tmv::PasswordReset reset(identity);
    cloud.script("POST", path, {identitytest::answer(404, "unknown")});
    EXPECT_TRUE(reset.resetPassword("a@b.c", "de_DE"));
    cloud.script("POST", path, {identitytest::answer(204, "")});
    EXPECT_FALSE(reset.resetPassword("a@b.c", "de_DE"));
    cloud.script("POST", path, {identitytest::answer(500, "broken")});
    try
    {
        reset.resetPassword("a@b.c", "de_DE");
        // Reached only when the call returns normally, so a missing exception fails the test.
        FAIL() << "no exception";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 500);
    }
    // All the calls above went to one path, so back() picks the last request however many came
    // before it.
    EXPECT_EQ(cloud.received("POST", path).back().form(), (Pairs{{"email", "a@b.c"}, {"locale", "de_DE"}}));
}

// Status 200 is not enough: an answer that lacks the refresh token is reported as a
// CloudServiceException.
TEST_F(AccountProvidersTest, LoginAnswerWithoutARefreshTokenGivesNoTokens)
{
    cloud.script("POST", identityPath("3.0/sklid/login"), {identitytest::answer(200, R"({"accessToken":"a","expiresIn":5})")});
    tmv::Email email("a@b.c", "secret-password");
    try
    {
        // Frees the tokens should the login return after all; the next line then fails the test.
        delete email.login(identity);
        FAIL() << "no exception";
    }
    catch (const tmv::CloudServiceException& e)
    {
        // The exception's text may end up in logs, so it must not repeat the password that was
        // sent.
        EXPECT_EQ(std::string(e.what()).find("secret-password"), std::string::npos);
    }
}

TEST_F(AccountProvidersTest, RefusedGuestLoginRegistersTheSameGuid)
{
    cloud.script("POST", identityPath("2.0/guest/login"), {identitytest::answer(401, "who?")});
    cloud.script("POST", identityPath("2.0/guest/register"), {identitytest::answer(200, TOKENS)});
    // Has to exist before the login, since the message checked at the end is written during it.
    cloudtest::LogCapture log;
    tmv::Guest guest("", "", "", "");
    std::unique_ptr<tmv::Tokens> tokens(guest.login(identity));
    EXPECT_EQ(tokens->accessToken, "acc-e");
    const auto logins = cloud.received("POST", identityPath("2.0/guest/login"));
    const auto registrations = cloud.received("POST", identityPath("2.0/guest/register"));
    // The single guest login reaches the cloud twice: the 401 is first retried with a new token,
    // and only the second refusal leads to registration.
    ASSERT_EQ(logins.size(), 2u) << "the send's own retry with a new token";
    ASSERT_EQ(registrations.size(), 1u);
    const std::string guid = tmv::getAccountUuid();
    EXPECT_FALSE(guid.empty());
    // Comparing both requests with the stored account id proves that registration did not make up
    // a second guest identity.
    EXPECT_EQ(logins[0].form(), (Pairs{{"persistentGuid", guid}}));
    EXPECT_EQ(registrations[0].form()[0], (std::pair<std::string, std::string>("persistentGuid", guid)));
    EXPECT_NE(log.all().find("Login as guest failed, registering instead"), std::string::npos);
}

// Unlike the 401 above, a 403 must not fall back to registration, or a banned guest would simply
// get a new account.
TEST_F(AccountProvidersTest, ForbiddenGuestLoginRaisesAndRegistersNothing)
{
    cloud.script("POST", identityPath("2.0/guest/login"), {identitytest::answer(403, "banned")});
    tmv::Guest guest("", "", "", "");
    try
    {
        delete guest.login(identity);
        FAIL() << "no exception";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 403);
    }
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/guest/register")), 0u);
}

// The device's languages for one test, put back after: the login UI's
// language code, which requests send as "locale", is the first of them.
class DeviceLanguages
{
public:
    explicit DeviceLanguages(const char* language)
    {
        for (const char* name : kNames)
        {
            const char* value = std::getenv(name);
            // Copies the text at once, because the pointer from getenv may not survive later
            // changes to the environment. The optional keeps an unset variable apart from one set
            // to an empty string.
            m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            // All four are cleared, so the language of the machine running the tests cannot leak
            // into a case.
            unsetenv(name);
        }
        if (language != nullptr)
            setenv("LANGUAGE", language, 1);
    }
    // Puts back each saved value and removes the variables that were unset before, including a
    // LANGUAGE that only the constructor had set.
    ~DeviceLanguages()
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // A copy would restore the environment a second time, possibly in the middle of another case.
    DeviceLanguages(const DeviceLanguages&) = delete;
    DeviceLanguages& operator=(const DeviceLanguages&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// The upgrade's fields are the four always sent, then the gender and the
// locale, each only when there is one.
TEST_F(AccountProvidersTest, UpgradeSendsFourFieldsWithoutGenderAndLocale)
{
    struct Case
    {
        const char* language;
        std::string gender;
        Pairs tail;
    };
    // The language becomes a full locale, "de" giving de_DE and "pt" giving pt_BR. With no
    // language the field is left out, not sent empty.
    const Case cases[] = {
        {nullptr, "", {}},
        {nullptr, "m", {{"gender", "m"}}},
        {"de", "", {{"locale", "de_DE"}}},
        {"pt", "f", {{"gender", "f"}, {"locale", "pt_BR"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.language != nullptr ? c.language : "no language") + " gender '" + c.gender + "'");
        // Lives for one round of the loop, so the environment is restored before the next case
        // saves it again.
        const DeviceLanguages languages(c.language);
        cloud.clearLog();
        cloud.script("POST", identityPath("3.0/guest/upgrade"), {identitytest::answer(200, TOKENS)});
        tmv::Guest guest("a@b.c", "pw", "", c.gender);
        std::unique_ptr<tmv::Tokens> tokens(guest.upgrade(identity));
        const auto sent = cloud.received("POST", identityPath("3.0/guest/upgrade"));
        ASSERT_EQ(sent.size(), 1u);
        const Pairs form = sent[0].form();
        // Guards the iterator arithmetic below, which needs at least four fields.
        ASSERT_GE(form.size(), 4u);
        EXPECT_EQ(names(Pairs(form.begin(), form.begin() + 4)),
                  (std::vector<std::string>{"persistentGuid", "email", "password", "birthday"}));
        // The birthday goes out even when empty.
        EXPECT_EQ(form[3].second, "");
        // Compares everything after the fourth field, so an unexpected extra field fails too, as
        // does gender after locale.
        EXPECT_EQ(Pairs(form.begin() + 4, form.end()), c.tail);
    }
}

} // namespace
