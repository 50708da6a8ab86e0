#include "tests/fake_cloud/LocalCloud.h"

#include "tests/fake_cloud/AdVideo.h"
#include "tests/fake_cloud/FakeAccountLinks.h"
#include "tests/fake_cloud/AnalyticsCollector.h"
#include "tests/fake_cloud/BannerImage.h"
#include "tests/fake_cloud/ContentHost.h"
#include "tests/fake_cloud/FakeAds.h"
#include "tests/fake_cloud/FakeFlowRouter.h"
#include "tests/fake_cloud/FakeFriends.h"
#include "tests/fake_cloud/FakeMatchmaking.h"
#include "tests/fake_cloud/FakePlayerValues.h"
#include "tests/fake_cloud/FakeMessaging.h"
#include "tests/fake_cloud/FakePayment.h"
#include "tests/fake_cloud/FakeSocialNetworks.h"
#include "tests/fake_cloud/FakeStorage.h"
#include "tests/fake_cloud/FakeWallet.h"
#include "tests/fake_cloud/SignatureCheck.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fakecloud
{

namespace
{

// An ad request's screen size, which the game gives as its own screen's.
void traceAdScreen(const ReceivedRequest& request)
{
    static const std::string kAdRoute = "/ads/1.0/ad";
    const std::string& path = request.path;
    if (request.method != "POST" || path.size() < kAdRoute.size() ||
        path.compare(path.size() - kAdRoute.size(), kAdRoute.size(), kAdRoute) != 0)
        return;
    std::string width = "?", height = "?";
    for (const auto& [name, value] : request.form())
    {
        if (name == "sw")
            width = value;
        else if (name == "sh")
            height = value;
    }
    std::fprintf(stderr, "ads: an ad request from a %sx%s screen\n", width.c_str(), height.c_str());
}

namespace fs = std::filesystem;

std::string randomHex(std::size_t bytes)
{
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : raw)
    {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written whole beside the old file, then moved over it, so a stop in the
// middle leaves the old state. `secret` files are readable by their owner
// only.
void writeFile(const fs::path& path, const std::string& text, bool secret)
{
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
        if (secret)
            chmod(partial.c_str(), S_IRUSR | S_IWUSR);
        out << text;
        if (!out.flush())
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, path);
}

// Appends the text to the owner-only file, made if absent.
void appendSecretFile(const fs::path& path, const std::string& text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path.string());
    fchmod(fd, S_IRUSR | S_IWUSR);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + path.string());
}

nlohmann::json readJson(const fs::path& path)
{
    if (!fs::exists(path))
        return nlohmann::json::object();
    nlohmann::json value = nlohmann::json::parse(readFile(path), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        throw std::runtime_error("the local cloud's state file " + path.filename().string() + " is damaged");
    return value;
}

} // namespace

const std::vector<std::string>& LocalCloud::faultNames()
{
    static const std::vector<std::string> names = {
        "content-refused", "content-gone",  "content-untrusted", "content-500",          "content-401",
        "content-redirect", "content-stall", "content-short",     "content-bad-manifest", "content-truncated",
        "leaderboard-500",  "storage-500",   "sign-in-500",       "account-link-500",     "upgrade-gone",
        "time-stall",       "values-stall",  "time-500"};
    return names;
}

LocalCloud::LocalCloud(const Settings& settings) : m_settings(settings)
{
    if (m_settings.stateFolder.empty())
        throw std::runtime_error("the local cloud needs a state folder");
    for (const std::string& fault : m_settings.faults)
        if (std::find(faultNames().begin(), faultNames().end(), fault) == faultNames().end())
            throw std::runtime_error("no fault named " + fault);
    fs::create_directories(m_settings.stateFolder);
    chmod(m_settings.stateFolder.c_str(), S_IRWXU);

    const fs::path clientFile = fs::path(m_settings.stateFolder) / "client.json";
    nlohmann::json client = readJson(clientFile);
    if (client.value("clientId", "") != m_settings.clientId || client.value("clientSecret", "").empty())
    {
        client = {{"clientId", m_settings.clientId}, {"clientSecret", randomHex(24)}};
        writeFile(clientFile, client.dump(), true);
    }
    m_clientSecret = client["clientSecret"].get<std::string>();

    FakeCloud::Options options;
    options.tls = true;
    options.port = m_settings.port;
    options.holdEverything = m_settings.stall;
    options.garbleEverything = m_settings.garble;
    if (m_settings.traceRequests)
        options.answered = [](const ReceivedRequest& request, int status)
        {
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(), status);
            traceAdScreen(request);
        };
    options.intercept = [this](const ReceivedRequest& r, Answer& answer) { return interceptedAnswer(r, answer); };
    m_flowRouter = std::make_unique<FakeFlowRouter>();
    m_cloud = std::make_unique<FakeCloud>(options);
    m_cloud->issuer().setUnguessable(true);
    m_cloud->issuer().setIssueListener(
        [path = fs::path(issuedTokensFile())](const IssuedTokens& tokens)
        { appendSecretFile(path, tokens.accessToken + "\n" + tokens.refreshToken + "\n"); });
    writeFile(caFile(), m_cloud->certificatePem(), false);

    const std::string& prefix = m_settings.prefix;
    const std::string root = prefix.empty() ? "" : "/" + prefix;
    m_storage = std::make_unique<FakeStorage>(*m_cloud, prefix);
    loadState();

    m_cloud->serveIdentity(prefix, m_settings.clientId, m_clientSecret);
    serveEmailAccounts(root);
    m_cloud->handle("POST", root + "/session/1/apps/" + m_settings.clientId + "/sessions",
                    [this](const ReceivedRequest& r) { return session(r); });
    m_cloud->handle("POST", root + "/identity/3.0/refresh", [this](const ReceivedRequest& r) { return refresh(r); });
    m_cloud->handle("POST", root + "/identity/2.0/guest/login",
                    [this](const ReceivedRequest& r) { return guestLogin(r, false); });
    m_cloud->handle("POST", root + "/identity/2.0/guest/register",
                    [this](const ReceivedRequest& r) { return guestLogin(r, true); });
    m_cloud->handle("GET", root + "/identity/3.0/profile/own", [this](const ReceivedRequest& r) { return ownProfile(r); });
    m_cloud->handle("POST", root + "/identity/3.0/guest/upgrade",
                    [this](const ReceivedRequest& r) { return upgradeGuest(r); });
    m_cloud->handle("GET", root + "/identity/2.0/time",
                    [this](const ReceivedRequest& r)
                    {
                        if (!m_cloud->issuer().honours(r.header("X-Access-Token")))
                            return json(401, {{"error", "invalid access token"}});
                        const long long now = m_settings.serverTime > 0 ? m_settings.serverTime
                                                                        : static_cast<long long>(std::time(nullptr));
                        return json(200, {{"time", now}});
                    });
    // The device's internet probe: any answer without an error.
    m_cloud->handle("GET", root + "/ping", [](const ReceivedRequest&) { return json(200, {{"ping", "ok"}}); });
    m_cloud->handle("GET", root + "/configuration/1.0/sessions/my",
                    [this](const ReceivedRequest& r)
                    {
                        if (accountOf(r).empty())
                            return json(401, {{"error", "invalid access token"}});
                        return json(200, {{"config", nlohmann::json::object()}});
                    });
    m_storage->setAccountOf([this](const ReceivedRequest& r) { return accountOf(r); });
    m_storage->setWriteListener([this] { saveStorage(); });
    m_payment = std::make_unique<FakePayment>(*m_cloud, prefix);
    // The wallet's own routes take the place of the payment side's scripted ones.
    m_wallet = std::make_unique<FakeWallet>(*m_cloud, prefix, [this](const ReceivedRequest& r) { return accountOf(r); });
    {
        const fs::path wallets = fs::path(m_settings.stateFolder) / "wallet.json";
        const fs::path receipts = fs::path(m_settings.stateFolder) / "receipts.json";
        if (fs::exists(wallets))
            m_wallet->loadStateJson(readJson(wallets).dump());
        if (fs::exists(receipts))
            m_wallet->loadReceiptsJson(readJson(receipts).dump());
        m_wallet->setWriteListener(
            [this, wallets, receipts]
            {
                const std::string state = m_wallet->stateJson();
                const std::string redeemed = m_wallet->receiptsJson();
                std::lock_guard<std::mutex> lock(m_lock);
                writeFile(wallets, state, true);
                writeFile(receipts, redeemed, true);
            });
    }
    m_wallet->setRefuseConsume(m_settings.refuseConsume);
    m_wallet->setRefuseStateAfter(m_settings.refuseVoucherFetch ? 1 : -1);
    for (const auto& [account, voucher] : m_settings.boughtElsewhere)
    {
        const nlohmann::json parsed = nlohmann::json::parse(voucher, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("id") || !parsed.contains("productId"))
            throw std::runtime_error("a voucher bought elsewhere needs an id and a product id");
        m_wallet->grantAfterReads(account, parsed, 2);
    }
    // The payment catalogue of every store: the sample's coin pack, its
    // shop offer, its gem pack and its special offer of coins, each sold by
    // the store under its own id.
    struct SoldProduct
    {
        const char* id;
        const char* storeId;
        const char* type;
        const char* token;
        const char* name;
        double price;
    };
    static const SoldProduct sold[] = {
        {COIN_PACK, "store.coins.pack", "CURRENCY", "token-coins-pack", "Coin pack", 0.99},
        {RIDER_OFFER, "store.offers.mika", "CONSUMABLE", "token-offers-mika", "Mika and 1000 coins", 2.99},
        {GEM_PACK, "store.gems.pack", "CURRENCY", "token-gems-pack", "Gem pack", 0.99},
        {COIN_OFFER, "store.offer_product", "CURRENCY", "token-offer-product", "Coin offer", 1.99},
    };
    m_cloud->handle("GET", root + "/catalog/3.0/products",
                    [this](const ReceivedRequest& r)
                    {
                        if (accountOf(r).empty())
                            return json(401, {{"error", "invalid access token"}});
                        nlohmann::json products = nlohmann::json::array();
                        for (const SoldProduct& product : sold)
                            products.push_back({{"productId", product.id},
                                                {"providerProductId", product.storeId},
                                                {"productType", product.type},
                                                {"productToken", product.token},
                                                {"name", product.name},
                                                {"referencePrice", product.price}});
                        return json(200, {{"products", products}});
                    });
    // The payment broker's purchase: the store's receipt for a product's
    // token puts a consumable voucher of that product in the buyer's
    // wallet, so the game's next voucher fetch finds it (on this run or,
    // after a kill, the next). The voucher ids carry the clock: a later
    // run's purchase is never taken for one granted before. A receipt buys
    // once: the store's restore hands back receipts already bought.
    for (const char* operation : {"purchase", "verify"})
    {
        m_cloud->handle("POST", root + "/wallet/3.0/paymentBroker/" + operation,
                        [this](const ReceivedRequest& r)
                        {
                            const std::string account = accountOf(r);
                            if (account.empty())
                                return json(401, {{"error", "invalid access token"}});
                            const nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
                            const SoldProduct* product = nullptr;
                            if (body.is_object())
                                for (const SoldProduct& candidate : sold)
                                    if (body.value("productToken", std::string()) == candidate.token)
                                        product = &candidate;
                            if (product == nullptr || !body.contains("providerReceipt") || body["providerReceipt"].is_null())
                                return json(400, {{"error", "unknown product or no receipt"}});
                            static std::atomic<int> purchases{0};
                            const std::string id = m_wallet->redeem(
                                account, body["providerReceipt"].dump(),
                                {{"id", "voucher-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(++purchases)},
                                 {"productId", product->id},
                                 {"consumable", true},
                                 {"sourceType", "purchase"}});
                            return json(200, {{"receipt", {{"status", "Purchased"}, {"receiptId", "receipt-" + id}}},
                                              {"voucher", {{"id", id}}},
                                              {"availableLimit", 300.0}});
                        });
    }
    m_messaging = std::make_unique<FakeMessaging>(*m_cloud, prefix);
    // Every account's inbox: what another account (or a gift) sends to it.
    m_messaging->serveOwnActors("messaging", "u", [this](const ReceivedRequest& r) { return accountOf(r); });
    {
        std::map<std::string, bool> accounts;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& entry : m_guests)
                accounts[entry.second] = true;
        }
        for (const auto& entry : accounts)
            m_messaging->addOwner(entry.first);
    }
    for (const auto& [account, content] : m_settings.gifts)
        m_messaging->deliver("messaging", "u-" + account, content);
    m_friends = std::make_unique<FakeFriends>(*m_cloud, prefix, "local-1");
    // The game's own account link service, its users across runs.
    m_accountLinks = std::make_unique<FakeAccountLinks>(*m_cloud, root + "/accountlink",
                                                        (fs::path(m_settings.stateFolder) / "account-links.json").string());
    m_ads = std::make_unique<FakeAds>(*m_cloud, prefix);
    // Every banner ad's creative: an image the game's renderer can draw. Before
    // the rewarded video, whose answer to "ad" takes the place of the banner's.
    m_ads->serveBanner("banner.jpg", makeBannerJpeg(320, 50), "image/jpeg");
    // Shown once, then replaced: each hide fetches the next banner, so the
    // next screen that shows one (the race's pause after the menu) finds it
    // ready.
    nlohmann::json banner = nlohmann::json::parse(m_ads->bannerAd());
    banner["configCounter"] = "1";
    m_bannerAd = banner.dump();
    serveRewardedVideo();
    serveSocialNetworks();

    m_leaderboards = std::make_unique<FakeLeaderboards>(*m_cloud, prefix);
    m_leaderboards->setAccountOf([this](const ReceivedRequest& r) { return accountOf(r); });
    // The game's board over its race level, and every other board the game
    // names over it: each timed event's, by the event's id.
    m_leaderboards->serveBoard("scores", "race");
    m_leaderboards->serveAnyBoard("race");
    // Every score taken, one a line, across runs: a record sent twice shows.
    // A race posted for a timed event (its "event" property names it) counts
    // among the account's races of that event, a value of the player's.
    m_leaderboards->setScoreListener(
        [this](const std::string& account, const std::string& level, std::int64_t points,
               const std::map<std::string, std::string>& texts)
        {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                appendSecretFile(fs::path(m_settings.stateFolder) / "scores.log",
                                 account + " " + level + " " + std::to_string(points) + "\n");
            }
            const auto event = texts.find(EVENT_PROPERTY);
            if (event != texts.end() && !event->second.empty() && m_playerValues)
                m_playerValues->count(account, event->second);
        });
    {
        const fs::path boards = fs::path(m_settings.stateFolder) / "leaderboards.json";
        if (fs::exists(boards))
            m_leaderboards->loadStateJson(readJson(boards).dump());
        m_leaderboards->setWriteListener(
            [this, boards]
            {
                const std::string state = m_leaderboards->stateJson();
                std::lock_guard<std::mutex> lock(m_lock);
                writeFile(boards, state, true);
            });
    }
    m_cloud->handle("POST", root + "/collector/1.0/events", [this](const ReceivedRequest& r) { return collect(r); });
    m_matchmaking = std::make_unique<FakeMatchmaking>(*m_cloud, prefix);
    m_matchmaking->pairAskers([this](const ReceivedRequest& r) { return accountOf(r); },
                              [this](const std::vector<std::string>& accounts) { return makeFlow(accounts); });
    m_matchmaking->addLobby(RACE_LOBBY);
    // Each account's own values (the game's per-player statistics), across runs.
    m_playerValues = std::make_unique<FakePlayerValues>(*m_cloud, prefix,
                                                        [this](const ReceivedRequest& r) { return accountOf(r); },
                                                        (fs::path(m_settings.stateFolder) / "player-values.json").string());
    for (const auto& [account, key, value] : m_settings.playerValues)
        m_playerValues->set(account, key, value);
    if (!m_settings.textPackFile.empty())
        m_cloud->handle("GET", root + "/texts/textpack.zip",
                        [this](const ReceivedRequest&)
                        {
                            std::error_code error;
                            if (!fs::is_regular_file(m_settings.textPackFile, error))
                                return json(404, {{"error", "no text pack"}});
                            Answer answer;
                            answer.body = readFile(m_settings.textPackFile);
                            answer.contentType = "application/zip";
                            return answer;
                        });
    if (!m_settings.contentFolder.empty())
    {
        m_cloud->handle("GET", root + "/content", [this](const ReceivedRequest& r) { return content(r); });
        m_contentHost = std::make_unique<ContentHost>(*m_cloud, prefix, m_settings.contentFolder,
                                                      m_settings.contentDelayMs,
                                                      [this](bool manifest, Answer& answer)
                                                      { spoilContent(manifest, answer); });
        m_contentHostUrl = baseUrl() + "/bundles/";
        moveContentHost();
    }
}

LocalCloud::~LocalCloud()
{
    // The servers stop before the services their routes call go; waiting
    // joins are answered first.
    m_otherHost.reset();
    m_matchmaking.reset();
    m_cloud.reset();
    if (m_refusingSocket >= 0)
        close(m_refusingSocket);
}

std::string LocalCloud::contentHostUrl() const
{
    return m_contentHostUrl;
}

bool LocalCloud::faulty(const std::string& name) const
{
    return std::find(m_settings.faults.begin(), m_settings.faults.end(), name) != m_settings.faults.end();
}

void LocalCloud::moveContentHost()
{
    if (faulty("content-gone"))
        // A reserved name that never resolves.
        m_contentHostUrl = "https://content-host.invalid/" + m_settings.prefix + "/bundles/";
    else if (faulty("content-untrusted"))
    {
        FakeCloud::Options options;
        options.tls = true; // a certificate of its own, which the client is not told to trust
        m_otherHost = std::make_unique<FakeCloud>(options);
        m_otherContent = std::make_unique<ContentHost>(*m_otherHost, m_settings.prefix, m_settings.contentFolder);
        m_contentHostUrl = m_otherHost->baseUrl(m_settings.prefix) + "/bundles/";
    }
    else if (faulty("content-refused"))
    {
        // Bound but not listening: the port stays this cloud's and every
        // connection to it is refused.
        m_refusingSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_refusingSocket < 0 || bind(m_refusingSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(m_refusingSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the local cloud cannot reserve a refusing port");
        m_contentHostUrl = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/" + m_settings.prefix +
                           "/bundles/";
    }
}

bool LocalCloud::interceptedAnswer(const ReceivedRequest& request, Answer& answer)
{
    return failingAnswer(request, answer) || flowAnswer(request, answer) ||
           (m_leaderboards && m_leaderboards->answerAnyBoard(request, answer));
}

std::string LocalCloud::makeFlow(const std::vector<std::string>& accounts)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string id = "flow-" + std::to_string(m_nextFlow++) + "-" + randomHex(4);
    m_flows[id] = accounts;
    for (std::size_t place = 0; place < accounts.size(); ++place)
        m_flowRouter->addSession(id + "-" + std::to_string(place), static_cast<int>(place));
    return id;
}

// The pairs' flows: "flow/<id>" answers the router's address and the
// participants, "flow/<id>/session" the caller's own session; only the
// flow's participants are answered.
bool LocalCloud::flowAnswer(const ReceivedRequest& request, Answer& answer)
{
    const std::string base = (m_settings.prefix.empty() ? "" : "/" + m_settings.prefix) + "/flowrouter/1.0/flow/";
    if (request.method != "GET" || request.path.rfind(base, 0) != 0)
        return false;
    std::string id = request.path.substr(base.size());
    const bool session = id.size() > 8 && id.compare(id.size() - 8, 8, "/session") == 0;
    if (session)
        id.resize(id.size() - 8);
    const std::string account = accountOf(request);
    std::lock_guard<std::mutex> lock(m_lock);
    const auto flow = m_flows.find(id);
    if (flow == m_flows.end())
    {
        answer = json(404, {{"error", "no such flow"}});
        return true;
    }
    const auto place = std::find(flow->second.begin(), flow->second.end(), account);
    if (account.empty() || place == flow->second.end())
    {
        answer = json(403, {{"error", "not a participant"}});
        return true;
    }
    if (session)
    {
        answer = json(200, {{"sessionId", id + "-" + std::to_string(place - flow->second.begin())}});
        return true;
    }
    nlohmann::json participants = nlohmann::json::array();
    for (const std::string& member : flow->second)
        participants.push_back({{"accountId", member}});
    answer = json(200, {{"address", "127.0.0.1:" + std::to_string(m_flowRouter->port())},
                        {"ttl", 30000},
                        {"participants", participants}});
    return true;
}

bool LocalCloud::failingAnswer(const ReceivedRequest& request, Answer& answer) const
{
    const std::string root = m_settings.prefix.empty() ? "/" : "/" + m_settings.prefix + "/";
    auto below = [&](const char* service) { return request.path.rfind(root + service, 0) == 0; };
    if (below("bundles/"))
    {
        if (faulty("content-500"))
            answer = json(500, {{"error", "the content host failed"}});
        else if (faulty("content-401"))
            answer = json(401, {{"error", "not authorised"}});
        else if (faulty("content-redirect"))
        {
            // A documentation address, never this machine.
            answer = json(302, {{"moved", true}});
            answer.headers.emplace_back("Location", "https://198.51.100.7" + request.path);
        }
        else if (faulty("content-stall"))
            answer.never = true;
        else
            return false;
        return true;
    }
    // The server's clock and the players' values held unanswered, the
    // rest answering: the screens that wait on them show their wait.
    if ((faulty("time-stall") && below("identity/2.0/time")) ||
        (faulty("values-stall") && below("matchmaking/1.0/attributes")))
    {
        answer.never = true;
        return true;
    }
    if (faulty("upgrade-gone") && below("identity/3.0/guest/upgrade"))
    {
        if (m_settings.gone)
            m_settings.gone();
        answer.never = true;
        return true;
    }
    const bool failing = (faulty("leaderboard-500") && below("leaderboard/")) ||
                         (faulty("storage-500") && below("storage/")) ||
                         (faulty("time-500") && below("identity/2.0/time")) ||
                         (faulty("sign-in-500") && (below("session/") || below("identity/"))) ||
                         (faulty("account-link-500") && below("accountlink/"));
    if (failing)
        answer = json(500, {{"error", "the service failed"}});
    return failing;
}

void LocalCloud::spoilContent(bool manifest, Answer& answer) const
{
    if (faulty("content-short"))
        answer.cutAfter = static_cast<long>(answer.body.size() / 2);
    else if (manifest && faulty("content-bad-manifest"))
        answer.body = "{\"manifest\": [{\"version\": 1}], \"categories\": {\"characters\"";
    else if (!manifest && faulty("content-truncated"))
        answer.body.resize(answer.body.size() / 2);
}

std::string LocalCloud::baseUrl() const
{
    return m_cloud->baseUrl(m_settings.prefix);
}

std::string LocalCloud::caFile() const
{
    return (fs::path(m_settings.stateFolder) / "cloud-ca.pem").string();
}

std::string LocalCloud::issuedTokensFile() const
{
    return (fs::path(m_settings.stateFolder) / "issued-tokens.txt").string();
}

std::string LocalCloud::socialSandboxFile() const
{
    return (fs::path(m_settings.stateFolder) / "social-sandbox.json").string();
}

// Twitter's and the Graph API on this cloud, with keys of this run and the
// state folder's Graph token (a device keeps the token of its log-in across
// runs, as it would a real service's), and the device's sandbox that points
// there: the addresses,
// the application's keys, one system account the player grants access to,
// a Graph login and publishing the player grants, and, asked for, the game
// centre's two friends a device's first player gets.
void LocalCloud::serveSocialNetworks()
{
    FakeSocialNetworks::Settings networks;
    networks.twitterConsumerKey = randomHex(12);
    networks.twitterConsumerSecret = randomHex(24);
    networks.graphToken = keptGraphToken();
    m_socialNetworks = std::make_unique<FakeSocialNetworks>(*m_cloud, networks);
    nlohmann::json sandbox = {
        {"info", {{"TwitterConsumerKey", networks.twitterConsumerKey},
                  {"TwitterConsumerSecret", networks.twitterConsumerSecret},
                  {"FacebookAppID", m_settings.graphAppId}}},
        {"baseUrls", {{"twitter", m_cloud->baseUrl("twitter")}, {"graph", m_cloud->baseUrl("graph")}}},
        {"dialogs",
         {{"facebook.login", {{"result", "granted"}, {"accessToken", networks.graphToken}}},
          {"facebook.publish", {{"result", "granted"}}}}},
        {"accounts",
         {{"twitter",
           {{{"identifier", "local-twitter-1"},
             {"description", "@sample_player"},
             {"userId", "601"},
             {"screenName", "sample_player"}}}}}},
        {"accessGranted", {{"twitter", true}}}};
    // The game centre's friends of a device's first player, with their best
    // distances on the game's board.
    if (m_settings.gameCentreFriends)
        sandbox["gameCenter"] = {
            {"friends",
             {{{"playerID", "G:2001"}, {"alias", "Robin"}, {"category", "scores"}, {"best", 30}},
              {{"playerID", "G:2002"}, {"alias", "Kim"}, {"category", "scores"}, {"best", 60}}}}};
    writeFile(socialSandboxFile(), sandbox.dump(), true);
}

std::string LocalCloud::keptGraphToken() const
{
    const fs::path file = fs::path(m_settings.stateFolder) / "graph.json";
    nlohmann::json graph = readJson(file);
    if (graph.value("accessToken", "").empty())
    {
        graph = {{"accessToken", randomHex(16)}};
        writeFile(file, graph.dump(), true);
    }
    return graph["accessToken"].get<std::string>();
}

std::size_t LocalCloud::accountCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::map<std::string, bool> accounts;
    for (const auto& entry : m_guests)
        accounts[entry.second] = true;
    return accounts.size();
}

std::string LocalCloud::accountOf(const ReceivedRequest& request) const
{
    const std::string token = request.header("X-Access-Token");
    if (!m_cloud->issuer().honours(token))
        return "";
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_access.find(token);
    return found == m_access.end() ? "" : found->second;
}

Answer LocalCloud::guestLogin(const ReceivedRequest& request, bool registering)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    const std::string installation = formValue(request.form(), "persistentGuid");
    if (installation.empty())
        return json(400, {{"error", "persistentGuid required"}});
    std::string account;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_guests.find(installation);
        if (found != m_guests.end())
            account = found->second;
        else if (!registering)
            return json(401, {{"error", "unknown guest"}});
        else
            account = m_guests[installation] = "local-" + std::to_string(m_nextAccount++);
    }
    return userTokens(account);
}

// The device's session: the account of a known refresh token, else the
// one of the device (its persistent id), made at its first session. An
// unknown refresh token is refused, as the service does.
Answer LocalCloud::session(const ReceivedRequest& request)
{
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("access") || !body["access"].is_object() || !body.contains("refresh") ||
        !body["refresh"].is_object())
        return json(400, {{"error", "malformed session request"}});
    const nlohmann::json& access = body["access"];
    auto text = [&access](const char* name)
    { return access.contains(name) && access[name].is_string() ? access[name].get<std::string>() : std::string(); };
    if (text("clientId") != m_settings.clientId ||
        !checkClientSignature(m_clientSecret, text("clientId"), text("clientSalt"), text("clientSignature")))
        return json(400, {{"error", "invalid client credentials"}});
    const nlohmann::json token = body["refresh"].value("token", nlohmann::json());
    std::string account;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!token.is_null())
        {
            const auto found = token.is_string() ? m_refresh.find(token.get<std::string>()) : m_refresh.end();
            if (found == m_refresh.end())
                return json(401, {{"error", "refresh token rejected"}});
            account = found->second;
        }
        else
        {
            const std::string device = text("persistentGuid");
            if (device.empty())
                return json(400, {{"error", "persistentGuid required"}});
            const auto found = m_guests.find(device);
            account = found != m_guests.end() ? found->second
                                              : (m_guests[device] = "local-" + std::to_string(m_nextAccount++));
        }
    }
    giveInitialStates(account);
    const IssuedTokens tokens = m_cloud->issuer().issue(TokenIssuer::USER, 3600);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_access[tokens.accessToken] = account;
        m_refresh[tokens.refreshToken] = account;
    }
    saveAccounts();
    return json(200, {{"userAuth",
                       {{"accessToken", tokens.accessToken},
                        {"refreshToken", tokens.refreshToken},
                        {"expiresIn", tokens.expiresIn}}},
                      {"segments", nlohmann::json::array()},
                      {"profile", {{"accountId", account}, {"publicAccountId", account}}},
                      {"config", nlohmann::json::object()}});
}

Answer LocalCloud::refresh(const ReceivedRequest& request)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    std::string account;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_refresh.find(formValue(request.form(), "refreshToken"));
        if (found == m_refresh.end())
            return json(403, {{"error", "refresh token rejected"}});
        account = found->second;
    }
    return userTokens(account);
}

Answer LocalCloud::userTokens(const std::string& account)
{
    giveInitialStates(account);
    m_messaging->addOwner(account);
    const IssuedTokens tokens = m_cloud->issuer().issue(TokenIssuer::USER, 3600);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_access[tokens.accessToken] = account;
        m_refresh[tokens.refreshToken] = account;
    }
    saveAccounts();
    return json(200, {{"accessToken", tokens.accessToken},
                      {"refreshToken", tokens.refreshToken},
                      {"segment", tokens.segment},
                      {"expiresIn", tokens.expiresIn}});
}

// A guest's registration with an e-mail address and a password: the
// address joins the account (one account an address), the password is
// checked for presence only and never kept; new tokens of the account.
Answer LocalCloud::upgradeGuest(const ReceivedRequest& request)
{
    const std::string account = accountOf(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    const Pairs form = request.form();
    const std::string email = formValue(form, "email");
    if (email.find('@') == std::string::npos || formValue(form, "password").empty())
        return json(400, {{"error", "an e-mail address and a password are needed"}});
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const std::string holder = accountWithEmail(email);
        if (!holder.empty() && holder != account)
            return json(412, {{"error", "the address is registered"}});
        m_emails[account] = email;
        keepPassword(account, formValue(form, "password"));
    }
    return userTokens(account);
}

Answer LocalCloud::ownProfile(const ReceivedRequest& request)
{
    const std::string account = accountOf(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    return json(200, {{"accountId", account}, {"sharedAccountId", account}});
}

Answer LocalCloud::collect(const ReceivedRequest& request)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "invalid access token"}});
    CollectedLog log;
    try
    {
        log = decodeEventLog(request);
    }
    catch (const std::exception& e)
    {
        return json(400, {{"error", e.what()}});
    }
    std::lock_guard<std::mutex> lock(m_lock);
    const fs::path path = fs::path(m_settings.stateFolder) / "analytics.log";
    const bool fresh = !fs::exists(path);
    std::ofstream out(path, std::ios::app);
    if (fresh)
        chmod(path.c_str(), S_IRUSR | S_IWUSR);
    for (const CollectedEvent& event : log.events)
    {
        out << event.name;
        for (const auto& [name, value] : event.parameters)
            out << ' ' << name << '=' << value;
        out << '\n';
    }
    Answer answer;
    answer.status = 200;
    answer.body = "{}";
    return answer;
}

Answer LocalCloud::content(const ReceivedRequest& request)
{
    const std::string name = formValue(request.query, "name");
    // One plain file name of the content folder; nothing above or beside it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return json(404, {{"error", "no content"}});
    const fs::path path = fs::path(m_settings.contentFolder) / name;
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return json(404, {{"error", "no content"}});
    Answer answer;
    answer.status = 200;
    answer.body = readFile(path);
    answer.contentType = "application/octet-stream";
    return answer;
}

void LocalCloud::serveRewardedVideo()
{
    const fs::path path = fs::path(m_settings.stateFolder) / "rewarded.avi";
    if (!writeAdVideo(path.string()))
        throw std::runtime_error("the local cloud could not make its rewarded video");
    const std::string video = m_ads->serveCreative("rewarded.avi", readFile(path), "video/x-msvideo");
    const nlohmann::json ad = {{"type", "ad"},
                    {"adType", "interstitial"},
                    {"contentType", "video"},
                    {"adId", "ad-video-1"},
                    {"linkId", "link-video-1"},
                    {"content", video},
                    // The overlay's link: a page of the local cloud itself.
                    {"link", baseUrl()},
                    {"rewardable", "true"},
                    // Outranks the menu's banner, which it hides while it plays.
                    {"priority", "1"},
                    // Another video is fetched this long after one has left
                    // the screen (and a failed fetch retried after it), so
                    // a run offers one after each wait.
                    {"nextAvailableSeconds", REWARDED_WAIT_SECONDS},
                    {"uiProperties", R"({"userClosable":true,"minViewTimeSeconds":2,"showAdsLabel":true})"}};
    m_rewardedAd = ad.dump();
    m_cloud->handle("POST", m_ads->route("ad"),
                    [this](const ReceivedRequest& r)
                    {
                        if (!m_cloud->issuer().honours(r.header("X-Access-Token")))
                            return json(401, {{"error", "invalid access token"}});
                        Answer answer;
                        answer.body =
                            formValue(r.form(), "ctx") == REWARDED_PLACEMENT ? m_rewardedAd : m_bannerAd;
                        return answer;
                    });
}

void LocalCloud::giveInitialStates(const std::string& account)
{
    if (m_settings.initialStatesFile.empty())
        return;
    bool added = false;
    const nlohmann::json initial = readJson(m_settings.initialStatesFile);
    for (const auto& [key, value] : initial.items())
    {
        FakeStorage::State existing;
        if (!value.is_string() || m_storage->find(account, key, existing))
            continue;
        // Stored as a plain text, as the client writes one.
        m_storage->put(account, key, value.get<std::string>(), "SDKv1");
        added = true;
    }
    if (added)
        saveStorage();
}

void LocalCloud::loadState()
{
    const fs::path folder(m_settings.stateFolder);
    const nlohmann::json accounts = readJson(folder / "accounts.json");
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nextAccount = accounts.value("nextAccount", 1);
        if (accounts.contains("guests") && accounts["guests"].is_object())
            for (const auto& [installation, account] : accounts["guests"].items())
                if (account.is_string())
                    m_guests[installation] = account.get<std::string>();
        if (accounts.contains("emails") && accounts["emails"].is_object())
            for (const auto& [account, email] : accounts["emails"].items())
                if (email.is_string())
                    m_emails[account] = email.get<std::string>();
        if (accounts.contains("passwordDigests") && accounts["passwordDigests"].is_object())
            for (const auto& [account, digest] : accounts["passwordDigests"].items())
                if (digest.is_string())
                    m_passwordDigests[account] = digest.get<std::string>();
        if (accounts.contains("refresh") && accounts["refresh"].is_object())
            for (const auto& [token, account] : accounts["refresh"].items())
                if (account.is_string())
                {
                    m_refresh[token] = account.get<std::string>();
                    m_cloud->issuer().acceptRefreshToken(TokenIssuer::USER, token);
                }
    }
    const nlohmann::json stored = readJson(folder / "storage.json");
    std::map<std::pair<std::string, std::string>, FakeStorage::State> states;
    if (stored.contains("states") && stored["states"].is_array())
        for (const auto& entry : stored["states"])
            if (entry.is_object())
                states[{entry.value("account", ""), entry.value("key", "")}] =
                    FakeStorage::State{entry.value("value", ""), entry.value("encoding", ""), entry.value("hash", "")};
    m_storage->restore(states);
}

void LocalCloud::saveAccounts()
{
    nlohmann::json accounts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        accounts = {{"nextAccount", m_nextAccount},
                    {"guests", nlohmann::json(m_guests)},
                    {"refresh", nlohmann::json(m_refresh)},
                    {"emails", nlohmann::json(m_emails)},
                    {"passwordDigests", nlohmann::json(m_passwordDigests)}};
        writeFile(fs::path(m_settings.stateFolder) / "accounts.json", accounts.dump(1), true);
    }
}

void LocalCloud::saveStorage()
{
    nlohmann::json states = nlohmann::json::array();
    for (const auto& [where, state] : m_storage->states())
        states.push_back({{"account", where.first},
                          {"key", where.second},
                          {"value", state.value},
                          {"encoding", state.encoding},
                          {"hash", state.hash}});
    std::lock_guard<std::mutex> lock(m_lock);
    writeFile(fs::path(m_settings.stateFolder) / "storage.json", nlohmann::json{{"states", states}}.dump(1), true);
}

} // namespace fakecloud
