// Texture2D assets written by the data builder from a description that gives
// their pixels, read back as the player reads them: through the persistent
// manager.

#include "engine/base/Files.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;

namespace
{
// Runs each test inside a data home of its own. The working directory points there, so the plain
// name sharedassets0.assets leads to the file that was just built.
class TextureDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetWorkingDirectory();
        SetWorkingDirectory(m_Home.Path());
        CreatePersistentManager();
    }

    void TearDown() override
    {
        // Loaded objects go before the manager they were loaded through, and the working directory
        // is put back last.
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        DestroyPersistentManager();
        SetWorkingDirectory(m_Previous);
    }

    // Builds the description into the data home, then loads (file, local ID).
    Texture2D* BuildAndLoad(const std::string& text, int localID)
    {
        DataDescription parsed;
        std::string error;
        EXPECT_TRUE(ParseDataDescription(text, parsed, error, m_Home.Path())) << error;
        {
            // The builder is gone before the load starts, so the load has only the written file to
            // work from.
            DataBuilder builder;
            EXPECT_TRUE(builder.Build(parsed, error)) << error;
            EXPECT_TRUE(builder.WriteAll(m_Home.Path(), error)) << error;
        }
        Object* object =
            InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("sharedassets0.assets", localID));
        // Kept before the cast, so an object of another type is still destroyed in TearDown even
        // though the caller gets null.
        if (object != nullptr)
            m_Loaded.push_back(object);
        return dynamic_cast<Texture2D*>(object);
    }

    engine_test::ScopedDataHome m_Home;
    std::string m_Previous;
    // Objects to destroy in TearDown. A test that destroys them earlier must also clear the list.
    std::vector<Object*> m_Loaded;
};

// A 2x2 RGBA32 texture; the pixels line is appended by each case.
const char* const kHeader = R"(
file "sharedassets0.assets"
object 3 Texture2D
  m_Name = "checker"
  m_Width = 2
  m_Height = 2
  m_CompleteImageSize = 16
  m_TextureFormat = 4
  m_ImageCount = 1
  m_IsReadable = 1
)";

// 2 * 2 texels * 4 bytes = 16, the complete image size in the header. The last alpha is 128 rather
// than 255, so a lost or overwritten alpha would show.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Gives an empty vector when the texture has no data, so a comparison fails instead of reading
// through null.
std::vector<std::uint8_t> Pixels(const Texture2D& texture)
{
    const std::uint8_t* data = texture.GetRawImageData();
    return data ? std::vector<std::uint8_t>(data, data + texture.GetRawImageDataSize()) : std::vector<std::uint8_t>{};
}
} // namespace

TEST_F(TextureDescriptionTest, PixelsGivenAsBytesOrAsAFileLoadBackThroughThePersistentManager)
{
    std::string list;
    for (std::uint8_t byte : kPixels)
        list += (list.empty() ? "" : ", ") + std::to_string(byte);
    // Written into the folder that BuildAndLoad passes to the parser, so the bare file name in the
    // second case is found there.
    ASSERT_TRUE(WriteFileBytes(kPixels.data(), kPixels.size(), m_Home.Path() + "/checker.raw"));

    struct Case
    {
        const char* what;
        std::string value;
    };
    // Three spellings of the same 16 bytes. The escaped form contains zero bytes, so it only loads
    // back whole if its length is carried along and not taken from a terminator.
    const Case cases[] = {
        {"a list of numbers", "[" + list + "]"},
        {"the bytes of a file", "text \"checker.raw\""},
        {"an escaped string (the dump's form)",
         "\"\\xFF\\x00\\x00\\xFF\\x00\\xFF\\x00\\xFF\\x00\\x00\\xFF\\xFF\\xFF\\xFF\\xFF\\x80\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Texture2D* texture = BuildAndLoad(std::string(kHeader) + "  image data = " + c.value + "\n", 3);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetName(), std::string("checker"));
        EXPECT_EQ(texture->GetDataWidth(), 2);
        EXPECT_EQ(texture->GetTextureFormat(), 4);
        EXPECT_EQ(Pixels(*texture), kPixels);
        ColorRGBAf last[4];
        ASSERT_TRUE(texture->GetPixels(0, 0, 2, 2, 0, last));
        // The fourth colour is the texel in column 1 of row 1, whose stored alpha is 128.
        EXPECT_NEAR(last[3].a, 128.0f / 255.0f, 1e-6f);
        // The next case writes the same file again.
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        // Without this, TearDown would destroy the same objects a second time.
        m_Loaded.clear();
        // A new manager starts with nothing remembered of the old file, so the next case reads the
        // bytes it has just written.
        DestroyPersistentManager();
        CreatePersistentManager();
    }
}

TEST_F(TextureDescriptionTest, TheDumpOfABuiltTextureListsItsPixelsAndRebuildsTheSameFile)
{
    DataDescription parsed;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(std::string(kHeader) +
                                         "  image data = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]\n",
                                     parsed, error));
    std::vector<std::uint8_t> first;
    {
        DataBuilder builder;
        ASSERT_TRUE(builder.Build(parsed, error)) << error;
        ASSERT_TRUE(builder.WriteFile("sharedassets0.assets", first, error)) << error;
    }
    const std::string path = m_Home.Path() + "/dumped.assets";
    ASSERT_TRUE(WriteFileBytes(first.data(), first.size(), path));
    FileDescription dumped;
    ASSERT_TRUE(DescribeSerializedFile(path, "sharedassets0.assets", dumped, error)) << error;
    ASSERT_EQ(dumped.objects.size(), 1u);
    // The loop would pass silently if the dump had no such field, so finding it is recorded and
    // checked.
    bool listed = false;
    for (const auto& [field, value] : dumped.objects[0].fields)
        if (field == "image data")
        {
            listed = true;
            EXPECT_EQ(value.kind, FieldValue::Kind::String);
            // The pixels 1 to 16 contain no zero byte. A zero would end this literal early when it
            // is turned into a std::string.
            EXPECT_EQ(value.text, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"));
        }
    EXPECT_TRUE(listed);

    DataDescription again;
    again.files.push_back(dumped);
    // The assignment empties parsed and then passes it on, so nothing from the first description
    // can reach the second build.
    ASSERT_TRUE(ParseDataDescription(FormatDataDescription(again), parsed = {}, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(parsed, error)) << error;
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(builder.WriteFile("sharedassets0.assets", second, error)) << error;
    // Byte equality covers the header and the other fields as well as the pixels.
    EXPECT_EQ(second, first);
}

TEST_F(TextureDescriptionTest, BadPixelValuesAreReportedWithTheirLine)
{
    // One past the byte range, one below it, text inside a list, a reference, and a number without
    // a list.
    const char* const values[] = {"[1, 256]", "[1, -1]", "[\"a\"]", "ref 2", "12"};
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        DataDescription parsed;
        std::string error;
        // These values still parse. They are refused in Build, whose error must name the field.
        ASSERT_TRUE(ParseDataDescription(std::string(kHeader) + "  image data = " + value + "\n", parsed, error));
        DataBuilder builder;
        EXPECT_FALSE(builder.Build(parsed, error));
        EXPECT_NE(error.find("image data"), std::string::npos) << error;
    }
}

TEST_F(TextureDescriptionTest, PixelsShorterThanTheImageAreReportedAndDropped)
{
    // Created before the build and load, since the message appears while the object is being read.
    engine_test::ConsoleCapture capture;
    // Four bytes for an image of 16. The builder accepts them; the reader drops the data but still
    // returns the texture object.
    Texture2D* texture = BuildAndLoad(std::string(kHeader) + "  image data = [1, 2, 3, 4]\n", 3);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRawImageDataSize(), 0);
    EXPECT_TRUE(capture.Contains("Texture data does not match its size and format"));
}
