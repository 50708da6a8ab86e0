/*
 * Checks the wallet, catalogue and messaging routes of the local cloud as a signed-in guest uses
 * them. Typically a test makes a temporary state folder, starts a LocalCloud on it and creates a
 * Player, whose constructor signs in and finds the account name the server chose. The test then
 * changes the wallet through cloud.wallet() and reads it over HTTPS, or the other way round. The
 * order of declarations matters: the folder must outlive the cloud, and signing in needs a running
 * cloud.
 */
#include "tests/fake_cloud/FakeMessaging.h"
#include "tests/fake_cloud/FakeWallet.h"
#include "tests/fake_cloud/LocalCloud.h"
#include "tests/fake_cloud/SignatureCheck.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;
using fakecloud::LocalCloud;

// Owns a fresh temporary directory and names a "state" folder inside it, which is left for the
// cloud to create. The destructor removes the whole temporary directory and passes an error code,
// so a failed clean-up does not throw.
class StateFolder
{
public:
    StateFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // in them.
        std::string pattern = (fs::temp_directory_path() / "fake-wallet-XXXXXX").string();
        m_path = std::string(mkdtemp(pattern.data())) + "/state";
    }
    ~StateFolder()
    {
        std::error_code ignored;
        fs::remove_all(fs::path(m_path).parent_path(), ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A signed-in guest of the local cloud, over its verified TLS.
struct Player
{
    // Signs in by two steps: the client signature earns a device token, and that token registers
    // the guest and brings the user token that later calls send. The port is the number after the
    // last colon of the base URL.
    Player(const LocalCloud& cloud, const std::string& device)
        : http("127.0.0.1", std::atoi(cloud.baseUrl().c_str() + cloud.baseUrl().rfind(':') + 1))
    {
        http.set_ca_cert_path(cloud.caFile().c_str());
        http.enable_server_certificate_verification(true);
        const std::string salt(40, 'B');
        const auto access = http.Post(
            "/api/identity/2.0/access",
            "clientId=" + cloud.clientId() + "&clientSalt=" + salt +
                "&clientSignature=" + fakecloud::expectedClientSignature(cloud.clientSecret(), cloud.clientId(), salt),
            "application/x-www-form-urlencoded");
        const std::string deviceToken = tokenOf(access);
        const auto guest = http.Post("/api/identity/2.0/guest/register", {{"X-Access-Token", deviceToken}},
                                     "persistentGuid=" + device, "application/x-www-form-urlencoded");
        token = tokenOf(guest);
        // The account the cloud keeps for the device.
        std::ifstream accounts(fs::path(cloud.caFile()).parent_path() / "accounts.json");
        // accounts.json lies beside the CA file and maps devices to accounts under "guests"; a
        // device that is not there reads as an empty string and fails the check below.
        account = nlohmann::json::parse(accounts)["guests"].value(device, "");
        EXPECT_FALSE(account.empty()) << device;
    }

    // Uses ADD_FAILURE because ASSERT cannot be used in a function that returns a value; the
    // caller goes on with an empty token.
    static std::string tokenOf(const httplib::Result& answer)
    {
        if (!answer || answer->status != 200)
        {
            ADD_FAILURE() << "no token: " << (answer ? answer->body : "no answer");
            return "";
        }
        return nlohmann::json::parse(answer->body).value("accessToken", "");
    }

    httplib::Result state() { return http.Get("/api/wallet/3.0/state?provider=Sandbox", {{"X-Access-Token", token}}); }
    httplib::Result consume(const std::string& id)
    {
        return http.Post("/api/wallet/3.0/consume", {{"X-Access-Token", token}},
                         nlohmann::json{{"id", id}, {"provider", "Sandbox"}}.dump(), "application/json");
    }

    httplib::SSLClient http;
    std::string token;
    std::string account;
};

// nlohmann reads a braced list of pairs that each start with a string as an object, so this is one
// voucher and not an array.
const nlohmann::json kCoinsVoucher = {{"id", "gift-1"}, {"productId", "coins_100"}, {"consumable", true},
                                      {"sourceType", "reward"}};

// The service owns the balances and the vouchers: the account reads them,
// a consumed voucher is gone, and a second consume of it is refused.
TEST(FakeWalletTest, AnAccountReadsItsWalletAndConsumesAVoucherOnce)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    LocalCloud cloud(settings);
    Player player(cloud, "device-a");
    cloud.wallet().grant(player.account, kCoinsVoucher);
    cloud.wallet().setBalance(player.account, "coins", 40);

    const auto state = player.state();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->status, 200);
    // The whole body is compared, so an extra field would fail too. The outermost braces round the
    // balance make an array with one object in it.
    const nlohmann::json expected = {{"vouchers", {kCoinsVoucher}},
                                     {"balances", {{{"currency", "coins"}, {"balance", 40}}}},
                                     {"availableLimit", 300}};
    EXPECT_EQ(nlohmann::json::parse(state->body), expected);

    const auto consumed = player.consume("gift-1");
    ASSERT_TRUE(consumed);
    ASSERT_EQ(consumed->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(consumed->body)["vouchers"].empty());
    const auto again = player.consume("gift-1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);
    // The token is good and the body is a lone open brace, so the 400 is about the JSON and not
    // the sign-in.
    const auto malformed = player.http.Post("/api/wallet/3.0/consume", {{"X-Access-Token", player.token}}, "{",
                                            "application/json");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
}

// The payment catalogue names the sample's coin pack and shop offer to a signed-in
// account; a cloud that refuses consumption keeps the voucher.
TEST(FakeWalletTest, TheCatalogueSellsTheCoinPackAndARefusedConsumptionKeepsTheVoucher)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    settings.refuseConsume = true;
    LocalCloud cloud(settings);
    Player player(cloud, "device-a");

    const auto catalogue = player.http.Get("/api/catalog/3.0/products?provider=iOSStore&clientBundleId=sample.game",
                                           {{"X-Access-Token", player.token}});
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->status, 200);
    const nlohmann::json products = nlohmann::json::parse(catalogue->body)["products"];
    ASSERT_EQ(products.size(), 4u);
    // The products are checked by position, so their order is fixed by this test too.
    EXPECT_EQ(products[0]["productId"], LocalCloud::COIN_PACK);
    EXPECT_EQ(products[0]["productType"], "CURRENCY");
    EXPECT_EQ(products[1]["productId"], LocalCloud::RIDER_OFFER);
    EXPECT_EQ(products[1]["productType"], "CONSUMABLE");
    EXPECT_EQ(products[2]["productId"], LocalCloud::GEM_PACK);
    EXPECT_EQ(products[2]["productType"], "CURRENCY");
    EXPECT_EQ(products[3]["productId"], LocalCloud::COIN_OFFER);
    EXPECT_EQ(products[3]["productType"], "CURRENCY");
    const auto anonymous = player.http.Get("/api/catalog/3.0/products");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    cloud.wallet().grant(player.account, kCoinsVoucher);
    const auto refused = player.consume("gift-1");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    // Looks at the stored wallet directly: a refusal has to leave the voucher where a later
    // attempt can find it.
    EXPECT_EQ(cloud.wallet().walletOf(player.account)["vouchers"].size(), 1u);
}

// A gift given at the start is in its account's inbox, for that account.
TEST(FakeWalletTest, AGiftGivenAtTheStartIsInItsAccountsInbox)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    // The gift names its account before any device has signed in. That works because the first
    // guest of a new state folder becomes local-1, which the assertion after the sign-in confirms.
    settings.gifts = {{"local-1", R"({"gift":"gift-1","product":"coins.pack"})"}};
    LocalCloud cloud(settings);
    Player player(cloud, "device-a");
    ASSERT_EQ(player.account, "local-1");
    // The message is filed under u-local-1, while the request below says only u, and the token
    // tells whose inbox it is.
    EXPECT_EQ(cloud.messaging().messageCount("messaging", "u-local-1"), 1u);
    const auto unread = player.http.Get("/api/messaging/1.0/actor/u/message/unread", {{"X-Access-Token", player.token}});
    ASSERT_TRUE(unread);
    ASSERT_EQ(unread->status, 200);
    EXPECT_NE(unread->body.find("gift-1"), std::string::npos) << unread->body;
    Player other(cloud, "device-b");
    const auto none = other.http.Get("/api/messaging/1.0/actor/u/message/unread", {{"X-Access-Token", other.token}});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->body.find("gift-1"), std::string::npos) << none->body;
}

// A purchase made on another device joins its account's wallet only after
// that account's first two reads, and stays there; another account's reads
// do not count, nor does it see the voucher. The device's probe is
// answered without a token.
TEST(FakeWalletTest, APurchaseBoughtElsewhereArrivesAfterTheAccountsSecondRead)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    settings.boughtElsewhere = {{"local-1", R"({"id":"purchase-2","productId":"coins.pack","consumable":true})"}};
    LocalCloud cloud(settings);
    Player player(cloud, "device-a");
    Player other(cloud, "device-b");
    ASSERT_EQ(player.account, "local-1");
    // Each call is one read of the wallet, and reads are what this test counts, so an extra call
    // between the steps would shift the result.
    const auto vouchersOf = [](Player& p)
    {
        const auto state = p.state();
        EXPECT_TRUE(state && state->status == 200);
        return state ? nlohmann::json::parse(state->body)["vouchers"] : nlohmann::json::array();
    };
    // Three reads by the other account are more than the two that the purchase waits for, so a
    // counter shared by all accounts would make the next check fail.
    for (int read = 0; read < 3; ++read)
        EXPECT_TRUE(vouchersOf(other).empty());
    EXPECT_TRUE(vouchersOf(player).empty());
    EXPECT_TRUE(vouchersOf(player).empty());
    const nlohmann::json third = vouchersOf(player);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]["id"], "purchase-2");
    EXPECT_EQ(vouchersOf(player).size(), 1u);
    EXPECT_TRUE(vouchersOf(other).empty());

    const auto consumed = player.consume("purchase-2");
    ASSERT_TRUE(consumed);
    EXPECT_EQ(consumed->status, 200);
    // Once consumed, the purchase does not come back with a later read.
    EXPECT_TRUE(vouchersOf(player).empty());

    const auto probe = player.http.Get("/api/ping?n=000000042");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
}

// A voucher bought elsewhere needs its id and product: the cloud does not start.
TEST(FakeWalletTest, AVoucherBoughtElsewhereWithoutItsProductIsRefused)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    // Valid JSON with an id but no productId; the second case below is not JSON at all. Both must
    // fail in the constructor.
    settings.boughtElsewhere = {{"local-1", R"({"id":"purchase-2"})"}};
    EXPECT_THROW(LocalCloud cloud(settings), std::runtime_error);
    settings.boughtElsewhere = {{"local-1", "not json"}};
    EXPECT_THROW(LocalCloud cloud(settings), std::runtime_error);
}

// Another account sees none of it; without a token nothing is answered.
TEST(FakeWalletTest, AWalletIsItsAccountsOnly)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    LocalCloud cloud(settings);
    Player owner(cloud, "device-a");
    Player other(cloud, "device-b");
    ASSERT_NE(owner.account, other.account);
    cloud.wallet().grant(owner.account, kCoinsVoucher);

    const auto seen = other.state();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(nlohmann::json::parse(seen->body)["vouchers"].empty());
    const auto taken = other.consume("gift-1");
    ASSERT_TRUE(taken);
    // To this account the id is unknown, which gives the same 404 as a used voucher.
    EXPECT_EQ(taken->status, 404);
    const auto anonymous = owner.http.Get("/api/wallet/3.0/state");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_EQ(cloud.wallet().walletOf(owner.account)["vouchers"].size(), 1u);
}

// A later run on the same folder finds what the wallet held, and only its
// owner can read the file.
TEST(FakeWalletTest, TheWalletOutlivesTheRunInItsStateFolder)
{
    StateFolder folder;
    LocalCloud::Settings settings;
    settings.stateFolder = folder.path();
    // Declared outside the inner block, which destroys the first cloud before the second starts;
    // what the second finds must have come from the folder.
    std::string account;
    {
        LocalCloud cloud(settings);
        Player player(cloud, "device-a");
        account = player.account;
        cloud.wallet().grant(account, kCoinsVoucher);
        cloud.wallet().setBalance(account, "coins", 7);
    }
    struct stat info{};
    ASSERT_EQ(stat((folder.path() + "/wallet.json").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    LocalCloud again(settings);
    Player player(again, "device-a");
    // The same device gets its old account back, so the accounts are kept in the folder as well.
    EXPECT_EQ(player.account, account);
    const auto state = player.state();
    ASSERT_TRUE(state);
    const nlohmann::json wallet = nlohmann::json::parse(state->body);
    // json::array is spelled out so that the single voucher stays wrapped in an array.
    EXPECT_EQ(wallet["vouchers"], nlohmann::json::array({kCoinsVoucher}));
    EXPECT_EQ(wallet["balances"][0]["balance"], 7);
}

} // namespace
