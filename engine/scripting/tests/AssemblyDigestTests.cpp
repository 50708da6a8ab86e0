// The digest list beside the shipped assemblies: its text form, and what the
// loader makes of an assembly's bytes with and without a list.

#include "engine/base/Files.h"
#include "engine/scripting/AssemblyDigests.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvex
{
namespace
{
// The SHA-256 of "abc" (FIPS 180-2, appendix B.1).
const char kAbcDigest[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
} // namespace

// Writes a list, puts lines that are not entries around it and expects the same two entries back
// in order. The name with a space shows that a file name runs to the end of its line.
TEST(AssemblyDigests, ListReadsBackWhatItWritesAndSkipsOtherLines)
{
    EXPECT_EQ(Sha256Hex("abc", 3), kAbcDigest);
    const std::vector<AssemblyDigest> digests = {{"A.dll", kAbcDigest}, {"B C.dll", std::string(64, '0')}};
    const std::string text = FormatAssemblyDigestList(digests);
    // One line is 64 hex digits, two spaces, the 5 characters of "A.dll" and a newline: 64 + 2 + 5
    // + 1 = 72.
    EXPECT_EQ(text.substr(0, 72), std::string(kAbcDigest) + "  A.dll\n");
    // The first line has no digest of the right form, the second has the right length but G is not
    // a hex digit, and the last is blank with a carriage return. None of them may stop the parser
    // from reading the lines between.
    const std::string damaged = "not a digest  X.dll\n" + std::string(64, 'G') + "  Y.dll\n" + text + "\r\n";
    const std::vector<AssemblyDigest> read = ParseAssemblyDigestList(damaged);
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].fileName, "A.dll");
    EXPECT_EQ(read[1].fileName, "B C.dll");
    EXPECT_EQ(read[1].sha256, std::string(64, '0'));
}

TEST(AssemblyDigests, CheckAgainstTheListBesideTheAssembly)
{
    const engine_test::ScopedTempFolder folder("orvex-digests");
    const std::string assembly = folder / "Game.dll";
    // Game.dll is never written in this test: the check takes the bytes from the caller and needs
    // just the list from the folder.
    EXPECT_EQ(CheckAssemblyDigest(assembly, "abc"), AssemblyDigestCheck::kNoList) << "data built without a list";

    const std::string list = FormatAssemblyDigestList({{"Game.dll", kAbcDigest}});
    ASSERT_TRUE(WriteFileBytes(list.data(), list.size(), folder / kAssemblyDigestListName));
    // Once a list exists, a file it does not name is a mismatch rather than kNoList, even with
    // bytes whose digest is listed for another name. Empty bytes are a mismatch too, not a missing
    // file.
    const struct
    {
        const char* path;
        const char* bytes;
        AssemblyDigestCheck expected;
    } cases[] = {
        {"Game.dll", "abc", AssemblyDigestCheck::kMatches},
        {"Game.dll", "abd", AssemblyDigestCheck::kMismatch},
        {"Game.dll", "", AssemblyDigestCheck::kMismatch},
        {"Other.dll", "abc", AssemblyDigestCheck::kMismatch}, // not listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAssemblyDigest(folder / c.path, c.bytes), c.expected) << c.path << " " << c.bytes;
}

// The images beside the assemblies and in the runtime root's cache are checked
// against the same list: one listed with other bytes or not listed is found.
TEST(AssemblyDigests, ImagesThatDoNotMatchTheListAreFound)
{
    const engine_test::ScopedTempFolder folder("orvex-digests");
    std::filesystem::create_directories(folder / "mono/aot-cache/amd64");
    // An assertion in a lambda returns from the lambda only, so a failed write is reported but the
    // test goes on.
    const auto write = [&folder](const std::string& name, const std::string& bytes)
    { ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), folder / name)); };
    write("Game.dll", "abc");
    write("Game.dll.so", "abc");
    write("Menu.dll.so", "abd");
    write("Race.dll.so", "abc");
    write("mono/aot-cache/amd64/mscorlib.dll.so", "abc");
    write("mono/aot-cache/amd64/System.dll.so", "abd");
    // Ends in .so but not in .dll.so, so it must not appear among the images.
    write("notes.so", "abc");
    // The expected order is by character code, in which capitals come first: "System" stands
    // before "mscorlib", and the files in the root before the "mono" folder.
    EXPECT_EQ(ListAheadOfTimeImages(folder.Path()),
              (std::vector<std::string>{"Game.dll.so", "Menu.dll.so", "Race.dll.so",
                                        "mono/aot-cache/amd64/System.dll.so", "mono/aot-cache/amd64/mscorlib.dll.so"}));
    EXPECT_TRUE(FindMismatchedImages(folder.Path()).empty()) << "data built without a list";

    // Menu and System are listed with the digest of "abc" but hold "abd". Race holds "abc" but has
    // no entry. These three must be reported, while Game.dll.so and mscorlib match.
    const std::string list = FormatAssemblyDigestList({{"Game.dll", kAbcDigest},
                                                       {"Game.dll.so", kAbcDigest},
                                                       {"Menu.dll.so", kAbcDigest},
                                                       {"mono/aot-cache/amd64/System.dll.so", kAbcDigest},
                                                       {"mono/aot-cache/amd64/mscorlib.dll.so", kAbcDigest}});
    write(kAssemblyDigestListName, list);
    EXPECT_EQ(FindMismatchedImages(folder.Path()),
              (std::vector<std::string>{"Menu.dll.so", "Race.dll.so", "mono/aot-cache/amd64/System.dll.so"}));
}

// Images of many megabytes are read in pieces on several threads: a change in
// the last byte of a large one is found, and the rest still match.
TEST(AssemblyDigests, LargeImagesAreCheckedWhole)
{
    const engine_test::ScopedTempFolder folder("orvex-digests");
    std::filesystem::create_directories(folder / "mono/aot-cache/amd64");
    std::vector<AssemblyDigest> listed;
    std::vector<std::string> names;
    // Sizes run from 300,017 bytes for image 0 to 2,700,017 for image 8, so none is a round number
    // of kilobytes. Even numbers go in the root and odd ones in the cache folder.
    for (int i = 0; i < 9; ++i)
    {
        const std::string name = (i % 2 == 0 ? "" : "mono/aot-cache/amd64/") + std::string("Image") +
                                 std::to_string(i) + ".dll.so";
        std::string bytes(static_cast<std::size_t>(i + 1) * 300 * 1000 + 17, '\0');
        // Each byte depends on its position and on the image number, so neighbouring bytes differ
        // and no two images start alike. Image 1 begins 1, 132, 7, the last from 2 * 131 + 1 =
        // 263, cut to 8 bits.
        for (std::size_t at = 0; at < bytes.size(); ++at)
            bytes[at] = static_cast<char>((at * 131 + static_cast<std::size_t>(i)) & 0xFF);
        listed.push_back({name, Sha256Hex(bytes.data(), bytes.size())});
        // The digest was taken above, so flipping the lowest bit now makes the file differ from
        // its entry in the last byte alone. Doing this before the digest would make the two images
        // match.
        if (i == 8 || i == 3)
            bytes.back() = static_cast<char>(bytes.back() ^ 1);
        ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), folder / name));
    }
    const std::string list = FormatAssemblyDigestList(listed);
    ASSERT_TRUE(WriteFileBytes(list.data(), list.size(), folder / kAssemblyDigestListName));
    // Image8 lies in the root and Image3 in the cache folder, and the result is in path order, not
    // in the order of the list.
    EXPECT_EQ(FindMismatchedImages(folder.Path()),
              (std::vector<std::string>{"Image8.dll.so", "mono/aot-cache/amd64/Image3.dll.so"}));
}

} // namespace Orvex
