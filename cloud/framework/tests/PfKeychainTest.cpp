/*
 * Checks the shared keychain objects and the file-backed store beneath them. The fixture tests
 * write through the process-wide access object, then look for the same item elsewhere: in the mode
 * bits and text of the JSON file, and through a KeychainStore built on the spot, which shares no
 * memory with the writer. Because the shared objects outlive a test, what they remember is cleared
 * first, and a new temporary folder goes with each run. The two store tests leave the shared
 * objects out and open a store on a file whose contents they prepared.
 */
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/KeychainAccess.h"
#include "cloud/framework/tests/TempFolder.h"
#include "platform/keychain/KeychainStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

using pf::KeychainAccess;
using pf::KeychainAccessController;

class PfKeychain : public testing::Test
{
protected:
    // The controller is one object for the whole process, so a value remembered by one test would
    // otherwise answer a read in the next.
    void SetUp() override { KeychainAccessController::sharedKeychainBindingsController().values().clear(); }

    // Where the shared keychain is expected to keep its items. The file appears with the first
    // write, so its absence also serves as proof that nothing was stored.
    std::string keychainFile() const { return home.path() + "/Keychain/GenericPasswords.json"; }

    orvex::test::TempFolder home;
};

TEST_F(PfKeychain, ValuesRoundTripInAFileOnlyTheUserCanRead)
{
    KeychainAccess& keychain = KeychainAccess::sharedKeychainBindings();
    keychain.setString(std::string("s3cret-token"), "token");
    EXPECT_EQ(keychain.stringForKey("token"), "s3cret-token");

    // The struct keyword is needed because stat also names the function called below.
    struct stat info
    {
    };
    ASSERT_EQ(stat(keychainFile().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((home.path() + "/Keychain").c_str(), &info), 0);
    // A folder needs the execute bit to be entered, hence 0700 here and not 0600.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Kept under the service name, not only in memory.
    platform::KeychainItem item;
    ASSERT_EQ(platform::KeychainStore().Find("com.pellbrook.GenericKeychainSuite", "token", &item), 0);
    EXPECT_EQ(item.data, "s3cret-token");
    EXPECT_EQ(item.accessible, pf::kSecAttrAccessibleWhenUnlocked);
    EXPECT_EQ(KeychainAccessController::sharedKeychainBindingsController().serviceName(),
              "com.pellbrook.GenericKeychainSuite");
    std::stringstream text;
    text << std::ifstream(keychainFile()).rdbuf();
    EXPECT_EQ(text.str().find("s3cret"), std::string::npos);

    keychain.removeObjectForKey("token");
    // Removal through the access object clears the remembered value as well as the item; deleting
    // the item directly in the store does not.
    EXPECT_EQ(keychain.stringForKey("token"), std::nullopt);
}

TEST_F(PfKeychain, RemovingAMissingKeyThrowsWithTheStatus)
{
    try
    {
        KeychainAccess::sharedKeychainBindings().removeObjectForKey("never");
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and is reported by the test framework as a failure.
        FAIL() << "no exception";
    }
    catch (const lang::Exception& e)
    {
        EXPECT_STREQ(e.what(), "Keychain could not delete item. Error code:-25300");
    }
}

TEST_F(PfKeychain, AccessibilityIsKeptUntilAPlainWriteOfANewValue)
{
    KeychainAccess& keychain = KeychainAccess::sharedKeychainBindings();
    // Lookups made directly in the store need the same service name the controller writes under.
    const std::string service = KeychainAccessController::sharedKeychainBindingsController().serviceName();
    keychain.setObject(std::string("a"), "k", pf::kSecAttrAccessibleAlways);
    platform::KeychainItem item;
    platform::KeychainStore().Find(service, "k", &item);
    EXPECT_EQ(item.accessible, pf::kSecAttrAccessibleAlways);

    keychain.setObject(std::string("a"), "k"); // same value: nothing written
    platform::KeychainStore().Find(service, "k", &item);
    EXPECT_EQ(item.accessible, pf::kSecAttrAccessibleAlways);

    // A changed value is written with the default accessibility, not with the one the item had, so
    // a caller who wants to keep another setting must pass it with each new value.
    keychain.setObject(std::string("b"), "k");
    platform::KeychainStore().Find(service, "k", &item);
    EXPECT_EQ(item.accessible, pf::kSecAttrAccessibleWhenUnlocked);
    EXPECT_EQ(item.data, "b");
}

TEST_F(PfKeychain, AValueSeenBeforeIsAnsweredAfterTheItemWent)
{
    KeychainAccess& keychain = KeychainAccess::sharedKeychainBindings();
    keychain.setString(std::string("v"), "seen");
    const std::string service = KeychainAccessController::sharedKeychainBindingsController().serviceName();
    // Deletes the item without telling the access object, which therefore still holds "v".
    ASSERT_EQ(platform::KeychainStore().Delete(service, "seen"), 0);
    EXPECT_EQ(keychain.stringForKey("seen"), "v");
    // The controller's own lookup reflects the store, so the two objects give different answers
    // for the same key.
    EXPECT_EQ(KeychainAccessController::sharedKeychainBindingsController().stringForKey("seen"), std::nullopt);
}

TEST_F(PfKeychain, OtherKeyPathsNeverTouchTheKeychain)
{
    KeychainAccessController& controller = KeychainAccessController::sharedKeychainBindingsController();
    // A key path the controller does not serve is dropped quietly: no exception here, and nothing
    // to read back.
    controller.setValue(std::string("x"), "other.key");
    EXPECT_EQ(controller.valueForKeyPath("other.key"), std::nullopt);
    struct stat info
    {
    };
    EXPECT_NE(stat(keychainFile().c_str(), &info), 0);
}

TEST_F(PfKeychain, TheSeedIdentifierComesFromTheAccessGroup)
{
    KeychainAccessController& controller = KeychainAccessController::sharedKeychainBindingsController();
    const auto seed = controller.bundleSeedID();
    ASSERT_TRUE(seed);
    // Holds only if the seed is the start of the group and a dot follows it. With a group "AB.x.y"
    // and a seed "AB", substr(3) gives "x.y" and the joined text is the group again.
    EXPECT_EQ(*seed + "." + platform::KeychainStore::DefaultAccessGroup().substr(seed->size() + 1),
              platform::KeychainStore::DefaultAccessGroup());
    EXPECT_EQ(controller.getAccessGroupName(), *seed + ".com.pellbrook.GenericKeychainSuite");
}

TEST(PfKeychainStore, ADamagedFileIsTightenedAndReplaced)
{
    orvex::test::TempFolder home;
    const std::string file = home.path() + "/kc.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // mode is changed and the store opens the file.
    std::ofstream(file) << "not json";
    chmod(file.c_str(), 0644);
    platform::KeychainStore store(file);
    EXPECT_EQ(store.Find("s", "a", nullptr), platform::KeychainItemNotFound);
    EXPECT_EQ(store.Add({"s", "a", "ak", "", "v"}), 0);
    // Service and account alone make an item a duplicate; the differing data "w" does not matter.
    EXPECT_EQ(store.Add({"s", "a", "ak", "", "w"}), platform::KeychainDuplicateItem);
    struct stat info
    {
    };
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Update changes existing items and does not add one that is absent.
    EXPECT_EQ(store.Update("s", "missing", "x", "ak"), platform::KeychainItemNotFound);
}

TEST(PfKeychainStore, ItemsWithMembersOfAnotherKindAreSkipped)
{
    orvex::test::TempFolder home;
    const std::string file = home.path() + "/kc.json";
    // Both entries have account "a", but the first has a number as its service. Data is held as
    // hex digits, so 77 reads back as "w"; finding it shows that one bad entry does not cost the
    // ones after it.
    std::ofstream(file) << R"({"items": [{"service": 5, "account": "a", "data": "76"},)"
                           R"( {"service": "s", "account": "a", "data": "77"}]})";
    platform::KeychainStore store(file);
    platform::KeychainItem found;
    ASSERT_EQ(store.Find("s", "a", &found), platform::KeychainSuccess);
    EXPECT_EQ(found.data, "w");
}

} // namespace
