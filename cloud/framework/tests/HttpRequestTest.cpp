/*
 * Tests the HTTP client against a real server that runs inside the test process on the loopback
 * interface. Each test builds a LoopbackServer, asks it for the URL of a route, and checks the
 * response or the exception text the client gives back. The routes either echo what they received,
 * so that a test can see what the client sent, or misbehave in a chosen way: late, oversized,
 * redirecting or held back. Redirect rules are also checked directly, without a network. Cookies
 * are kept for the whole process, so tests can see those of others.
 */
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Signal.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/net/internal/Redirect.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A server on 127.0.0.1 with an ephemeral port, for the length of a test.
class LoopbackServer
{
public:
    // Registers the routes, binds a free port and starts listening on a thread of its own. When
    // the constructor returns, the server is running and port is set.
    LoopbackServer()
    {
        server.Get("/hello",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       response.set_header("X-Custom", "value");
                       // No expiry is given, so this is a session cookie; /persist sets one with a
                       // date.
                       response.set_header("Set-Cookie", "session=abc; Path=/");
                       response.set_content("hi", "text/plain");
                   });
        server.Get("/persist",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       response.set_header("Set-Cookie", "keep=1; Path=/; Expires=Fri, 01 Jan 2100 00:00:00 GMT");
                       response.set_content("ok", "text/plain");
                   });
        server.Post("/echo",
                    [](const httplib::Request& request, httplib::Response& response)
                    {
                        response.status = 201;
                        // The request's headers go back under other names, which lets a test check
                        // what actually reached the server.
                        response.set_header("Seen-Type", request.get_header_value("Content-Type"));
                        response.set_header("Seen-Cookie", request.get_header_value("Cookie"));
                        response.set_content(request.body, "text/plain");
                    });
        server.Delete("/item", [](const httplib::Request& request, httplib::Response& response)
                      { response.set_content(request.method, "text/plain"); });
        server.Get("/missing",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       response.status = 404;
                       response.set_content("nope", "text/plain");
                   });
        server.Get("/slow",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       // Longer than both the client's time limit and the elapsed time the timeout
                       // test allows, so an early end can only come from the client.
                       std::this_thread::sleep_for(std::chrono::milliseconds(600));
                       response.set_content("late", "text/plain");
                   });
        // Answers once the test releases it.
        server.Get("/held",
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       // Tells the test that the request has reached the server; the answer then
                       // waits for release. The wait is bounded, so a test that never releases it
                       // does not block for good.
                       arrived.set();
                       release.wait(20000);
                       response.set_content("answered", "text/plain");
                   });
        // This body has a declared length, unlike the one of /chunked.
        server.Get("/big", [](const httplib::Request&, httplib::Response& response)
                   { response.set_content(std::string(100000, 'b'), "application/octet-stream"); });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
        server.Get("/loop",
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       // Counts the requests, so the test can tell how many redirects were
                       // followed.
                       ++loopHits;
                       response.set_redirect("/loop");
                   });
        server.Get("/seen", [](const httplib::Request& request, httplib::Response& response)
                   { response.set_content("token=" + request.get_header_value("X-Token"), "text/plain"); });
        // The same server under another host name: another origin for the client.
        server.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("http://localhost:" + std::to_string(port) + "/seen"); });
        // An absolute address with the same host and port, so the origin stays the same. The port
        // is read through this when a request comes in, because it is still 0 while the routes are
        // registered.
        server.Get("/to-same-host", [this](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("http://127.0.0.1:" + std::to_string(port) + "/seen"); });
        server.Get("/moved-with-page",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       // A redirect that has a body of its own, which must not be mixed with the
                       // body of the final response.
                       response.set_redirect("/hello");
                       response.set_content("this page has moved", "text/plain");
                   });
        server.Get("/to-outside", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("http://192.0.2.1:9/seen"); });
        // A body of the query's "bytes" in chunks, with no declared length.
        server.Get("/chunked",
                   [](const httplib::Request& request, httplib::Response& response)
                   {
                       const size_t total = std::stoul(request.get_param_value("bytes"));
                       // Sends pieces of at most 65536 bytes: a total of 100000 goes out as 65536
                       // and then 34464. The total is captured by value because the provider is
                       // called after the handler has returned.
                       response.set_chunked_content_provider("application/octet-stream",
                                                             [total](size_t offset, httplib::DataSink& sink)
                                                             {
                                                                 const std::string chunk(
                                                                     std::min<size_t>(65536, total - offset), 'c');
                                                                 sink.write(chunk.data(), chunk.size());
                                                                 // Ends the body once the last piece is written;
                                                                 // without it the client would keep waiting for more.
                                                                 if (offset + chunk.size() >= total)
                                                                     sink.done();
                                                                 return true;
                                                             });
                   });
        // Binding comes before the thread starts, so the chosen port is known to the tests and to
        // the handlers before any request arrives.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the listening loop, so that neither a test's first request nor the
        // destructor's stop comes too early.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        // Releases a handler that may still be held first, since otherwise stopping would have to
        // wait for it. After stop the listening call returns and the thread can be joined, which
        // must happen before the thread object is destroyed.
        release.set();
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    // Atomic because handlers run on the server's threads while the test reads it on its own.
    std::atomic<int> loopHits{0};
    lang::Signal arrived, release;
    std::thread thread;
};

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The echo's Seen-Cookie line names `cookie` among the cookies sent. The store is
// the process's, so cookies other tests left for 127.0.0.1 may come along.
bool cookieSent(const std::vector<std::string>& headers, const std::string& cookie)
{
    const std::string prefix = "Seen-Cookie: ";
    for (const std::string& line : headers)
    {
        if (line.rfind(prefix, 0) != 0)
            continue;
        // A separator is put on both sides so that only a whole cookie matches: "session=abc" is
        // found in "a=1; session=abc" but not in "session=abcd" or "mysession=abc".
        const std::string sent = "; " + line.substr(prefix.size()) + ";";
        return sent.find("; " + cookie + ";") != std::string::npos;
    }
    // The server sent no Seen-Cookie line at all.
    return false;
}

// Returns the text of the client's exception, or "no error" when the request goes through. Other
// exception types are not caught and fail the test.
std::string errorOf(net::HttpRequest& request, const std::string& url)
{
    try
    {
        request.get(url);
    }
    catch (const net::HttpRequestException& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(HttpRequest, GetPostDeleteAndStatusPassThrough)
{
    LoopbackServer server;
    net::HttpRequest request;
    const net::HttpResponse hello = request.get(server.url("/hello"));
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "hi");
    EXPECT_EQ(hello.url, server.url("/hello"));
    EXPECT_TRUE(hasLine(hello.headers, "X-Custom: value"));
    // A cookie line has seven fields separated by tabs, ending in expiry, name and value. The
    // expiry is empty here because the cookie belongs to the session.
    EXPECT_TRUE(hasLine(hello.cookies, "127.0.0.1\tTRUE\t/\tFALSE\t\tsession\tabc"));

    // The header stays with the request object and is sent with its later requests too.
    request.setHeader("Content-Type: text/plain");
    const net::HttpResponse echo = request.post(server.url("/echo"), "payload");
    EXPECT_EQ(echo.status, 201);
    EXPECT_EQ(echo.body, "payload");
    EXPECT_TRUE(hasLine(echo.headers, "Seen-Type: text/plain"));
    // The stored cookie went back to the server.
    EXPECT_TRUE(cookieSent(echo.headers, "session=abc"));

    EXPECT_EQ(request.del(server.url("/item")).body, "DELETE");

    const net::HttpResponse missing = request.get(server.url("/missing"));
    // An error status is an ordinary response with body and headers; exceptions are for exchanges
    // that fail.
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nope");
    EXPECT_FALSE(missing.headers.empty());

    const net::HttpResponse moved = request.get(server.url("/moved"));
    EXPECT_EQ(moved.status, 200);
    // After a redirect the response names the address that answered, not the one asked for.
    EXPECT_EQ(moved.url, server.url("/hello"));
    EXPECT_EQ(moved.body, "hi");
}

TEST(HttpRequest, PersistentCookieLineCarriesItsExpiry)
{
    LoopbackServer server;
    net::HttpRequest request;
    const net::HttpResponse response = request.get(server.url("/persist"));
    // The expiry is given in seconds since 1970: the start of the year 2100 is 4102444800.
    EXPECT_TRUE(hasLine(response.cookies, "127.0.0.1\tTRUE\t/\tFALSE\t4102444800\tkeep\t1"));
}

TEST(HttpRequest, HeadersAreStoredLowerCasedAndLinesChecked)
{
    LoopbackServer server;
    net::HttpRequest request;
    request.setHeader("Content-Type: text/html");
    // Names are compared without regard to case, so this replaces the text/html line above. The
    // space after the colon may be left out.
    request.setHeader("content-type:text/plain");
    EXPECT_TRUE(hasLine(request.post(server.url("/echo"), "x").headers, "Seen-Type: text/plain"));
    try
    {
        request.setHeader("no colon here");
        FAIL();
    }
    catch (const net::HttpRequestException& e)
    {
        EXPECT_STREQ(e.what(), "Malformed header no colon here");
    }
    // A line break inside a value is refused; otherwise one call could add a second header line.
    EXPECT_THROW(request.setHeader("X-Token: a\r\nX-Injected: b"), net::HttpRequestException);
}

TEST(HttpRequest, TimeLimitCoversTheWholeExchange)
{
    LoopbackServer server;
    net::HttpRequest request;
    request.setTimeout(100);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf(request, server.url("/slow")), "HTTP request did timeout");
    // The route answers after 600 milliseconds, so staying under 500 shows that the limit ended
    // the exchange. The time is taken before the server is destroyed, since that may wait for the
    // sleeping handler.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(HttpRequest, CallbacksTakeTheBodyOrAbort)
{
    LoopbackServer server;
    net::HttpRequest request;
    std::string taken;
    // The write function receives the body piece by piece and returns how many bytes it took;
    // taking all of them lets the transfer go on.
    request.setWriteFunction(
        [&](const char* data, unsigned long size)
        {
            taken.append(data, size);
            return size;
        });
    std::vector<double> progress;
    request.setProgressFunction(
        [&](double received, double, double chunk, double)
        {
            progress.push_back(received);
            // Returning false aborts the transfer, so this request only succeeds if progress is
            // reported with new data each time.
            return chunk > 0;
        });
    const net::HttpResponse whole = request.get(server.url("/big"));
    EXPECT_EQ(whole.status, 200);
    // Data handed to the write function is not kept in the response as well.
    EXPECT_TRUE(whole.body.empty());
    EXPECT_EQ(taken.size(), 100000u);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100000.0);

    // Taking one byte less than offered counts as an abort.
    request.setWriteFunction([](const char*, unsigned long size) { return size - 1; });
    EXPECT_EQ(errorOf(request, server.url("/big")), "Operation was aborted by a call-back function");

    // A null function takes the earlier one away, so the abort below can only come from the
    // progress function, with the same message.
    request.setWriteFunction(nullptr);
    request.setProgressFunction([](double, double, double, double) { return false; });
    EXPECT_EQ(errorOf(request, server.url("/big")), "Operation was aborted by a call-back function");
}

TEST(HttpRequest, ConnectionFailuresAndUnsupportedSchemesThrow)
{
    int closedPort = 0;
    {
        LoopbackServer server;
        // The server is gone when the scope ends, which leaves a port number where nothing is
        // expected to listen.
        closedPort = server.port;
    }
    net::HttpRequest request;
    EXPECT_THROW(request.get("http://127.0.0.1:" + std::to_string(closedPort) + "/"), net::HttpRequestException);
    // Only web addresses are accepted; a local file must not be readable through this class.
    EXPECT_THROW(request.get("file:///etc/passwd"), net::HttpRequestException);
}

TEST(HttpRedirect, EachHopIsChecked)
{
    const struct
    {
        const char* from;
        const char* to;
        // The redirects already followed: with 9 one more is allowed, with 10 the next is refused.
        int followed;
        const char* error;
        // Only compared when the hop is allowed. The origin is scheme, host and port: A.TEST:80
        // equals a.test over http because case does not matter and 80 is the default port, while a
        // change to https or to port 8080 makes another origin. Two loopback names may redirect to
        // each other, but they count as different origins.
        bool sameOrigin;
    } cases[] = {
        {"http://a.test/x", "http://a.test/y", 0, "", true},
        {"http://a.test/x", "http://A.TEST:80/y", 0, "", true},
        {"https://a.test/x", "https://a.test/y", 9, "", true},
        {"http://a.test/x", "https://a.test/y", 0, "", false},
        {"http://a.test/x", "http://b.test/x", 0, "", false},
        {"http://a.test/x", "http://a.test:8080/x", 0, "", false},
        {"https://a.test/x", "http://a.test/x", 0, "Refused a redirect from https to http", false},
        {"https://a.test/x", "HTTP://b.test/x", 0, "Refused a redirect from https to http", false},
        {"http://a.test/x", "ftp://a.test/x", 0, "Refused a redirect to an address that is not http or https", false},
        {"http://a.test/x", "http://a.test/y", 10, "Too many redirects (more than 10)", false},
        {"http://127.0.0.1:8080/x", "http://a.test/x", 0, "Refused a redirect from a loopback host to another host",
         false},
        {"http://LocalHost/x", "https://10.0.0.1/x", 0, "Refused a redirect from a loopback host to another host",
         false},
        {"http://[::1]:8080/x", "http://a.test/x", 0, "Refused a redirect from a loopback host to another host", false},
        {"http://127.0.0.1/x", "http://localhost/y", 0, "", false},
        {"http://127.0.0.1/x", "http://127.0.0.1/y", 0, "", true},
        {"http://a.test/x", "http://127.0.0.1/y", 0, "", false},
    };
    for (const auto& c : cases)
    {
        // The check works on the addresses alone, so the hosts in the table need not exist.
        const net::internal::RedirectCheck check = net::internal::checkRedirect(c.from, c.to, c.followed);
        EXPECT_EQ(check.error, c.error) << c.from << " -> " << c.to;
        if (check.error.empty())
        {
            EXPECT_EQ(check.sameOrigin, c.sameOrigin) << c.from << " -> " << c.to;
        }
    }
}

TEST(HttpRequest, RedirectLoopEndsWithAnError)
{
    LoopbackServer server;
    net::HttpRequest request;
    EXPECT_EQ(errorOf(request, server.url("/loop")), "Too many redirects (more than 10)");
    // The first request and ten followed redirects make 11 hits; the redirect in the eleventh
    // answer is refused.
    EXPECT_EQ(server.loopHits.load(), 11);
}

TEST(HttpRequest, CallersHeadersStayWithTheirOrigin)
{
    LoopbackServer server;
    net::HttpRequest request;
    // The caller's header must follow a redirect within its origin but be left out when the
    // redirect leads to another one.
    request.setHeader("X-Token: secret");
    const net::HttpResponse same = request.get(server.url("/to-same-host"));
    EXPECT_EQ(same.body, "token=secret");
    const net::HttpResponse other = request.get(server.url("/to-other-host"));
    EXPECT_EQ(other.status, 200);
    // The redirect is still followed and succeeds, since both names are loopback hosts; only the
    // token is missing.
    EXPECT_EQ(other.body, "token=");
    EXPECT_EQ(other.url, "http://localhost:" + std::to_string(server.port) + "/seen");
}

TEST(HttpRequest, LoopbackServerCannotSendTheRequestElsewhere)
{
    LoopbackServer server;
    net::HttpRequest request;
    // The target lies in a range reserved for documentation. The expected text is that of the
    // redirect rule, not of a failed connection, so the hop has to be refused before connecting.
    EXPECT_EQ(errorOf(request, server.url("/to-outside")), "Refused a redirect from a loopback host to another host");
}

TEST(HttpRequest, BodyBeyondTheLimitEndsTheExchange)
{
    LoopbackServer server;
    net::HttpRequest request;
    // Declared and undeclared lengths, kept in the response or written out.
    request.setBodyLimit(50000);
    EXPECT_EQ(errorOf(request, server.url("/big")), "The response body is larger than 50000 bytes");
    // Without a declared length the limit can only be noticed while the bytes come in.
    EXPECT_EQ(errorOf(request, server.url("/chunked?bytes=100000")), "The response body is larger than 50000 bytes");
    // A body of exactly the limit is still accepted.
    request.setBodyLimit(100000);
    EXPECT_EQ(request.get(server.url("/chunked?bytes=100000")).body.size(), 100000u);

    size_t written = 0;
    request.setWriteFunction(
        [&written](const char*, unsigned long size)
        {
            written += size;
            return size;
        });
    request.setBodyLimit(70000);
    EXPECT_EQ(errorOf(request, server.url("/chunked?bytes=200000")), "The response body is larger than 70000 bytes");
    // The pieces sent do not line up with the limit: after 65536 bytes the next piece would pass
    // 70000. Whatever lies beyond must not reach the write function.
    EXPECT_LE(written, 70000u);

    // The default for an answer kept in memory.
    net::HttpRequest plain;
    // One byte above the default is enough to be refused. The limit applies to this request
    // although none was set.
    const std::string tooLarge = std::to_string(net::HttpRequest::DEFAULT_ANSWER_LIMIT + 1);
    EXPECT_EQ(errorOf(plain, server.url("/chunked?bytes=" + tooLarge)),
              "The response body is larger than " + std::to_string(net::HttpRequest::DEFAULT_ANSWER_LIMIT) + " bytes");
}

TEST(HttpRequest, RedirectPagesAreNotPartOfTheBody)
{
    LoopbackServer server;
    net::HttpRequest request;
    std::string written;
    request.setWriteFunction(
        [&written](const char* data, unsigned long size)
        {
            written.append(data, size);
            return size;
        });
    const net::HttpResponse response = request.get(server.url("/moved-with-page"));
    EXPECT_EQ(response.status, 200);
    // The write function must see only the final page; the text sent along with the redirect would
    // otherwise stand before "hi".
    EXPECT_EQ(written, "hi");
    // The headers are also those of the final response.
    EXPECT_TRUE(hasLine(response.headers, "X-Custom: value"));
}

// A run on a set clock waits for an exchange in flight before its clock
// moves on, but not for one older than its budget.
TEST(HttpRequest, AnExchangeInFlightIsWaitedForUntilItsAnswer)
{
    LoopbackServer server;
    std::string body;
    // The request blocks until the server answers, so it runs on its own thread. The body is
    // written there and read only after the join.
    std::thread client([&] { body = net::HttpRequest().get(server.url("/held")).body; });
    // Once the handler has been reached the exchange is surely in flight, so the count below does
    // not depend on timing.
    ASSERT_TRUE(server.arrived.wait(20000));
    // Returns how many exchanges are still open when the budget is used up; with a budget of 0 the
    // held one is counted.
    EXPECT_EQ(lang::awaitExchanges(0), 1);
    // The release comes from another thread because this one is about to block in awaitExchanges.
    // The result 0 then means that the exchange ended within the budget.
    std::thread answer([&] { server.release.set(); });
    EXPECT_EQ(lang::awaitExchanges(60000), 0);
    answer.join();
    client.join();
    EXPECT_EQ(body, "answered");
}

TEST(HttpStatusText, KnownAndUnknownCodes)
{
    EXPECT_STREQ(net::getHttpStatusText(200), "200 OK");
    EXPECT_STREQ(net::getHttpStatusText(404), "404 Not Found");
    EXPECT_STREQ(net::getHttpStatusText(505), "505 HTTP Version Not Supported");
    EXPECT_STREQ(net::getHttpStatusText(100), "100 Continue");
    // Codes without an entry, negative ones included, give a fixed text and not a null pointer.
    EXPECT_STREQ(net::getHttpStatusText(306), "Unidentified HttpStatusCode");
    EXPECT_STREQ(net::getHttpStatusText(-1), "Unidentified HttpStatusCode");
}

} // namespace
