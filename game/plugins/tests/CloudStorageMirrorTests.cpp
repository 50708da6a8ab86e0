/*
 * Tests the plug-in and its real mirror together against a fake cloud service, with the test
 * itself writing the document as another device would. Requests complete only while the test
 * pumps, so nearly every step is followed by a wait until the mirror is idle or a callback has
 * come. The central rule is that the mirror uploads only once it knows what the cloud holds: a
 * failed or unreadable read keeps this device's values local. Error answers are scripted for an
 * endpoint, and a second fake storage takes the endpoint over when the cloud is meant to recover.
 */
#include "game/plugins/CloudKeyValuePlugin.h"
#include "game/plugins/CloudStorageMirror.h"

#include "cloud/core/encoding/Lzma.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
using game_plugins::CloudContents;
using game_plugins::CloudValue;
using storagetest::pumpUntil;

// Has to be the same path as the mirror uses; otherwise the other device's writes would land in a
// document that the mirror does not read.
const char DOCUMENT[] = "[my]/[client]/keyValueStore";

// A list and not a single value, so that a second OnInit call would fail the comparison.
std::vector<int> s_Available;
std::vector<std::string> s_Conflicts;
void OnInit(int available) { s_Available.push_back(available); }
void OnConflict(const char* json) { s_Conflicts.push_back(json); }

// The plug-in over the account's cloud storage on the fake cloud; the other
// device is the fake's own write of the document.
class CloudStorageMirrorTest : public storagetest::SignedInFixture
{
protected:
    CloudStorageMirrorTest()
    {
        s_Available.clear();
        s_Conflicts.clear();
    }

    // The document as the service keeps it: the mirror uploads it compressed
    // (base 64 of an LZMA blob); the other device's writes here are plain.
    std::string Stored()
    {
        fakecloud::FakeStorage::State state;
        if (!storage.find(ACCOUNT, DOCUMENT, state))
            return "";
        // The encoding tells who wrote last: "SDKv1" is the plain text put by a test, anything
        // else is taken as the mirror's upload and unpacked.
        return state.encoding == "SDKv1" ? state.value : tmv::decompressLzma(util::Base64::decode(state.value));
    }

    std::string StoredEncoding()
    {
        fakecloud::FakeStorage::State state;
        return storage.find(ACCOUNT, DOCUMENT, state) ? state.encoding : "";
    }

    // A missing document and one that does not parse both come out as empty contents. Tests that
    // must tell these apart compare Stored() or the mirror's read state.
    CloudContents StoredContents() { return game_plugins::CloudContentsFromJson(Stored()).value_or(CloudContents{}); }

    void WaitForCloud()
    {
        // A failed ASSERT in a helper leaves only the helper, so the test goes on and its own
        // checks will fail as well.
        ASSERT_TRUE(pumpUntil([this] { return !mirror.Busy(); }));
    }

    // The mirror asks for the user through a lambda that reads this flag, so it is declared first
    // and a test sets it before plugin.SetUp.
    bool signedIn = true;
    platform::UserDefaults defaults{std::filesystem::path(home.documents()) / "defaults"};
    // Gets the user through a function and not as a fixed object; a null user stands for nobody
    // signed in.
    game_plugins::CloudStorageMirror mirror{[this] { return signedIn ? user() : nullptr; }};
    game_plugins::CloudKeyValuePlugin plugin{defaults, mirror};
};

TEST_F(CloudStorageMirrorTest, WithoutASignedInAccountNothingReachesTheCloud)
{
    signedIn = false;
    plugin.SetUp(&OnInit, &OnConflict);
    plugin.SetInt("coins", 3);
    EXPECT_EQ(s_Available, std::vector<int>{0});
    EXPECT_EQ(plugin.GetInt("coins"), 3);
    // Neither an upload nor a read may go out: without an account the mirror must not even ask for
    // the document.
    EXPECT_TRUE(cloud.received("POST", "/api/storage/1.0/state").empty());
    EXPECT_TRUE(cloud.received("GET", "/api/storage/1.0/state").empty());
}

TEST_F(CloudStorageMirrorTest, WritesAreMirroredAsOneDocumentAndQuickWritesGoTogether)
{
    plugin.SetUp(&OnInit, &OnConflict);
    EXPECT_EQ(s_Available, std::vector<int>{1});
    // The three writes follow one another without pumping. The first may already be on its way
    // alone, and the others then share the next upload, hence the limit of two below.
    plugin.SetInt("coins", -1);
    plugin.SetFloat("best", 2.25);
    plugin.SetString("name", "ada");
    WaitForCloud();
    const CloudContents expected{{"coins", std::int64_t{-1}}, {"best", 2.25}, {"name", std::string("ada")}};
    EXPECT_EQ(StoredContents(), expected);
    EXPECT_EQ(StoredEncoding(), "SDKv2") << "uploaded compressed";
    EXPECT_LE(cloud.received("POST", "/api/storage/1.0/state").size(), 2u) << "one upload at a time";

    // The document is uploaded whole, so a removed key disappears from the cloud by being left out
    // of the next upload.
    plugin.SetString("name", nullptr);
    WaitForCloud();
    EXPECT_EQ(StoredContents().count("name"), 0u);
    EXPECT_TRUE(s_Conflicts.empty()) << "our own writes are no outside change";
}

TEST_F(CloudStorageMirrorTest, TheFirstSyncHandsTheCloudContentToTheConflictCallback)
{
    // Placed before SetUp so that the very first read finds a save which this device has never
    // seen.
    storage.put(ACCOUNT, DOCUMENT, R"({"coins":40,"name":"bo"})", "SDKv1");
    plugin.SetUp(&OnInit, &OnConflict);
    ASSERT_TRUE(pumpUntil([] { return !s_Conflicts.empty(); }));
    ASSERT_EQ(s_Conflicts.size(), 1u);
    EXPECT_NE(s_Conflicts[0].find("\"coins\""), std::string::npos);
    EXPECT_NE(s_Conflicts[0].find('\n'), std::string::npos) << "pretty-printed";
    EXPECT_EQ(plugin.GetInt("coins"), 0) << "the scripts decide; nothing was copied";

    // Nothing new on the next read: no second callback.
    mirror.Synchronize();
    WaitForCloud();
    EXPECT_EQ(s_Conflicts.size(), 1u);
}

TEST_F(CloudStorageMirrorTest, AnotherDevicesWriteMakesOursConflictAndKeepsBothDevicesValues)
{
    // The null conflict callback selects the mode in which cloud values are copied into both
    // stores without asking.
    plugin.SetUp(&OnInit, nullptr);
    plugin.SetInt("coins", 5);
    WaitForCloud();

    // The second device writes its own value since our last upload.
    storage.put(ACCOUNT, DOCUMENT, R"({"coins":5,"stars":9})", "SDKv1");
    // This write builds on the state of the last upload, which the other device has since
    // replaced, so the upload conflicts. The mirror then takes the cloud's coins 5 and stars 9 and
    // lays its unsent name over them, which gives the three values expected below.
    plugin.SetString("name", "ada");
    WaitForCloud();

    // Without a conflict callback the cloud wins into both stores; the value
    // this device had not yet sent stays in the cloud as well.
    EXPECT_EQ(plugin.GetInt("stars"), 9);
    EXPECT_EQ(plugin.GetString("name"), "ada");
    const CloudContents expected{{"coins", std::int64_t{5}}, {"stars", std::int64_t{9}}, {"name", std::string("ada")}};
    EXPECT_EQ(StoredContents(), expected);
}

TEST_F(CloudStorageMirrorTest, ALaterOutsideChangeSeenAtSyncReachesTheConflictCallback)
{
    plugin.SetUp(&OnInit, &OnConflict);
    plugin.SetInt("coins", 5);
    WaitForCloud();
    storage.put(ACCOUNT, DOCUMENT, R"({"coins":12})", "SDKv1");
    // This device has nothing to send, so no upload would run into the change; the explicit sync
    // is what discovers it.
    mirror.Synchronize();
    ASSERT_TRUE(pumpUntil([] { return !s_Conflicts.empty(); }));
    EXPECT_NE(s_Conflicts[0].find("12"), std::string::npos);
    // The cloud's 12 was only offered to the scripts; the device keeps its 5 until they choose.
    EXPECT_EQ(plugin.GetInt("coins"), 5);

    // The scripts chose this device's data: it goes back up.
    plugin.OverwriteWithLocal();
    WaitForCloud();
    EXPECT_EQ(StoredContents().at("coins"), CloudValue(std::int64_t{5}));
}

// The cloud gives a whole float back as an integer: this device's own
// values read back are no change, while a real one still is.
TEST_F(CloudStorageMirrorTest, ItsOwnValuesReadBackAtSyncAreNoChange)
{
    plugin.SetUp(&OnInit, &OnConflict);
    // 1.0 is the value that comes back as the integer 1, while 0.75 keeps its fraction. A
    // comparison that looked at the type would take the first for an outside change.
    plugin.SetFloat("volume", 1.0);
    plugin.SetFloat("speed", 0.75);
    plugin.SetInt("coins", 5);
    WaitForCloud();
    mirror.Synchronize();
    WaitForCloud();
    EXPECT_TRUE(s_Conflicts.empty());

    // Only volume differs from what this device sent, 0.5 against 1.0, so this one change has to
    // be enough for a callback.
    storage.put(ACCOUNT, DOCUMENT, R"({"coins":5,"speed":0.75,"volume":0.5})", "SDKv1");
    mirror.Synchronize();
    ASSERT_TRUE(pumpUntil([] { return !s_Conflicts.empty(); }));
    EXPECT_NE(s_Conflicts[0].find("0.5"), std::string::npos);
}

TEST_F(CloudStorageMirrorTest, TheFirstReadSaysWhetherTheCloudsContentIsKnown)
{
    // The state is NotRead until SetUp starts the first read.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::NotRead);
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    // An answer that there is no document counts as a successful read: the content is known, and
    // it is empty.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Read) << "the cloud holds none";
    EXPECT_TRUE(s_Conflicts.empty());
}

TEST_F(CloudStorageMirrorTest, AFirstReadThatFailsLeavesTheContentUnknown)
{
    // Scripted before SetUp, so that the first read itself gets the error answer.
    cloud.script("GET", "/api/storage/1.0/state", {identitytest::answer(500, "{}")});
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    // Failed has to stay distinct from Read, because an empty result would allow an upload over a
    // save that nobody has seen.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Failed);
    EXPECT_TRUE(s_Conflicts.empty());
}

TEST_F(CloudStorageMirrorTest, AfterAFailedFirstReadWritesStayOnTheDeviceAndTheCloudSaveIsOfferedAsItIs)
{
    storage.put(ACCOUNT, DOCUMENT, R"({"coins":40,"name":"bo"})", "SDKv1");
    // The save exists but is hidden behind the error answer, so the mirror cannot know that there
    // is something to lose.
    cloud.script("GET", "/api/storage/1.0/state", {identitytest::answer(500, "{}")});
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    ASSERT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Failed);
    // Both keys also exist in the hidden save with other values, coins 40 and name bo. An early
    // upload or a merge would show in the checks below.
    plugin.SetInt("coins", 3);
    plugin.SetString("name", "ada");
    WaitForCloud();
    EXPECT_TRUE(cloud.received("POST", "/api/storage/1.0/state").empty()) << "the cloud's save was never seen";
    EXPECT_EQ(plugin.GetInt("coins"), 3) << "kept on the device";

    // The cloud answers again, still holding the other save.
    fakecloud::FakeStorage back(cloud, "api");
    // The second storage answers in place of the scripted error. It knows nothing of the first
    // one, so the account and the save have to be entered again, and later checks use back.find
    // since Stored() looks into the first.
    back.setAccount(ACCOUNT);
    back.put(ACCOUNT, DOCUMENT, R"({"coins":40,"name":"bo"})", "SDKv1");
    mirror.Synchronize();
    ASSERT_TRUE(pumpUntil([] { return !s_Conflicts.empty(); }));
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Read);
    ASSERT_EQ(s_Conflicts.size(), 1u);
    // Parsed before comparing, so the layout of the pretty-printed text does not matter. The held
    // values, coins 3 and name ada, must not appear in the offer.
    const CloudContents offered = game_plugins::CloudContentsFromJson(s_Conflicts[0]).value_or(CloudContents{});
    const CloudContents cloudSave{{"coins", std::int64_t{40}}, {"name", std::string("bo")}};
    EXPECT_EQ(offered, cloudSave) << "the cloud's own save, not merged with this device's";
    fakecloud::FakeStorage::State state;
    ASSERT_TRUE(back.find(ACCOUNT, DOCUMENT, state));
    // The value is still the plain text put above. An upload by the mirror would have been
    // compressed and would not parse here.
    EXPECT_EQ(game_plugins::CloudContentsFromJson(state.value), cloudSave) << "nothing was laid over it";

    // Keeping the cloud's save writes it to the device; a later write of
    // this device then goes up on top of it.
    plugin.OverwriteWithUbiquitous(s_Conflicts[0]);
    WaitForCloud();
    EXPECT_EQ(plugin.GetInt("coins"), 40);
    // With the cloud's content known and accepted, writes go up again; the result holds the two
    // saved values and the new one, without the earlier 3 or ada.
    plugin.SetInt("stars", 1);
    WaitForCloud();
    ASSERT_TRUE(back.find(ACCOUNT, DOCUMENT, state));
    const CloudContents expected{{"coins", std::int64_t{40}}, {"name", std::string("bo")}, {"stars", std::int64_t{1}}};
    // Unpacked by hand because the document now comes from the mirror, which uploads it
    // compressed.
    EXPECT_EQ(game_plugins::CloudContentsFromJson(tmv::decompressLzma(util::Base64::decode(state.value))), expected);
}

TEST_F(CloudStorageMirrorTest, AfterAFailedFirstReadAnEmptyCloudReceivesTheHeldValues)
{
    cloud.script("GET", "/api/storage/1.0/state", {identitytest::answer(503, "{}")});
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    plugin.SetInt("coins", 7);
    WaitForCloud();
    // The error is still in force for this second read, so the state stays Failed and coins 7 is
    // held back.
    mirror.Synchronize();
    WaitForCloud();
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Failed) << "still unknown";
    EXPECT_TRUE(cloud.received("POST", "/api/storage/1.0/state").empty());

    fakecloud::FakeStorage back(cloud, "api");
    back.setAccount(ACCOUNT);
    // Now the read succeeds and finds no document. That alone has to release the held value; the
    // test makes no further write.
    mirror.Synchronize();
    WaitForCloud();
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Read);
    fakecloud::FakeStorage::State state;
    ASSERT_TRUE(back.find(ACCOUNT, DOCUMENT, state)) << "sent once the cloud is known to hold none";
    const CloudContents expected{{"coins", std::int64_t{7}}};
    EXPECT_EQ(game_plugins::CloudContentsFromJson(tmv::decompressLzma(util::Base64::decode(state.value))), expected);
    // An empty cloud leaves the scripts nothing to choose between, so no conflict is raised.
    EXPECT_TRUE(s_Conflicts.empty());
}

TEST_F(CloudStorageMirrorTest, ACloudOutOfReachIsReportedOnceAndTheValuesGoUpWhenItAnswers)
{
    // Created before the first failure so that each log entry of the outage is counted.
    Orvex::engine_test::ConsoleCapture log(Orvex::engine_test::LogEntries::kCollect);
    plugin.SetUp(&OnInit, &OnConflict);
    // The first read has to succeed before the errors are scripted. Only then does the mirror try
    // to upload at all; after a failed first read it would hold the values back silently.
    WaitForCloud();
    cloud.script("POST", "/api/storage/1.0/state", {identitytest::answer(503, "{}")});
    cloud.script("GET", "/api/storage/1.0/state", {identitytest::answer(503, "{}")});
    // Each round waits, so each write gets its own failing upload instead of sharing one.
    for (int coins = 1; coins <= 4; ++coins)
    {
        plugin.SetInt("coins", coins);
        WaitForCloud();
    }
    // A failing read on top of the failed uploads belongs to the same outage and must not be
    // logged as a second problem.
    mirror.Synchronize();
    WaitForCloud();
    EXPECT_EQ(log.EntriesContaining("Cloud key-value upload failed"), 1u);
    EXPECT_EQ(log.EntriesContaining("Cloud key-value read failed"), 0u);
    EXPECT_EQ(log.EntriesContaining("reached again"), 0u);
    EXPECT_EQ(StoredContents().count("coins"), 0u);

    // Back (a storage that never saw the document): the next write carries
    // every value the failed ones held.
    fakecloud::FakeStorage back(cloud, "api");
    back.setAccount(ACCOUNT);
    // Only stars is written here. coins reaches the cloud as well, with 4, the last of the four
    // failed values, because the mirror kept what it could not send.
    plugin.SetInt("stars", 2);
    WaitForCloud();
    fakecloud::FakeStorage::State state;
    ASSERT_TRUE(back.find(ACCOUNT, DOCUMENT, state));
    const CloudContents expected{{"coins", std::int64_t{4}}, {"stars", std::int64_t{2}}};
    EXPECT_EQ(game_plugins::CloudContentsFromJson(tmv::decompressLzma(util::Base64::decode(state.value))), expected);
    // The recovery is logged once, matching the single error logged when the outage began.
    EXPECT_EQ(log.EntriesContaining("Cloud key-value store reached again"), 1u);
    EXPECT_EQ(plugin.GetInt("coins"), 4);
}

} // namespace

// A cloud copy that is there but does not parse is no "no save": nothing of
// this device's goes over it until the player keeps this device's values.
class UnreadableCloudCopyTest : public CloudStorageMirrorTest, public ::testing::WithParamInterface<std::string>
{
};

// Goes through the whole life of a damaged copy: it is found, left alone through writes and a
// sync, and replaced only by the explicit OverwriteWithLocal. The fixture's parameter is the raw
// text of the copy.
TEST_P(UnreadableCloudCopyTest, IsKeptUntilThePlayerChoosesThisDevicesValues)
{
    Orvex::engine_test::ConsoleCapture log(Orvex::engine_test::LogEntries::kCollect);
    const std::string copy = GetParam();
    storage.put(ACCOUNT, DOCUMENT, copy, "SDKv1");
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    // The request itself succeeded, so this is not Failed; the separate state records that
    // something is there which cannot be understood.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Unreadable);
    // One write before the sync and one after it: neither the change itself nor another read of
    // the same copy may release an upload.
    plugin.SetInt("coins", 3);
    WaitForCloud();
    mirror.Synchronize();
    WaitForCloud();
    plugin.SetInt("coins", 4);
    WaitForCloud();
    EXPECT_TRUE(cloud.received("POST", "/api/storage/1.0/state").empty());
    EXPECT_EQ(Stored(), copy) << "the cloud's copy is untouched";
    EXPECT_TRUE(s_Conflicts.empty()) << "an unreadable copy is no cloud save to offer as values";
    EXPECT_EQ(plugin.GetInt("coins"), 4) << "kept on the device";
    // The copy is read at SetUp and again at the sync, but it is reported just once.
    EXPECT_EQ(log.EntriesContaining("could not be read"), 1u);
    EXPECT_EQ(log.EntriesContaining("keyValueStore"), 1u) << "the error names the copy";

    // The player keeps this device's values: they replace the copy.
    plugin.OverwriteWithLocal();
    WaitForCloud();
    // The player's choice also ends the unreadable state, so the mirror goes back to normal
    // uploads. The 3 written earlier is gone, and only the latest value, 4, is sent.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Read);
    const CloudContents expected{{"coins", std::int64_t{4}}};
    EXPECT_EQ(StoredContents(), expected);
}

// Not all of these are broken JSON: null and [1,2] parse, but they are not objects with keys, so
// they have to be handled like the cut-off text.
INSTANTIATE_TEST_SUITE_P(Copies, UnreadableCloudCopyTest,
                         ::testing::Values(std::string(R"({"coins":40,"na)"), std::string(), std::string("null"),
                                           std::string("[1,2]"), std::string("\x01\x02\x7f\x1bz")));

TEST_F(CloudStorageMirrorTest, AnUploadRefusedOverACopyThatDoesNotParseLeavesTheCopy)
{
    // The cloud starts out readable and takes the first write, so the damage below meets a mirror
    // that is already uploading.
    plugin.SetUp(&OnInit, &OnConflict);
    WaitForCloud();
    plugin.SetInt("coins", 1);
    WaitForCloud();
    // Another device leaves a damaged copy; this device's next write is refused.
    storage.put(ACCOUNT, DOCUMENT, "{\"coins\":", "SDKv1");
    // The upload is refused because the document changed since the last one. Normally the mirror
    // would merge and send again, but with nothing readable to merge into, the value 2 must not go
    // up.
    plugin.SetInt("coins", 2);
    WaitForCloud();
    EXPECT_EQ(Stored(), "{\"coins\":");
    // Despite the name FirstRead, the state can go back from Read to Unreadable when a later read
    // finds a damaged copy.
    EXPECT_EQ(mirror.FirstRead(), game_plugins::CloudStorageMirror::ReadState::Unreadable);
}
