// The request provider and connection delegate chosen by name: what a
// provider builds is what the server receives, a name of no known kind stops
// the application, and no delegate kind makes a request trust a certificate
// it cannot check.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Thread.h"
#include "engine/serialize/streaming/WWW.h"
#include "engine/serialize/streaming/WWWRequestProvider.h"

namespace Orvex
{
namespace
{
struct SeenByProvider
{
    std::mutex mutex;
    std::string method;
    std::string url;
    WWWHeaders headers;
};
SeenByProvider g_Seen;

// Rewrites the path to /echo, adds a header, and sends PUT instead of POST.
WWWPlatformRequest RewritingProvider(const std::string& method, const std::string& url, const WWWHeaders& headers)
{
    {
        std::lock_guard<std::mutex> lock(g_Seen.mutex);
        g_Seen.method = method;
        g_Seen.url = url;
        g_Seen.headers = headers;
    }
    WWWPlatformRequest request = AllocDefaultWWWRequest(method == "POST" ? "PUT" : method, url, headers);
    request.url = url.substr(0, url.find("/orig")) + "/echo";
    request.headers["X-Provided"] = "yes";
    return request;
}

WWWPlatformRequest BadMethodProvider(const std::string&, const std::string& url, const WWWHeaders& headers)
{
    return AllocDefaultWWWRequest("GET /other", url, headers);
}

// A self-signed certificate for 127.0.0.1, valid for a day.
struct SelfSignedCertificate
{
    SelfSignedCertificate()
    {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(certificate, san, -1);
        X509_EXTENSION_free(san);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

class WebRequestProviderTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetWWWRequestProviderClassName(kWWWRequestDefaultProviderClass);
        SetWWWConnectionDelegateClassName(kWWWConnectionDelegateClass);
        if (m_Server)
        {
            m_Server->stop();
            m_Thread.join();
        }
    }

    void Serve(std::unique_ptr<httplib::Server> server)
    {
        m_Server = std::move(server);
        const auto echo = [](const httplib::Request& in, httplib::Response& out)
        { out.set_content(in.method + " " + in.get_header_value("X-Provided") + " " + in.body, "text/plain"); };
        m_Server->Get("/echo", echo);
        m_Server->Put("/echo", echo);
        m_Server->Get("/orig", [](const httplib::Request&, httplib::Response& out) { out.set_content("orig", "text/plain"); });
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        for (int i = 0; i < 500 && !m_Server->is_running(); ++i)
            ThreadSleep(0.002);
    }

    static std::string Finish(WWW* request)
    {
        request->BlockUntilDone();
        std::string text = request->GetError().empty()
                               ? std::string(reinterpret_cast<const char*>(request->GetData()), request->GetSize())
                               : "error: " + request->GetError();
        request->Release();
        return text;
    }

    std::unique_ptr<httplib::Server> m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

TEST_F(WebRequestProviderTest, TheDefaultProviderSendsTheRequestAsGiven)
{
    Serve(std::make_unique<httplib::Server>());
    const std::string base = "http://127.0.0.1:" + std::to_string(m_Port);
    EXPECT_EQ(Finish(WWW::Create(base + "/orig", false, 0, 0)), "orig");
}

TEST_F(WebRequestProviderTest, TheNamedProviderBuildsWhatTheServerReceives)
{
    Serve(std::make_unique<httplib::Server>());
    RegisterWWWRequestProvider("TestRewritingProvider", &RewritingProvider);
    SetWWWRequestProviderClassName("TestRewritingProvider");
    const std::string base = "http://127.0.0.1:" + std::to_string(m_Port);

    EXPECT_EQ(Finish(WWW::Create("http://user:secret@127.0.0.1:" + std::to_string(m_Port) + "/orig?q=1", false, 0, 0)),
              "GET yes ");
    {
        std::lock_guard<std::mutex> lock(g_Seen.mutex);
        EXPECT_EQ(g_Seen.method, "GET");
        // The provider gets the URL without its user information, and the engine's headers.
        EXPECT_EQ(g_Seen.url, base + "/orig?q=1");
        EXPECT_EQ(g_Seen.headers.count(kWWWVersionHeader), 1u);
    }

    WWWUpload upload;
    upload.body = {'b', 'o', 'd', 'y'};
    upload.headers["Content-Length"] = "99";
    EXPECT_EQ(Finish(WWW::Create(base + "/orig", std::move(upload), false, 0, 0)), "PUT yes body");
    std::lock_guard<std::mutex> lock(g_Seen.mutex);
    EXPECT_EQ(g_Seen.method, "POST");
}

TEST_F(WebRequestProviderTest, AMethodThatIsNoTokenIsRefusedBeforeAnyTransfer)
{
    Serve(std::make_unique<httplib::Server>());
    RegisterWWWRequestProvider("TestBadMethodProvider", &BadMethodProvider);
    SetWWWRequestProviderClassName("TestBadMethodProvider");
    EXPECT_EQ(Finish(WWW::Create("http://127.0.0.1:" + std::to_string(m_Port) + "/orig", false, 0, 0)),
              "error: The request method 'GET /other' cannot be sent");
}

TEST_F(WebRequestProviderTest, NoDelegateKindTrustsASelfSignedServer)
{
    SelfSignedCertificate certificate;
    Serve(std::make_unique<httplib::SSLServer>(certificate.certificate, certificate.key));
    const std::string url = "https://127.0.0.1:" + std::to_string(m_Port) + "/orig";
    for (const char* kind : {kWWWConnectionDelegateClass, kWWWSelfSignedCertDelegateClass})
    {
        SetWWWConnectionDelegateClassName(kind);
        const std::string result = Finish(WWW::Create(url, false, 0, 0));
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << kind << ": " << result;
        EXPECT_NE(result.find("certificate"), std::string::npos) << kind << ": " << result;
    }
}

using WebRequestProviderDeathTest = WebRequestProviderTest;

TEST_F(WebRequestProviderDeathTest, ANameOfNoKnownKindStopsTheApplication)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The engine log goes to standard output; the check reads standard error.
    EXPECT_DEATH(
        {
            dup2(2, 1);
            SetWWWRequestProviderClassName("NoSuchProvider");
            NewWWWRequest("GET", "http://127.0.0.1:9/", {});
        },
        "You MUST implement OrvexWWWRequestProvider protocol");
    EXPECT_DEATH(
        {
            dup2(2, 1);
            SetWWWConnectionDelegateClassName("NSObject");
            WWW::Create("http://127.0.0.1:9/", false, 0, 0);
        },
        "You MUST subclass OrvexWWWConnectionDelegate");
}

} // namespace
} // namespace Orvex
