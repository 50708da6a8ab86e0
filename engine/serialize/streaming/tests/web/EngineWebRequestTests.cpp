// Engine web requests against a loopback HTTP server started by the test:
// headers, uploads, HTTP errors, progress, web streams, cancelling, URL
// credentials and the wait that resumes a coroutine once a request is done.

#include "engine/base/EngineVersion.h"
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Thread.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/serialize/streaming/WWW.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/CurlWWW.h"
#include "engine/serialize/streaming/internal/WebURL.h"
#include "engine/serialize/streaming/tests/StreamTestData.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedTempFolder.h"

namespace Orvex
{
namespace
{
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment());

class EngineWebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CurlWWW::SetTimeLimits(3000, 3000);
        m_Server.Get("/headers",
                     [this](const httplib::Request& request, httplib::Response& response)
                     {
                         Record(request);
                         response.set_content("ok", "text/plain");
                     });
        m_Server.Post("/upload",
                      [this](const httplib::Request& request, httplib::Response& response)
                      {
                          Record(request);
                          response.set_content(request.body, "application/octet-stream");
                      });
        m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& response)
                     { response.status = 404, response.set_content("custom error page", "text/html"); });
        m_Server.Get("/auth",
                     [this](const httplib::Request& request, httplib::Response& response)
                     {
                         Record(request);
                         response.status = 401;
                         response.set_header("WWW-Authenticate", "Basic realm=\"test\"");
                     });
        m_Server.Get(
            "/webstream", [this](const httplib::Request&, httplib::Response& response)
            { response.set_content(std::string(m_Stream.begin(), m_Stream.end()), "application/octet-stream"); });
        // A few bytes without a length, then more only once released.
        m_Server.Get("/trickle",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         response.set_chunked_content_provider("application/octet-stream",
                                                               [this](size_t offset, httplib::DataSink& sink)
                                                               {
                                                                   if (offset == 0)
                                                                       return sink.write("start", 5);
                                                                   while (!m_Released)
                                                                       ThreadSleep(0.005);
                                                                   sink.write("end", 3);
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
    }

    void Record(const httplib::Request& request)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Last = request;
    }
    httplib::Request Last()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Last;
    }

    std::string Url(const char* path, const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    static bool WaitUntil(const std::function<bool()>& condition, double seconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            ThreadSleep(0.005);
        return condition();
    }
    static bool WaitUntilDone(WWW* request)
    {
        return WaitUntil([request] { return request->PollDone(); });
    }

    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::atomic<bool> m_Released{false};
    std::mutex m_Mutex;
    httplib::Request m_Last;
    std::vector<uint8_t> m_Stream;
};

// Owns the caller's reference.
struct RequestRef
{
    explicit RequestRef(WWW* r) : request(r) {}
    ~RequestRef() { request->Release(); }
    WWW* operator->() const { return request; }
    WWW* request;
};

std::string DataOf(WWW* request)
{
    return std::string(reinterpret_cast<const char*>(request->GetData()), request->GetSize());
}

} // namespace

TEST(EngineWebHeaders, VersionHeaderOnlyForURLsStartingWithHttp)
{
    const struct
    {
        const char* url;
        bool versioned;
    } cases[] = {
        {"http://a.test/x", true},  {"https://a.test/x", true}, {"file:///data/x", false},
        {"HTTP://a.test/x", false}, {"Https://a.test/", false}, {"htt", false},
    };
    for (const auto& c : cases)
    {
        const WWWHeaders headers = WithEngineHeaders(c.url, {{"Accept", "*/*"}});
        EXPECT_EQ(headers.count(kWWWVersionHeader) == 1, c.versioned) << c.url;
        EXPECT_EQ(headers.at("Accept"), "*/*");
    }
    // A caller's header of exactly that name is replaced.
    EXPECT_EQ(WithEngineHeaders("http://a.test", {{kWWWVersionHeader, "0.1"}}).at(kWWWVersionHeader),
              GetEngineVersionString());
}

TEST(EngineWebHeaders, LineBreaksAndBadNamesAreRefused)
{
    EXPECT_EQ(CheckRequestHeaders({{"X-Good", "value with spaces"}}), "");
    EXPECT_NE(CheckRequestHeaders({{"X-Bad", "a\r\nInjected: yes"}}), "");
    EXPECT_NE(CheckRequestHeaders({{"X-Bad", "a\nb"}}), "");
    EXPECT_NE(CheckRequestHeaders({{"X-Bad\r\nInjected", "v"}}), "");
    EXPECT_NE(CheckRequestHeaders({{"X:Bad", "v"}}), "");
    EXPECT_NE(CheckRequestHeaders({{"", "v"}}), "");
}

TEST(EngineWebHeaders, StatusTexts)
{
    EXPECT_EQ(HTTPStatusText(404), "not found");
    EXPECT_EQ(HTTPStatusText(500), "internal server error");
    EXPECT_EQ(HTTPStatusText(304), "not modified");
    EXPECT_EQ(HTTPStatusText(499), "client error");
    EXPECT_EQ(HTTPStatusText(599), "server error");
}

TEST(EngineWebURL, CredentialsAreTakenOutOfTheURL)
{
    const WebURLParts parts = SplitWebURL("https://me:s%40cret@Example.test:8443/p?q=1#f");
    EXPECT_EQ(parts.scheme, "https");
    EXPECT_EQ(parts.user, "me");
    EXPECT_EQ(parts.password, "s@cret");
    EXPECT_EQ(parts.withoutUserInfo.find("cret"), std::string::npos);
    EXPECT_EQ(parts.withoutUserInfo, "https://Example.test:8443/p?q=1#f");
    EXPECT_EQ(SplitWebURL("http://a.test/x").withoutUserInfo, "http://a.test/x");
}

TEST_F(EngineWebRequestTest, HttpRequestsCarryTheVersionHeaderAndUpperCaseSchemesDoNot)
{
    {
        RequestRef request(WWW::Create(Url("/headers"), WWWUpload{{}, {{"X-Custom", "1"}}}, false, 0, 0));
        ASSERT_TRUE(WaitUntilDone(request.request));
        EXPECT_EQ(request->GetError(), "");
        EXPECT_EQ(Last().get_header_value(kWWWVersionHeader), GetEngineVersionString());
        EXPECT_EQ(Last().get_header_value("X-Custom"), "1");
        EXPECT_EQ(Last().method, "GET");
    }
    {
        RequestRef request(WWW::Create(Url("/headers", "HTTP"), false, 0, 0));
        ASSERT_TRUE(WaitUntilDone(request.request));
        EXPECT_EQ(request->GetError(), "");
        EXPECT_FALSE(Last().has_header(kWWWVersionHeader));
    }
}

TEST_F(EngineWebRequestTest, FileURLsAreReadWithoutHeaders)
{
    engine_test::ScopedTempFolder folder;
    const std::string path = folder / "page.txt";
    std::ofstream(path) << "local bytes";
    RequestRef request(WWW::Create("file://" + path, false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(DataOf(request.request), "local bytes");
    EXPECT_EQ(request->GetResponseHeaders(), "");
}

TEST_F(EngineWebRequestTest, PostSendsTheBodyWithItsOwnLength)
{
    const std::string body = "field=value&other=1";
    RequestRef request(
        WWW::Create(Url("/upload"),
                    WWWUpload{std::vector<uint8_t>(body.begin(), body.end()),
                              {{"Content-Length", "999"}, {"Content-Type", "application/x-www-form-urlencoded"}}},
                    false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(Last().method, "POST");
    EXPECT_EQ(Last().get_header_value("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(Last().body, body);
    EXPECT_EQ(DataOf(request.request), body);
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);
}

TEST_F(EngineWebRequestTest, EmptyBodyGoesAsAGet)
{
    const uint8_t nothing = 0;
    RequestRef request(CreateScriptWWW(Url("/headers"), &nothing, 0, {"X-Pair", "yes", "X-Unpaired"}));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(Last().method, "GET");
    EXPECT_EQ(Last().body, "");
    EXPECT_EQ(Last().get_header_value("X-Pair"), "yes");
    EXPECT_FALSE(Last().has_header("X-Unpaired"));
}

TEST_F(EngineWebRequestTest, NotFoundIsAnErrorWithTheStatusText)
{
    RequestRef request(WWW::Create(Url("/missing"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), "404: not found");
    EXPECT_EQ(request->GetSize(), 0u);
    EXPECT_NE(request->GetResponseHeaders().find("Content-Type: text/html"), std::string::npos);
}

TEST_F(EngineWebRequestTest, HeaderWithLineBreakEndsTheRequestUnsent)
{
    RequestRef request(WWW::Create(Url("/headers"), WWWUpload{{}, {{"X-Bad", "a\r\nX-Injected: 1"}}}, false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_NE(request->GetError(), "");
    EXPECT_EQ(Last().method, "");
}

TEST_F(EngineWebRequestTest, ProgressIsZeroWithoutAContentLength)
{
    RequestRef request(WWW::Create(Url("/trickle"), false, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return request->GetSize() == 5; }));
    EXPECT_EQ(request->GetProgress(), 0.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
    const float upload = request->GetUploadProgress();
    EXPECT_FALSE(std::isnan(upload));
    m_Released = true;
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(DataOf(request.request), "startend");
}

TEST_F(EngineWebRequestTest, UploadProgressBeforeAnyResponseIsZero)
{
    CurlWWW::SetTimeLimits(3000, 300);
    m_Server.Get("/never", [this](const httplib::Request&, httplib::Response&)
                 { WaitUntil([this] { return m_Released.load(); }); });
    RequestRef request(WWW::Create(Url("/never"), false, 0, 0));
    ThreadSleep(0.05);
    EXPECT_EQ(request->GetUploadProgress(), 0.0f);
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetError(), "No data received for 300 milliseconds");
}

TEST_F(EngineWebRequestTest, WebStreamDownloadIsFedToTheLoader)
{
    m_Stream = MakeSampleWebStream(SampleBundleFiles(), true).file;
    RequestRef request(WWW::Create(Url("/webstream"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetError(), "");
    WebStreamLoader* loader = request->GetStreamLoader();
    ASSERT_NE(loader, nullptr);
    request->BlockUntilDone();
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_FALSE(loader->IsFailed());
    EXPECT_TRUE(request->IsDone());
}

TEST_F(EngineWebRequestTest, CancelDuringDownloadEndsTheRequestWithAnError)
{
    RequestRef request(WWW::Create(Url("/trickle"), false, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return request->GetSize() == 5; }));
    request->Cancel();
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), "aborted");
}

TEST_F(EngineWebRequestTest, URLCredentialsAreNotSentOverPlainHttp)
{
    RequestRef request(WWW::Create(Url("/auth").insert(7, "user:secret@"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    EXPECT_EQ(request->GetError(), "401: unauthorized");
    EXPECT_FALSE(Last().has_header("Authorization"));
    EXPECT_EQ(request->GetUrl(), Url("/auth"));
}

// A coroutine's wait: the continuation runs in the first update pass after
// the request is done, never in the pass it was registered in.
class WaitForRequestTest : public EngineWebRequestTest
{
protected:
    void SetUp() override
    {
        EngineWebRequestTest::SetUp();
        SetDelayedCallClock(DelayedCallClock{[] { return s_Time; }, [] { return s_Frame; }});
        m_Manager = ProduceObject<DelayedCallManager>();
        SetManagerPtrInContext(kDelayedCallManager, m_Manager);
        m_Context = ProduceObject<GameObject>();
        s_Resumed = 0;
        s_CleanedUp = 0;
    }
    void TearDown() override
    {
        if (m_Context != nullptr)
            DestroySingleObject(m_Context);
        SetManagerPtrInContext(kDelayedCallManager, nullptr);
        DestroySingleObject(m_Manager);
        SetDelayedCallClock(DelayedCallClock{});
        EngineWebRequestTest::TearDown();
    }
    void Frame()
    {
        ++s_Frame;
        s_Time += 0.02;
        m_Manager->Update(kRunDynamicFrameRate);
    }
    static void Resume(Object*, void*) { ++s_Resumed; }
    static void CleanUp(void*) { ++s_CleanedUp; }

    static inline double s_Time = 1.0;
    static inline int s_Frame = 1;
    static inline int s_Resumed = 0;
    static inline int s_CleanedUp = 0;
    DelayedCallManager* m_Manager = nullptr;
    GameObject* m_Context = nullptr;
};

TEST_F(WaitForRequestTest, ResumesTheFrameAfterTheRequestCompletes)
{
    RequestRef request(WWW::Create(Url("/trickle"), false, 0, 0));
    WWW::CallWhenDone(request.request, &Resume, m_Context, nullptr, &CleanUp);
    m_Manager->Update(kRunDynamicFrameRate); // the frame of the call
    Frame();
    Frame();
    EXPECT_EQ(s_Resumed, 0);
    m_Released = true;
    ASSERT_TRUE(WaitUntilDone(request.request));
    Frame();
    EXPECT_EQ(s_Resumed, 1);
    EXPECT_EQ(s_CleanedUp, 1);
    Frame();
    EXPECT_EQ(s_Resumed, 1);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

TEST_F(WaitForRequestTest, ADoneRequestStillWaitsForTheNextFrame)
{
    RequestRef request(WWW::Create(Url("/headers"), false, 0, 0));
    ASSERT_TRUE(WaitUntilDone(request.request));
    WWW::CallWhenDone(request.request, &Resume, m_Context, nullptr, &CleanUp);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Resumed, 0);
    Frame();
    EXPECT_EQ(s_Resumed, 1);
}

TEST_F(WaitForRequestTest, CancelledRequestResumesTheWaiter)
{
    RequestRef request(WWW::Create(Url("/trickle"), false, 0, 0));
    WWW::CallWhenDone(request.request, &Resume, m_Context, nullptr, &CleanUp);
    ASSERT_TRUE(WaitUntil([&] { return request->GetSize() == 5; }));
    request->Cancel();
    ASSERT_TRUE(WaitUntilDone(request.request));
    Frame();
    EXPECT_EQ(s_Resumed, 1);
    EXPECT_EQ(request->GetError(), "aborted");
}

TEST_F(WaitForRequestTest, WaitOfAVanishedContextIsDroppedAndReleased)
{
    WWW* request = WWW::Create(Url("/trickle"), false, 0, 0);
    WWW::CallWhenDone(request, &Resume, m_Context, nullptr, &CleanUp);
    request->Release(); // the wait keeps it alive
    DestroySingleObject(m_Context);
    m_Context = nullptr;
    m_Released = true;
    Frame();
    EXPECT_EQ(s_Resumed, 0);
    EXPECT_EQ(s_CleanedUp, 1);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

} // namespace Orvex
