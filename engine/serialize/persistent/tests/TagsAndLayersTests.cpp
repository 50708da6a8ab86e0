/*
 * Loads a TagManager through the persistence path and checks what the read leaves behind. Fixture
 * tests write a small described file named tags, fetch its object 1 through the persistent
 * manager, then query the global tag and layer lookups or the manager's own sorting layers. Those
 * lookup tables outlive a test, so TearDown destroys the manager, forgets the file and empties the
 * tables. The two plain tests at the end need no file: one covers a manager made by code, the
 * other the stored name of an object.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/TagManager.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// A TagManager read from the description, installed in its slot.
class TagManagerTest : public ::testing::Test
{
protected:
    TagManager* Load(const std::string& fields)
    {
        WriteTestFiles("file \"tags\"\nobject 1 TagManager\n" + fields);
        return LoadWritten();
    }

    TagManager* LoadWritten()
    {
        // The ID is a handle for object 1 of the file, and InstanceIDToObject reads the object in
        // when it is not in memory. A failed read or cast puts null in the slot and returns it,
        // which is why tests that use the pointer assert it first.
        auto* manager =
            dynamic_cast<TagManager*>(InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("tags", 1)));
        SetManagerPtrInContext(kTagManager, manager);
        return manager;
    }

    void TearDown() override
    {
        DestroyAllObjectsOf(kTagManagerClassID);
        ForgetFiles({"tags"});
        CleanupTagsAndLayers();
    }
};

TEST_F(TagManagerTest, BuiltInAndUserTagsAfterARead)
{
    // User tags are numbered from 20000 by their position in the list: Coin is 20000 and the empty
    // second entry holds 20001.
    TagManager* manager = Load("  tags = [\"Coin\", \"\"]\n");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(StringToTag("Untagged"), kUntaggedTag);
    EXPECT_EQ(StringToTag("GameController"), kGameControllerTag);
    EXPECT_EQ(StringToTag("Coin"), 20000);
    EXPECT_EQ(TagToString(20001), "");
    EXPECT_EQ(StringToTag("Nope"), -1);
    EXPECT_EQ(TagToString(4), "");

    // Written back: the same two entries; a list without a trailing empty entry gains one.
    RegisterDefaultTag(20002, "Boost");
    // Boost was registered through a free function, yet must appear in the bytes of the manager.
    // The tables are emptied before the read back, so the matches below can come from the bytes
    // alone.
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*manager, bytes);
    CleanupTagsAndLayers();
    ReadObjectFromVector(*manager, bytes);
    EXPECT_EQ(StringToTag("Coin"), 20000);
    EXPECT_EQ(StringToTag("Boost"), 20002);
    EXPECT_EQ(TagToString(20003), "");
    // 20001 and 20003 both have an empty name now; the lookup gives the lower number.
    EXPECT_EQ(StringToTag(""), 20001);
}

TEST_F(TagManagerTest, UserLayersCannotOverrideBuiltInNames)
{
    WriteTestFiles("file \"tags\"\nobject 1 TagManager\n"
                   "  User Layer 8 = \"Water\"\n  Builtin Layer 3 = \"Sky\"\n  User Layer 31 = \"Track\"\n");
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    LoadWritten();
    // Water is already built-in layer 4, so naming layer 8 the same logs a clash. The name still
    // resolves to 4, while index 8 reads back as Water.
    EXPECT_EQ(log.EntriesContaining("Default GameObject BitMask: Water"), 1u);
    EXPECT_EQ(StringToLayer("Water"), 4);
    EXPECT_EQ(LayerToString(8), "Water");
    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(LayerToString(31), "Track");
    // 31 is the last layer index; 32 gives an empty name and logs the bounds message counted
    // below.
    EXPECT_EQ(LayerToString(32), "");
    EXPECT_EQ(log.EntriesContaining("Layer index out of bounds"), 1u);
}

TEST_F(TagManagerTest, SortingLayerValuesCountFromTheDefaultLayer)
{
    TagManager* manager = Load("  m_SortingLayers = []\n"
                               "  m_SortingLayers[0].name = \"A\"\n  m_SortingLayers[0].userID = 5\n"
                               "  m_SortingLayers[0].uniqueID = 50\n"
                               "  m_SortingLayers[1].name = \"Default\"\n"
                               "  m_SortingLayers[2].name = \"B\"\n  m_SortingLayers[2].userID = 7\n"
                               "  m_SortingLayers[2].uniqueID = 70\n");
    ASSERT_NE(manager, nullptr);
    // A value is the list index minus the index of Default, here 1: A is 0 - 1 = -1 and B is 2 - 1
    // = 1. Value 2 would be index 3, past the end, so its user ID is 0.
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(manager->GetSortingLayerValueFromName("A"), -1);
    EXPECT_EQ(manager->GetSortingLayerValueFromUniqueID(70), 1);
    EXPECT_EQ(manager->GetSortingLayerUserIDFromValue(-1), 5u);
    EXPECT_EQ(manager->GetSortingLayerUserIDFromValue(2), 0u);
    EXPECT_EQ(manager->GetSortingLayerNameFromUniqueID(0), "Default");
    EXPECT_EQ(manager->GetSortingLayerNameFromUniqueID(99), "<unknown layer>");
    EXPECT_EQ(manager->GetSortingLayerUniqueIDFromName("B"), 70u);
    EXPECT_TRUE(manager->IsSortingLayerUniqueIDValid(50));
    EXPECT_FALSE(manager->IsSortingLayerUniqueIDValid(51));
}

TEST_F(TagManagerTest, StoredLayersWithoutADefaultGainOneAtTheFront)
{
    TagManager* manager = Load("  m_SortingLayers = []\n  m_SortingLayers[0].name = \"Top\"\n"
                               "  m_SortingLayers[0].userID = 3\n");
    ASSERT_NE(manager, nullptr);
    // Default is inserted at index 0, which moves Top to index 1.
    ASSERT_EQ(manager->GetSortingLayers().size(), 2u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
}

TEST(TagTablesTest, AManagerCreatedFromCodeLeavesTheTablesEmpty)
{
    CleanupTagsAndLayers();
    TagManager* manager = ProduceObject<TagManager>();
    manager->Reset();
    EXPECT_EQ(StringToTag("Untagged"), -1);
    DestroySingleObject(manager);
}

TEST(NamedObjectTest, SettingTheSameNameKeepsTheStoredString)
{
    TestAsset* asset = ProduceObject<TestAsset>();
    asset->SetName("a name that is not a common one");
    const char* stored = asset->GetName();
    asset->SetName("a name that is not a common one");
    // Comparing two char pointers with EXPECT_EQ compares addresses, so this proves that the
    // string was not stored anew; EXPECT_STREQ below compares text.
    EXPECT_EQ(asset->GetName(), stored);
    asset->SetName("other");
    EXPECT_STREQ(asset->GetName(), "other");
    DestroySingleObject(asset);
}
} // namespace

} // namespace Orvex
