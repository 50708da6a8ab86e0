/*
 * Tests the cloud identity from outside: session login, token storage and renewal, profile,
 * logout, profile search and nickname check. The fake cloud records requests and can be scripted
 * to refuse, fail or hold them. Login results gather in one shared outcome that the fixture waits
 * on, so a test that logs in repeatedly clears it in between or waits for an exact count. The
 * refresh token and the profile are kept in the cloud registry, which is how a second identity
 * object can act as a later start of the program. The upgrade tests build on the same fixture and
 * complete a login directly with given tokens.
 */
#include "IdentityTestSupport.h"

#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/identity/internal/HalveryIdentityImpl.h"

#include <algorithm>
#include <optional>

namespace
{

using cloudtest::pumpUntil;

// Counts and lists instead of a flag, so a test can require exactly one answer and notice a
// repeated one.
struct Outcome
{
    int successes = 0;
    std::vector<std::pair<int32_t, std::string>> failures;
};

// The "refresh" member of a session request: "" for null.
std::optional<std::string> sentRefreshToken(const fakecloud::ReceivedRequest& request)
{
    util::JSON body;
    body.parse(request.body);
    const util::JSON& token = body.getValue("refresh").getValue("token");
    // A null token gives an empty optional, so tests can tell "no token sent" from a token with
    // empty text.
    if (token.isNull())
        return std::nullopt;
    return token.getString();
}

class HalveryIdentityTest : public identitytest::IdentityFixture
{
protected:
    // The handlers add to the shared outcome and do not replace it, so answers from several logins
    // pile up.
    void login(tmv::HalveryIdentity& identity, int32_t method = tmv::HalveryIdentity::LoginSession)
    {
        identity.login(
            method, [this] { ++outcome.successes; },
            [this](int32_t code, const std::string& message) { outcome.failures.emplace_back(code, message); });
    }
    // Returns at once if the outcome already holds an answer. Before another login the outcome
    // must be reset, or the wait ends without waiting.
    bool settle()
    {
        return pumpUntil([this] { return outcome.successes + outcome.failures.size() > 0; });
    }

    Outcome outcome;
};

TEST_F(HalveryIdentityTest, FirstRunSendsNoRefreshTokenAndTheNextRunSendsTheStoredOne)
{
    {
        // The block ends this identity's life, so the next one can learn the token from the
        // registry alone.
        auto identity = makeIdentity();
        login(*identity);
        ASSERT_TRUE(settle());
        EXPECT_EQ(outcome.successes, 1);
    }
    const auto first = cloud.received("POST", sessionPath());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(sentRefreshToken(first[0]).has_value());
    const std::string stored = tmv::getCloudRegistryValue("NorvashIdentityRefreshToken");
    EXPECT_FALSE(stored.empty());

    outcome = Outcome();
    auto identity = makeIdentity();
    login(*identity);
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.successes, 1);
    const auto second = cloud.received("POST", sessionPath());
    ASSERT_EQ(second.size(), 2u);
    // The optional equals the string only if a token was sent, so this also rules out a null
    // token.
    EXPECT_EQ(sentRefreshToken(second[1]), stored);
    EXPECT_EQ(identity->getIdentity()->getSegment(), "3, 17");
    // The device credentials travel signed; the secret itself never does.
    EXPECT_EQ(second[1].body.find(identitytest::CLIENT_SECRET), std::string::npos);
}

TEST_F(HalveryIdentityTest, RefusedSessionAnswersReachTheFailureHandlerOnce)
{
    // Pairs the HTTP status the server sends with the code and the text that must reach the
    // failure handler.
    struct Case
    {
        int status;
        int32_t code;
        std::string message;
    };
    // For 400 the body says "precondition" but a fixed text is reported. 403 and 412 map to 2 and
    // 3 and pass the body on. 500 has no mapping: the status itself is the code and the body
    // follows a prefix.
    const Case cases[] = {
        {400, 4, "Client credentials are not valid"},
        {403, 2, "forbidden"},
        {412, 3, "precondition"},
        {500, 500, "Login failed: precondition"},
    };
    for (const Case& c : cases)
    {
        cloud.script("POST", sessionPath(), {identitytest::answer(c.status, c.status == 403 ? "forbidden" : "precondition")});
        outcome = Outcome();
        std::vector<int32_t> failedEvents;
        // The event carries the raw HTTP status, not the mapped code: for 412 the handler gets 3
        // while this list must contain 412.
        auto link = lang::event::listen(tmv::HalveryIdentity::loginFailedEvent,
                                        [&failedEvents](int32_t status) { failedEvents.push_back(status); });
        auto identity = makeIdentity();
        login(*identity);
        ASSERT_TRUE(settle()) << c.status;
        // A second failure of the same login stays unreported.
        identity->fetchAccessToken([](std::string) {}, nullptr);
        pumpUntil([&failedEvents] { return failedEvents.size() >= 2; });
        // A few more rounds after the second event, so that a wrong second report would have
        // arrived before the count is checked.
        for (int i = 0; i < 5; ++i)
            tmv::Cloud::update(0.0f);
        ASSERT_EQ(outcome.failures.size(), 1u) << c.status;
        EXPECT_EQ(outcome.failures[0].first, c.code);
        EXPECT_EQ(outcome.failures[0].second, c.message);
        EXPECT_NE(std::find(failedEvents.begin(), failedEvents.end(), c.status), failedEvents.end());
        // A new login re-arms the report.
        login(*identity);
        // Waits for a count of two, because the first failure is still in the outcome and would
        // satisfy settle at once.
        ASSERT_TRUE(pumpUntil([this] { return outcome.failures.size() == 2; })) << c.status;
        EXPECT_EQ(outcome.failures[1].first, c.code);
    }
}

TEST_F(HalveryIdentityTest, RejectedRefreshTokenIsDroppedAndOneFreshLoginFollows)
{
    // Plants a token the server does not accept, as if it were left from an earlier run.
    tmv::setCloudRegistryValue("NorvashIdentityRefreshToken", "stale-refresh");
    cloudtest::LogCapture log;
    auto identity = makeIdentity();
    login(*identity);
    ASSERT_TRUE(settle());
    // The caller sees one success; the refused first attempt stays inside the login and is not
    // reported as a failure.
    EXPECT_EQ(outcome.successes, 1);
    const auto sent = cloud.received("POST", sessionPath());
    // The first request carries the stale token and the second none. Exactly two shows that the
    // retry happens once and does not loop.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sentRefreshToken(sent[0]), std::optional<std::string>("stale-refresh"));
    EXPECT_FALSE(sentRefreshToken(sent[1]).has_value());
    int warnings = 0;
    for (const auto& entry : log.entries())
    {
        // Adds the comparison as 0 or 1. The rejection must leave one warning, and no entry of any
        // level may contain the token.
        warnings += entry.level == lang::log::WARNING;
        EXPECT_EQ(entry.message.find("stale-refresh"), std::string::npos) << entry.message;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(HalveryIdentityTest, LoginWhileAFreshTokenIsHeldSendsNothing)
{
    auto identity = makeIdentity();
    login(*identity);
    ASSERT_TRUE(settle());
    // Without this reset, settle would see the first success and the second login would go
    // unchecked.
    outcome = Outcome();
    login(*identity);
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.successes, 1);
    // Still one request, so the second login was answered from the token already held.
    EXPECT_EQ(cloud.count("POST", sessionPath()), 1u);
}

TEST_F(HalveryIdentityTest, TokenNearItsExpiryIsRenewedBySessionLogin)
{
    // This lifetime is short enough that the new token already counts as due for renewal when it
    // is next asked for.
    cloud.setTokenLifetime(300);
    auto identity = makeIdentity();
    login(*identity);
    ASSERT_TRUE(settle());
    const std::string first = identity->getIdentity()->getCurrentAccessToken();
    // Set after the first login, so it applies to the next token the server issues.
    cloud.setTokenLifetime(3600);
    std::string fetched;
    identity->fetchAccessToken([&fetched](std::string token) { fetched = token; }, nullptr);
    ASSERT_TRUE(pumpUntil([&fetched] { return !fetched.empty(); }));
    // A different token shows that the held one was not handed out again; the count of two shows
    // that a second session login supplied it.
    EXPECT_NE(fetched, first);
    EXPECT_EQ(cloud.count("POST", sessionPath()), 2u);
}

TEST_F(HalveryIdentityTest, SocialNetworkLoginsWithoutANetworkFail)
{
    auto identity = makeIdentity();
    // One identity serves all four methods, so each failure must also leave it ready for the next
    // login.
    for (int32_t method : {2, 3, 4, 5})
    {
        outcome = Outcome();
        login(*identity, method);
        ASSERT_TRUE(settle());
        ASSERT_EQ(outcome.failures.size(), 1u);
        EXPECT_EQ(outcome.failures[0].first, tmv::HalveryIdentity::LoginFailed);
    }
}

TEST_F(HalveryIdentityTest, TokenFetchMapsFailures)
{
    // A token fetch uses its own mapping for the unlisted status: 500 becomes 5 here, while a
    // login's failure handler gets 500 itself.
    const std::pair<int, int> cases[] = {{412, 3}, {403, 2}, {500, 5}};
    for (const auto& [status, code] : cases)
    {
        cloud.script("POST", sessionPath(), {identitytest::answer(status, "no")});
        auto identity = makeIdentity();
        std::optional<int> failed;
        // No login came before this; the fetch starts the session request on its own.
        identity->fetchAccessToken([](std::string) {},
                                   [&failed](tmv::HalveryIdentity::ErrorCode c, const std::string&) { failed = c; });
        ASSERT_TRUE(pumpUntil([&failed] { return failed.has_value(); }));
        EXPECT_EQ(*failed, code) << status;
    }
    auto identity = makeIdentity();
    // Forgets the requests of the loop above, so the zero below speaks for the call without a
    // success callback.
    cloud.clearLog();
    // With nobody to receive the token, the call sends no request.
    identity->fetchAccessToken(nullptr, [](tmv::HalveryIdentity::ErrorCode, const std::string&) {});
    for (int i = 0; i < 5; ++i)
        tmv::Cloud::update(0.0f);
    EXPECT_EQ(cloud.count("POST", sessionPath()), 0u);
}

TEST_F(HalveryIdentityTest, ProfileConfigurationStatusAndLogout)
{
    // The email address is what makes this account count as registered; the same kind of profile
    // without one is reported as anonymous in the upgrade tests.
    cloud.setSessionProfile(
        R"({"accountId":"acc","publicAccountId":"pub","sklid":{"email":"a@b.c"},"personal":{"nickName":"Zed"}})");
    cloud.setSessionConfig(R"({"race.laps":"3"})");
    auto identity = makeIdentity();
    EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::NoAccount);
    login(*identity);
    ASSERT_TRUE(settle());
    EXPECT_EQ(identity->getSharedAccountId(), "pub");
    EXPECT_EQ(identity->getNickName(), "Zed");
    EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::Registered);
    EXPECT_EQ(identity->getConfigurationParameter("race.laps"), "3");
    // An unknown parameter reads as an empty string, so a caller cannot tell it from one set to
    // empty.
    EXPECT_EQ(identity->getConfigurationParameter("absent"), "");

    // A later start answers from the cached profile before any login.
    auto restarted = makeIdentity();
    EXPECT_EQ(restarted->getSharedAccountId(), "pub");
    // Removed before the logout, so the checks below concern a single identity.
    restarted.reset();

    bool loggedOut = false;
    auto link = lang::event::listen(tmv::HalveryIdentity::loggedOutEvent, [&loggedOut] { loggedOut = true; });
    identity->logout();
    // These checks follow the logout without pumping: status, login state, stored token and cached
    // profile must be cleared when the call returns.
    EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::NoAccount);
    EXPECT_FALSE(identity->getIdentity()->isLoggedIn());
    EXPECT_EQ(tmv::getCloudRegistryValue("NorvashIdentityRefreshToken"), "");
    EXPECT_EQ(tmv::getCloudRegistryValue("CloudUserProfile_default"), "");
    // The event may be delivered in a later round, so unlike the state above it is waited for.
    EXPECT_TRUE(pumpUntil([&loggedOut] { return loggedOut; }));
}

TEST_F(HalveryIdentityTest, ProfileSearchAndNicknameCheck)
{
    // Three answers used in order by the three searches: two good lines, a server error, and one
    // good line followed by a broken one. The body is one JSON object per line, not a single
    // array.
    cloud.script("POST", identityPath("2.0/profile/search"),
                 {identitytest::answer(200, "{\"publicAccountId\":\"p1\"}\n{\"publicAccountId\":\"p2\"}"),
                  identitytest::answer(500, "down"), identitytest::answer(200, "{\"publicAccountId\":\"p1\"}\n{oops")});
    auto identity = makeIdentity();
    std::vector<tmv::HalveryUser> users;
    std::optional<int32_t> searchError;
    auto search = [&]
    {
        identity->getUserProfiles(
            {"p1", "p2"}, [&users](const std::vector<tmv::HalveryUser>& found) { users = found; },
            [&searchError](int32_t code, const std::string&) { searchError = code; });
    };
    search();
    ASSERT_TRUE(pumpUntil([&users] { return !users.empty(); }));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1].accountId, "p2");
    // Each id is sent as its own form field under the same repeated name.
    EXPECT_EQ(cloud.received("POST", identityPath("2.0/profile/search"))[0].form(),
              (fakecloud::Pairs{{"publicAccountId", "p1"}, {"publicAccountId", "p2"}}));
    search();
    ASSERT_TRUE(pumpUntil([&searchError] { return searchError.has_value(); }));
    EXPECT_EQ(*searchError, 500);
    // A line that does not read is left out; the rest of the answer stands.
    users.clear();
    searchError.reset();
    search();
    ASSERT_TRUE(pumpUntil([&users] { return !users.empty(); }));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].accountId, "p1");
    EXPECT_FALSE(searchError.has_value());

    const std::string path = identityPath("2.0/profile/nickname/validate");
    struct Case
    {
        fakecloud::Answer answer;
        std::optional<bool> valid; // none: the error callback
        std::string message;
    };
    // The string "true" is not a boolean, so the second row answers with false and is no error.
    // Status 201 counts as failure although it is a success code, and its body becomes the
    // message. A 200 that cannot be parsed is a failure too.
    const Case cases[] = {
        {identitytest::answer(200, R"({"isValid":true,"validationMsg":"ok"})"), true, "ok"},
        {identitytest::answer(200, R"({"isValid":"true"})"), false, ""},
        {identitytest::answer(201, "made"), std::nullopt, "made"},
        {identitytest::answer(200, "not json"), std::nullopt, ""},
    };
    for (const Case& c : cases)
    {
        cloud.script("POST", path, {c.answer});
        std::optional<std::pair<bool, std::string>> answered;
        std::optional<std::string> failed;
        identity->validateNickname(
            "Zed", false, [&answered](bool valid, const std::string& m) { answered = std::make_pair(valid, m); },
            [&failed](const std::string& m) { failed = m; });
        ASSERT_TRUE(pumpUntil([&] { return answered || failed; })) << c.answer.body;
        if (c.valid)
        {
            ASSERT_TRUE(answered.has_value()) << c.answer.body;
            EXPECT_EQ(answered->first, *c.valid);
            EXPECT_EQ(answered->second, c.message);
        }
        else
        {
            ASSERT_TRUE(failed.has_value()) << c.answer.body;
            // An empty message in a failing row means the text is not checked, since the table
            // does not fix the wording for unreadable JSON.
            if (!c.message.empty())
            {
                EXPECT_EQ(*failed, c.message);
            }
        }
    }
    // Looks at the first request; all rows send the same fields, with the boolean written out as
    // text.
    EXPECT_EQ(cloud.received("POST", path)[0].form(),
              (fakecloud::Pairs{{"nickname", "Zed"}, {"checkUnique", "false"}}));
}

TEST_F(HalveryIdentityTest, NoSecretReachesTheLogOrAFailureText)
{
    cloudtest::LogCapture log;
    {
        auto identity = makeIdentity();
        login(*identity);
        ASSERT_TRUE(settle());
        const std::string access = identity->getIdentity()->getCurrentAccessToken();
        const std::string refresh = identity->getIdentity()->getCurrentRefreshToken();
        // Plants a recognisable refresh token, so that a leak on the failing path can be found by
        // a plain text search.
        tmv::setCloudRegistryValue("NorvashIdentityRefreshToken", "old-refresh-secret");
        // Dropping the access token forces a real request; with a fresh token held, the next login
        // would succeed without sending anything.
        identity->getIdentity()->resetAccessToken();
        cloud.script("POST", sessionPath(), {identitytest::answer(500, "down")});
        outcome = Outcome();
        login(*identity);
        ASSERT_TRUE(settle());
        // Searches the whole log, covering both the successful login and the failed one, for all
        // four secrets.
        for (const auto& entry : log.entries())
        {
            for (const std::string& secret :
                 {access, refresh, std::string("old-refresh-secret"), std::string(identitytest::CLIENT_SECRET)})
                EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
        ASSERT_EQ(outcome.failures.size(), 1u);
        EXPECT_EQ(outcome.failures[0].second.find("old-refresh-secret"), std::string::npos);
    }
}

} // namespace

namespace
{

// Builds on the login fixture and adds one scenario whose single variable is the profile found
// after the upgrade.
class AccountUpgradeTest : public HalveryIdentityTest
{
protected:
    // Logs in anonymously, then completes a login that handed over tokens
    // whose profile is `upgraded`; true when the persistent GUID changed.
    bool upgradeRenewsGuid(const std::string& upgraded)
    {
        // No email address here, so the first login gives the anonymous account that the scenario
        // starts from.
        cloud.setSessionProfile(R"({"publicAccountId":"pub"})");
        // Answers the profile read that follows when tokens are handed over, in place of the
        // profile that came with the session.
        cloud.script("GET", identityPath("3.0/profile/own"), {identitytest::answer(200, upgraded)});
        auto identity = makeIdentity();
        login(*identity);
        EXPECT_TRUE(settle());
        EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::Anonymous);
        const std::string before = tmv::getAccountUuid();
        tmv::Tokens tokens;
        tokens.accessToken = "upgraded-access";
        tokens.refreshToken = "upgraded-refresh";
        bool succeeded = false;
        // The cast reaches the implementation class, whose method accepts finished tokens; the
        // public interface used elsewhere starts from a login method.
        auto* impl = static_cast<tmv::HalveryIdentity::Impl*>(identity->getIdentityLevel2());
        impl->completeAccountLogin(tokens, [&succeeded] { succeeded = true; });
        EXPECT_TRUE(pumpUntil([&succeeded] { return succeeded; }));
        EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::Registered);
        // The handed-over refresh token must replace the stored one, or the next start would
        // return to the anonymous account.
        EXPECT_EQ(tmv::getCloudRegistryValue("NorvashIdentityRefreshToken"), "upgraded-refresh");
        return tmv::getAccountUuid() != before;
    }
};

TEST_F(AccountUpgradeTest, AnonymousAccountRegisteredInPlaceGetsANewGuid)
{
    // The public id stays "pub" and an email address is added: the same account went from
    // anonymous to registered, and that renews the GUID.
    EXPECT_TRUE(upgradeRenewsGuid(R"({"publicAccountId":"pub","sklid":{"email":"a@b.c"}})"));
}

TEST_F(AccountUpgradeTest, SwitchToAnotherAccountKeepsTheGuid)
{
    // Registered as well, but the public id changes from "pub" to "other". This is a switch
    // between accounts and not an upgrade, so the GUID stays.
    EXPECT_FALSE(upgradeRenewsGuid(R"({"publicAccountId":"other","sklid":{"email":"a@b.c"}})"));
}

// A client shutting down waits for the login work still on its worker: a
// login the server holds keeps the wait from ending until the shutdown ends
// its exchange; the login then fails once.
TEST_F(HalveryIdentityTest, TheWaitForWorkersEndsWhenTheShutdownEndsTheLoginsExchange)
{
    fakecloud::Answer never;
    never.never = true;
    cloud.script("POST", sessionPath(), {never});
    auto identity = makeIdentity();
    login(*identity);
    // The request must have reached the server before the wait is tested; otherwise the worker
    // might not yet be inside the exchange.
    ASSERT_TRUE(pumpUntil([this] { return cloud.count("POST", sessionPath()) == 1; }));
    // The server holds the answer, so the worker cannot finish and the wait must give up at its
    // limit and return false.
    EXPECT_FALSE(tmv::HalveryIdentity::waitForWorkers(200));
    {
        // The scope object ends the exchange while it lives. The same wait then succeeds, and its
        // larger limit is just an upper bound.
        const net::HttpRequest::ShutdownScope shutdown;
        EXPECT_TRUE(tmv::HalveryIdentity::waitForWorkers(10000));
    }
    // The worker has ended, but its failure reaches the handler through the pumped updates, so it
    // is collected here.
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures.size(), 1u);
    // A limit of zero asks without waiting: true means no login work is left.
    EXPECT_TRUE(tmv::HalveryIdentity::waitForWorkers(0));
}

} // namespace
