// Platform web requests against a loopback HTTP server started by the test:
// redirects are checked hop by hop and a silent peer ends the request.

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/Thread.h"
#include "engine/serialize/streaming/WWW.h"
#include "engine/serialize/streaming/internal/CurlWWW.h"
#include "engine/serialize/streaming/internal/WebRedirect.h"

namespace Orvex
{
namespace
{

class WebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CurlWWW::SetTimeLimits(2000, 500);
        m_Server.Get("/loop",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         ++m_LoopHits;
                         response.set_redirect("/loop");
                     });
        m_Server.Get("/data", [](const httplib::Request&, httplib::Response& response)
                     { response.set_content("payload", "application/octet-stream"); });
        m_Server.Get("/moved-with-page",
                     [](const httplib::Request&, httplib::Response& response)
                     {
                         response.set_redirect("/data");
                         response.set_content("this page has moved", "text/plain");
                     });
        // Headers and a few bytes, then nothing until the test ends.
        m_Server.Get("/stall",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         response.set_chunked_content_provider("application/octet-stream",
                                                               [this](size_t offset, httplib::DataSink& sink)
                                                               {
                                                                   if (offset == 0)
                                                                       sink.write("partial", 7);
                                                                   else
                                                                       WaitForRelease();
                                                                   return !m_Released;
                                                               });
                     });
        // No answer at all until the test ends.
        m_Server.Get("/silent",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         WaitForRelease();
                         response.set_content("late", "text/plain");
                     });
        m_Server.Get("/to-outside", [](const httplib::Request&, httplib::Response& response)
                     { response.set_redirect("http://192.0.2.1:9/data"); });
        m_Server.Get("/to-localhost",
                     [this](const httplib::Request&, httplib::Response& response)
                     { response.set_redirect("http://localhost:" + std::to_string(m_Port) + "/data"); });
        // 300,000 bytes with a declared length, or in chunks without one.
        m_Server.Get("/large", [](const httplib::Request&, httplib::Response& response)
                     { response.set_content(std::string(300000, 'x'), "application/octet-stream"); });
        m_Server.Get("/large-chunked",
                     [](const httplib::Request&, httplib::Response& response)
                     {
                         response.set_chunked_content_provider("application/octet-stream",
                                                               [](size_t offset, httplib::DataSink& sink)
                                                               {
                                                                   const std::string chunk(50000, 'x');
                                                                   sink.write(chunk.data(), chunk.size());
                                                                   if (offset + chunk.size() >= 300000)
                                                                       sink.done();
                                                                   return true;
                                                               });
                     });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
            ThreadSleep(0.002);
    }
    void TearDown() override
    {
        m_Released = true;
        m_Server.stop();
        m_Thread.join();
        CurlWWW::SetTimeLimits(30000, 30000);
        CurlWWW::SetBodyLimit(0);
    }

    void WaitForRelease()
    {
        for (int i = 0; i < 1000 && !m_Released; ++i)
            ThreadSleep(0.01);
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    // Waits a bounded time for the request; false when it is still running.
    static bool WaitUntilDone(WWW* request, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!request->PollDone() && std::chrono::steady_clock::now() < deadline)
            ThreadSleep(0.01);
        return request->PollDone();
    }

    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::atomic<int> m_LoopHits{0};
    std::atomic<bool> m_Released{false};
};

// Owns the caller's reference.
struct RequestRef
{
    explicit RequestRef(WWW* r) : request(r) {}
    ~RequestRef() { request->Release(); }
    WWW* operator->() const { return request; }
    WWW* request;
};

} // namespace

TEST(WebRedirect, EachHopIsChecked)
{
    const struct
    {
        const char* from;
        const char* to;
        int followed;
        const char* error;
    } cases[] = {
        {"http://a.test/x", "http://b.test/y", 0, ""},
        {"http://a.test/x", "https://a.test/y", 9, ""},
        {"https://a.test/x", "https://b.test/y", 0, ""},
        {"https://a.test/x", "http://a.test/x", 0, "Refused a redirect from https to http"},
        {"HTTPS://a.test/x", "Http://a.test/x", 0, "Refused a redirect from https to http"},
        {"http://a.test/x", "file:///etc/passwd", 0, "Refused a redirect to an address that is not http or https"},
        {"http://a.test/x", "http://a.test/y", 10, "Too many redirects (more than 10)"},
        {"http://127.0.0.1:8080/x", "http://a.test/x", 0, "Refused a redirect from a loopback host to another host"},
        {"http://LOCALHOST/x", "https://10.0.0.1/x", 0, "Refused a redirect from a loopback host to another host"},
        {"http://[::1]/x", "http://a.test/x", 0, "Refused a redirect from a loopback host to another host"},
        {"http://127.0.0.1/x", "http://localhost/y", 0, ""},
        {"http://a.test/x", "http://127.0.0.1/y", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckWebRedirect(c.from, c.to, c.followed), c.error) << c.from << " -> " << c.to;
}

TEST_F(WebRequestTest, RedirectLoopEndsWithAnError)
{
    RequestRef request(WWW::Create(Url("/loop"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request, 10));
    EXPECT_EQ(request->GetError(), "Too many redirects (more than 10)");
    EXPECT_EQ(m_LoopHits.load(), 11);
}

TEST_F(WebRequestTest, RedirectPageIsNotPartOfTheData)
{
    RequestRef request(WWW::Create(Url("/moved-with-page"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request, 10));
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request->GetData()), request->GetSize()), "payload");
}

TEST_F(WebRequestTest, PeerThatStopsSendingEndsTheRequest)
{
    for (const char* path : {"/stall", "/silent"})
    {
        RequestRef request(WWW::Create(Url(path), false, 0, 0));
        EXPECT_TRUE(WaitUntilDone(request.request, 8)) << path;
        EXPECT_EQ(request->GetError(), "No data received for 500 milliseconds") << path;
        // A blocking wait returns too.
        request->BlockUntilDone();
    }
}

TEST_F(WebRequestTest, LoopbackServerCannotSendTheRequestElsewhere)
{
    RequestRef outside(WWW::Create(Url("/to-outside"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(outside.request, 10));
    EXPECT_EQ(outside->GetError(), "Refused a redirect from a loopback host to another host");
    EXPECT_EQ(outside->GetSize(), 0u);

    RequestRef local(WWW::Create(Url("/to-localhost"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(local.request, 10));
    EXPECT_EQ(local->GetError(), "");
    EXPECT_EQ(local->GetSize(), 7u);
}

TEST_F(WebRequestTest, BodyBeyondTheLimitEndsTheRequestAndKeepsNothing)
{
    CurlWWW::SetBodyLimit(100000);
    for (const char* path : {"/large", "/large-chunked"})
    {
        RequestRef request(WWW::Create(Url(path), false, 0, 0));
        ASSERT_TRUE(WaitUntilDone(request.request, 10)) << path;
        EXPECT_EQ(request->GetError(), "The response body is larger than 100000 bytes") << path;
        EXPECT_EQ(request->GetSize(), 0u) << path;
    }
    CurlWWW::SetBodyLimit(300000);
    RequestRef whole(WWW::Create(Url("/large-chunked"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(whole.request, 10));
    EXPECT_EQ(whole->GetError(), "");
    EXPECT_EQ(whole->GetSize(), 300000u);
}

} // namespace Orvex

namespace Orvex
{
TEST_F(WebRequestTest, WaitingForLocalRequestsFinishesFileReadsButNotNetworkOnes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("local-request-" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(200000, 'y');
    }
    RequestRef network(WWW::Create(Url("/silent"), false, 0, 0));
    RequestRef local(WWW::Create("file://" + file.string(), false, 0, 0));
    CurlWWW::WaitForLocalRequests();
    EXPECT_TRUE(local->PollDone());
    EXPECT_EQ(local->GetError(), "");
    EXPECT_EQ(local->GetSize(), 200000u);
    EXPECT_FALSE(network->PollDone()); // the server answers only when the test ends
    std::filesystem::remove(file);
}
} // namespace Orvex

namespace Orvex
{
// Before a fixed clock advances: a request over the network is waited for
// until its answer, one that gets none only for its budget.
TEST_F(WebRequestTest, WaitingForRequestsInFlightEndsWithTheirAnswerOrTheirBudget)
{
    RequestRef answered(WWW::Create(Url("/data"), false, 0, 0));
    WaitForWebRequestsInFlight(60.0);
    EXPECT_TRUE(answered->PollDone());
    EXPECT_EQ(answered->GetError(), "");

    // A budget beyond what the clock counts still waits: here until the
    // request's own limit for a silent peer (500 ms) ends it.
    for (const double budget : {9.223372e9, 1e300})
    {
        RequestRef silent(WWW::Create(Url("/silent"), false, 0, 0));
        WaitForWebRequestsInFlight(budget);
        EXPECT_TRUE(silent->PollDone()) << budget;
    }

    CurlWWW::SetTimeLimits(2000, 60000);
    RequestRef silent(WWW::Create(Url("/silent"), false, 0, 0));
    WaitForWebRequestsInFlight(0.05);
    EXPECT_FALSE(silent->PollDone()); // the server answers only when the test ends
}
} // namespace Orvex
