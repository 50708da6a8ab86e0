/*
 * Drives the fake cloud over real loopback connections and checks both what clients see and what
 * the server recorded. The tests script answers for a method and path, send requests with httplib,
 * and then look at the log, the failure counter or the token issuer. One test uses the issuer
 * directly, without a server. Each test builds its own objects, so logs and serial numbers start
 * fresh.
 */
#include "tests/fake_cloud/FakeCloud.h"
#include "tests/fake_cloud/SignatureCheck.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>

namespace
{

using fakecloud::Answer;
using fakecloud::FakeCloud;

Answer answer(int status, const std::string& body, int delayMs = 0)
{
    Answer a;
    a.status = status;
    a.body = body;
    a.delayMs = delayMs;
    return a;
}

TEST(FakeCloudTest, ScriptedAnswersRepeatTheLastAndEveryRequestIsLogged)
{
    FakeCloud cloud;
    cloud.script("GET", "/svc/a", {answer(500, "one"), answer(200, "two")});
    httplib::Client client("127.0.0.1", cloud.port());
    EXPECT_EQ(client.Get("/svc/a?x=1&y=%20")->body, "one");
    EXPECT_EQ(client.Get("/svc/a")->body, "two");
    // The script holds two answers, so this third request gets the last one again.
    EXPECT_EQ(client.Get("/svc/a")->body, "two");
    EXPECT_EQ(client.Get("/svc/missing")->status, 404);
    // The query string is not part of the path, so the request with ?x=1&y=%20 counts too; the log
    // holds its parameters decoded, with %20 as a space.
    EXPECT_EQ(cloud.count("GET", "/svc/a"), 3u);
    EXPECT_EQ(cloud.received("GET", "/svc/a")[0].query, (fakecloud::Pairs{{"x", "1"}, {"y", " "}}));
    // Three scripted requests and the one for the missing path make four: a 404 is logged as well.
    EXPECT_EQ(cloud.received().size(), 4u);
    cloud.clearLog();
    EXPECT_TRUE(cloud.received().empty());
    EXPECT_EQ(cloud.baseUrl("svc"), "http://127.0.0.1:" + std::to_string(cloud.port()) + "/svc");
}

TEST(FakeCloudTest, TokenRoutesAndSignatureCheck)
{
    FakeCloud cloud;
    cloud.serveIdentity("api", "id", "secret");
    // The final true guards the route: it answers 401 until a request carries an access token the
    // issuer honours.
    cloud.script("GET", "/api/guarded", {answer(200, "in")}, true);
    httplib::Client client("127.0.0.1", cloud.port());
    EXPECT_EQ(client.Get("/api/guarded")->status, 401);

    const std::string salt(40, 'A');
    const std::string signature = fakecloud::expectedClientSignature("secret", "id", salt);
    ASSERT_EQ(signature.size(), 40u);
    EXPECT_FALSE(fakecloud::checkClientSignature("secret", "id", salt, std::string(40, '0')));
    const auto refused = client.Post("/api/identity/2.0/access",
                                     "clientId=id&clientSalt=" + salt + "&clientSignature=" + std::string(40, '0'),
                                     "application/x-www-form-urlencoded");
    // The salt is well formed here, so the refusal comes from the wrong signature, and it is
    // counted.
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(cloud.signatureFailures(), 1);
    const auto granted =
        client.Post("/api/identity/2.0/access", "clientId=id&clientSalt=" + salt + "&clientSignature=" + signature,
                    "application/x-www-form-urlencoded");
    ASSERT_EQ(granted->status, 200);
    // A fresh issuer numbers from 1, and the refused request above used up no number.
    const std::string token = "device-access-1";
    EXPECT_NE(granted->body.find(token), std::string::npos);
    EXPECT_EQ(client.Get("/api/guarded", {{"X-Access-Token", token}})->body, "in");
    cloud.issuer().revokeAll();
    EXPECT_EQ(client.Get("/api/guarded", {{"X-Access-Token", token}})->status, 401);
}

TEST(FakeCloudTest, IssuedTokensAreHonouredByKind)
{
    fakecloud::TokenIssuer issuer;
    const auto lasting = issuer.issue(fakecloud::TokenIssuer::USER, 0);
    const auto expired = issuer.issue(fakecloud::TokenIssuer::USER, -5);
    const auto live = issuer.issue(fakecloud::TokenIssuer::DEVICE, 60);
    EXPECT_TRUE(issuer.honours(lasting.accessToken));
    EXPECT_TRUE(issuer.honours(live.accessToken));
    // expiresIn below 1 is issued as never expiring, like the client reads it.
    EXPECT_TRUE(issuer.honours(expired.accessToken));
    EXPECT_FALSE(issuer.honours("made-up"));
    EXPECT_TRUE(issuer.honoursRefresh(fakecloud::TokenIssuer::DEVICE, live.refreshToken));
    // The token is known, but it was issued to a device, so the kind decides.
    EXPECT_FALSE(issuer.honoursRefresh(fakecloud::TokenIssuer::USER, live.refreshToken));
}

TEST(FakeCloudTest, TlsModeServesClientsThatTrustItsCertificate)
{
    FakeCloud::Options options;
    options.tls = true;
    FakeCloud cloud(options);
    cloud.script("GET", "/secure", {answer(200, "sealed")});
    EXPECT_EQ(cloud.baseUrl("x").rfind("https://127.0.0.1:", 0), 0u);

    httplib::SSLClient trusting("127.0.0.1", cloud.port());
    BIO* bio = BIO_new_mem_buf(cloud.certificatePem().data(), static_cast<int>(cloud.certificatePem().size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(certificate, nullptr);
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, certificate);
    // The store holds its own reference, so ours can go; the store itself then passes to the
    // client, which frees it.
    X509_free(certificate);
    trusting.set_ca_cert_store(store);
    trusting.enable_server_certificate_verification(true);
    const auto result = trusting.Get("/secure");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "sealed");

    httplib::SSLClient doubting("127.0.0.1", cloud.port());
    doubting.enable_server_certificate_verification(true);
    // This client lacks the certificate, so the handshake fails and there is no response at all,
    // rather than an error status.
    EXPECT_FALSE(doubting.Get("/secure"));
}

TEST(FakeCloudTest, HeldAnswerIsReleasedWhenTheServerStops)
{
    auto cloud = std::make_unique<FakeCloud>();
    Answer never;
    never.never = true;
    cloud->script("GET", "/hold", {never});
    httplib::Client client("127.0.0.1", cloud->port());
    // Zero seconds and 200000 microseconds: the client gives up after 0.2 seconds while the server
    // still holds the request.
    client.set_read_timeout(0, 200000);
    EXPECT_FALSE(client.Get("/hold"));
    cloud.reset(); // returns although the handler was still waiting
}

} // namespace
