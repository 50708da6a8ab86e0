/*
 * Runs an HTTP or HTTPS server on its own thread and sends every GET, POST and DELETE through one
 * function, which logs the request, chooses an answer, waits if the answer says so and writes the
 * response. The choice falls to the hold and garble options first, then to the intercept callback,
 * then to the route table. Token routes are ordinary handlers in that table, calling back into
 * this object. Requests run on server threads while the test calls in from its own, so m_lock
 * guards the routes, log, clients, settings and stop flag. It isn't recursive, which is why
 * handlers run without it.
 */
#include "tests/fake_cloud/FakeCloud.h"

#include "tests/fake_cloud/SignatureCheck.h"
#include "tests/fake_cloud/TestCertificate.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace fakecloud
{

namespace
{

bool sameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter `b`. The casts matter since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Form decoding: "a+b%21" becomes "a b!". A percent sign without two hex digits after it, as in
// "5%" or "%zz", is kept as it stands, so stoi never sees text it would throw on.
std::string percentDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
        {
            out.push_back(' ');
        }
        else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            // Skips the two digits; the loop's own step then passes the percent sign.
            i += 2;
        }
        else
        {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays part of its value. "a=1&b&c=x=y" gives
// (a, 1), (b, empty) and (c, "x=y"), as only the first "=" separates. An empty item between two
// "&" yields a pair of empty strings, while a trailing "&" adds nothing.
Pairs splitPairs(const std::string& text)
{
    Pairs pairs;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos)
            pairs.emplace_back(percentDecode(item), "");
        else
            pairs.emplace_back(percentDecode(item.substr(0, equals)), percentDecode(item.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

Answer tokenAnswer(const IssuedTokens& tokens)
{
    return json(200, {{"accessToken", tokens.accessToken},
                      {"refreshToken", tokens.refreshToken},
                      {"segment", tokens.segment},
                      {"expiresIn", tokens.expiresIn}});
}

} // namespace

std::string formValue(const Pairs& form, const std::string& name)
{
    for (const auto& [key, value] : form)
    {
        if (key == name)
            return value;
    }
    return "";
}

Answer json(int status, const nlohmann::json& body)
{
    Answer answer;
    answer.status = status;
    answer.body = body.dump();
    return answer;
}

std::string ReceivedRequest::header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
    {
        if (sameName(key, name))
            return value;
    }
    return "";
}

bool ReceivedRequest::hasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

Pairs ReceivedRequest::form() const
{
    return splitPairs(body);
}

FakeCloud::FakeCloud() : FakeCloud(Options())
{
}

FakeCloud::FakeCloud(const Options& options) : m_options(options)
{
    start();
}

// Binds, starts the thread and returns once the server is running. A failed bind throws before the
// thread exists, so no joinable thread is left to be destroyed.
void FakeCloud::start()
{
    if (m_options.tls)
    {
        TestCertificate certificate;
        m_certificatePem = certificate.pem();
        // The server takes its own references to both.
        m_server = std::make_unique<httplib::SSLServer>(certificate.certificate, certificate.key);
    }
    else
    {
        m_server = std::make_unique<httplib::Server>();
    }
    // Runs on a server thread for each request and captures `this`, so the destructor has to join
    // before the members go.
    const auto serve = [this](const httplib::Request& in, httplib::Response& out)
    {
        ReceivedRequest request;
        request.method = in.method;
        request.path = in.path;
        request.target = in.target;
        request.body = in.body;
        for (const auto& [name, part] : in.files)
            request.parts.emplace_back(name, part.content);
        for (const auto& [name, value] : in.headers)
            request.headers.emplace_back(name, value);
        const std::size_t question = in.target.find('?');
        if (question != std::string::npos)
            request.query = splitPairs(in.target.substr(question + 1));
        {
            // Logged before an answer is chosen, so a test can see a request that is still being
            // held, was garbled or found no route.
            std::lock_guard<std::mutex> lock(m_lock);
            m_log.push_back(request);
        }
        Answer answer;
        // A held request never reaches intercept or the routes, and holding wins if both options
        // are set.
        if (m_options.holdEverything)
            answer.never = true;
        else if (m_options.garbleEverything)
        {
            answer.body = "{\"userAuth\":[\x01\xff<garbage";
            answer.contentType = "application/json";
        }
        else if (!m_options.intercept || !m_options.intercept(request, answer))
            answer = dispatch(request);
        // The waiting comes before the `answered` callback, so a delayed request is reported only
        // after its delay.
        wait(answer);
        if (m_options.answered)
            m_options.answered(request, answer.status);
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            out.set_header(name, value);
        if (answer.cutAfter >= 0)
        {
            // With a 10-byte body and cutAfter 4, the provider announces 10 bytes, writes 4 on its
            // first call and returns false at offset 4, which makes the library drop the
            // connection. A cutAfter beyond the body's size sends it whole.
            const std::size_t sent = std::min(answer.body.size(), static_cast<std::size_t>(answer.cutAfter));
            // The body is copied into the lambda because the library calls it after this function
            // has returned and `answer` is gone.
            out.set_content_provider(answer.body.size(), answer.contentType.c_str(),
                                     [body = answer.body, sent](std::size_t offset, std::size_t length,
                                                                httplib::DataSink& sink)
                                     {
                                         if (offset >= sent)
                                             return false;
                                         return sink.write(body.data() + offset, std::min(length, sent - offset));
                                     });
        }
        else
            out.set_content(answer.body, answer.contentType.c_str());
    };
    // The pattern matches every path; telling paths apart is left to dispatch, so routes can be
    // added or replaced while the server runs.
    m_server->Get(".*", serve);
    m_server->Post(".*", serve);
    m_server->Delete(".*", serve);
    // An idle kept-alive connection occupies a server thread until this many seconds pass, and the
    // destructor has to wait for those threads.
    m_server->set_keep_alive_timeout(1);
    // No port sharing: a second server on a fixed port must fail to start,
    // not take half of the first one's connections.
    m_server->set_socket_options(
        [](socket_t sock)
        {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
    if (m_options.port > 0)
        m_port = m_server->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : 0;
    else
        m_port = m_server->bind_to_any_port("127.0.0.1");
    // bind_to_any_port reports failure with a negative number and the fixed-port branch with 0, so
    // one test covers both.
    if (m_port <= 0)
        throw std::runtime_error("fake cloud cannot bind 127.0.0.1" +
                                 (m_options.port > 0 ? " port " + std::to_string(m_options.port) : std::string()));
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // After this loop clients can connect as soon as the constructor returns, and stop() in the
    // destructor finds a running server.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: requests sleeping in wait() are released first, since the join lasts until
// their threads finish and a "never" answer would otherwise block it for good. The flag is set
// under the lock so that a thread between its check and its sleep can't miss the notification.
FakeCloud::~FakeCloud()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server->stop();
    m_thread.join();
}

std::string FakeCloud::baseUrl(const std::string& prefix) const
{
    return std::string(m_options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + "/" + prefix;
}

void FakeCloud::script(const std::string& method, const std::string& path, std::vector<Answer> answers,
                       bool requireToken)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Route& route = m_routes[{method, path}];
    // Resetting the whole route drops an earlier handler, which dispatch would prefer over the
    // answers, and restarts the count at the first answer.
    route = Route();
    route.answers = std::move(answers);
    route.requireToken = requireToken;
}

// Replaces scripted answers on the same method and path. The token check in dispatch applies to
// scripted routes only, so a handler that needs a token has to check it itself, as refresh does.
void FakeCloud::handle(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Route& route = m_routes[{method, path}];
    route = Route();
    route.handler = std::move(handler);
}

void FakeCloud::serveIdentity(const std::string& prefix, const std::string& clientId, const std::string& clientSecret)
{
    {
        // The lock ends with this block because handle() takes the same mutex and would deadlock
        // under it. Registering a client id again replaces its secret.
        std::lock_guard<std::mutex> lock(m_lock);
        m_clients[clientId] = clientSecret;
    }
    const std::string root = prefix.empty() ? "" : "/" + prefix;
    handle("POST", root + "/identity/2.0/access", [this](const ReceivedRequest& r) { return deviceAccess(r); });
    handle("POST", root + "/identity/3.0/refresh", [this](const ReceivedRequest& r) { return refresh(r); });
}

void FakeCloud::serveSessions(const std::string& prefix, const std::string& clientId, const std::string& clientSecret)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_clients[clientId] = clientSecret;
    }
    const std::string root = prefix.empty() ? "" : "/" + prefix;
    handle("POST", root + "/session/1/apps/" + clientId + "/sessions",
           [this](const ReceivedRequest& r) { return session(r); });
}

// Only stored here. The text is parsed at each session login, where malformed JSON would throw, so
// it must be valid JSON.
void FakeCloud::setSessionProfile(const std::string& profileJson)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sessionProfile = profileJson;
}

void FakeCloud::setSessionConfig(const std::string& configJson)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sessionConfig = configJson;
}

// Checks in turn the shape of the body, the client's signature and the refresh token, and issues
// tokens only if all pass. A bad signature counts as a signature failure, a rejected refresh token
// does not.
Answer FakeCloud::session(const ReceivedRequest& request)
{
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // Each contains() has to come before its subscript: on a const json object, operator[] with a
    // missing key is undefined.
    if (!body.is_object() || !body.contains("access") || !body["access"].is_object() || !body.contains("refresh") ||
        !body["refresh"].is_object())
        return json(400, {{"error", "malformed session request"}});
    const nlohmann::json& access = body["access"];
    // A missing field or one that isn't a string reads as empty, so it goes on to the credential
    // check instead of throwing out of the handler.
    auto text = [&access](const char* name)
    { return access.contains(name) && access[name].is_string() ? access[name].get<std::string>() : std::string(); };
    int lifetime = 0;
    nlohmann::json profile;
    nlohmann::json config;
    {
        // `found` points into m_clients, so the lock covers the signature check too. The lifetime
        // and both JSON texts are read under the same hold and used after it is released.
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_clients.find(text("clientId"));
        if (found == m_clients.end() ||
            !checkClientSignature(found->second, text("clientId"), text("clientSalt"), text("clientSignature")))
        {
            ++m_signatureFailures;
            return json(400, {{"error", "invalid client credentials"}});
        }
        lifetime = m_tokenLifetime;
        profile = nlohmann::json::parse(m_sessionProfile);
        config = nlohmann::json::parse(m_sessionConfig);
    }
    const nlohmann::json& token = body["refresh"].value("token", nlohmann::json());
    // A null or absent token is a login without an earlier session and passes unchecked. A value
    // of another type, such as a number, is rejected like an unknown token.
    if (!token.is_null() && !(token.is_string() && m_issuer.honoursRefresh(TokenIssuer::USER, token.get<std::string>())))
        return json(401, {{"error", "refresh token rejected"}});
    const IssuedTokens issued = m_issuer.issue(TokenIssuer::USER, lifetime);
    // {3, 17} becomes a JSON array, while the lists of pairs that start with a string become
    // objects.
    return json(200, {{"userAuth",
                       {{"accessToken", issued.accessToken},
                        {"refreshToken", issued.refreshToken},
                        {"expiresIn", issued.expiresIn}}},
                      {"segments", {3, 17}},
                      {"profile", profile},
                      {"config", config}});
}

// Affects later issue calls only, as the lifetime is read anew for each one.
void FakeCloud::setTokenLifetime(int seconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_tokenLifetime = seconds;
}

// Counts the refusals of both the device access and the session route; clearLog doesn't reset it.
int FakeCloud::signatureFailures() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_signatureFailures;
}

Answer FakeCloud::deviceAccess(const ReceivedRequest& request)
{
    const Pairs form = request.form();
    const std::string clientId = formValue(form, "clientId");
    int lifetime = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_clients.find(clientId);
        lifetime = m_tokenLifetime;
        if (found == m_clients.end() || !checkClientSignature(found->second, clientId, formValue(form, "clientSalt"),
                                                              formValue(form, "clientSignature")))
        {
            ++m_signatureFailures;
            return json(401, {{"error", "invalid client signature"}});
        }
    }
    return tokenAnswer(m_issuer.issue(TokenIssuer::DEVICE, lifetime));
}

// Needs three tokens at once: an honoured access token in the header, else 401, and both a device
// and a user refresh token in the form, else 403. New tokens are issued at the user level only.
Answer FakeCloud::refresh(const ReceivedRequest& request)
{
    if (!m_issuer.honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    const Pairs form = request.form();
    if (!m_issuer.honoursRefresh(TokenIssuer::DEVICE, formValue(form, "level1RefreshToken")) ||
        !m_issuer.honoursRefresh(TokenIssuer::USER, formValue(form, "refreshToken")))
        return json(403, {{"error", "refresh token rejected"}});
    int lifetime = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        lifetime = m_tokenLifetime;
    }
    return tokenAnswer(m_issuer.issue(TokenIssuer::USER, lifetime));
}

// Looks the route up by exact method and decoded path, so a query string plays no part. An unknown
// route answers 404 with the path it was asked for, which helps when a test's URL is wrong.
Answer FakeCloud::dispatch(const ReceivedRequest& request)
{
    Handler handler;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_routes.find({request.method, request.path});
        if (found == m_routes.end())
            return json(404, {{"error", "no route"}, {"path", request.path}});
        Route& route = found->second;
        if (route.handler)
        {
            // Copied so that it can run after the lock is released: the token handlers take m_lock
            // themselves, and the route may be replaced meanwhile.
            handler = route.handler;
        }
        else
        {
            // A refused request returns before `next` moves, so it uses up no scripted answer.
            if (route.requireToken && !m_issuer.honours(request.header("X-Access-Token")))
                return json(401, {{"error", "invalid access token"}});
            // Besides giving a route without answers a meaning, this keeps size() - 1 below from
            // wrapping around.
            if (route.answers.empty())
            {
                Answer empty;
                empty.status = 204;
                return empty;
            }
            // With two answers, requests get index 0, then 1, then 1 again for as long as they
            // come.
            answer = route.answers[std::min(route.next, route.answers.size() - 1)];
            ++route.next;
        }
    }
    return handler ? handler(request) : answer;
}

// Sleeps on the condition variable, which releases m_lock meanwhile, so other requests and the
// test go on. Stopping the server ends a delay early and is the one thing that ends a "never"
// answer.
void FakeCloud::wait(const Answer& answer)
{
    if (!answer.never && answer.delayMs <= 0)
        return;
    std::unique_lock<std::mutex> lock(m_lock);
    if (answer.never)
        m_stopped.wait(lock, [this] { return m_stopping; });
    else
        m_stopped.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return m_stopping; });
}

// Returns a copy, so the caller can walk it while further requests arrive.
std::vector<ReceivedRequest> FakeCloud::received() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_log;
}

std::vector<ReceivedRequest> FakeCloud::received(const std::string& method, const std::string& path) const
{
    std::vector<ReceivedRequest> matching;
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& r : m_log)
    {
        if (r.method == method && r.path == path)
            matching.push_back(r);
    }
    return matching;
}

// Takes no lock of its own, since received() does and the mutex can't be taken twice.
std::size_t FakeCloud::count(const std::string& method, const std::string& path) const
{
    return received(method, path).size();
}

// Empties the log alone: scripted routes keep their place in their answers.
void FakeCloud::clearLog()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_log.clear();
}

} // namespace fakecloud
