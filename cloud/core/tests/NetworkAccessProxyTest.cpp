/*
 * Checks the request helpers at two levels. The cheap level pairs a recording proxy with a
 * counting identity, so a test can read the header lines that would have been sent. The other
 * level sends real exchanges through the shared CloudNetworkAccessProxy to a fake server, then
 * compares what the caller got (a response or a CloudServiceException) with what the server
 * counted. The proxy instance, the CA file setting and the shutdown state outlive a single test,
 * so tests that change them must put them back before they end.
 */
#include "CloudTestSupport.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/net/HttpRequest.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

// Sets just the status and the body; the other fields keep the defaults of Answer.
Answer answer(int status, const std::string& body)
{
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

// Records what reaches the transport instead of sending it.
class RecordingProxy : public tmv::NetworkAccessProxy
{
public:
    net::HttpResponse get(const std::string& url, const tmv::HeaderSet& headers, int timeout) override
    {
        return record(url, headers, timeout);
    }
    // Both callbacks are dropped: code under test that waits for progress or data calls would see
    // none here, just the returned body.
    net::HttpResponse get(const std::string& url, const tmv::HeaderSet& headers, int timeout,
                          const tmv::ProgressCallback&, const tmv::DataCallback&) override
    {
        return record(url, headers, timeout);
    }
    net::HttpResponse post(const std::string& url, const std::string&, const tmv::HeaderSet& headers,
                           int timeout) override
    {
        return record(url, headers, timeout);
    }
    net::HttpResponse del(const std::string& url, const tmv::HeaderSet& headers, int timeout) override
    {
        return record(url, headers, timeout);
    }

    // One entry per call, in call order, each holding that call's header lines. Its size doubles
    // as the call counter for record().
    std::vector<std::vector<std::string>> lines;
    // Status for each call in turn, with the last one repeating. It must not be empty, because
    // record() subtracts one from its size.
    std::vector<int> statuses{200};

private:
    net::HttpResponse record(const std::string&, const tmv::HeaderSet& headers, int)
    {
        // Must come before the index below is worked out: with no entry yet, lines.size() - 1
        // would wrap around to a huge number. Copying from the HeaderSet keeps its sorted order,
        // which lets tests compare against a plain vector.
        lines.emplace_back(headers.begin(), headers.end());
        net::HttpResponse response;
        // With statuses {401, 200} the first call gives min(0, 1) = 0, so 401, the second min(1,
        // 1) = 1, so 200, and the third min(2, 1) = 1, so 200 again. With the default {200} the
        // index stays 0.
        response.status = statuses[std::min(lines.size() - 1, statuses.size() - 1)];
        // Numbered from 1, so a test can tell from the body which call produced the response.
        response.body = "body" + std::to_string(lines.size());
        return response;
    }
};

// Hands out "token-1", "token-2" ... and counts its fetches and resets.
class CountingIdentity : public tmv::Identity
{
public:
    void fetchTokens() override
    {
        // Counted ahead of the possible throw, so failed attempts are included and a success after
        // one failure hands out "token-2".
        ++fetches;
        // Leaves before updateTokens(), so a failing fetch stores no token at all.
        if (failWith)
            throw tmv::CloudServiceException("no token", *failWith);
        tmv::Tokens tokens;
        tokens.accessToken = "token-" + std::to_string(fetches);
        tokens.refreshToken = "refresh";
        // Comes back out as the value of the "Norvash-Tfx" header line in the sorted-lines test.
        tokens.segment = "5";
        updateTokens(tokens);
    }
    // Counts the call and still runs the base version, so the identity really loses its token and
    // the next authorised call has to fetch.
    void resetAccessToken() override
    {
        ++resets;
        tmv::Identity::resetAccessToken();
    }
    std::string getServerUrl() override { return "http://127.0.0.1:1"; }
    std::string getDistributionChannel() override { return "Apple"; }
    std::string getClientId() override { return CLIENT_ID; }
    int hasCapability(int) override { return 1; }

    int fetches = 0;
    int resets = 0;
    // While set, each fetch throws with this value as the exception code; empty means that fetches
    // succeed.
    std::optional<int> failWith;
};

// Fixture for exchanges over a real connection: a fake server with an identity service under
// "api", and a device identity pointed at it. Each test scripts the answers for its own paths.
class ProxyAgainstFake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    }

    // Members are destroyed in reverse order, so the device identity goes before the server it
    // talks to, and the temporary home goes last. Keep this order when adding members.
    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<tmv::Identity> device;
    // A reference to the process-wide instance, not a fresh proxy: anything a test changes on it
    // is seen by the tests that follow.
    tmv::CloudNetworkAccessProxy& proxy = tmv::CloudNetworkAccessProxy::getInstance();
};

TEST(NetworkAccessProxyTest, AuthorisedGetHandsTheTwoTokenLinesOnSorted)
{
    RecordingProxy proxy;
    lang::Ptr<CountingIdentity> identity = new CountingIdentity;
    tmv::executeAuthorizedGet(proxy, *identity, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
    ASSERT_EQ(proxy.lines.size(), 1u);
    // "token-1" also proves that the token came from the first fetch, and 5 is the segment the
    // identity stored along with it.
    EXPECT_EQ(proxy.lines[0], (std::vector<std::string>{"Norvash-Tfx: 5", "X-Access-Token: token-1"}));
}

TEST(NetworkAccessProxyTest, StatusCheckTable)
{
    struct Case
    {
        int status;
        bool passes;
    };
    // Pairs up both edges of the accepted range: 199 fails and 200 passes, 299 passes and 300
    // fails. Redirects and 304 count as failures too.
    const Case cases[] = {{200, true},  {204, true},  {299, true},  {100, false}, {199, false},
                          {300, false}, {304, false}, {404, false}, {500, false}};
    for (const Case& c : cases)
    {
        net::HttpResponse response;
        response.status = c.status;
        response.body = "b";
        if (c.passes)
        {
            EXPECT_NO_THROW(tmv::checkResponseStatus(response)) << c.status;
            continue;
        }
        try
        {
            tmv::checkResponseStatus(response);
            // ADD_FAILURE records the fault and lets the loop go on, where FAIL would return and
            // leave the remaining statuses unchecked.
            ADD_FAILURE() << c.status << " passed";
        }
        catch (const tmv::CloudServiceException& e)
        {
            // The exception carries the HTTP status as its code and the response body as its
            // message; callers further up rely on both.
            EXPECT_EQ(e.getCode(), c.status);
            EXPECT_STREQ(e.what(), "b");
        }
    }
}

TEST(NetworkAccessProxyTest, FailingTokenFetchSendsNothing)
{
    RecordingProxy proxy;
    lang::Ptr<CountingIdentity> identity = new CountingIdentity;
    identity->failWith = 503;
    try
    {
        tmv::executeAuthorizedGet(proxy, *identity, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
        // FAIL returns from the test instead of throwing, so it cannot land in the catch below and
        // be mistaken for the expected exception.
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        // The identity's own exception comes through unchanged, with neither code nor message
        // rewritten by the helper.
        EXPECT_EQ(e.getCode(), 503);
        EXPECT_STREQ(e.what(), "no token");
    }
    EXPECT_TRUE(proxy.lines.empty());
}

TEST_F(ProxyAgainstFake, AuthorisedGetCarriesExactlyTheTwoTokenLines)
{
    cloud.script("GET", "/api/s/1/p", {answer(200, "ok")}, true);
    const net::HttpResponse response =
        tmv::executeAuthorizedGet(proxy, *device, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
    EXPECT_EQ(response.body, "ok");
    const auto seen = cloud.received("GET", "/api/s/1/p");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("X-Access-Token"), device->getCurrentAccessToken());
    EXPECT_EQ(seen[0].header("Norvash-Tfx"), "7");
    std::vector<std::string> own;
    // Names are lower-cased since HTTP header names ignore case. The skipped names are the host
    // and accept lines and the address and port entries; whatever else the proxy might add stays
    // in the list and makes the comparison fail.
    for (const auto& [name, value] : seen[0].headers)
    {
        const std::string lower = lang::toLower(name);
        if (lower != "host" && lower != "accept" && lower != "remote_addr" && lower != "remote_port" &&
            lower != "local_addr" && lower != "local_port")
            own.push_back(lower);
    }
    // Sorting makes the check independent of the order in which the server lists the headers.
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::string>{"norvash-tfx", "x-access-token"}));
}

TEST_F(ProxyAgainstFake, OneUnauthorisedAnswerGivesOneTokenFetchAndOneRetry)
{
    // Answers are served in the order listed: the first request gets the 401, the repeated one the
    // 200.
    cloud.script("GET", "/api/s/1/p", {answer(401, "stale"), answer(200, "second")});
    const net::HttpResponse response =
        tmv::executeAuthorizedGet(proxy, *device, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "second");
    // One token for the first attempt and one after the 401. A count of 1 would mean that the
    // refused token was sent again, 3 that a fetch was wasted.
    EXPECT_EQ(cloud.issuer().issuedCount(fakecloud::TokenIssuer::DEVICE), 2);
    const auto seen = cloud.received("GET", "/api/s/1/p");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].header("X-Access-Token"), seen[1].header("X-Access-Token"));
    // The token that worked is also the one the identity keeps, so the next call starts with it
    // rather than with the refused one.
    EXPECT_EQ(seen[1].header("X-Access-Token"), device->getCurrentAccessToken());
}

TEST_F(ProxyAgainstFake, SecondUnauthorisedAnswerIsFinal)
{
    cloud.script("GET", "/api/s/1/p", {answer(401, "first"), answer(401, "again")});
    try
    {
        tmv::executeAuthorizedGet(proxy, *device, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 401);
        // The message is the body of the second answer, so the caller sees the outcome of the
        // retry and not of the first attempt.
        EXPECT_STREQ(e.what(), "again");
    }
    // Exactly two requests: the retry happens once, which keeps a server that refuses each token
    // from causing an endless loop.
    EXPECT_EQ(cloud.count("GET", "/api/s/1/p"), 2u);
    EXPECT_EQ(cloud.issuer().issuedCount(fakecloud::TokenIssuer::DEVICE), 2);
}

TEST_F(ProxyAgainstFake, NotModifiedThrowsWhileUnauthorisedSendsReturnAnyStatus)
{
    // 304 lies outside 200 to 299, so the authorised path throws even though HTTP does not class
    // it as an error.
    cloud.script("GET", "/api/s/1/p", {answer(304, "")});
    try
    {
        tmv::executeAuthorizedGet(proxy, *device, tmv::HalveryRequest("s", "1", "p"), tmv::Identity::RequireOwnToken);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 304);
    }
    cloud.script("GET", "/plain", {answer(404, "missing")});
    cloud.script("DELETE", "/plain", {answer(500, "broken")});
    // Plain sends do no status check: 404 and 500 come back as ordinary responses, and the caller
    // has to look at the status itself.
    EXPECT_EQ(tmv::executeGet(proxy, tmv::Request(cloud.baseUrl("plain"))).status, 404);
    EXPECT_EQ(tmv::executeDelete(proxy, tmv::Request(cloud.baseUrl("plain"))).body, "broken");
}

TEST_F(ProxyAgainstFake, PostAndDeleteCarryQueryBodyAndTokens)
{
    cloud.script("POST", "/api/s/1/p", {answer(201, "made")}, true);
    cloud.script("DELETE", "/api/s/1/p", {answer(204, "")}, true);
    tmv::HalveryRequest request("s", "1", "p");
    // The space has to survive escaping on the way out and unescaping on arrival; the query check
    // below compares the decoded pair.
    request.addParameter({"q", "1 2"});
    const std::string text = "payload";
    request.setBody(tmv::PlainBody(text));
    // The same request object serves the POST and then the DELETE, so sending must not use up or
    // alter it.
    EXPECT_EQ(tmv::executeAuthorizedSend(proxy, *device, request, tmv::Identity::RequireOwnToken, 1).body, "made");
    EXPECT_EQ(tmv::executeAuthorizedDelete(proxy, *device, request, tmv::Identity::RequireOwnToken).status, 204);
    const auto posts = cloud.received("POST", "/api/s/1/p");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "payload");
    EXPECT_EQ(posts[0].query, (fakecloud::Pairs{{"q", "1 2"}}));
    // Nobody adds this header by hand: it arrives with the PlainBody passed to setBody().
    EXPECT_EQ(posts[0].header("Content-type"), "text/plain");
}

TEST_F(ProxyAgainstFake, HeaderLineWithoutColonFailsWithCodeMinusOne)
{
    cloud.script("GET", "/plain", {answer(200, "ok")});
    tmv::Request request(cloud.baseUrl("plain"));
    request.addHeader("NoColonHere");
    try
    {
        tmv::executeGet(proxy, request);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), -1);
        // A line without a colon has no name to show on its own, so the message quotes it whole.
        EXPECT_STREQ(e.what(), "HTTP Exception: Malformed header NoColonHere");
    }
    // The line is rejected before anything is sent; the server never sees the request.
    EXPECT_EQ(cloud.count("GET", "/plain"), 0u);
}

TEST(NetworkAccessProxyTest, MalformedTokenLineNeverQuotesTheToken)
{
    tmv::Request request("http://127.0.0.1:1/x");
    // The line break inside the value would end this header and begin a second one, so the whole
    // line counts as malformed.
    request.addHeader("X-Access-Token: secret\r\nInjected: 1");
    try
    {
        tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), request);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), -1);
        // The name up to the colon is kept and the value replaced, so the message can be logged
        // without giving the token away. Matching the full text also tells this failure from a
        // refused connection, which would carry code -1 as well.
        EXPECT_STREQ(e.what(), "HTTP Exception: Malformed header X-Access-Token: (hidden)");
    }
}

TEST(NetworkAccessProxyTest, UntrustedTlsServerFailsWithCodeMinusOne)
{
    cloudtest::TempHome home;
    FakeCloud::Options options;
    options.tls = true;
    FakeCloud cloud(options);
    cloud.script("GET", "/plain", {answer(200, "must not arrive")});
    try
    {
        tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(cloud.baseUrl("plain")));
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), -1);
        // rfind with position 0 is a "starts with" test. The text after the prefix is left open
        // and printed if the check fails.
        EXPECT_EQ(std::string(e.what()).rfind("HTTP Exception: ", 0), 0u) << e.what();
    }
    // The exchange ends before a request is sent, so the scripted answer is never asked for.
    EXPECT_EQ(cloud.count("GET", "/plain"), 0u);
}

// The trusted roots of a CA file: the server holding that certificate is
// reached; one with another certificate is still refused, and clearing the
// setting goes back to the system's roots, which know neither.
TEST(NetworkAccessProxyTest, CAFileTrustsItsOwnServerOnly)
{
    cloudtest::TempHome home;
    FakeCloud::Options options;
    options.tls = true;
    FakeCloud trusted(options);
    FakeCloud other(options);
    trusted.script("GET", "/plain", {answer(200, R"({"ok":true})")});
    other.script("GET", "/plain", {answer(200, "must not arrive")});
    const std::string caFile = home.documents() + "/local-cloud.pem";
    {
        std::ofstream out(caFile);
        out << trusted.certificatePem();
    }
    // The CA file is a static setting that would leak into later tests. The destructor clears it
    // even when an exception leaves the test early, and it runs before home is destroyed because
    // it is declared later.
    struct Reset
    {
        ~Reset() { net::HttpRequest::setCAFile(""); }
    } reset;
    net::HttpRequest::setCAFile(caFile);
    EXPECT_EQ(net::HttpRequest::caFile(), caFile);

    const net::HttpResponse response =
        tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(trusted.baseUrl("plain")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(trusted.count("GET", "/plain"), 1u);

    // Folds both outcomes into one string, "answered" or the exception code, so a single
    // comparison shows which of them happened.
    auto refused = [](const std::string& url)
    {
        try
        {
            tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(url));
            return std::string("answered");
        }
        catch (const tmv::CloudServiceException& e)
        {
            return std::to_string(e.getCode());
        }
    };
    EXPECT_EQ(refused(other.baseUrl("plain")), "-1");
    EXPECT_EQ(other.count("GET", "/plain"), 0u);

    net::HttpRequest::setCAFile("");
    EXPECT_EQ(refused(trusted.baseUrl("plain")), "-1");
    // Still 1, from the successful exchange above: the refused attempt did not reach the request
    // stage.
    EXPECT_EQ(trusted.count("GET", "/plain"), 1u);

    // A missing file trusts nothing rather than everything.
    net::HttpRequest::setCAFile(home.documents() + "/missing.pem");
    EXPECT_EQ(refused(trusted.baseUrl("plain")), "-1");
    EXPECT_EQ(trusted.count("GET", "/plain"), 1u);
}

// A shutting-down client ends the exchanges a stalled server holds at once
// instead of after their time-out, and one started meanwhile fails at once;
// after the shutdown exchanges run as usual.
TEST(NetworkAccessProxyTest, ShutdownEndsHeldAndNewExchangesAndLaterOnesRun)
{
    cloudtest::TempHome home;
    FakeCloud cloud;
    Answer never;
    never.never = true;
    cloud.script("GET", "/held", {never});
    cloud.script("GET", "/later", {answer(200, R"({"ok":true})")});

    std::atomic<int> ended{0};
    // Each worker writes just its own slot and the test reads them after join(), so no lock is
    // needed.
    std::string messages[2];
    std::vector<std::thread> workers;
    // i is captured by value because the loop goes on changing it while the threads run.
    for (int i = 0; i < 2; ++i)
        workers.emplace_back(
            [&, i]
            {
                // An exception that escapes a thread function ends the whole process, so it is
                // caught here and kept as text.
                try
                {
                    tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(cloud.baseUrl("held")));
                    messages[i] = "answered";
                }
                catch (const tmv::CloudServiceException& e)
                {
                    messages[i] = std::to_string(e.getCode()) + " " + e.what();
                }
                ++ended;
            });
    // Both requests must be at the server before the shutdown begins. A worker that was still
    // starting would be turned away as a new exchange, and the held case would go untested.
    while (cloud.count("GET", "/held") < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        const auto start = std::chrono::steady_clock::now();
        // The shutdown lasts as long as this object: it covers the joins and the attempt on
        // "later", and ends with the closing brace.
        const net::HttpRequest::ShutdownScope shutdown;
        for (std::thread& worker : workers)
            worker.join();
        // A wide bound that leaves room for slow machines while still catching a join that waits
        // out a long time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(ended.load(), 2);
        for (const std::string& message : messages)
            EXPECT_EQ(message, "-1 HTTP Exception: The HTTP exchange was ended by the client's shutdown");
        try
        {
            tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(cloud.baseUrl("later")));
            ADD_FAILURE() << "an exchange ran during the shutdown";
        }
        catch (const tmv::CloudServiceException& e)
        {
            EXPECT_EQ(e.getCode(), -1);
        }
        // The attempt failed on the client's side, so the scripted answer is still there for the
        // request after the block.
        EXPECT_EQ(cloud.count("GET", "/later"), 0u);
    }

    const net::HttpResponse later =
        tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), tmv::Request(cloud.baseUrl("later")));
    EXPECT_EQ(later.status, 200);
}

TEST(NetworkAccessProxyTest, SilentServerEndsInTheTimeOutAndThePendingTaskIsReleased)
{
    cloudtest::TempHome home;
    FakeCloud cloud;
    Answer never;
    never.never = true;
    cloud.script("GET", "/silent", {never});

    lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
    // A marker for the task's lifetime: the closure copies this pointer, and watch can tell when
    // the last copy is gone without keeping it alive.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    std::optional<std::pair<int, std::string>> outcome;
    // The URL is built on the test's thread and captured by value, so the worker does not touch
    // the fake server object.
    dispatcher->enqueue(
        [held, url = cloud.baseUrl("silent"), &outcome]
        {
            tmv::Request request(url);
            request.setTimeout(300);
            std::pair<int, std::string> result{0, ""};
            try
            {
                result.first = tmv::executeGet(tmv::CloudNetworkAccessProxy::getInstance(), request).status;
            }
            catch (const tmv::CloudServiceException& e)
            {
                result = {e.getCode(), e.what()};
            }
            // The worker does not write outcome itself. It posts the assignment to the event
            // queue, and pumpUntil() runs it on the test's thread, which therefore reads outcome
            // without a lock.
            lang::event::post(lang::event::EXECUTE, std::function<void()>([result, &outcome] { outcome = result; }));
        });
    // Drops the test's own reference. Otherwise the count could not reach zero and the last check
    // would fail whatever the dispatcher did.
    held.reset();
    // An ASSERT, because the lines below dereference outcome, which stays empty if the posted
    // event never arrives.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->first, -1);
    EXPECT_EQ(outcome->second, "HTTP Exception: HTTP request did timeout");
    dispatcher = nullptr; // joins the worker
    // With the worker joined and the dispatcher gone, nothing may still hold the closure.
    EXPECT_TRUE(watch.expired());
}

} // namespace
