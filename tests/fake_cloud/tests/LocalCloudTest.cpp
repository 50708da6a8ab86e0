#include "tests/fake_cloud/FakeFlowRouter.h"
#include "tests/fake_cloud/FakeStorage.h"
#include "tests/fake_cloud/LocalCloud.h"
#include "tests/fake_cloud/SignatureCheck.h"
#include "platform/video/VideoDecoder.h"

// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using fakecloud::LocalCloud;

// Owns a fresh temporary directory for one test and deletes it, with all it holds, when the test's
// scope ends, also when an ASSERT leaves the test early. Declare it before the cloud that uses it:
// destruction runs in reverse order, so the cloud has finished with its files by the time they are
// removed.
class StateFolder
{
public:
    StateFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "local-cloud-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the mutable buffer of
        // pattern and not a temporary's. It returns that same buffer, which is copied into m_path
        // before pattern goes out of scope.
        m_path = mkdtemp(pattern.data());
    }
    ~StateFolder()
    {
        // The overload with an error code is used because a destructor must not throw. A folder
        // that cannot be removed stays behind without failing the test.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // The cloud's own folder, one level below the temporary one and not created here. Files a test
    // writes for itself, such as content, initial states or a fetched movie, go in path() beside
    // it and so never mix with the cloud's.
    std::string state() const { return m_path + "/state"; }
    std::string path() const { return m_path; }

private:
    std::string m_path;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string and no error,
// so a search for text that should be there then fails its expectation, and parsing the result as
// JSON throws.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A client that trusts the local cloud's certificate file, as the game does.
struct Client
{
    explicit Client(const LocalCloud& cloud) : http("127.0.0.1", port(cloud))
    {
        // The cloud's own certificate file is the trust anchor, so the handshake succeeds only
        // with the cloud this client was made for. The file is named at construction, which is why
        // a client is built after its cloud and a new one is made after each restart.
        http.set_ca_cert_path(cloud.caFile().c_str());
        http.enable_server_certificate_verification(true);
    }

    static int port(const LocalCloud& cloud)
    {
        const std::string url = cloud.baseUrl();
        return std::atoi(url.c_str() + url.rfind(':') + 1);
    }

    // Signs the client id and a fixed 40-character salt with the cloud's client secret and posts
    // them for an access token. Returns an empty string when there is no answer or the status is
    // not 200, so callers that depend on the token assert that it is not empty.
    std::string deviceToken(const LocalCloud& cloud)
    {
        const std::string salt(40, 'B');
        const auto answer = http.Post(
            "/api/identity/2.0/access",
            "clientId=" + cloud.clientId() + "&clientSalt=" + salt +
                "&clientSignature=" + fakecloud::expectedClientSignature(cloud.clientSecret(), cloud.clientId(), salt),
            "application/x-www-form-urlencoded");
        if (!answer || answer->status != 200)
            return "";
        return nlohmann::json::parse(answer->body)["accessToken"].get<std::string>();
    }

    // (status, user access token)
    std::pair<int, std::string> guest(const std::string& device, const std::string& guid, bool registering)
    {
        const auto answer = http.Post(registering ? "/api/identity/2.0/guest/register" : "/api/identity/2.0/guest/login",
                                      {{"X-Access-Token", device}}, "persistentGuid=" + guid,
                                      "application/x-www-form-urlencoded");
        if (!answer)
            return {0, ""};
        if (answer->status != 200)
            return {answer->status, ""};
        return {200, nlohmann::json::parse(answer->body)["accessToken"].get<std::string>()};
    }

    httplib::SSLClient http;
};

// A guest registered in one run is found by the next run on the same
// folder, with its stored state; another installation is another account.
// The scores body as the leaderboard client sends it: AES-128-CBC with a
// zero IV under SHA-1 of the token, URL-safe base 64.
std::string scoresBody(const std::string& text, const std::string& token)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    // SHA-1 gives 20 bytes and AES-128 takes a 16-byte key, so EVP_EncryptInit_ex reads the first
    // 16 bytes of the digest and the last 4 go unused. The key depends on the token alone, so a
    // body made with one token cannot be read under another.
    SHA1(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    const unsigned char iv[16] = {};
    // CBC padding adds between 1 and 16 bytes, so 16 spare bytes are enough for any text. A text
    // of 32 bytes becomes 48 bytes of cipher text, one of 33 also becomes 48.
    std::vector<unsigned char> cipher(text.size() + 16);
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, digest, iv);
    EVP_EncryptUpdate(context, cipher.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    // The final call writes the padded last block after the bytes already written. Both counts are
    // needed for the true length, to which the buffer is then cut.
    EVP_EncryptFinal_ex(context, cipher.data() + written, &last);
    EVP_CIPHER_CTX_free(context);
    cipher.resize(static_cast<std::size_t>(written + last));
    // Base 64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock also
    // writes a terminating NUL, hence the extra byte. For 48 bytes of cipher text that is 65 bytes
    // of room; the call returns 64 and the resize drops the NUL.
    std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    base64.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), cipher.data(), static_cast<int>(cipher.size()))));
    // The URL-safe alphabet differs in two characters only. Padding signs, if there are any, stay
    // in the text.
    for (char& c : base64)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return base64;
}

// Two scores go up under the right token and two more posts are refused, then a second cloud on
// the same folder ranks what the first one stored. A rival put in directly gives the player's
// score something to be ranked against.
TEST(LocalCloudTest, SubmittedScoresAreRankedAndOutliveTheServer)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    // Several scores travel in one body as JSON objects set directly one after another, with no
    // comma and no enclosing array.
    const std::string scores = R"({"level":"track","score":{"points":120}}{"level":"track","score":{"points":90}})";
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        const std::string device = client.deviceToken(cloud);
        const auto user = client.guest(device, "install-a", true);
        ASSERT_EQ(user.first, 200);
        const httplib::Headers signedIn{{"X-Access-Token", user.second}, {"EM", "1"}};
        const auto sent = client.http.Post("/api/leaderboard/1.0/score", signedIn, scoresBody(scores, user.second),
                                           "application/json");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->status, 200);
        // The header names a valid user but the body is encrypted under another text, so the
        // server's decryption with the sender's token cannot yield scores. That is a bad request,
        // 400. The next post has matching header and body but a token nobody was issued, which is
        // 401.
        EXPECT_EQ(client.http.Post("/api/leaderboard/1.0/score", signedIn, scoresBody(scores, "another token"),
                                   "application/json")
                      ->status,
                  400)
            << "not under the sender's token";
        EXPECT_EQ(client.http.Post("/api/leaderboard/1.0/score", {{"X-Access-Token", "made-up"}, {"EM", "1"}},
                                   scoresBody(scores, "made-up"), "application/json")
                      ->status,
                  401);
        // Counts scores, not requests: the one accepted post held two, and the two refused posts
        // added nothing.
        EXPECT_EQ(cloud.leaderboards().submissions(), 2u);
    }
    struct stat info{};
    ASSERT_EQ(stat((folder.state() + "/leaderboards.json").c_str(), &info), 0);
    // The mask 077 selects the permission bits of group and others, so zero means that neither can
    // read, write or execute the file. The later file checks use the same mask.
    EXPECT_EQ(info.st_mode & 077, 0u) << "readable by the owner only";

    LocalCloud cloud(settings);
    // The board is named race-track in the request path: the board name, a hyphen, then the level
    // the scores were posted for. This board is set up by hand here.
    cloud.leaderboards().serveBoard("race", "track");
    cloud.leaderboards().put("rival", "track", 200);
    Client client(cloud);
    // Logging in instead of registering proves that the account survived. User tokens are issued
    // anew at each sign-in, so the first run's token is not used again.
    const auto again = client.guest(client.deviceToken(cloud), "install-a", false);
    ASSERT_EQ(again.first, 200);
    const auto top = client.http.Get("/api/leaderboard/1.0/race-track/query/top?amount=5",
                                     {{"X-Access-Token", again.second}});
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 200);
    const auto board = nlohmann::json::parse(top->body)["scores"];
    // Two entries, not three: the player's 120 and 90 collapse into the better one. The rival's
    // 200 comes first, so the player's 120 has rank 2; the list is ordered from the highest score
    // down and ranks start at 1.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["accountId"], "rival");
    EXPECT_EQ(board[1]["score"]["points"], 120) << "the best of the two, kept across the restart";
    EXPECT_EQ(board[1]["score"]["ranking"]["rank"], 2);
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/race-track", {{"X-Access-Token", "made-up"}})->status, 401);
}

// The game's own board ("scores" over its "race" level) is served from the
// start: a race's score reads back as the player's entry and the top.
TEST(LocalCloudTest, TheGamesBoardIsServedWithoutSetUp)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const auto user = client.guest(client.deviceToken(cloud), "install-a", true);
    ASSERT_EQ(user.first, 200);
    const httplib::Headers signedIn{{"X-Access-Token", user.second}};
    // Asking for one's own entry before posting gives 404, not an empty list. This read must come
    // before the post below, since the same request succeeds afterwards.
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/scores-race", signedIn)->status, 404) << "no score yet";
    const auto sent = client.http.Post("/api/leaderboard/1.0/score", {{"X-Access-Token", user.second}, {"EM", "1"}},
                                       scoresBody(R"({"level":"race","score":{"points":130}})", user.second),
                                       "application/json");
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 200);
    const auto own = client.http.Get("/api/leaderboard/1.0/scores-race", signedIn);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->status, 200);
    const auto top = client.http.Get("/api/leaderboard/1.0/scores-race/query/top?amount=25", signedIn);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 200);
    const auto board = nlohmann::json::parse(top->body)["scores"];
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["score"]["points"], 130);
    EXPECT_EQ(board[0]["score"]["ranking"]["rank"], 1);
    // A score names its level only: every board over the race level reads
    // it, whatever name the client gives the board (a timed event's id);
    // a board over another level, or with no name of its own, has none.
    for (const std::string board : {"winter_sprint-race", "autumn_cup-race"})
    {
        const auto event = client.http.Get("/api/leaderboard/1.0/" + board, signedIn);
        ASSERT_TRUE(event);
        ASSERT_EQ(event->status, 200) << board;
        const auto entry = nlohmann::json::parse(event->body)["scores"];
        ASSERT_EQ(entry.size(), 1u) << board;
        EXPECT_EQ(entry[0]["score"]["points"], 130) << board;
    }
    const auto eventTop = client.http.Get("/api/leaderboard/1.0/winter_sprint-race/query/top?amount=5", signedIn);
    ASSERT_TRUE(eventTop);
    EXPECT_EQ(nlohmann::json::parse(eventTop->body)["scores"].size(), 1u);
    // Scores were posted for the race level only, so the same event name over the track level
    // finds nothing. The two requests after it vary the path itself: an empty board name before
    // the hyphen, and an extra segment after the board.
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/winter_sprint-track", signedIn)->status, 404) << "no other level";
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/-race", signedIn)->status, 404) << "a board needs a name";
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/winter_sprint-race/other", signedIn)->status, 404);
    EXPECT_EQ(client.http.Get("/api/leaderboard/1.0/winter_sprint-race")->status, 401) << "signed in only";
}

// The server clock reads the machine's unless the settings fix it for the run.
TEST(LocalCloudTest, TheServerClockIsTheMachinesOrTheOneSet)
{
    // Zero leaves the server on the machine's clock, and any positive value is returned as it
    // stands.
    for (const long long fixed : {0LL, 1893542400LL})
    {
        StateFolder folder;
        LocalCloud::Settings settings;
        settings.stateFolder = folder.state();
        settings.serverTime = fixed;
        LocalCloud cloud(settings);
        Client client(cloud);
        const auto user = client.guest(client.deviceToken(cloud), "install-a", true);
        ASSERT_EQ(user.first, 200);
        // The machine's clock is read on both sides of the request, so the server's answer must
        // lie between the two readings. All three count whole seconds, and the bounds are
        // inclusive because the whole exchange usually falls within one second.
        const long long before = static_cast<long long>(std::time(nullptr));
        const auto answer = client.http.Get("/api/identity/2.0/time", {{"X-Access-Token", user.second}});
        const long long after = static_cast<long long>(std::time(nullptr));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        const long long time = nlohmann::json::parse(answer->body)["time"].get<long long>();
        if (fixed > 0)
            EXPECT_EQ(time, fixed);
        else
        {
            EXPECT_GE(time, before);
            EXPECT_LE(time, after);
        }
    }
}

// Sends one message between two guests and follows it through the receiver's inbox: unread once,
// gone from unread after that, and still usable as a position by its cursor. The sender's inbox is
// checked too, so a message delivered to both would fail.
TEST(LocalCloudTest, AGiftSentToAnAccountArrivesInItsInboxOnly)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    const auto sender = client.guest(device, "install-a", true);
    const auto receiver = client.guest(device, "install-b", true);
    ASSERT_EQ(sender.first, 200);
    ASSERT_EQ(receiver.first, 200);
    // Accounts are numbered in turn.
    const std::string senderId = "local-1";
    const std::string receiverId = "local-2";

    const auto sent = client.http.Post("/api/messaging/1.0/actor/u-" + receiverId + "/message",
                                       {{"X-Access-Token", sender.second}}, R"({"gift":"coins","amount":50})",
                                       "application/json");
    ASSERT_TRUE(sent);
    // A delivered message is answered 202, not 200.
    EXPECT_EQ(sent->status, 202);

    // The path names no account after the u: the inbox read is that of the token's owner. Sending,
    // above, adds the receiver's id after a hyphen.
    const auto inbox = client.http.Get("/api/messaging/1.0/actor/u/message/unread", {{"X-Access-Token", receiver.second}});
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->status, 200);
    const auto messages = nlohmann::json::parse(inbox->body)["messages"];
    ASSERT_EQ(messages.size(), 1u);
    // The body posted comes back as one string, character for character, and not as nested JSON.
    // The sender's id is added by the server from the token, since the request body does not carry
    // it.
    EXPECT_EQ(messages[0]["message"]["content"], R"({"gift":"coins","amount":50})");
    EXPECT_EQ(messages[0]["message"]["from"], senderId);
    const std::string cursor = messages[0]["cursor"];
    // The first read of unread marks the message as read, so the same request now has nothing to
    // give and is answered 204 with no body. The cursor must therefore be taken from the first
    // answer.
    EXPECT_EQ(client.http.Get("/api/messaging/1.0/actor/u/message/unread", {{"X-Access-Token", receiver.second}})->status,
              204)
        << "read once";
    const auto older = client.http.Get("/api/messaging/1.0/actor/u/message/" + cursor + "?backwards=true",
                                       {{"X-Access-Token", receiver.second}});
    ASSERT_TRUE(older);
    EXPECT_EQ(older->status, 204) << "nothing before the gift";

    EXPECT_EQ(client.http.Get("/api/messaging/1.0/actor/u/message/unread", {{"X-Access-Token", sender.second}})->status,
              204)
        << "the sender's own inbox is empty";
    EXPECT_EQ(client.http.Get("/api/messaging/1.0/actor/u/message", {{"X-Access-Token", "made-up"}})->status, 401);
    EXPECT_EQ(client.http.Post("/api/messaging/1.0/actor/u-nobody/message", {{"X-Access-Token", sender.second}}, "{}",
                               "application/json")
                  ->status,
              404);
}

// Each account's own values: the ones the cloud was started with, the ones
// the account stored, only its own, and all of them in the next run.
TEST(LocalCloudTest, AnAccountsOwnValuesAreItsAloneAndOutliveTheServer)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    // Seeds a value for an account that does not exist yet. It applies once install-a has
    // registered first and so become local-1.
    settings.playerValues.emplace_back("local-1", "winter_sprint", 7);
    const std::string path = "/api/matchmaking/1.0/attributes";
    // Fetches the attributes of the token's owner. It returns a value, and gtest's ASSERT macros
    // only work in functions returning void, so it uses EXPECT and gives a null JSON value when no
    // answer came.
    auto valuesOf = [&](Client& client, const std::string& token) {
        const auto answer = client.http.Get(path, {{"X-Access-Token", token}});
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer ? answer->status : 0, 200);
        return answer ? nlohmann::json::parse(answer->body)["attributes"] : nlohmann::json();
    };
    std::string first, second;
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        const std::string device = client.deviceToken(cloud);
        first = client.guest(device, "install-a", true).second;
        second = client.guest(device, "install-b", true).second;
        EXPECT_EQ(valuesOf(client, first), nlohmann::json({{"winter_sprint", 7}}));
        EXPECT_EQ(valuesOf(client, second), nlohmann::json::object());

        const auto stored = client.http.Post(path, {{"X-Access-Token", second}},
                                             R"({"attributes":{"harbour_dash":3,"name":"b"}})", "application/json");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->status, 200);
        // A second post merges into what is stored: harbour_dash goes from 3 to 4, while name,
        // which this body leaves out, keeps its value. The numbers and the text keep their JSON
        // types.
        EXPECT_EQ(client.http.Post(path, {{"X-Access-Token", second}}, R"({"attributes":{"harbour_dash":4}})",
                                   "application/json")
                      ->status,
                  200);
        EXPECT_EQ(valuesOf(client, second), nlohmann::json({{"harbour_dash", 4}, {"name", "b"}}));
        EXPECT_EQ(valuesOf(client, first), nlohmann::json({{"winter_sprint", 7}})) << "another account's are apart";
        EXPECT_EQ(client.http.Get(path, {{"X-Access-Token", "made-up"}})->status, 401);
        // The body is valid JSON but an array, where the request needs an object with attributes.
        // It is refused with 400, and the stored values are seen unchanged after the restart.
        EXPECT_EQ(client.http.Post(path, {{"X-Access-Token", second}}, "[1]", "application/json")->status, 400);
    }
    // Without seeds, the next cloud can only answer with what it reads from the state folder.
    settings.playerValues.clear();
    LocalCloud again(settings);
    Client client(again);
    const std::string device = client.deviceToken(again);
    const auto back = client.guest(device, "install-b", false);
    ASSERT_EQ(back.first, 200);
    EXPECT_EQ(valuesOf(client, back.second), nlohmann::json({{"harbour_dash", 4}, {"name", "b"}}));
    EXPECT_EQ(fs::status(folder.state() + "/player-values.json").permissions() & fs::perms::others_read, fs::perms::none);
}

// A race posted for a timed event counts among the account's races of it,
// one a score, whatever the score; a race posted for none counts nowhere.
TEST(LocalCloudTest, ARacePostedForAnEventCountsAmongThePlayersRacesOfIt)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.playerValues.emplace_back("local-1", "winter_sprint", 7);
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    const std::string first = client.guest(device, "install-a", true).second;
    const std::string second = client.guest(device, "install-b", true).second;
    // The ASSERT inside this lambda needs its void return type, and it leaves the lambda only, not
    // the test. The token serves twice, as the header and as the key of the body, so the two must
    // be the same.
    auto post = [&](const std::string& token, const std::string& scores)
    {
        const auto sent = client.http.Post("/api/leaderboard/1.0/score", {{"X-Access-Token", token}, {"EM", "1"}},
                                           scoresBody(scores, token), "application/json");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->status, 200);
    };
    // The first player starts at 7 for winter_sprint and posts one score for it here and one in
    // the next request, which makes 9. That next request also holds one score for harbour_dash,
    // which starts a new count at 1, and one without an event, which changes nothing. The lower 40
    // after 90 counts all the same.
    post(first, R"({"level":"race","score":{"points":90,"event":"winter_sprint"}})");
    post(first, R"({"level":"race","score":{"points":40,"event":"winter_sprint"}})"
                R"({"level":"race","score":{"points":50,"event":"harbour_dash"}}{"level":"race","score":{"points":60}})");
    post(second, R"({"level":"race","score":{"points":30,"event":"harbour_dash"}})");
    auto valuesOf = [&](const std::string& token)
    {
        const auto answer = client.http.Get("/api/matchmaking/1.0/attributes", {{"X-Access-Token", token}});
        EXPECT_TRUE(answer);
        return answer ? nlohmann::json::parse(answer->body)["attributes"] : nlohmann::json();
    };
    EXPECT_EQ(valuesOf(first), nlohmann::json({{"harbour_dash", 1}, {"winter_sprint", 9}}));
    // The second player's single harbour_dash race is counted apart from the first player's, so
    // both show 1 and neither shows 2.
    EXPECT_EQ(valuesOf(second), nlohmann::json({{"harbour_dash", 1}}));
}

// Follows one guest's saved state from the write, through the file on disk, to a read by a new
// cloud on the same folder. A second installation then checks that the state belongs to the
// account and not to the device token, which both share.
TEST(LocalCloudTest, AccountsAndStatesOutliveTheServer)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    std::string secret;
    {
        LocalCloud cloud(settings);
        secret = cloud.clientSecret();
        EXPECT_EQ(cloud.baseUrl().rfind("https://127.0.0.1:", 0), 0u);
        Client client(cloud);
        const std::string device = client.deviceToken(cloud);
        ASSERT_FALSE(device.empty());
        // Logging in before registering is refused with 401 and makes no account, as the count of
        // 1 after the restart confirms.
        EXPECT_EQ(client.guest(device, "install-a", false).first, 401);
        const auto user = client.guest(device, "install-a", true);
        ASSERT_EQ(user.first, 200);
        const auto written = client.http.Post("/api/storage/1.0/state", {{"X-Access-Token", user.second}},
                                              "key=save&value=coins%3D120", "application/x-www-form-urlencoded");
        ASSERT_TRUE(written);
        EXPECT_EQ(written->status, 200);
        // Tokens carry 128 random bits, no serial number another process
        // could guess.
        EXPECT_EQ(user.second.size(), std::string("user-access-").size() + 32);
        EXPECT_NE(user.second, "user-access-1");
    }
    // Read after the inner block, so the first cloud is gone and the file is all that remains of
    // it. The form's %3D was decoded on arrival, so the text is stored with a plain equals sign.
    const std::string stored = readAll(folder.state() + "/storage.json");
    EXPECT_NE(stored.find("coins=120"), std::string::npos);

    LocalCloud cloud(settings);
    // The client secret is kept in the state folder and reused, so requests signed for an earlier
    // run stay valid in a later one.
    EXPECT_EQ(cloud.clientSecret(), secret);
    EXPECT_EQ(cloud.accountCount(), 1u);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    const auto again = client.guest(device, "install-a", false);
    ASSERT_EQ(again.first, 200);
    const auto read = client.http.Get("/api/storage/1.0/state?key=save", {{"X-Access-Token", again.second}});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200);
    EXPECT_EQ(nlohmann::json::parse(read->body)[0]["value"], "coins=120");

    const auto other = client.guest(device, "install-b", true);
    ASSERT_EQ(other.first, 200);
    // The key exists for the first account, yet the second gets 404: states are looked up by
    // account and key together.
    EXPECT_EQ(client.http.Get("/api/storage/1.0/state?key=save", {{"X-Access-Token", other.second}})->status, 404);
    EXPECT_EQ(cloud.accountCount(), 2u);
    EXPECT_EQ(client.http.Get("/api/storage/1.0/state?key=save", {{"X-Access-Token", "made-up"}})->status, 401);
}

// The certificate is new each run and only it is trusted; the secret and
// the accounts are readable by their owner only; a wrong client secret
// gets no token.
TEST(LocalCloudTest, FreshCertificateOwnerOnlySecretsAndSignedAccess)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    std::string firstCertificate;
    {
        LocalCloud cloud(settings);
        firstCertificate = readAll(cloud.caFile());
        Client client(cloud);
        ASSERT_FALSE(client.deviceToken(cloud).empty());
    }
    LocalCloud cloud(settings);
    EXPECT_NE(readAll(cloud.caFile()), firstCertificate);
    {
        // A copy of the first run's certificate is kept outside the state folder. The inner block
        // closes the stream, so the text is on disk before the client below loads it.
        std::ofstream old(folder.path() + "/old.pem");
        old << firstCertificate;
    }
    httplib::SSLClient stale("127.0.0.1", Client::port(cloud));
    stale.set_ca_cert_path((folder.path() + "/old.pem").c_str());
    stale.enable_server_certificate_verification(true);
    // The handshake fails before any HTTP is spoken, so the result is empty and there is no status
    // to compare. The request would fail the same way whatever path it named.
    EXPECT_FALSE(stale.Get("/api/identity/2.0/time"));

    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    ASSERT_FALSE(device.empty());
    ASSERT_EQ(client.guest(device, "install-a", true).first, 200);
    for (const char* name : {"client.json", "accounts.json"})
    {
        struct stat info{};
        ASSERT_EQ(stat((folder.state() + "/" + name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 077, 0u) << name;
    }
    // accounts.json must not repeat the client secret, which belongs in client.json.
    EXPECT_EQ(readAll(folder.state() + "/accounts.json").find(cloud.clientSecret()), std::string::npos);

    // A wrong client secret gets no device token.
    const std::string salt(40, 'C');
    // The same request as deviceToken makes, except that the signature is computed with another
    // secret. The client id and the salt are correct, so the signature alone decides the 401.
    const auto refused = client.http.Post("/api/identity/2.0/access",
                                          "clientId=" + cloud.clientId() + "&clientSalt=" + salt + "&clientSignature=" +
                                              fakecloud::expectedClientSignature("guessed", cloud.clientId(), salt),
                                          "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

// A device's session without a refresh token names the account by the
// device's persistent id, in this run and the next; its refresh token
// brings the same account back; an unknown token or a wrong signature is
// refused. Every account starts with the initial states.
TEST(LocalCloudTest, SessionsFindTheDevicesAccountAndItsInitialStates)
{
    StateFolder folder;
    {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the cloud reads the file. The value is the two-character text {} and not a JSON
        // object.
        std::ofstream(folder.path() + "/initial.json") << R"({"[my]/[client]/texts":"{}"})";
    }
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.initialStatesFile = folder.path() + "/initial.json";
    // Opens a session and returns the status with the parsed body, or status 0 with a null body
    // when nothing came back. A token of nullptr becomes JSON null and stands for a device that
    // has no refresh token. The secret is a parameter so that a wrong signature can be sent with
    // everything else correct.
    auto session = [](Client& client, const LocalCloud& cloud, const std::string& device, const nlohmann::json& token,
                      const std::string& secret)
    {
        const std::string salt(40, 'D');
        const nlohmann::json body = {
            {"access",
             {{"clientId", cloud.clientId()},
              {"clientSalt", salt},
              {"clientSignature", fakecloud::expectedClientSignature(secret, cloud.clientId(), salt)},
              {"persistentGuid", device}}},
            {"refresh", {{"token", token}}}};
        const auto answer = client.http.Post("/api/session/1/apps/" + cloud.clientId() + "/sessions", body.dump(),
                                             "application/json");
        return answer ? std::make_pair(answer->status, answer->status == 200 ? nlohmann::json::parse(answer->body)
                                                                             : nlohmann::json())
                      : std::make_pair(0, nlohmann::json());
    };
    std::string account;
    std::string refreshToken;
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        const auto first = session(client, cloud, "device-1", nullptr, cloud.clientSecret());
        ASSERT_EQ(first.first, 200);
        account = first.second["profile"]["accountId"].get<std::string>();
        refreshToken = first.second["userAuth"]["refreshToken"].get<std::string>();
        const std::string access = first.second["userAuth"]["accessToken"].get<std::string>();
        // The brackets and slashes of the key are percent-encoded in the query and decoded by the
        // server, which then finds the key as the initial states file spells it. The account wrote
        // nothing itself, so the value can only come from that file.
        const auto texts = client.http.Get("/api/storage/1.0/state?key=%5Bmy%5D%2F%5Bclient%5D%2Ftexts",
                                           {{"X-Access-Token", access}});
        ASSERT_TRUE(texts);
        ASSERT_EQ(texts->status, 200);
        EXPECT_EQ(nlohmann::json::parse(texts->body)[0]["value"], "{}");
        EXPECT_EQ(nlohmann::json::parse(texts->body)[0]["encoding"], "SDKv1");

        // A wrong signature is 400 on this route, while the access route answers 401 for it. An
        // unknown refresh token is 401 even though device-1 has an account: the device's id is no
        // fallback for a bad token.
        EXPECT_EQ(session(client, cloud, "device-1", nullptr, "guessed").first, 400);
        EXPECT_EQ(session(client, cloud, "device-1", "made-up", cloud.clientSecret()).first, 401);
        const auto other = session(client, cloud, "device-2", nullptr, cloud.clientSecret());
        ASSERT_EQ(other.first, 200);
        EXPECT_NE(other.second["profile"]["accountId"], account);
    }
    LocalCloud cloud(settings);
    Client client(cloud);
    const auto again = session(client, cloud, "device-1", nullptr, cloud.clientSecret());
    ASSERT_EQ(again.first, 200);
    EXPECT_EQ(again.second["profile"]["accountId"], account);
    // device-9 has never been seen, but the refresh token decides, so the answer is the account of
    // device-1. It also makes no account for device-9: the count below stays at 2, for device-1
    // and device-2.
    const auto refreshed = session(client, cloud, "device-9", refreshToken, cloud.clientSecret());
    ASSERT_EQ(refreshed.first, 200);
    EXPECT_EQ(refreshed.second["profile"]["accountId"], account);
    EXPECT_EQ(cloud.accountCount(), 2u);
}

// A second cloud on a port that is taken fails to start instead of sharing
// the port.
TEST(LocalCloudTest, ATakenPortIsNotShared)
{
    StateFolder first;
    StateFolder second;
    LocalCloud::Settings settings;
    settings.stateFolder = first.state();
    LocalCloud cloud(settings);
    // The second cloud gets a folder of its own, so the port is the only thing the two have in
    // common and the only reason for the start to fail.
    settings.stateFolder = second.state();
    settings.port = Client::port(cloud);
    // The constructor reports the failure by throwing. The first cloud must be unharmed by the
    // attempt, so it is asked for a token afterwards.
    EXPECT_THROW(LocalCloud{settings}, std::runtime_error);
    Client client(cloud);
    EXPECT_FALSE(client.deviceToken(cloud).empty());
}

// Whether a TCP connection to the address (its port set to `port`) is
// taken; `name` gets the address as text.
bool connects(sockaddr_storage address, int port, std::string& name)
{
    // connect and getnameinfo need the size of the actual address type, not of sockaddr_storage.
    // IPv4 is assumed here and IPv6 replaces the length, so the function is meant for these two
    // families only.
    socklen_t length = sizeof(sockaddr_in);
    if (address.ss_family == AF_INET6)
    {
        reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in6);
    }
    else
    {
        reinterpret_cast<sockaddr_in&>(address).sin_port = htons(static_cast<uint16_t>(port));
    }
    char host[NI_MAXHOST] = "?";
    getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    name = host;
    const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool taken = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return taken;
}

// Builds a socket address from its text form, with the port left at zero for connects to fill in.
// inet_pton writes only the address bytes, into a different member for each family, and returns 1
// when the text is valid.
sockaddr_storage addressOf(int family, const char* text)
{
    sockaddr_storage address{};
    address.ss_family = static_cast<sa_family_t>(family);
    void* bytes = family == AF_INET6 ? static_cast<void*>(&reinterpret_cast<sockaddr_in6&>(address).sin6_addr)
                                     : static_cast<void*>(&reinterpret_cast<sockaddr_in&>(address).sin_addr);
    EXPECT_EQ(inet_pton(family, text, bytes), 1) << text;
    return address;
}

// The cloud's port takes connections on 127.0.0.1 and on no other address
// of the machine: another loopback address, the IPv6 loopback, and every
// address of its interfaces.
TEST(LocalCloudTest, ItAnswersOn127001Only)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    const int port = Client::port(cloud);
    std::string name;
    // The positive check comes first. Without it a cloud that did not listen at all would pass the
    // refusals below.
    ASSERT_TRUE(connects(addressOf(AF_INET, "127.0.0.1"), port, name));

    std::vector<sockaddr_storage> others = {addressOf(AF_INET, "127.0.0.2"), addressOf(AF_INET6, "::1")};
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(getifaddrs(&interfaces), 0);
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        sockaddr_storage address{};
        // Copies only as many bytes as the family's address type has, since the source may be no
        // longer than that. The copies let the list be freed before the addresses are tried.
        std::memcpy(&address, entry->ifa_addr, family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
        if (family == AF_INET &&
            reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr == htonl(INADDR_LOOPBACK))
            continue;
        others.push_back(address);
    }
    freeifaddrs(interfaces);
    for (const sockaddr_storage& address : others)
        EXPECT_FALSE(connects(address, port, name)) << "the local cloud answers on " << name;
}

// Every token the cloud issues (a device's, a guest's; sessions take the
// same issuer) is listed once in an owner-only file of the state folder,
// the refresh tokens it keeps among them, and the list outlives the server.
TEST(LocalCloudTest, IssuedTokensAreListedInAnOwnerOnlyFile)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    std::vector<std::string> issued;
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        // Collects each token as the clients see it: a device token and a guest token in the first
        // run, then another device token in the second. With the refresh token read from
        // accounts.json below, that makes four to look for in the list.
        issued.push_back(client.deviceToken(cloud));
        ASSERT_FALSE(issued.back().empty());
        const auto user = client.guest(issued.back(), "install-a", true);
        ASSERT_EQ(user.first, 200);
        issued.push_back(user.second);
    }
    LocalCloud cloud(settings);
    Client client(cloud);
    issued.push_back(client.deviceToken(cloud));
    ASSERT_FALSE(issued.back().empty());
    const nlohmann::json accounts = nlohmann::json::parse(readAll(folder.state() + "/accounts.json"));
    // The refresh object has the tokens as its keys. There is one because a device's refresh token
    // is not kept here, only the guest's.
    ASSERT_EQ(accounts["refresh"].size(), 1u);
    for (const auto& entry : accounts["refresh"].items())
        issued.push_back(entry.key());

    std::vector<std::string> listed;
    std::istringstream lines(readAll(cloud.issuedTokensFile()));
    for (std::string line; std::getline(lines, line);)
        listed.push_back(line);
    // An access and a refresh token for each of the three issues.
    EXPECT_EQ(listed.size(), 6u);
    for (const std::string& token : issued)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), token), 1) << token;
    struct stat info{};
    ASSERT_EQ(stat(cloud.issuedTokensFile().c_str(), &info), 0);
    // Compared with the full 0777 mask, so the owner's bits are checked too: exactly read and
    // write for the owner and nothing else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Plain names of the content folder only.
TEST(LocalCloudTest, ContentHostServesItsFolderAndNothingAbove)
{
    StateFolder folder;
    fs::create_directories(folder.path() + "/content");
    {
        std::ofstream(folder.path() + "/content/track.pack") << "pack-bytes";
        // Lies one level above the content folder, where the names with two dots below would lead.
        // It has to exist, or a 404 would prove nothing about the check on names.
        std::ofstream(folder.path() + "/outside.txt") << "private";
    }
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.contentFolder = folder.path() + "/content";
    LocalCloud cloud(settings);
    Client client(cloud);
    const auto pack = client.http.Get("/api/content?name=track.pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->status, 200);
    EXPECT_EQ(pack->body, "pack-bytes");
    // The names cover a path that climbs out, the parent folder itself, a file that is not there,
    // an empty name and the percent-encoded spelling of the first. All get the same 404, so the
    // answer does not tell whether a file exists outside.
    for (const char* name : {"../outside.txt", "..", "missing.pack", "", "%2E%2E%2Foutside.txt"})
    {
        const auto refused = client.http.Get(std::string("/api/content?name=") + name);
        ASSERT_TRUE(refused) << name;
        EXPECT_EQ(refused->status, 404) << name;
    }
}

// Whether the pixel's colour is the video's bright bar (yellow) rather than
// its dark field.
bool isBar(const platform::VideoFrame& frame, int x, int y)
{
    // Four bytes a pixel, rows from the top. In a frame 160 wide, pixel (80, 45) starts at byte
    // (45 * 160 + 80) * 4 = 29120. The thresholds are loose because the movie is compressed and
    // its colours come back slightly changed. The caller keeps x and y inside the frame.
    const std::uint8_t* p = &frame.rgba[static_cast<size_t>((y * frame.width + x) * 4)];
    return p[0] > 180 && p[1] > 140 && p[2] < 110;
}

// The rewarded placement gets a rewardable full-screen video whose movie
// the engine's decoder plays: its bar grows from the left as it runs; the
// next one is fetched a wait after it has been shown. Other
// placements keep the banner; without a token there is no ad.
TEST(LocalCloudTest, RewardedPlacementAnswersADecodableRewardableVideo)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string token = client.deviceToken(cloud);
    ASSERT_FALSE(token.empty());

    const auto ad = client.http.Post("/api/ads/1.0/ad", {{"X-Access-Token", token}}, "ctx=rewarded_video&did=d1",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(ad);
    ASSERT_EQ(ad->status, 200);
    const nlohmann::json answer = nlohmann::json::parse(ad->body);
    EXPECT_EQ(answer["type"], "ad");
    EXPECT_EQ(answer["adType"], "interstitial");
    EXPECT_EQ(answer["contentType"], "video");
    EXPECT_EQ(answer["rewardable"], "true");
    // The next video comes after a wait, not never: no display count (which
    // would fetch the next at once) and a wait of its own.
    EXPECT_EQ(answer["nextAvailableSeconds"], LocalCloud::REWARDED_WAIT_SECONDS);
    EXPECT_FALSE(answer.contains("configCounter"));
    // uiProperties is a string that itself holds JSON, so it is parsed a second time.
    const nlohmann::json properties = nlohmann::json::parse(answer["uiProperties"].get<std::string>());
    EXPECT_EQ(properties["minViewTimeSeconds"], 2);
    const std::string url = answer["content"].get<std::string>();
    ASSERT_EQ(url.rfind(cloud.baseUrl(), 0), 0u) << url;

    // The answer gives a full URL, but the client is already bound to the host and port, so only
    // the part from /api/ on is requested. The check above that the URL starts with the cloud's
    // base URL is what makes this cut valid.
    const auto movie = client.http.Get(url.substr(url.find("/api/")));
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->status, 200);
    const std::string path = folder.path() + "/fetched.avi";
    // The temporary stream closes at the end of the statement, so the decoder opens a complete
    // file. Binary mode keeps the bytes as they were sent.
    std::ofstream(path, std::ios::binary) << movie->body;
    platform::VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(path, &error)) << error;
    EXPECT_EQ(decoder.Width(), 160);
    EXPECT_EQ(decoder.Height(), 90);
    EXPECT_NEAR(decoder.Duration(), 6.0, 0.2);
    platform::VideoFrame frame;
    ASSERT_TRUE(decoder.NextFrame(frame));
    // Row 45 is the middle of the 90 rows and crosses the bar; row 5 lies above it. In the first
    // frame the bar covers the left edge but has not reached x = 80.
    EXPECT_TRUE(isBar(frame, 0, 45));
    EXPECT_FALSE(isBar(frame, 80, 45));
    EXPECT_FALSE(isBar(frame, 0, 5));
    int frames = 1;
    // frame is reused for each decoded picture, so the last good one is kept in a copy. The count
    // starts at 1 for the frame already taken.
    platform::VideoFrame last = frame;
    while (decoder.NextFrame(frame))
    {
        ++frames;
        last = frame;
    }
    // 60 frames over about 6 seconds are 10 a second. By the last frame the bar has reached x =
    // 155 of 160, while row 5 is still dark.
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(isBar(last, 155, 45));
    EXPECT_FALSE(isBar(last, 155, 5));

    const auto banner = client.http.Post("/api/ads/1.0/ad", {{"X-Access-Token", token}}, "ctx=menu_banner&did=d1",
                                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(banner);
    EXPECT_EQ(nlohmann::json::parse(banner->body)["adType"], "banner");
    const auto anonymous =
        client.http.Post("/api/ads/1.0/ad", "ctx=rewarded_video&did=d1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
}

// Every banner ad's creative is a real JPEG the game can decode into a
// texture the device draws as it is: 320 x 50 RGB, its white frame around
// an orange-to-red gradient.
TEST(LocalCloudTest, BannerAdsCarryAnImageTheGameCanDecode)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string token = client.deviceToken(cloud);
    ASSERT_FALSE(token.empty());
    const auto ad = client.http.Post("/api/ads/1.0/ad", {{"X-Access-Token", token}}, "ctx=menu_banner&did=d1",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(ad);
    const nlohmann::json answer = nlohmann::json::parse(ad->body);
    EXPECT_EQ(answer["adType"], "banner");
    // Shown once: each hide fetches the next, ready for the next screen.
    EXPECT_EQ(answer["configCounter"], "1");
    const std::string url = answer["content"].get<std::string>();
    ASSERT_EQ(url.substr(url.size() - 4), ".jpg");
    const auto image = client.http.Get(url.substr(url.find("/api/")));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->status, 200);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/jpeg");
    const std::string& jpeg = image->body;
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG stream begins with the bytes FF D8, its start-of-image marker. The explicit length
    // makes the comparison one of exactly two bytes.
    ASSERT_EQ(jpeg.substr(0, 2), std::string("\xFF\xD8", 2));
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the decompressor is created, because creating it
    // may already report an error. The source is set next, and the header must be read before the
    // sizes are known.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 320u);
    EXPECT_EQ(info.image_height, 50u);
    EXPECT_EQ(info.num_components, 3);
    // Reading the header sets a default output colour space, so this must come after it and before
    // decompression starts. With RGB output a pixel is 3 bytes, red first.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> rgb(50 * 320 * 3);
    while (info.output_scanline < info.output_height)
    {
        // jpeg_read_scanlines advances output_scanline, so the row's address is worked out anew on
        // each pass: row 2 starts at byte 2 * 320 * 3 = 1920 of the 48000.
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * 320 * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Within a step or two of the pixels made: kept at the best quality.
    const auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 3; };
    // Points at the red byte of a pixel, with green and blue after it. Pixel (10, 25) starts at
    // byte (25 * 320 + 10) * 3 = 24030.
    const auto at = [&](int x, int y) { return rgb.data() + (y * 320 + x) * 3; };
    EXPECT_TRUE(near(at(0, 0)[0], 255) && near(at(0, 0)[1], 255) && near(at(0, 0)[2], 255));
    EXPECT_TRUE(near(at(10, 25)[0], 240));
    EXPECT_TRUE(near(at(10, 25)[2], 40));
    // The gradient runs from left to right in the green channel: it must drop by more than 100
    // between x = 10 and x = 310. Red and blue are checked at the left end only.
    EXPECT_GT(at(10, 25)[1], at(310, 25)[1] + 100);
}

} // namespace

// The device's social sandbox the cloud writes: owner-only, Twitter on this
// cloud over TLS with one system account, keys new each run; the cloud's
// Twitter refuses what is not signed with them.
TEST(LocalCloudTest, TheDevicesSocialSandboxPointsAtItsTwitterWithKeysOfTheRun)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    std::string firstSecret;
    {
        LocalCloud cloud(settings);
        firstSecret = nlohmann::json::parse(readAll(cloud.socialSandboxFile()))["info"]["TwitterConsumerSecret"];
    }
    LocalCloud cloud(settings);
    struct stat info{};
    ASSERT_EQ(stat(cloud.socialSandboxFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    const nlohmann::json sandbox = nlohmann::json::parse(readAll(cloud.socialSandboxFile()));
    // Cuts the last path segment off the base URL, leaving the scheme, host and port. The social
    // services are served beside the API on the same port, not below it.
    const std::string root = cloud.baseUrl().substr(0, cloud.baseUrl().rfind('/'));
    EXPECT_EQ(sandbox["baseUrls"]["twitter"], root + "/twitter");
    EXPECT_EQ(root.rfind("https://127.0.0.1:", 0), 0u);
    const std::string secret = sandbox["info"]["TwitterConsumerSecret"];
    EXPECT_EQ(secret.size(), 48u);
    EXPECT_NE(secret, firstSecret);
    EXPECT_FALSE(sandbox["info"]["TwitterConsumerKey"].get<std::string>().empty());
    ASSERT_EQ(sandbox["accounts"]["twitter"].size(), 1u);
    EXPECT_EQ(sandbox["accounts"]["twitter"][0]["screenName"], "sample_player");

    Client client(cloud);
    // The request has no signature at all. Its path is the sandbox's Twitter address plus the
    // service's usual one, so the 401 comes from the cloud's own Twitter.
    const auto refused = client.http.Post("/twitter/1.1/statuses/update.json", "status=hello",
                                          "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

// The broker's purchase of a product puts one voucher in the buyer's
// wallet, where the game's fetch finds it and its consumption removes it;
// a purchase without a receipt, of another product or without a token
// gives nothing.
TEST(LocalCloudTest, ABrokerPurchasePutsOneVoucherInTheBuyersWallet)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    const auto buyer = client.guest(device, "install-a", true);
    const auto other = client.guest(device, "install-b", true);
    ASSERT_EQ(buyer.first, 200);
    ASSERT_EQ(other.first, 200);
    const httplib::Headers signedIn{{"X-Access-Token", buyer.second}};
    const std::string path = "/api/wallet/3.0/paymentBroker/purchase";

    // Each refused purchase differs in one respect: a null receipt, a product token the catalogue
    // does not have, and a user token nobody was issued. They run before the first good purchase,
    // so the wallet count of 1 below also proves that none of them left a voucher.
    EXPECT_EQ(client.http.Post(path, signedIn, R"({"productToken":"token-coins-pack","provider":"iOSStore","providerReceipt":null})",
                               "application/json")->status, 400) << "no receipt";
    EXPECT_EQ(client.http.Post(path, signedIn, R"({"productToken":"token-gems","provider":"iOSStore","providerReceipt":{"r":"x"}})",
                               "application/json")->status, 400) << "not a product of the catalogue";
    EXPECT_EQ(client.http.Post(path, {{"X-Access-Token", "made-up"}},
                               R"({"productToken":"token-coins-pack","providerReceipt":{"r":"x"}})", "application/json")->status,
              401);

    const auto bought = client.http.Post(
        path, signedIn, R"({"productToken":"token-coins-pack","provider":"iOSStore","providerReceipt":{"r":"x"}})",
        "application/json");
    ASSERT_TRUE(bought);
    ASSERT_EQ(bought->status, 200);
    const auto answer = nlohmann::json::parse(bought->body);
    EXPECT_EQ(answer["receipt"]["status"], "Purchased");
    const std::string voucher = answer["voucher"]["id"];

    const auto wallet = client.http.Get("/api/wallet/3.0/state", signedIn);
    ASSERT_TRUE(wallet);
    ASSERT_EQ(wallet->status, 200);
    const auto vouchers = nlohmann::json::parse(wallet->body)["vouchers"];
    ASSERT_EQ(vouchers.size(), 1u);
    EXPECT_EQ(vouchers[0]["id"], voucher);
    EXPECT_EQ(vouchers[0]["productId"], LocalCloud::COIN_PACK);
    EXPECT_EQ(vouchers[0]["consumable"], true);
    // The voucher is looked for in the file while the cloud is still running, so the wallet is
    // written at the purchase and not only when the cloud stops.
    EXPECT_NE(readAll(folder.state() + "/wallet.json").find(voucher), std::string::npos) << "kept for the next run";
    const auto others = client.http.Get("/api/wallet/3.0/state", {{"X-Access-Token", other.second}});
    ASSERT_TRUE(others);
    EXPECT_TRUE(nlohmann::json::parse(others->body)["vouchers"].empty()) << "only the buyer's wallet";

    // A second purchase is a voucher of its own.
    const auto again = client.http.Post(
        path, signedIn, R"({"productToken":"token-coins-pack","provider":"iOSStore","providerReceipt":{"r":"y"}})",
        "application/json");
    ASSERT_TRUE(again);
    EXPECT_NE(nlohmann::json::parse(again->body)["voucher"]["id"], voucher);

    // The shop offer's token buys a voucher of the offer.
    const auto offer = client.http.Post(
        path, signedIn, R"({"productToken":"token-offers-mika","provider":"iOSStore","providerReceipt":{"r":"z"}})",
        "application/json");
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->status, 200);
    const auto after = client.http.Get("/api/wallet/3.0/state", signedIn);
    ASSERT_TRUE(after);
    const auto held = nlohmann::json::parse(after->body)["vouchers"];
    // The vouchers for x, y and z, in the order of purchase, so the offer is the last, at index 2.
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[2]["productId"], LocalCloud::RIDER_OFFER);

    // A receipt bought already (the store's restore hands it back, a device
    // delivers a purchase again) answers its voucher and grants nothing,
    // even once the voucher was consumed; the receipts are kept with the
    // wallet for the cloud's next run.
    const auto consumed = client.http.Post("/api/wallet/3.0/consume", signedIn, nlohmann::json{{"id", voucher}}.dump(),
                                           "application/json");
    ASSERT_TRUE(consumed);
    ASSERT_EQ(consumed->status, 200);
    // Sends receipt x again after its voucher was consumed. The answer names the old voucher id,
    // but the wallet keeps the 2 vouchers of y and z. The link from receipt to voucher is kept in
    // receipts.json, which is why that file still names the voucher when wallet.json no longer
    // does.
    const auto restored = client.http.Post(
        path, signedIn, R"({"productToken":"token-coins-pack","provider":"iOSStore","providerReceipt":{"r":"x"}})",
        "application/json");
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->status, 200);
    EXPECT_EQ(nlohmann::json::parse(restored->body)["voucher"]["id"], voucher);
    const auto kept = client.http.Get("/api/wallet/3.0/state", signedIn);
    ASSERT_TRUE(kept);
    const auto left = nlohmann::json::parse(kept->body)["vouchers"];
    EXPECT_EQ(left.size(), 2u);
    for (const auto& held_voucher : left)
        EXPECT_NE(held_voucher["id"], voucher) << "a restored receipt bought nothing again";
    EXPECT_NE(readAll(folder.state() + "/receipts.json").find(voucher), std::string::npos);
    EXPECT_EQ(readAll(folder.state() + "/wallet.json").find(voucher), std::string::npos) << "the wallet holds what is owned";
}

// The sandbox's Graph login: granted with the state folder's token, which
// the cloud's Graph honours on every later run of that folder (a device's
// log-in outlives a restart) while another folder's cloud refuses it; the
// application id the cloud's settings name, the address on this cloud over TLS.
TEST(LocalCloudTest, TheDevicesSocialSandboxGrantsAGraphLoginWithTheTokenOfItsFolder)
{
    StateFolder folder, otherFolder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.graphAppId = "app-under-test";
    std::string firstToken;
    {
        LocalCloud cloud(settings);
        // The token is read from the sandbox file while the first cloud is running, for comparison
        // with the one the second cloud writes. Equal tokens mean that it comes from the state
        // folder and is not made anew at each start, unlike the Twitter secret.
        firstToken = nlohmann::json::parse(readAll(cloud.socialSandboxFile()))["dialogs"]["facebook.login"]["accessToken"];
    }
    LocalCloud cloud(settings);
    const nlohmann::json sandbox = nlohmann::json::parse(readAll(cloud.socialSandboxFile()));
    const std::string root = cloud.baseUrl().substr(0, cloud.baseUrl().rfind('/'));
    EXPECT_EQ(sandbox["baseUrls"]["graph"], root + "/graph");
    EXPECT_EQ(sandbox["info"]["FacebookAppID"], "app-under-test");
    const nlohmann::json& login = sandbox["dialogs"]["facebook.login"];
    EXPECT_EQ(login["result"], "granted");
    const std::string token = login["accessToken"];
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token, firstToken);
    struct stat info{};
    ASSERT_EQ(stat((fs::path(folder.state()) / "graph.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    Client client(cloud);
    const auto me = client.http.Get("/graph/me?access_token=" + token);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200);
    EXPECT_EQ(nlohmann::json::parse(me->body)["id"], "fb-100");

    // A copy of the settings with another state folder, so that the folder is the only difference.
    // Both clouds run at once, which works because the port is left at its default and not set to
    // a fixed one.
    LocalCloud::Settings otherSettings = settings;
    otherSettings.stateFolder = otherFolder.state();
    LocalCloud other(otherSettings);
    EXPECT_NE(nlohmann::json::parse(readAll(other.socialSandboxFile()))["dialogs"]["facebook.login"]["accessToken"], token);
    Client otherClient(other);
    const auto foreign = otherClient.http.Get("/graph/me?access_token=" + token);
    ASSERT_TRUE(foreign);
    // The token is well formed but unknown to this folder's cloud. Graph refuses it with 400,
    // where the cloud's own services use 401.
    EXPECT_EQ(foreign->status, 400);
}

// The sharing screen's Facebook post: the sandbox grants publishing, and the
// cloud's feed takes a post with the run's token and refuses one without.
TEST(LocalCloudTest, TheDevicesSocialSandboxGrantsPublishingAndTheFeedTakesAPostOfTheRun)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    const nlohmann::json sandbox = nlohmann::json::parse(readAll(cloud.socialSandboxFile()));
    EXPECT_EQ(sandbox["dialogs"]["facebook.publish"]["result"], "granted");
    const std::string token = sandbox["dialogs"]["facebook.login"]["accessToken"];

    Client client(cloud);
    // The token travels as a form field here and in the query for a read, not in a header. The
    // link is percent-encoded so that its own colon and slashes stay inside the field.
    const auto posted = client.http.Post("/graph/me/feed", "access_token=" + token + "&link=http%3A%2F%2Fexample.test",
                                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(nlohmann::json::parse(posted->body)["id"], "post-1");
    const auto tokenless = client.http.Post("/graph/me/feed", "link=http%3A%2F%2Fexample.test",
                                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(tokenless);
    EXPECT_EQ(tokenless->status, 400);
}

namespace
{

// A join of the local cloud's race lobby with the user's token: (status, answer).
std::pair<int, nlohmann::json> join(const LocalCloud& cloud, const std::string& token, long long timeoutMs)
{
    Client client(cloud);
    // The client has to wait longer than the server does, or it would give up before the lobby
    // answers. The longest wait asked for is 20000 ms, which leaves 10 seconds to spare.
    client.http.set_read_timeout(30, 0);
    const auto answer = client.http.Post(std::string("/api/matchmaking/1.0/lobby/") + LocalCloud::RACE_LOBBY + "/match",
                                         {{"X-Access-Token", token}},
                                         nlohmann::json{{"timeout", timeoutMs}}.dump(), "application/json");
    if (!answer)
        return {0, nullptr};
    // Parsed without exceptions: a body that is not JSON gives a discarded value, so the status
    // still reaches the caller.
    return {answer->status, nlohmann::json::parse(answer->body, nullptr, false)};
}

} // namespace

// Two players who ask the race lobby are paired by the cloud itself, each
// told both accounts and the one flow made for them; the flow router gives
// each its own session and answers no one else. A player asking alone is
// not paired with itself.
TEST(LocalCloudTest, TheRaceLobbyPairsTwoAskersWithAFlowOfTheirOwn)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    const std::string first = client.guest(device, "install-a", true).second;
    const std::string second = client.guest(device, "install-b", true).second;
    const std::string other = client.guest(device, "install-c", true).second;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // A short wait keeps the test quick, since nobody else asks. The same account asks again below
    // and is paired with the other player, so the ask that timed out left nothing behind in the
    // lobby.
    const auto alone = join(cloud, first, 300);
    EXPECT_EQ(alone.first, 404) << "a lone asker's wait times out unpaired";

    std::pair<int, nlohmann::json> answers[2];
    // Both joins block until they are paired, so one runs on a thread while the other runs here.
    // Each writes its own element of answers, and nothing reads them before join(). No ASSERT
    // stands between start and join, because leaving the test with a joinable thread would end the
    // process.
    std::thread asking([&] { answers[0] = join(cloud, first, 20000); });
    answers[1] = join(cloud, second, 20000);
    asking.join();
    std::string flow;
    for (const auto& [status, body] : answers)
    {
        ASSERT_EQ(status, 200);
        ASSERT_TRUE(body.is_object());
        std::vector<std::string> accounts;
        for (const auto& account : body["accounts"])
            accounts.push_back(account.value("id", ""));
        // The order of the accounts in an answer is not part of what is tested, so the ids are
        // sorted before they are compared.
        std::sort(accounts.begin(), accounts.end());
        EXPECT_EQ(accounts, (std::vector<std::string>{"local-1", "local-2"})) << "both accounts";
        ASSERT_TRUE(body["flow"]["flowId"].is_string());
        // The first answer supplies the flow id and the second must match it.
        if (flow.empty())
            flow = body["flow"]["flowId"];
        EXPECT_EQ(body["flow"]["flowId"], flow) << "one flow for the pair";
    }

    const std::string base = "/api/flowrouter/1.0/flow/" + flow;
    const auto info = client.http.Get(base, {{"X-Access-Token", first}});
    ASSERT_TRUE(info);
    ASSERT_EQ(info->status, 200);
    const nlohmann::json router = nlohmann::json::parse(info->body);
    // The match names a flow, and the flow's description gives the address of the router, which
    // listens on a port of its own apart from the HTTPS one.
    EXPECT_EQ(router["address"], "127.0.0.1:" + std::to_string(cloud.flowRouter().port()));
    EXPECT_EQ(router["participants"].size(), 2u);
    std::vector<std::string> sessions;
    for (const std::string& token : {first, second})
    {
        const auto session = client.http.Get(base + "/session", {{"X-Access-Token", token}});
        ASSERT_TRUE(session);
        ASSERT_EQ(session->status, 200);
        sessions.push_back(nlohmann::json::parse(session->body)["sessionId"]);
    }
    EXPECT_NE(sessions[0], sessions[1]);
    // The third guest is signed in and the flow exists, but it is no participant: 403. An unknown
    // flow is 404 and an unknown token 401, so the three refusals can be told apart.
    const auto stranger = client.http.Get(base + "/session", {{"X-Access-Token", other}});
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 403);
    const auto unknown = client.http.Get("/api/flowrouter/1.0/flow/none", {{"X-Access-Token", first}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    const auto anonymous = join(cloud, "not-a-token", 100);
    EXPECT_EQ(anonymous.first, 401);
}

// Each fault fails its own service for the run and leaves the others
// answering; a fault the cloud does not know refuses the start.
// The cloud that goes away at a guest's upgrade: every other request is
// answered, the upgrade reaches the program's end (which ends the process
// there) and gets no answer of the cloud's.
TEST(LocalCloudTest, TheUpgradeGoneFaultEndsTheCloudAtTheGuestsUpgrade)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.faults = {"upgrade-gone"};
    // Declared before the cloud, as the callback that uses them runs on another thread while the
    // cloud lives. The lock covers the counter, and the notification wakes the wait further down.
    std::mutex lock;
    std::condition_variable called;
    int gone = 0;
    settings.gone = [&]
    {
        std::lock_guard<std::mutex> hold(lock);
        ++gone;
        called.notify_all();
    };
    // Held by pointer so that the test can stop the cloud in the middle, while a request is still
    // open.
    auto cloud = std::make_unique<LocalCloud>(settings);
    {
        Client client(*cloud);
        const auto probe = client.http.Get("/api/ping");
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->status, 200);
    }
    EXPECT_EQ(gone, 0);
    int answered = 0;
    // The upgrade needs a thread of its own because its request gets no answer while the cloud
    // runs. A result of -1 records that the connection ended without one.
    std::thread registering(
        [&]
        {
            Client client(*cloud);
            const auto upgraded = client.http.Post("/api/identity/3.0/guest/upgrade", "email=a%40b.test&password=p",
                                                   "application/x-www-form-urlencoded");
            answered = upgraded ? upgraded->status : -1;
        });
    {
        std::unique_lock<std::mutex> hold(lock);
        // The predicate is tested before sleeping, so a callback that ran before this line is not
        // missed. Once it has run, the request has reached the server, and the client has
        // therefore finished reading the cloud's port and certificate path.
        called.wait(hold, [&] { return gone > 0; });
    }
    // The program's process would have ended here; the server's stop lets the held request go.
    cloud.reset();
    registering.join();
    EXPECT_EQ(gone, 1);
    EXPECT_NE(answered, 401) << "the upgrade was not answered as an upgrade";
}

// Starts a fresh cloud for each fault, so that no fault is seen through the effects of another.
// The second part combines two faults in one cloud, and the last one checks that an unknown name
// is refused at construction.
TEST(LocalCloudTest, AFaultFailsItsServiceOnly)
{
    struct Case
    {
        const char* fault;
        const char* failing; // a request of the failing service
        int status;
    };
    const Case cases[] = {
        {"content-500", "/api/bundles/manifest.json", 500},
        {"content-401", "/api/bundles/manifest.json", 401},
        {"content-redirect", "/api/bundles/manifest.json", 302},
        {"leaderboard-500", "/api/leaderboard/1.0/scores-race/own", 500},
        {"storage-500", "/api/storage/1.0/state", 500},
        {"sign-in-500", "/api/identity/3.0/profile/own", 500},
        {"account-link-500", "/api/accountlink/links", 500},
    };
    for (const Case& c : cases)
    {
        StateFolder folder;
        fs::create_directories(folder.path() + "/content/riders");
        std::ofstream(folder.path() + "/content/riders/rider.bundle") << "bundle-bytes";
        LocalCloud::Settings settings;
        settings.stateFolder = folder.state();
        settings.contentFolder = folder.path() + "/content";
        settings.faults = {c.fault};
        LocalCloud cloud(settings);
        Client client(cloud);
        // No token is sent, so the status seen is the fault's own and does not depend on a
        // sign-in. The client does not follow redirects by default, which is why the 302 itself
        // arrives here.
        const auto failed = client.http.Get(c.failing);
        ASSERT_TRUE(failed) << c.fault;
        EXPECT_EQ(failed->status, c.status) << c.fault;
        if (c.status == 302)
        {
            // The redirect leads to an address from a range reserved for documentation, so no real
            // host is named.
            EXPECT_EQ(failed->get_header_value("Location").rfind("https://198.51.100.7/", 0), 0u);
        }
        // The reachability probe still answers.
        const auto probe = client.http.Get("/api/ping");
        ASSERT_TRUE(probe) << c.fault;
        EXPECT_EQ(probe->status, 200) << c.fault;
    }

    // The manifest that does not parse, bundles truncated and answers cut short.
    {
        StateFolder folder;
        fs::create_directories(folder.path() + "/content/riders");
        std::ofstream(folder.path() + "/content/riders/rider.bundle") << "bundle-bytes";
        LocalCloud::Settings settings;
        settings.stateFolder = folder.state();
        settings.contentFolder = folder.path() + "/content";
        settings.faults = {"content-bad-manifest", "content-truncated"};
        LocalCloud cloud(settings);
        Client client(cloud);
        const auto manifest = client.http.Get("/api/bundles/manifest.json");
        ASSERT_TRUE(manifest);
        // Parsing without exceptions marks bad JSON as discarded, which is what the fault should
        // cause. Both faults are active at once: the manifest is broken and the bundle below is
        // cut.
        EXPECT_TRUE(nlohmann::json::parse(manifest->body, nullptr, false).is_discarded());
        const auto bundle = client.http.Get("/api/bundles/riders/rider.bundle");
        ASSERT_TRUE(bundle);
        // The file holds 12 bytes, bundle-bytes, and the first 6 arrive. The answer is complete as
        // HTTP, so only its content shows that something is missing; with content-short below, the
        // transfer itself fails and the result is empty.
        EXPECT_EQ(bundle->body, "bundle");
        // The first cloud is still running in this block, so the second gets another state folder
        // inside the same temporary one.
        settings.stateFolder = folder.path() + "/short";
        settings.faults = {"content-short"};
        LocalCloud shortCloud(settings);
        Client shortClient(shortCloud);
        EXPECT_FALSE(shortClient.http.Get("/api/bundles/riders/rider.bundle")) << "an answer cut short fails";
    }

    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    settings.faults = {"everything-broken"};
    EXPECT_THROW(LocalCloud{settings}, std::runtime_error);
}

// The game's account link service: a registration answers the user the
// number names, else the one an id belongs to, else a new one; the links
// are the pairs of one user's ids among the friends asked; the users
// outlive the server in an owner-only file.
TEST(LocalCloudTest, TheAccountLinkServiceKeepsItsUsersAndAnswersTheirLinks)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    // Returns the user number the service answers. Minus 2 marks a missing answer or a missing
    // field; it is not minus 1, because the requests use that for a device without a number. The
    // lambda returns a value, so it cannot use ASSERT and checks the result itself.
    auto registered = [](Client& client, const std::string& form)
    {
        const auto answer = client.http.Post("/api/accountlink/register", form, "application/x-www-form-urlencoded");
        EXPECT_TRUE(answer);
        if (!answer)
            return -2;
        EXPECT_EQ(answer->status, 200) << form;
        const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
        EXPECT_EQ(body.value("status", ""), "ok");
        return body.value("user_number", -2);
    };
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        // Two unknown ids without a number make users 1 and 2; %3A is the encoded colon in the id.
        EXPECT_EQ(registered(client, "gamecenter_id=G%3A1&user_number=-1"), 1);
        EXPECT_EQ(registered(client, "gamecenter_id=G%3A2&user_number=-1"), 2);
        // The number held names the user; the Facebook id joins it.
        EXPECT_EQ(registered(client, "facebook_id=fb-1&gamecenter_id=G%3A1&user_number=1"), 1);
        // A device that lost its number is found by an id.
        EXPECT_EQ(registered(client, "facebook_id=fb-1&user_number=-1"), 1);
        // A device without a number must say so with -1. Leaving the field out is answered 400.
        const auto refused = client.http.Post("/api/accountlink/register", "gamecenter_id=G3",
                                              "application/x-www-form-urlencoded");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }
    const std::string file = folder.state() + "/account-links.json";
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    LocalCloud cloud(settings);
    Client client(cloud);
    EXPECT_EQ(registered(client, "gamecenter_id=G%3A2&user_number=2"), 2);
    // The friends' ids are repeated fields of one form, in no fixed pairing. G:1 and fb-1 both
    // belong to user 1 and make the one link; G:2 belongs to user 2, who has no Facebook id, and
    // fb-9 belongs to nobody. The link was made in the first run, so it also shows that the file
    // was read back.
    const auto links = client.http.Post("/api/accountlink/links",
                                        "gamecenter_id=G%3A1&facebook_id=fb-1&gamecenter_id=G%3A2&facebook_id=fb-9",
                                        "application/x-www-form-urlencoded");
    ASSERT_TRUE(links);
    EXPECT_EQ(nlohmann::json::parse(links->body),
              nlohmann::json::parse(R"([{"facebook_id": "fb-1", "gamecenter_id": "G:1"}])"));
    // A link needs both of its ids among the friends asked.
    const auto half = client.http.Post("/api/accountlink/links", "facebook_id=fb-1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(half);
    EXPECT_EQ(half->body, "[]");
    const auto none = client.http.Get("/api/accountlink/links");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->body, "[]");
}

// The sign-in and registration screens' requests, answered with the
// identity service's codes: the address check (0 free, 10 registered), the
// registration (400 malformed, 412 taken), the sign-in (404 unknown
// address, 401 wrong password) and the password reset (404 unknown); a
// registered account signs in again in the next run, and no password is
// kept in the state folder.
TEST(LocalCloudTest, AnAddressRegistersOnceAndSignsInWithItsPasswordAcrossRuns)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    struct Case
    {
        const char* path;
        const char* form;
        int status;
        int code; // the body's "code", -1 for none
    };
    // Posts one case with the device's token and returns the status with the body's code. Status 0
    // means no answer; a body that is not a JSON object, or has no code, gives -1 like a case that
    // expects none.
    auto post = [](Client& client, const std::string& device, const Case& c)
    {
        const auto answer = client.http.Post(std::string("/api/identity/") + c.path, {{"X-Access-Token", device}}, c.form,
                                             "application/x-www-form-urlencoded");
        if (!answer)
            return std::make_pair(0, -1);
        const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
        return std::make_pair(answer->status, body.is_object() && body.contains("code") ? body["code"].get<int>() : -1);
    };
    // The order matters, as the cases share one cloud. The first three see an unknown address, the
    // next two are refused and must not register it, and the sixth registers it. After that the
    // same address is taken, even with another password, the check reports 10, and signing in
    // depends on the password. Cases 8 and 9, counted from 0, are used again after the restart.
    const std::vector<Case> firstRun = {
        {"2.0/sklid/validate/email", "email=new%40example.test", 200, 0},
        {"3.0/sklid/login", "email=new%40example.test&password=secret-one", 404, -1},
        {"2.0/sklid/reset/password", "email=new%40example.test&locale=en", 404, -1},
        {"2.0/sklid/register", "email=not-an-address&password=secret-one&birthday=2000-01-01&locale=en", 400, -1},
        {"2.0/sklid/register", "email=new%40example.test&password=&birthday=2000-01-01&locale=en", 400, -1},
        {"2.0/sklid/register", "email=new%40example.test&password=secret-one&birthday=2000-01-01&locale=en", 200, -1},
        {"2.0/sklid/register", "email=new%40example.test&password=secret-two&birthday=2000-01-01&locale=en", 412, -1},
        {"2.0/sklid/validate/email", "email=new%40example.test", 200, 10},
        {"3.0/sklid/login", "email=new%40example.test&password=secret-two", 401, -1},
        {"3.0/sklid/login", "email=new%40example.test&password=secret-one", 200, -1},
        {"2.0/sklid/reset/password", "email=new%40example.test&locale=en", 200, -1},
    };
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        const std::string device = client.deviceToken(cloud);
        for (const Case& c : firstRun)
        {
            const auto answered = post(client, device, c);
            EXPECT_EQ(answered.first, c.status) << c.path << " " << c.form;
            EXPECT_EQ(answered.second, c.code) << c.path << " " << c.form;
        }
        // The form is the one that was answered 200 above, so the made-up device token alone
        // causes the 401.
        EXPECT_EQ(post(client, "not-a-token", firstRun[0]).first, 401);
    }
    const std::string accounts = readAll(folder.state() + "/accounts.json");
    EXPECT_EQ(accounts.find("secret-one"), std::string::npos);
    LocalCloud cloud(settings);
    Client client(cloud);
    const std::string device = client.deviceToken(cloud);
    // The account was made in the first run, and the right password still works although the state
    // folder does not hold it as text. The first run ended with a reset request, so that request
    // did not change the password. The wrong password is tried too, so the check is not simply
    // skipped after a restart.
    EXPECT_EQ(post(client, device, firstRun[9]).first, 200) << "the next run knows the account";
    EXPECT_EQ(post(client, device, firstRun[8]).first, 401);
}

// A guest registers an e-mail address: the account keeps the address (one
// account an address), never the password, across runs.
TEST(LocalCloudTest, AGuestRegistersAnAddressOnceAndItsPasswordIsNotKept)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.state();
    {
        LocalCloud cloud(settings);
        Client client(cloud);
        const std::string device = client.deviceToken(cloud);
        const std::string first = client.guest(device, "install-a", true).second;
        const std::string second = client.guest(device, "install-b", true).second;
        // Sends the upgrade as the guest whose token is given and returns the bare status, 0 for
        // no answer. The token decides whose account gets the address: the second guest sends the
        // same form, first guest's persistentGuid included, and is still treated as another
        // account.
        auto upgrade = [&client](const std::string& token, const std::string& form)
        {
            const auto answer = client.http.Post("/api/identity/3.0/guest/upgrade", {{"X-Access-Token", token}}, form,
                                                 "application/x-www-form-urlencoded");
            return answer ? answer->status : 0;
        };
        const std::string form = "persistentGuid=install-a&email=player%40example.test&password=pass-word-1&birthday=2000-1-1";
        EXPECT_EQ(upgrade(first, form), 200);
        EXPECT_EQ(upgrade(second, form), 412) << "another account's address";
        // This address is taken as well, yet the answer is 400 and not 412, so a form without a
        // password is refused before the address is looked up.
        EXPECT_EQ(upgrade(second, "email=player%40example.test"), 400) << "no password";
        EXPECT_EQ(upgrade("not-a-token", form), 401);
    }
    const std::string accounts = readAll(folder.state() + "/accounts.json");
    // The address is stored decoded, with a plain @ where the form had %40. Finding it also shows
    // that the file was really read, which gives meaning to the absence of the password in the
    // next check.
    EXPECT_NE(accounts.find("player@example.test"), std::string::npos);
    EXPECT_EQ(accounts.find("pass-word-1"), std::string::npos);
}
