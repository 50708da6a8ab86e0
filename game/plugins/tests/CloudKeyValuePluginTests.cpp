/*
 * Tests the key-value plug-in over real user defaults in a temporary folder and a mirror that is
 * just a map in memory. Writes go through the plug-in and are checked in both stores; changes from
 * the cloud are played by editing the map and calling the handler that the plug-in registered.
 * Work for the main thread is collected in a list, so a test decides when it runs and can look at
 * the state before and after.
 */
#include "game/plugins/CloudKeyValuePlugin.h"

#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace
{
using game_plugins::CloudDate;
using game_plugins::CloudValue;

// Counts the writes made through the interface. Tests that assign values directly do not raise the
// count, which separates a change made in the cloud from one made by the plug-in.
class FakeMirror : public game_plugins::CloudKeyValueMirror
{
public:
    bool HasAccount() const override { return account; }
    void Set(const std::string& key, const CloudValue& value) override
    {
        values[key] = value;
        ++writes;
    }
    void Remove(const std::string& key) override
    {
        values.erase(key);
        ++writes;
    }
    std::map<std::string, CloudValue> Contents() const override { return values; }
    bool Synchronize() override { return true; }
    void SetChangeHandler(ChangeHandler h) override { handler = std::move(h); }

    bool account = true;
    std::map<std::string, CloudValue> values;
    int writes = 0;
    // Empty until the plug-in registers its handler, and calling an empty std::function throws, so
    // tests call plugin.SetUp first.
    ChangeHandler handler;
};

// -1 means that OnInit has not been called; the plug-in reports 0 or 1.
int s_Available = -1;
std::vector<std::string> s_Conflicts;
void OnInit(int available) { s_Available = available; }
void OnConflict(const char* json) { s_Conflicts.push_back(json); }

class CloudKeyValuePluginTest : public testing::Test
{
protected:
    // The callbacks are plain functions writing to globals, which outlive a test and have to be
    // reset for each one.
    void SetUp() override
    {
        s_Available = -1;
        s_Conflicts.clear();
    }

    // Looks into the defaults without going through the plug-in, so that a missing key can be told
    // from the 0 a getter returns.
    std::optional<platform::UserDefaults::Value> Local(const std::string& key) const { return defaults.Find(key); }

    // Each member depends on those above it: the defaults live in the folder, and the plug-in uses
    // the defaults, the mirror and the task list.
    Orvex::engine_test::ScopedTempFolder folder{"cloud-key-value"};
    platform::UserDefaults defaults{std::filesystem::path(folder.Path()) / "defaults"};
    FakeMirror mirror;
    // Tasks posted to the main thread wait here until the test runs them.
    std::vector<std::function<void()>> posted;
    game_plugins::CloudKeyValuePlugin plugin{defaults, mirror,
                                             [this](std::function<void()> task) { posted.push_back(std::move(task)); }};
};

TEST_F(CloudKeyValuePluginTest, WithoutAnAccountOnlyTheUserDefaultsAreWritten)
{
    // Set before SetUp, which asks for the account and passes the answer to OnInit.
    mirror.account = false;
    plugin.SetUp(&OnInit, &OnConflict);
    EXPECT_EQ(s_Available, 0);
    EXPECT_FALSE(plugin.Available());
    plugin.SetInt("score", 12);
    plugin.SetString("name", "ada");
    plugin.SetFloat("best", 1.5);
    EXPECT_EQ(mirror.writes, 0);
    EXPECT_EQ(plugin.GetInt("score"), 12);
    EXPECT_EQ(plugin.GetString("name"), "ada");
    EXPECT_EQ(plugin.GetFloat("best"), 1.5);
}

TEST_F(CloudKeyValuePluginTest, WithAnAccountEveryWriteIsMirroredAndReadsComeFromTheDefaults)
{
    plugin.SetUp(&OnInit, &OnConflict);
    EXPECT_EQ(s_Available, 1);
    plugin.SetInt("score", -1);
    plugin.SetFloat("best", 2.25);
    plugin.SetString("name", "ada");
    EXPECT_EQ(mirror.values.at("score"), CloudValue(std::int64_t{-1}));
    EXPECT_EQ(Local("score"), platform::UserDefaults::Value(std::int64_t{-1}));
    EXPECT_EQ(mirror.values.at("best"), CloudValue(2.25));
    EXPECT_EQ(mirror.values.at("name"), CloudValue(std::string("ada")));

    mirror.values["score"] = std::int64_t{99}; // the cloud is never read by the getters
    EXPECT_EQ(plugin.GetInt("score"), -1);

    // A null string removes the key, and does so in both stores.
    plugin.SetString("name", nullptr);
    EXPECT_FALSE(Local("name").has_value());
    EXPECT_EQ(mirror.values.count("name"), 0u);

    // For a missing key a string getter can say so with nullopt; the number getters return 0,
    // which looks the same as a stored 0.
    EXPECT_EQ(plugin.GetString("never"), std::nullopt);
    EXPECT_EQ(plugin.GetInt("never"), 0);
    EXPECT_EQ(plugin.GetFloat("never"), 0.0);
}

TEST_F(CloudKeyValuePluginTest, OnlyServerChangesAndTheFirstSyncReachTheScriptsAndOnTheMainThread)
{
    plugin.SetUp(&OnInit, &OnConflict);
    mirror.values = {{"coins", std::int64_t{40}}, {"name", std::string("bo")}, {"seen", CloudDate{1.0e9}}};
    mirror.writes = 0;
    // Four notifications arrive from another thread: reasons 2, 3 and 0, and one without a reason.
    // Just one of them may lead to a conflict callback. The join makes sure that all have been
    // delivered before the checks.
    std::thread([&] {
        for (int reason : {2, 3, 0})
            mirror.handler(reason);
        mirror.handler(std::nullopt);
    }).join();
    EXPECT_TRUE(s_Conflicts.empty()) << "nothing runs on the notifying thread";
    // Runs the waiting tasks on the test's thread, which plays the main thread; only now may the
    // callback fire.
    for (auto& task : posted)
        task();
    ASSERT_EQ(s_Conflicts.size(), 1u);
    const std::string& json = s_Conflicts[0];
    EXPECT_NE(json.find("\"coins\""), std::string::npos);
    EXPECT_NE(json.find("\"bo\""), std::string::npos);
    EXPECT_EQ(json.find("seen"), std::string::npos) << "dates are left out";
    EXPECT_NE(json.find('\n'), std::string::npos) << "pretty-printed";
    // With a conflict callback present the plug-in only reports: neither the mirror nor the
    // defaults are changed until the scripts decide.
    EXPECT_EQ(mirror.writes, 0);
    EXPECT_TRUE(defaults.Keys().empty());
}

TEST_F(CloudKeyValuePluginTest, WithoutAConflictCallbackTheCloudWinsInBothStores)
{
    plugin.SetUp(&OnInit, nullptr);
    // Written straight to the defaults, so the two stores disagree, 5 against 40, before the
    // notification comes.
    defaults.SetInteger("coins", 5);
    mirror.values = {{"coins", std::int64_t{40}}, {"best", 2.5}, {"name", std::string("bo")}, {"seen", CloudDate{1.0}}};
    mirror.handler(1);
    for (auto& task : posted)
        task();
    EXPECT_EQ(plugin.GetInt("coins"), 40);
    EXPECT_EQ(plugin.GetFloat("best"), 2.5);
    EXPECT_EQ(plugin.GetString("name"), "bo");
    EXPECT_FALSE(Local("seen").has_value());
    EXPECT_EQ(mirror.values.at("seen"), CloudValue(CloudDate{1.0})) << "the cloud's own date stays";
}

TEST_F(CloudKeyValuePluginTest, OverwritesCarryWholeStoresAndBadJsonWritesNothing)
{
    plugin.SetUp(&OnInit, &OnConflict);
    plugin.SetInt("coins", 5);
    // Written on the device while the cloud was away, by the store itself.
    defaults.SetInteger("coins", 7, "CloudKeyValue");
    defaults.SetString("name", "cy", "CloudKeyValue");
    // The device's own preferences stay on the device.
    defaults.SetString("cached_texts", "{}", "PlayerPrefs");
    // Stored without the name CloudKeyValue, so OverwriteWithLocal must pass it over just like the
    // PlayerPrefs entry.
    defaults.SetInteger("launch_count", 3);
    plugin.OverwriteWithLocal();
    EXPECT_EQ(mirror.values.at("coins"), CloudValue(std::int64_t{7}));
    EXPECT_EQ(mirror.values.at("name"), CloudValue(std::string("cy")));
    EXPECT_EQ(mirror.values.count("cached_texts"), 0u);
    EXPECT_EQ(mirror.values.count("launch_count"), 0u);

    mirror.writes = 0;
    // Empty text, a cut-off object, an array and plain words: each has to be refused before either
    // store is touched, so the write count stays 0 and coins stays 7.
    for (const char* bad : {"", "{", "[1,2]", "nonsense"})
        plugin.OverwriteWithUbiquitous(bad);
    EXPECT_EQ(mirror.writes, 0);
    EXPECT_EQ(plugin.GetInt("coins"), 7);

    // Accepted JSON goes into both stores, the device's and the cloud's, so they agree afterwards.
    plugin.OverwriteWithUbiquitous(R"({"coins": 9, "best": 0.5, "name": "di"})");
    EXPECT_EQ(plugin.GetInt("coins"), 9);
    EXPECT_EQ(plugin.GetFloat("best"), 0.5);
    EXPECT_EQ(plugin.GetString("name"), "di");
    EXPECT_EQ(mirror.values.at("coins"), CloudValue(std::int64_t{9}));
}

} // namespace
