/*
 * Tests the serialized file reader on its own and, for damaged files, through the persistent
 * manager. Valid input comes from the builder, or from VersionEightFile, which lays out the older
 * format byte by byte. Tests then alter single bytes or words at known offsets and check whether
 * the file opens and what reaches the console. The offsets depend on the format: the header words
 * are big-endian, while the metadata follows the byte order the file declares. A change that moves
 * a field therefore has to keep the header sizes in step.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/transfer/CacheReader.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>

namespace Orvex
{
namespace
{
// Local ID 2 is left out on purpose of the sequence 1, 3, so tests can ask for an ID that has no
// entry.
const char* const kTwoAssets = R"(
file "assets"
object 1 TestAsset
  m_Name = "first"
  m_Value = 7
object 3 TestAsset
  m_Name = "second"
  m_Other = ref 1
)";

// Keeps the bytes, the block list and the reader together. Members are destroyed in reverse order,
// so file goes first, while the memory it was opened on still exists.
struct MemoryFile
{
    explicit MemoryFile(std::vector<std::uint8_t> data) : bytes(std::move(data)) {}

    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t*> blocks;
    SerializedFile file;

    bool Open(std::uint32_t options = 0)
    {
        // The list holds a pointer into bytes, so bytes must have its final size before Open is
        // called.
        blocks = {bytes.data()};
        return file.InitializeReadFromMemory(blocks, static_cast<int>(bytes.size()), static_cast<int>(bytes.size() + 1),
                                             0, options);
    }
};

// Overwrites four existing bytes, highest first: 0x00010000 is stored as 00 01 00 00. The caller
// makes sure that at + 3 lies inside the vector.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
}

// The same in reverse order, for the metadata of builder-written files: 0x00010000 is stored as 00
// 00 01 00.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the first object entry of a builder-written file starts: after the version
// string, the platform, the type-tree count, the long-ID word and the object count.
std::size_t FirstEntryOffset()
{
    // 20 header bytes, the version string with its closing zero, then four words of 4 bytes. The
    // object count is the last of these, 4 bytes before the result.
    return 20 + std::strlen(GetEngineVersionString()) + 1 + 16;
}

TEST(SerializedFileTest, ReadsTheBuildersHeaderMetadataAndObjects)
{
    MemoryFile memory{BuildFileBytes(kTwoAssets, "assets")};
    ASSERT_TRUE(memory.Open());
    const SerializedFile& file = memory.file;
    EXPECT_EQ(file.GetFormatVersion(), 9u);
    EXPECT_EQ(file.GetTargetPlatform(), 9);
    EXPECT_EQ(file.GetEngineVersion(), GetEngineVersionString());
    // The header is big-endian in any case; this concerns the byte order of what follows it.
    EXPECT_FALSE(file.IsBigEndian());
    ASSERT_EQ(file.GetObjects().size(), 2u);
    EXPECT_EQ(file.GetClassID(3), TestAsset::kClassID);
    EXPECT_EQ(file.GetHighestID(), 3);
    EXPECT_TRUE(file.GetExternals().empty());

    std::vector<int> ids;
    file.GetAllFileIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
}

TEST(SerializedFileTest, MarkingDestroyedHidesOrAddsEntries)
{
    MemoryFile memory{BuildFileBytes(kTwoAssets, "assets")};
    ASSERT_TRUE(memory.Open());
    EXPECT_TRUE(memory.file.MarkDestroyed(1));
    // False says that ID 2 had no entry. The call still leaves it marked destroyed, and it must
    // not show up among the IDs below.
    EXPECT_FALSE(memory.file.MarkDestroyed(2));
    EXPECT_TRUE(memory.file.IsModified());
    EXPECT_FALSE(memory.file.IsAvailable(1));
    EXPECT_FALSE(memory.file.IsAvailable(2));
    std::vector<int> ids;
    memory.file.GetAllFileIDs(ids);
    EXPECT_EQ(ids, std::vector<int>{3});

    // Reading a destroyed object does nothing.
    Object* object = nullptr;
    memory.file.ReadObject(1, 0, kCreateObjectDefault, false, object);
    EXPECT_EQ(object, nullptr);
}

// What the console must show for a damaged file. Nothing means no entries at all, Corrupted asks
// for one line naming the file as corrupted, and CorruptedAndMessage asks for a specific message
// as well.
enum class Report
{
    Nothing,
    Corrupted,
    CorruptedAndMessage,
};

// One row of the table. name also serves as file name and, with other characters replaced, as test
// name, so it must stay unique after that replacement. message is null when no specific text is
// checked.
struct BadFileCase
{
    const char* name;
    void (*damage)(std::vector<std::uint8_t>& bytes);
    Report report;
    const char* message;
};

// Header words lie at 0 (metadata size), 4 (file size), 8 (version) and 12 (data offset), with the
// endianness byte at 16. Relative to the first object entry, the local ID is at 0, the byte start
// at +4 and the object count at -4. Damage seen in the header alone is refused silently; damage
// found while parsing the metadata is reported. The last row changes the first local ID from 1 to
// 9, which then stands before 3.
const BadFileCase kBadFiles[] = {
    {"shorter than the header", [](auto& b) { b.resize(19); }, Report::Nothing, nullptr},
    {"version 1", [](auto& b) { PutBigEndian(b, 8, 1); }, Report::Nothing, nullptr},
    {"version 10", [](auto& b) { PutBigEndian(b, 8, 10); }, Report::Nothing, nullptr},
    {"metadata size all ones", [](auto& b) { PutBigEndian(b, 0, 0xFFFFFFFFu); }, Report::Nothing, nullptr},
    {"file size beyond the data", [](auto& b) { PutBigEndian(b, 4, static_cast<std::uint32_t>(b.size() + 1)); },
     Report::Nothing, nullptr},
    {"data offset beyond the file", [](auto& b) { PutBigEndian(b, 12, static_cast<std::uint32_t>(b.size() + 1)); },
     Report::Nothing, nullptr},
    {"data offset 0", [](auto& b) { PutBigEndian(b, 12, 0); }, Report::Nothing, nullptr},
    {"data offset inside the metadata", [](auto& b) { PutBigEndian(b, 12, 24); }, Report::Nothing, nullptr},
    {"metadata beyond the file", [](auto& b) { PutBigEndian(b, 0, static_cast<std::uint32_t>(b.size())); },
     Report::Nothing, nullptr},
    {"endianness byte 2", [](auto& b) { b[16] = 2; }, Report::Nothing, nullptr},
    {"another build target", [](auto& b) { PutLittleEndian(b, 20 + std::strlen(GetEngineVersionString()) + 1, 5); },
     Report::CorruptedAndMessage, "File's Build target is: 5\n"},
    {"foreign engine version", [](auto& b) { b[20] = 'X'; }, Report::CorruptedAndMessage,
     "Invalid serialized file version."},
    {"object entry out of bounds", [](auto& b) { PutLittleEndian(b, FirstEntryOffset() + 4, 0x10000); },
     Report::Corrupted, nullptr},
    {"object count larger than the table", [](auto& b) { PutLittleEndian(b, FirstEntryOffset() - 4, 0x7FFFFFFF); },
     Report::Corrupted, nullptr},
    {"metadata cut short", [](auto& b) { PutBigEndian(b, 0, 30); }, Report::Corrupted, nullptr},
    {"entries out of order", [](auto& b) { PutLittleEndian(b, FirstEntryOffset(), 9); }, Report::Corrupted, nullptr},
};

class BadFileTest : public ::testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadFileTest, DoesNotOpenAndReportsAsThePlayerDoes)
{
    const BadFileCase& bad = GetParam();
    // Starts from a fresh valid file, so a row's damage is its only defect.
    std::vector<std::uint8_t> bytes = BuildFileBytes(kTwoAssets, "assets");
    bad.damage(bytes);
    const std::string pathName = std::string("bad/") + bad.name;
    // Does nothing when the folder is already there, so the cases can run in any order or alone.
    std::filesystem::create_directories(TestDataFolder() + "/bad");
    WriteBytes(pathName, bytes);

    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    PersistentManager& manager = GetPersistentManager();
    const int instanceID = manager.GetInstanceIDForPath(pathName, 1);
    EXPECT_EQ(InstanceIDToObject(instanceID), nullptr);
    EXPECT_FALSE(manager.IsStreamLoaded(pathName));
    // The message holds the full path, which also ties the count to this case's file.
    const std::size_t corrupted = log.EntriesContaining("Failed to read file '" + TestDataFolder() + "/" + pathName +
                                                        "' because it is corrupted.");
    EXPECT_EQ(corrupted, bad.report == Report::Nothing ? 0u : 1u);
    if (bad.message != nullptr)
    {
        EXPECT_EQ(log.EntriesContaining(bad.message), 1u);
    }
    if (bad.report == Report::Nothing)
    {
        // Stronger than the count above: a silent refusal must not print any other message either.
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "version 1" becomes
// "version_1".
INSTANTIATE_TEST_SUITE_P(Table, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info)
                         {
                             std::string name = info.param.name;
                             // isalnum needs a value in the unsigned char range; a plain negative
                             // char would be undefined behaviour.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SerializedFileTest, ObjectEndingExactlyAtTheDataBoundIsAccepted)
{
    std::vector<std::uint8_t> bytes = BuildFileBytes(kTwoAssets, "assets");
    // Copies the bytes, so the local vector can still be changed for the second file.
    MemoryFile exact{bytes};
    ASSERT_TRUE(exact.Open());
    // The last object ends at the file's end; one byte more fails the whole file.
    const std::size_t lastSize = FirstEntryOffset() + 20 + 8;
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + lastSize, 4);
    PutLittleEndian(bytes, lastSize, size + 1);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    MemoryFile longer{bytes};
    EXPECT_FALSE(longer.Open());
}

// A version-8 file laid out by hand: metadata at the end, starting with its endianness byte.
std::vector<std::uint8_t> VersionEightFile(bool longIDs, bool bigEndian = false)
{
    std::vector<std::uint8_t> body;
    // Appends one word in the chosen byte order: 9 becomes 09 00 00 00, or 00 00 00 09 when
    // bigEndian is set.
    auto word = [bigEndian](std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * (bigEndian ? 3 - i : i))));
    };
    // TestAsset: m_Name "", m_Value 5, m_Text "", m_Other (1, 9)
    word(body, 0);
    word(body, 5);
    word(body, 0);
    word(body, 1);
    word(body, 9);

    std::vector<std::uint8_t> metadata = {static_cast<std::uint8_t>(bigEndian ? 1 : 0)};
    const std::string version = GetEngineVersionString();
    metadata.insert(metadata.end(), version.begin(), version.end());
    metadata.push_back(0);
    word(metadata, 9);               // platform
    word(metadata, 0);               // type trees
    word(metadata, longIDs ? 1 : 0); // long IDs
    word(metadata, 1);               // objects
    // A long ID takes 8 bytes, and its high word comes first in big-endian order. Local ID 4 is
    // then the words 0, 4, and in little-endian order 4, 0.
    if (longIDs && bigEndian)
        word(metadata, 0);
    word(metadata, 4); // local ID, low word
    if (longIDs && !bigEndian)
        word(metadata, 0);
    word(metadata, 20); // byte start, from the file start
    word(metadata, static_cast<std::uint32_t>(body.size()));
    word(metadata, TestAsset::kClassID);
    // The class ID is stored a second time in 16 bits. The high byte is fixed at 0, so this layout
    // suits class IDs up to 255.
    const std::uint8_t classID[2] = {static_cast<std::uint8_t>(TestAsset::kClassID), 0};
    metadata.push_back(classID[bigEndian ? 1 : 0]);
    metadata.push_back(classID[bigEndian ? 0 : 1]);
    metadata.push_back(0); // not destroyed
    metadata.push_back(0);
    word(metadata, 1); // externals: a discarded string, GUID, type, path
    metadata.push_back(0);
    // Four words for the 16-byte GUID and one for the type.
    for (int i = 0; i < 5; ++i)
        word(metadata, 0);
    const std::string other = "other.assets";
    metadata.insert(metadata.end(), other.begin(), other.end());
    metadata.push_back(0);
    metadata.push_back(0); // trailing string

    std::vector<std::uint8_t> file(20, 0);
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), metadata.begin(), metadata.end());
    // Filled in last, when both sizes are known. The word at offset 12 stays 0, because this
    // version counts an object's byte start from the start of the file.
    PutBigEndian(file, 0, static_cast<std::uint32_t>(metadata.size()));
    PutBigEndian(file, 4, static_cast<std::uint32_t>(file.size()));
    PutBigEndian(file, 8, 8);
    return file;
}

TEST(SerializedFileTest, ReadsVersionEightLayoutsWithShortAndLongIDs)
{
    for (bool longIDs : {false, true})
    {
        MemoryFile memory{VersionEightFile(longIDs)};
        ASSERT_TRUE(memory.Open()) << longIDs;
        ASSERT_EQ(memory.file.GetObjects().size(), 1u);
        EXPECT_EQ(memory.file.GetObjects()[0].localID, 4);
        // The body follows the 20-byte header directly, so the stored start must come back
        // unchanged.
        EXPECT_EQ(memory.file.GetObjects()[0].byteStart, 20u);
        ASSERT_EQ(memory.file.GetExternals().size(), 1u);
        EXPECT_EQ(memory.file.GetExternals()[0].pathName, "other.assets");
    }
}

TEST(SerializedFileTest, BigEndianMetadataParsesButObjectDataIsNotRead)
{
    for (bool longIDs : {false, true})
    {
        MemoryFile memory{VersionEightFile(longIDs, true)};
        ASSERT_TRUE(memory.Open()) << longIDs;
        EXPECT_TRUE(memory.file.IsBigEndian());
        EXPECT_EQ(memory.file.GetObjects()[0].localID, 4);
        EXPECT_EQ(memory.file.GetClassID(4), TestAsset::kClassID);
        Object* object = nullptr;
        // The object is created although its data is skipped: m_Value stays 0 and does not become
        // the 5 stored in the body.
        memory.file.ReadObject(4, 0, kCreateObjectDefault, true, object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(static_cast<TestAsset*>(object)->m_Value, 0);
        EXPECT_TRUE(object->IsPersistent());
        // Destroyed inside the loop, so the second layout starts without the object of the first.
        DestroySingleObject(object);
    }
}

TEST(SerializedFileTest, VersionCheckAcceptsAnyPrefixBeforeALineFeedAndOne)
{
    struct Case
    {
        const char* version;
        bool opens;
    };
    // What stands before the line feed does not matter, but what follows it does: "9.9.9\n1" opens
    // and "1.0.0\n2" does not. A string without a line feed gets no such exception.
    for (const Case& c : {Case{"9.9.9\n1", true}, Case{"1.0.0\n2", false}, Case{"0.0.1", false}})
    {
        std::vector<std::uint8_t> bytes = VersionEightFile(false);
        const std::string current = GetEngineVersionString();
        const std::string wanted = c.version;
        // Replace the version string inside the metadata (after the endianness byte).
        const std::size_t metadataStart = bytes.size() - (static_cast<std::size_t>(bytes[3]) | bytes[2] << 8);
        // Removes only the characters of the version string. Its closing zero stays and ends the
        // replacement too.
        bytes.erase(bytes.begin() + static_cast<long>(metadataStart + 1),
                    bytes.begin() + static_cast<long>(metadataStart + 1 + current.size()));
        bytes.insert(bytes.begin() + static_cast<long>(metadataStart + 1), wanted.begin(), wanted.end());
        // The new string may differ in length, so both sizes in the header are written again. The
        // object data lies before the metadata and does not move, so its byte start of 20 stays
        // right.
        const std::uint32_t metadataSize = static_cast<std::uint32_t>(bytes.size() - metadataStart);
        PutBigEndian(bytes, 0, metadataSize);
        PutBigEndian(bytes, 4, static_cast<std::uint32_t>(bytes.size()));
        engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
        MemoryFile memory{bytes};
        EXPECT_EQ(memory.Open(), c.opens) << c.version;
    }
}
} // namespace

} // namespace Orvex
