/*
 * Tests how the persistent manager maps paths and local file IDs to instance IDs, loads objects on
 * demand, and opens, replaces and closes streams. Tests built on the fixture write small files,
 * ask the global manager for an instance ID and let InstanceIDToObject do the loading. The ID
 * tests build their own manager or Remapper instead, so their exact numbers do not depend on what
 * ran before. Calls that work with path indices or the active file are made between Lock and
 * Unlock.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvex
{
namespace
{
// The manager is shared by the whole test program, so a test has to list the path names it touches
// in files; TearDown uses that list to remove their traces.
class PersistentManagerTest : public ::testing::Test
{
protected:
    PersistentManager& manager = GetPersistentManager();
    std::vector<std::string> files;

    // pathNames is given separately from the description, so it can also hold names that the
    // description does not write, such as a stream loaded from memory.
    void Write(const std::string& description, std::vector<std::string> pathNames)
    {
        WriteTestFiles(description);
        files.insert(files.end(), pathNames.begin(), pathNames.end());
    }

    void TearDown() override
    {
        // Objects go before their files: destroying a persistent object detaches it from its file,
        // which needs the ID mapping that ForgetFiles removes.
        DestroyAllObjectsOf(TestAsset::kClassID);
        ForgetFiles(files);
    }
};

TEST_F(PersistentManagerTest, PathNamesDifferingInCaseShareAnIndexAndKeepTheFirstSpelling)
{
    manager.Lock();
    const int index = manager.FindOrAddPathName("Level/Track.assets", true);
    EXPECT_EQ(manager.FindOrAddPathName("level/TRACK.assets", true), index);
    EXPECT_EQ(manager.GetPathName(index), "Level/Track.assets");
    // With false as the second argument an unknown name is only looked up, and -1 means it has no
    // index.
    EXPECT_EQ(manager.FindOrAddPathName("never/added", false), -1);
    manager.Unlock();
}

TEST_F(PersistentManagerTest, ReferenceToAnotherFileLoadsItOnDemand)
{
    Write(R"(
file "scene.assets"
object 1 TestAsset
  m_Value = 1
  m_Other = ref "shared.assets" 5
file "shared.assets"
object 5 TestAsset
  m_Text = "shared"
)",
          {"scene.assets", "shared.assets"});

    auto* scene = dynamic_cast<TestAsset*>(InstanceIDToObject(manager.GetInstanceIDForPath("scene.assets", 1)));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->m_AwakeModes, std::vector<AwakeFromLoadMode>{kAwakeFromFile});
    EXPECT_TRUE(scene->IsPersistent());
    // Loading the scene has only stored the reference. The other file stays closed until m_Other
    // is converted to a pointer below.
    EXPECT_FALSE(manager.IsStreamLoaded("shared.assets"));

    TestAsset* shared = scene->m_Other;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Text, "shared");
    EXPECT_EQ(shared->GetInstanceID(), manager.GetInstanceIDForPath("shared.assets", 5));
    EXPECT_TRUE(manager.IsStreamLoaded("shared.assets"));
}

TEST_F(PersistentManagerTest, LoadedDataIsRepairedBeforeTheAfterLoadHookSeesIt)
{
    Write(R"(
file "damaged.assets"
object 1 TestAsset
  m_Value = -7
)",
          {"damaged.assets"});

    auto* asset = dynamic_cast<TestAsset*>(InstanceIDToObject(manager.GetInstanceIDForPath("damaged.assets", 1)));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Repairs, 1);
    // The stored -7 has become 0 by the time the hook runs, and the hook has run once.
    EXPECT_EQ(asset->m_ValuesSeenByAwake, std::vector<std::int32_t>{0});

    // A reload reads the damaged value again and repairs it again.
    ASSERT_TRUE(manager.ReloadFromDisk(*asset));
    EXPECT_EQ(asset->m_Repairs, 2);
    EXPECT_EQ(asset->m_ValuesSeenByAwake, (std::vector<std::int32_t>{0, 0}));
}

TEST(PersistentManagerIDs, DiskObjectsGetEvenIDsFromTwoAndAbove10000AfterStartUp)
{
    // A separate manager that starts at ID 2, so the expected values hold whatever the global
    // manager has already handed out.
    PersistentManager fresh(2);
    // New disk objects take the next even ID: local ID 1 gets 2 and local ID 9 gets 4. IDs follow
    // the order of asking, not the local ID.
    EXPECT_EQ(fresh.GetInstanceIDForPath("x.assets", 1), 2);
    EXPECT_EQ(fresh.GetInstanceIDForPath("x.assets", 9), 4);
    // The path compares without regard to case, so this finds the existing entry and uses up no
    // ID.
    EXPECT_EQ(fresh.GetInstanceIDForPath("X.ASSETS", 1), 2);
    fresh.ReserveLowInstanceIDs();
    // After the reservation numbering goes on from 10002, while the IDs 2 and 4 given earlier stay
    // valid.
    EXPECT_EQ(fresh.GetInstanceIDForPath("y.assets", 1), 10002);
    EXPECT_EQ(fresh.GetDiskIdentifier(4).fileLocalID, 9);
    // ID 6 was skipped by the reservation and never given out, so it has no file: index -1.
    EXPECT_EQ(fresh.GetDiskIdentifier(6).serializedFileIndex, -1);
}

TEST(PersistentManagerIDs, PreallocatedBlockMapsWithoutEntriesAndForgetsAfterTheLoad)
{
    Remapper remapper;
    // 49 entries take the even IDs 2 to 98, which makes 100 the next free one and thus the base of
    // the block.
    for (int i = 1; i <= 49; ++i)
        remapper.GetOrCreateInstanceID(DiskObjectIdentifier{0, i});
    EXPECT_EQ(remapper.PreallocateBlock(3, 10), 100);
    // Inside the block the ID is computed as base plus twice the local ID: 100 + 2 * 7 = 114.
    EXPECT_EQ(remapper.GetOrCreateInstanceID(DiskObjectIdentifier{3, 7}), 114);
    EXPECT_EQ(remapper.InstanceIDToIdentifier(114), (DiskObjectIdentifier{3, 7}));
    remapper.ClearPreallocatedBlock();
    // The mapping of 114 existed only through the block's arithmetic, so it disappears with the
    // block.
    EXPECT_EQ(remapper.InstanceIDToIdentifier(114).serializedFileIndex, -1);
    // The block reached 100 + 2 * 10 = 120, and its IDs are not handed out again, so the same
    // object now gets a map entry with 122.
    EXPECT_EQ(remapper.GetOrCreateInstanceID(DiskObjectIdentifier{3, 7}), 122);
}

TEST(PersistentManagerIDs, LocalIDsFromAFileNeverOverflowTheIDRange)
{
    // A stored local ID of 0x7FFFFFFF asks for a block past the largest ID: it is
    // refused and the file's objects get map entries instead.
    Remapper remapper;
    // Twice 0x7FFFFFFF does not fit in a 32-bit int, so no block can be placed; 0 reports the
    // refusal.
    EXPECT_EQ(remapper.PreallocateBlock(3, 0x7FFFFFFF), 0);
    EXPECT_FALSE(remapper.IsInPreallocatedBlock(2));
    const int huge = remapper.GetOrCreateInstanceID(DiskObjectIdentifier{3, 0x7FFFFFFF});
    // The refused request used up no IDs, so the first map entry still gets 2.
    EXPECT_EQ(huge, 2);
    EXPECT_EQ(remapper.InstanceIDToIdentifier(huge), (DiskObjectIdentifier{3, 0x7FFFFFFF}));

    // Inside a block, local IDs outside it (negative or past the largest) get
    // their own IDs rather than ones computed over other objects' IDs.
    const int base = remapper.PreallocateBlock(4, 10);
    ASSERT_NE(base, 0);
    for (const int localID : {-5, 11, 0x7FFFFFFF, -0x7FFFFFFF})
    {
        const int id = remapper.GetOrCreateInstanceID(DiskObjectIdentifier{4, localID});
        // base + 20 is the ID of local ID 10, the last in the block. A greater ID proves that the
        // entry cannot collide with an object inside it.
        EXPECT_GT(id, base + 20) << localID;
        EXPECT_EQ(remapper.InstanceIDToIdentifier(id), (DiskObjectIdentifier{4, localID})) << localID;
    }
    remapper.ClearPreallocatedBlock();
}

TEST(PersistentManagerIDs, ReferencesConvertThroughTheActiveFilesTables)
{
    PersistentManager fresh(2);
    // Taken before Lock, and gives the manager a real object in another file for the writing half
    // of the test.
    const int target = fresh.GetInstanceIDForPath("target.assets", 4);
    fresh.Lock();
    const int active = fresh.FindOrAddPathName("active.assets", true);
    // Local identifiers have meaning only relative to a file, so conversion uses the file on top
    // of this stack. The push needs its matching pop below.
    fresh.PushActiveFile(active);
    // Null references and unlisted local file IDs read as 0; file ID 0 is the file itself.
    EXPECT_EQ(fresh.LocalIdentifierToInstanceID(LocalIdentifier{0, 0}), 0);
    // File ID 3 would name the third external, but the active file has none.
    EXPECT_EQ(fresh.LocalIdentifierToInstanceID(LocalIdentifier{3, 7}), 0);
    EXPECT_EQ(fresh.LocalIdentifierToInstanceID(LocalIdentifier{0, 7}), fresh.GetInstanceIDForPath("active.assets", 7));
    // Without an open record, nothing can be appended: the reference writes as null.
    EXPECT_EQ(fresh.InstanceIDToLocalIdentifier(target).fileID, 0);
    EXPECT_EQ(fresh.InstanceIDToLocalIdentifier(target).pathID, 0);
    fresh.PopActiveFile();
    fresh.Unlock();
}

TEST_F(PersistentManagerTest, DetachingAnObjectMarksItDestroyedAndForgetsItsID)
{
    Write(R"(
file "detach.assets"
object 1 TestAsset
object 2 TestAsset
)",
          {"detach.assets"});
    // The ID is kept in a variable because destroying the object removes its mapping; asking for
    // the path again below may create a new one.
    const int first = manager.GetInstanceIDForPath("detach.assets", 1);
    Object* object = InstanceIDToObject(first);
    ASSERT_NE(object, nullptr);
    DestroySingleObject(object);
    EXPECT_EQ(manager.GetDiskIdentifier(first).serializedFileIndex, -1);
    // While the record stays open the object is not read again.
    EXPECT_EQ(manager.GetClassIDOnDisk("detach.assets", 1), kUndefinedClassID);
    EXPECT_FALSE(manager.IsObjectAvailable(manager.GetInstanceIDForPath("detach.assets", 1)));

    // A loaded object whose persistent bit is clear is left alone.
    auto* second = InstanceIDToObject(manager.GetInstanceIDForPath("detach.assets", 2));
    ASSERT_NE(second, nullptr);
    second->SetIsPersistent(false);
    // The object is loaded but no longer persistent, so the call must change nothing: its entry in
    // the file keeps its class ID.
    manager.DetachObjectFromDisk(second->GetInstanceID(), true);
    EXPECT_EQ(manager.GetClassIDOnDisk("detach.assets", 2), TestAsset::kClassID);
}

TEST_F(PersistentManagerTest, UnloadStreamsClosesFileBackedStreamsAndTheyReopen)
{
    Write(R"(
file "a.assets"
object 1 TestAsset
  m_Value = 11
file "b.assets"
object 1 TestAsset
)",
          {"a.assets", "b.assets", "memory.assets"});
    // Built only as bytes and never written to disk, so this stream has no file from which it
    // could be reopened.
    std::vector<std::uint8_t> memoryFile =
        BuildFileBytes("file \"memory.assets\"\nobject 1 TestAsset\n", "memory.assets");
    ASSERT_TRUE(manager.LoadMemoryStream("memory.assets", {memoryFile.data()}, 0, static_cast<int>(memoryFile.size())));
    EXPECT_TRUE(manager.IsExternallyLoaded("memory.assets"));
    // Asking for a class ID is enough to open the file; no object is created.
    EXPECT_EQ(manager.GetClassIDOnDisk("a.assets", 1), TestAsset::kClassID);
    EXPECT_EQ(manager.GetClassIDOnDisk("b.assets", 1), TestAsset::kClassID);

    // The summary line goes to standard output, so it is captured there. Two file-backed streams
    // close and the memory stream is the one left.
    testing::internal::CaptureStdout();
    manager.UnloadStreams();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(
                  "Unloading 2 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)"),
              std::string::npos)
        << printed;
    EXPECT_FALSE(manager.IsStreamLoaded("a.assets"));
    EXPECT_TRUE(manager.IsStreamLoaded("memory.assets"));

    // The instance ID still maps to the file after the unload, so the lookup opens it again and
    // reads 11 from disk.
    auto* reloaded = dynamic_cast<TestAsset*>(InstanceIDToObject(manager.GetInstanceIDForPath("a.assets", 1)));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->m_Value, 11);
}

// Counts the entries Linux lists for this process. The listing itself holds a descriptor open and
// is counted too, but that adds the same one to both counts being compared.
int OpenFileDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST_F(PersistentManagerTest, RepeatedExternalStreamLoadReleasesTheRecordItReplaces)
{
    Write("file \"bundle/CAB-1\"\nobject 1 TestAsset\n", {"bundle/CAB-1"});
    const std::string path = TestDataFolder() + "/bundle/CAB-1";
    ASSERT_TRUE(manager.LoadExternalStream("CAB-1", path));
    // Taken after the first load, so it already includes the file that the stream keeps open.
    // Without closing, five replacements would raise the count by five.
    const int before = OpenFileDescriptors();
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(manager.LoadExternalStream("CAB-1", path));
    EXPECT_EQ(log.EntriesContaining("Tryng to load a stream which is already loaded."), 5u);
    // Each replaced record closed its file.
    EXPECT_EQ(OpenFileDescriptors(), before);
    // A file that cannot be opened makes the load fail.
    EXPECT_FALSE(manager.LoadExternalStream("CAB-2", path + ".missing"));
    manager.UnloadStream("CAB-1");
    EXPECT_FALSE(manager.IsExternallyLoaded("CAB-1"));
}

TEST_F(PersistentManagerTest, WritingAReferenceToAnUnlistedFileAppendsAnExternalOnce)
{
    Write("file \"writer.assets\"\nobject 1 TestAsset\nfile \"target.assets\"\nobject 4 TestAsset\n",
          {"writer.assets", "target.assets"});
    const int target = manager.GetInstanceIDForPath("target.assets", 4);
    manager.Lock();
    SerializedFile* file = manager.GetSerializedFile("writer.assets");
    ASSERT_NE(file, nullptr);
    // Makes sure that the external found at the end was appended by the conversions below.
    ASSERT_TRUE(file->GetExternals().empty());
    manager.PushActiveFile(manager.FindOrAddPathName("writer.assets", false));
    const LocalIdentifier first = manager.InstanceIDToLocalIdentifier(target);
    // The second conversion of the same target must find the external added by the first instead
    // of appending another.
    const LocalIdentifier second = manager.InstanceIDToLocalIdentifier(target);
    manager.PopActiveFile();
    manager.Unlock();
    // File ID 0 means the file itself, so externals count from 1: file ID 1 is GetExternals()[0].
    EXPECT_EQ(first.fileID, 1);
    EXPECT_EQ(first.pathID, 4);
    EXPECT_EQ(second.fileID, 1);
    ASSERT_EQ(file->GetExternals().size(), 1u);
    EXPECT_EQ(file->GetExternals()[0].pathName, "target.assets");
}
TEST_F(PersistentManagerTest, BuiltInResourcesOpenThroughTheirPathRemapWithoutAVersionCheck)
{
    // A file of another engine version: refused under an ordinary name, read under a built-in name.
    std::vector<std::uint8_t> bytes =
        BuildFileBytes("file \"builtin\"\nobject 1 TestAsset\n  m_Value = 3\n", "builtin");
    // The header takes 20 bytes, so index 20 is the first character of the engine version string.
    bytes[20] = 'X';
    WriteBytes("builtin.resources", bytes);
    // Cleanup uses the name by which the manager knows the file, not the name it has on disk.
    files.push_back("Library/Orvex Default Resources");

    const std::string path = TestDataFolder() + "/builtin.resources";
    // The remap is entered in lower case and looked up below in mixed case, so the lookup must
    // ignore case.
    manager.SetPathRemap("library/orvex default resources", path);
    manager.SetPathRemap("LIBRARY/ORVEX DEFAULT RESOURCES", "/elsewhere"); // an existing entry is kept
    manager.Lock();
    EXPECT_EQ(manager.ResolvePath("Library/Orvex Default Resources"), path);
    manager.Unlock();

    auto* asset = dynamic_cast<TestAsset*>(
        InstanceIDToObject(manager.GetInstanceIDForPath("Library/Orvex Default Resources", 1)));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 3);
    // The description sets no hide flags, so the 0xF comes from loading under the built-in name.
    EXPECT_EQ(asset->GetHideFlags(), 0xF);

    manager.SetPathRemap("library/orvex default resources", "");
    manager.Lock();
    EXPECT_NE(manager.ResolvePath("Library/Orvex Default Resources"), path);
    manager.Unlock();
}

TEST_F(PersistentManagerTest, LoadedInstanceIDsOfAPathAreThoseInMemory)
{
    Write("file \"some.assets\"\nobject 1 TestAsset\nobject 2 TestAsset\n", {"some.assets"});
    const int first = manager.GetInstanceIDForPath("some.assets", 1);
    // Gives the second object an ID without loading it, so the query must tell known IDs from
    // objects in memory.
    manager.GetInstanceIDForPath("some.assets", 2);
    ASSERT_NE(InstanceIDToObject(first), nullptr);
    std::set<int> loaded;
    manager.GetLoadedInstanceIDsOfPath("some.assets", loaded);
    // Only the first object was loaded, so the ID of local ID 2 must be left out.
    EXPECT_EQ(loaded, std::set<int>{first});
}
} // namespace

} // namespace Orvex
