/*
 * Tests how assets fetch part of their data from resource image files that lie beside a serialized
 * file. The fixture writes an asset holding only an offset and a size, with or without image bytes
 * attached, and loads it through the global persistent manager. Reading the asset performs the
 * fetch, so m_Pixels shows the result and the console capture shows how a failure was reported. In
 * the failing cases the asset itself must still load, with empty pixels.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/base/Files.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// A byte's value is its offset plus one, so an expected result shows which offset it came from.
const std::vector<std::uint8_t> kPixels = {1, 2, 3, 4, 5, 6, 7, 8};

class ResourceImageTest : public ::testing::Test
{
protected:
    // Writes an image asset reading size bytes at offset of a "res" image holding kPixels.
    void WriteImageFile(const std::string& pathName, std::uint32_t offset, std::uint32_t size, bool withImage)
    {
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription("file \"" + pathName + "\"\nobject 1 TestImageAsset\n  m_Size = " +
                                             std::to_string(size) + "\n  m_Offset = " + std::to_string(offset) + "\n",
                                         description, error));
        DataBuilder builder;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        // Without this step the asset still stores its offset and size, but there is no image to
        // read them from.
        if (withImage)
            builder.FindWriter(pathName)->AddResourceImageData(kResourceImage, kPixels.data(), kPixels.size());
        ASSERT_TRUE(builder.WriteAll(TestDataFolder(), error)) << error;
        files.push_back(pathName);
    }

    // Returns null when the object cannot be loaded or is of another class, so callers check the
    // result first.
    TestImageAsset* Load(const std::string& pathName)
    {
        return dynamic_cast<TestImageAsset*>(
            InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath(pathName, 1)));
    }

    void TearDown() override
    {
        DestroyAllObjectsOf(TestImageAsset::kClassID);
        ForgetFiles(files);
    }

    std::vector<std::string> files;
};

TEST_F(ResourceImageTest, FieldsAreFetchedFromTheCompanionFile)
{
    // Offset 2 and size 4 cover offsets 2 to 5, which hold the values 3, 4, 5 and 6.
    WriteImageFile("image.assets", 2, 4, true);
    TestImageAsset* asset = Load("image.assets");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Pixels, (std::vector<std::uint8_t>{3, 4, 5, 6}));

    // Unloading all streams and loading again reads the companion from disk again.
    DestroySingleObject(asset);
    // The name stays in the fixture's list as well, so TearDown forgets it a second time after the
    // reload.
    ForgetFiles({"image.assets"});
    // Captured and dropped, to keep the summary printed by UnloadStreams out of the test output.
    testing::internal::CaptureStdout();
    GetPersistentManager().UnloadStreams();
    testing::internal::GetCapturedStdout();
    asset = Load("image.assets");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Pixels.size(), 4u);
}

TEST_F(ResourceImageTest, OffsetsOutsideTheImageYieldNothingInsteadOfForeignMemory)
{
    struct Case
    {
        std::uint32_t offset;
        std::uint32_t size;
    };
    int index = 0;
    // The image has 8 bytes. 6 + 3 ends at 9; offset 9 is outside even with size 0; 0xFFFFFFF0 +
    // 0x20 exceeds 32 bits and would wrap to 0x10.
    for (const Case& c : {Case{6, 3}, Case{9, 0}, Case{0xFFFFFFF0u, 0x20}})
    {
        // Every case gets its own file name, so no case finds the stream or IDs of an earlier one.
        const std::string pathName = "outside" + std::to_string(index++) + ".assets";
        WriteImageFile(pathName, c.offset, c.size, true);
        engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
        TestImageAsset* asset = Load(pathName);
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(asset->m_Pixels.empty());
        EXPECT_EQ(log.EntriesContaining("is corrupted: data lies outside the image."), 1u) << pathName;
    }
    // The last byte of the image is still inside it.
    WriteImageFile("edge.assets", 7, 1, true);
    TestImageAsset* edge = Load("edge.assets");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->m_Pixels, std::vector<std::uint8_t>{8});
}

TEST_F(ResourceImageTest, MissingImageNamesTheSerializedFile)
{
    WriteImageFile("noimage.assets", 0, 4, false);
    // Starts after the file is written and before the load, so it collects what the load reports.
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    TestImageAsset* asset = Load("noimage.assets");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->m_Pixels.empty());
    EXPECT_EQ(log.EntriesContaining("Resource image for '" + TestDataFolder() + "/noimage.assets' couldn't be loaded!"),
              1u);
}

TEST_F(ResourceImageTest, MemoryStreamsHaveNoImagesAndNameNone)
{
    std::vector<std::uint8_t> bytes =
        BuildFileBytes("file \"CAB-image\"\nobject 1 TestImageAsset\n  m_Size = 1\n", "CAB-image");
    // Added by hand because WriteImageFile, which normally records the name, is not used here.
    files.push_back("CAB-image");
    ASSERT_TRUE(
        GetPersistentManager().LoadMemoryStream("CAB-image", {bytes.data()}, 0, static_cast<int>(bytes.size())));
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    TestImageAsset* asset = Load("CAB-image");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->m_Pixels.empty());
    // The stream has no file path, so the message says 'none' where a file on disk would show its
    // full path.
    EXPECT_EQ(log.EntriesContaining("Resource image for 'none' couldn't be loaded!"), 1u);
}

TEST_F(ResourceImageTest, OnlyTheStreamedKindKeepsJustItsPath)
{
    const std::string path = TestDataFolder() + "/streamed.assets";
    // Only the companion with the .resS suffix exists, so the other two images must stay null.
    ASSERT_TRUE(WriteFileBytes("xyz", 3, path + ".resS"));
    ResourceImageGroup group = ResourceImageGroup::FindBeside(path);
    EXPECT_EQ(group.images[kResourceImageGPU], nullptr);
    EXPECT_EQ(group.images[kResourceImage], nullptr);
    ASSERT_NE(group.images[kResourceImageStreamed], nullptr);
    EXPECT_EQ(group.images[kResourceImageStreamed]->path, path + ".resS");
    // Streamed data is not brought into memory here: the entry carries the path and a null data
    // pointer.
    EXPECT_EQ(group.images[kResourceImageStreamed]->data, nullptr);
}
} // namespace

} // namespace Orvex
