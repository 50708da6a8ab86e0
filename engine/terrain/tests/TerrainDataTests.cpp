/*
 * Checks terrain data as a stored object: what it writes and reads back, how it repairs bad
 * content and whom it notifies. Write() and Read() push a terrain through the binary transfer code
 * in memory, so the round trip needs no disk file. HasConsistentData() reports damage, while
 * CheckConsistency() and AwakeAfterLoad() change the data. Terrains are listed in m_Terrains, so a
 * test that destroys one itself empties that list first.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTree.h"
#include "engine/transfer/TypeTreeTransfer.h"
#include "engine/core/object/ClassRegistry.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex
{
namespace terrain_test
{

namespace
{
// Completion is checked here so that an unfinished write fails at its source and not as a mismatch
// in the caller.
std::vector<std::uint8_t> Write(TerrainData& data)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    data.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

void Read(const std::vector<std::uint8_t>& bytes, TerrainData& data)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    data.TransferRead(transfer);
    // The cursor must stop exactly at the end of the buffer, so a field that is skipped or read
    // short shows up even if the values before it are right.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
}
} // namespace

using TerrainDataTests = TerrainFixture;

TEST_F(TerrainDataTests, RoundTripKeepsEveryRecord)
{
    TerrainData& source = NewTerrain(33, {2, 300, 2}, [](int x, int y) { return std::int16_t(x * 10 + y); });
    source.SetName("Hills");
    SplatPrototype splat;
    // Paired values differ, such as 7 and 9 or 64 and 128, so that swapped fields are noticed.
    splat.tileSize = Vector2f(7, 9);
    source.GetSplatDatabase().GetSplats().push_back(splat);
    source.GetSplatDatabase().SetResolutions(64, 128);
    TreeInstance tree;
    tree.position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.widthScale = 1.5f;
    tree.color = ColorRGBA32(1, 2, 3, 4);
    source.GetTreeDatabase().GetPrototypes().resize(1);
    source.GetTreeDatabase().GetInstances().push_back(tree);
    DetailDatabase& details = source.GetDetailDatabase();
    // Two patches a side with 4 cells a side: patch 3 is the last of four, and its one layer needs
    // 4 * 4 = 16 counts.
    details.SetPatchLayout(2, 4);
    details.GetPatches()[3].layerIndices = {0};
    details.GetPatches()[3].numberOfObjects.assign(16, 3);
    details.GetPrototypes().resize(1);
    details.GetPrototypes()[0].renderMode = kDetailBillboard;

    // Used twice: read into the copy, and compared at the end with the copy's own output, which
    // covers stored fields that have no expectation of their own.
    const std::vector<std::uint8_t> bytes = Write(source);
    TerrainData& copy = *ProduceObject<TerrainData>();
    m_Terrains.push_back(&copy);
    Read(bytes, copy);
    EXPECT_STREQ(copy.GetName(), "Hills");
    EXPECT_EQ(copy.GetHeightmap().GetHeights(), source.GetHeightmap().GetHeights());
    EXPECT_EQ(copy.GetHeightmap().GetPrecomputedError(), source.GetHeightmap().GetPrecomputedError());
    EXPECT_EQ(copy.GetHeightmap().GetLevels(), 1);
    EXPECT_FLOAT_EQ(copy.GetHeightmap().GetScale().y, 300.0f);
    EXPECT_FLOAT_EQ(copy.GetSplatDatabase().GetSplats()[0].tileSize.y, 9.0f);
    EXPECT_EQ(copy.GetSplatDatabase().GetBaseMapResolution(), 128);
    ASSERT_EQ(copy.GetTreeDatabase().GetInstances().size(), 1u);
    EXPECT_EQ(copy.GetTreeDatabase().GetInstances()[0].color, tree.color);
    EXPECT_FLOAT_EQ(copy.GetTreeDatabase().GetInstances()[0].position.z, 0.75f);
    EXPECT_EQ(copy.GetDetailDatabase().GetPatches()[3].numberOfObjects.size(), 16u);
    EXPECT_EQ(copy.GetDetailDatabase().GetPrototypes()[0].renderMode, kDetailBillboard);
    EXPECT_TRUE(copy.HasConsistentData());
    // Writing the copy again gives the same bytes.
    EXPECT_EQ(Write(copy), bytes);
}

TEST_F(TerrainDataTests, TypeTreeNamesTheStoredFieldsInOrder)
{
    TerrainData& data = NewFlatTerrain(17);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    data.TransferTypeTree(transfer);
    const std::string dump = DumpTypeTree(tree);
    const char* fields[] = {"m_SplatDatabase", "m_AlphamapResolution", "m_DetailDatabase", "WavingGrassTint",
                            "m_TreeInstances", "m_TreePrototypes", "m_PreloadTextureAtlasData",
                            "m_Heightmap", "m_Heights", "m_MinMaxPatchHeights", "m_Scale"};
    size_t at = 0;
    for (const char* field : fields)
    {
        // Searching from the previous match enforces the order while allowing other fields in
        // between. This works because no name in the list is the beginning of the one after it.
        const size_t found = dump.find(field, at);
        ASSERT_NE(found, std::string::npos) << field;
        at = found;
    }
}

TEST_F(TerrainDataTests, ConsistencyClampsTreesAndReportsEachInvalidIndexOnce)
{
    TerrainData& data = NewFlatTerrain(17);
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetPrototypes().resize(3);
    const auto instance = [](Vector3f p, int index) {
        TreeInstance t;
        t.position = p;
        t.index = index;
        return t;
    };
    // Three prototypes allow indices 0 to 2. The first and last trees stay, those with 5, -1 and 5
    // go, and the position (-0.5, 2, 0.3) is clamped to (0, 1, 0.3).
    trees.GetInstances() = {instance({-0.5f, 2, 0.3f}, 0), instance({0.5f, 0.5f, 0.5f}, 5),
                            instance({0.1f, 0.1f, 0.1f}, -1), instance({0.2f, 0.2f, 0.2f}, 5),
                            instance({0.9f, 0.9f, 0.9f}, 2)};
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    data.CheckConsistency();
    ASSERT_EQ(trees.GetInstances().size(), 2u);
    EXPECT_EQ(trees.GetInstances()[0].position.x, 0.0f);
    EXPECT_EQ(trees.GetInstances()[0].position.y, 1.0f);
    EXPECT_FLOAT_EQ(trees.GetInstances()[0].position.z, 0.3f);
    EXPECT_EQ(trees.GetInstances()[1].index, 2);
    const auto entries = console.Entries();
    // Three removals give two messages, because index 5 is reported once. They come in ascending
    // order, -1 before 5, though 5 is met first in the list.
    ASSERT_EQ(console.EntriesContaining("Tree removed: invalid prototype index"), 2u);
    EXPECT_LT(console.Text().find("index -1"), console.Text().find("index 5"));
}

TEST_F(TerrainDataTests, UsersHearTwoReloadsAndOneDestruction)
{
    TerrainData& data = NewFlatTerrain(17);
    GameObject& user = engine_test::NewGameObject("user");
    TerrainChangeRecorder& recorder = engine_test::AddNew<TerrainChangeRecorder>(user);
    data.AddUser(user.GetInstanceID());
    data.AddUser(123456); // gone: skipped
    data.AwakeAfterLoad(kAwakeFromFile);
    EXPECT_EQ(recorder.flags, (std::vector<int>{8, 8}));
    // Cleared so that the next check sees the destruction alone. The user object is destroyed
    // last, as its recorder must still be there to hear it.
    recorder.flags.clear();
    m_Terrains.clear();
    DestroySingleObject(&data);
    EXPECT_EQ(recorder.flags, (std::vector<int>{256}));
    engine_test::DestroyHierarchy(user);
}

TEST_F(TerrainDataTests, ArraysShorterThanTheirResolutionsAreRefusedOnLoad)
{
    struct Case
    {
        const char* name;
        std::function<void(TerrainData&)> damage;
    };
    const Case cases[] = {
        {"heights", [](TerrainData& d) { const_cast<std::vector<std::int16_t>&>(d.GetHeightmap().GetHeights()).resize(100); }},
        {"errors", [](TerrainData& d) { d.GetHeightmap().GetPrecomputedError().resize(2); }},
        {"detail counts",
         [](TerrainData& d) {
             // One patch of 8 * 8 = 64 cells with two layers needs 128 counts, so 64 are half of
             // what is required.
             d.GetDetailDatabase().SetPatchLayout(1, 8);
             d.GetDetailDatabase().GetPatches()[0].layerIndices = {0, 1};
             d.GetDetailDatabase().GetPatches()[0].numberOfObjects.assign(64, 1);
         }},
    };
    for (const Case& c : cases)
    {
        // A fresh terrain for each case keeps one kind of damage from hiding another. The slope is
        // above zero at the point sampled last, near x = 0.7 * 32 = 22.4, so a height of zero
        // there shows that the heights are dropped even when the damage is in the detail counts.
        TerrainData& data = NewTerrain(33, {1, 100, 1}, [](int x, int) { return std::int16_t(x); });
        c.damage(data);
        EXPECT_FALSE(data.HasConsistentData()) << c.name;
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        data.AwakeAfterLoad(kAwakeFromFile);
        EXPECT_EQ(console.EntriesContaining("Terrain data is corrupt"), 1u) << c.name;
        EXPECT_TRUE(data.HasConsistentData()) << c.name;
        // Sampling the emptied terrain stays inside its arrays.
        EXPECT_EQ(data.GetHeightmap().InterpolateHeight(0.7f, 0.3f), 0.0f) << c.name;
    }
}

} // namespace terrain_test
} // namespace Orvex
