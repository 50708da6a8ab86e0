#pragma once

// A stand-in for the cloud backend in tests: an HTTP (or HTTPS, with a
// certificate made at start) server on 127.0.0.1 with an ephemeral port.
// Each base address the client uses (a service root, the content host) is a
// path prefix of the one server. Routes answer from scripts (status, body,
// delay, or no answer at all), every received request is logged, and the
// identity routes issue tokens with expiries after checking the client
// signature. Test support only; never reachable from other hosts.

#include "tests/fake_cloud/TokenIssuer.h"

#include <nlohmann/json_fwd.hpp>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib
{
class Server;
}

namespace fakecloud
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Answer
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
    // Holds the exchange open until the server stops.
    bool never = false;
    // At or above 0: the body's whole length is announced, only this many
    // of its bytes are sent and the connection is closed (an answer cut
    // short).
    long cutAfter = -1;
    Pairs headers;
};

struct ReceivedRequest
{
    std::string method;
    std::string path;   // decoded
    std::string target; // as sent, still percent-encoded
    Pairs query;   // in the order sent
    Pairs headers; // names as sent
    std::string body;  // empty for a multipart body, read into `parts`
    Pairs parts;       // a multipart body's fields: name and content

    // First value of a header, any letter case; "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // The body read as form fields, in order.
    Pairs form() const;
};

using Handler = std::function<Answer(const ReceivedRequest&)>;

// An answer of that status with the JSON body.
Answer json(int status, const nlohmann::json& body);

// The first value of the named field; empty without one.
std::string formValue(const Pairs& form, const std::string& name);

class FakeCloud
{
public:
    struct Options
    {
        bool tls = false;
        // 0: an ephemeral port.
        int port = 0;
        // Every request is held unanswered until the server stops (a cloud
        // that stalls).
        bool holdEverything = false;
        // Every request is answered 200 with bytes that are no answer of
        // the service's (a cloud that answers garbage).
        bool garbleEverything = false;
        // Told of every answered request, on a server thread.
        std::function<void(const ReceivedRequest&, int status)> answered;
        // Asked first for every request, on a server thread: true when it
        // set the answer in place of the routes' (a failing service).
        std::function<bool(const ReceivedRequest&, Answer&)> intercept;
    };

    FakeCloud();
    explicit FakeCloud(const Options& options);
    ~FakeCloud();
    FakeCloud(const FakeCloud&) = delete;
    FakeCloud& operator=(const FakeCloud&) = delete;

    int port() const { return m_port; }
    // "http(s)://127.0.0.1:<port>/<prefix>" (no trailing "/").
    std::string baseUrl(const std::string& prefix) const;
    // The certificate of the TLS mode, PEM; "" otherwise.
    const std::string& certificatePem() const { return m_certificatePem; }

    // Answers in turn; the last one repeats. `requireToken` answers 401
    // unless "X-Access-Token" holds a token the issuer still honours.
    void script(const std::string& method, const std::string& path, std::vector<Answer> answers,
                bool requireToken = false);
    void handle(const std::string& method, const std::string& path, Handler handler);

    // Device access and refresh below `prefix` for one client: the access
    // form's signature is checked against the secret.
    void serveIdentity(const std::string& prefix, const std::string& clientId, const std::string& clientSecret);
    // The session login below `prefix` for one client: POST
    // "session/1/apps/<client>/sessions" with {"access": device form fields,
    // "refresh": {"token": text or null}}. Wrong credentials answer 400, an
    // unknown refresh token 401; otherwise new user tokens with the
    // segments, profile and configuration set below.
    void serveSessions(const std::string& prefix, const std::string& clientId, const std::string& clientSecret);
    // JSON texts of the session answer's "profile" and "config" objects.
    void setSessionProfile(const std::string& profileJson);
    void setSessionConfig(const std::string& configJson);
    // Lifetime in seconds of the tokens issued from now on.
    void setTokenLifetime(int seconds);
    TokenIssuer& issuer() { return m_issuer; }
    int signatureFailures() const;

    std::vector<ReceivedRequest> received() const;
    std::vector<ReceivedRequest> received(const std::string& method, const std::string& path) const;
    std::size_t count(const std::string& method, const std::string& path) const;
    void clearLog();

private:
    struct Route
    {
        std::vector<Answer> answers;
        std::size_t next = 0;
        bool requireToken = false;
        Handler handler;
    };

    void start();
    Answer dispatch(const ReceivedRequest& request);
    Answer deviceAccess(const ReceivedRequest& request);
    Answer refresh(const ReceivedRequest& request);
    Answer session(const ReceivedRequest& request);
    void wait(const Answer& answer);

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_certificatePem;

    mutable std::mutex m_lock;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::map<std::pair<std::string, std::string>, Route> m_routes;
    std::vector<ReceivedRequest> m_log;
    std::map<std::string, std::string> m_clients; // id -> secret
    int m_signatureFailures = 0;
    int m_tokenLifetime = 3600;
    std::string m_sessionProfile = "{}";
    std::string m_sessionConfig = "{}";
    TokenIssuer m_issuer;
};

} // namespace fakecloud
