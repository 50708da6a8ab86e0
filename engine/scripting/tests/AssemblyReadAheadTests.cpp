// Script assemblies read and hashed ahead of their load: what is read, what a
// loader takes, and what it reads itself.

#include "engine/base/Files.h"
#include "engine/scripting/AssemblyDigests.h"
#include "engine/scripting/AssemblyReadAhead.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// Returns the result instead of asserting, so that a failure stops the calling test and not just
// this helper.
bool Write(const std::string& path, const std::string& bytes)
{
    return WriteFileBytes(bytes.data(), bytes.size(), path);
}
} // namespace

TEST(AssemblyReadAhead, TheListedAssembliesAreTakenOnceWithTheDigestOfTheirBytes)
{
    const engine_test::ScopedTempFolder folder("orvex-read-ahead");
    ASSERT_TRUE(Write(folder / "Game.dll", "game bytes"));
    ASSERT_TRUE(Write(folder / "Game.dll.so", "image bytes"));
    ASSERT_TRUE(Write(folder / "Unlisted.dll", "unlisted"));
    // Listed with other bytes: read all the same; the loader's check refuses it.
    ASSERT_TRUE(Write(folder / "Damaged.dll", "damaged"));
    // Damaged.dll is listed with the digest of other bytes, Missing.dll has an entry but no file,
    // and Unlisted.dll has a file but no entry. Each length must equal that of the text before it,
    // as in "game bytes" with 10.
    const std::string list = FormatAssemblyDigestList({{"Game.dll", Sha256Hex("game bytes", 10)},
                                                       {"Game.dll.so", Sha256Hex("image bytes", 11)},
                                                       {"Damaged.dll", Sha256Hex("intact", 6)},
                                                       {"Missing.dll", Sha256Hex("", 0)}});
    ASSERT_TRUE(Write(folder / kAssemblyDigestListName, list));

    StartAssemblyReadAhead(folder.Path());
    // The rows run in order against a single start, so the second Game.dll row must fail: the
    // first one took the bytes. The listed .dll.so is not offered either, as just the assemblies
    // are read ahead.
    const struct
    {
        const char* path;
        bool taken;
        const char* bytes;
    } cases[] = {
        {"Game.dll", true, "game bytes"}, {"Game.dll", false, ""},    {"Game.dll.so", false, ""},
        {"Unlisted.dll", false, ""},      {"Missing.dll", false, ""}, {"Damaged.dll", true, "damaged"},
    };
    for (const auto& c : cases)
    {
        std::string bytes, sha256;
        // The extra "/./" spells the path differently from the folder given at the start, and the
        // entry must still be found.
        EXPECT_EQ(TakeReadAheadAssembly(folder.Path() + "/./" + c.path, bytes, sha256), c.taken) << c.path;
        if (!c.taken)
            continue;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        EXPECT_EQ(sha256, Sha256Hex(bytes.data(), bytes.size())) << c.path;
        const AssemblyDigestCheck expected =
            bytes == "damaged" ? AssemblyDigestCheck::kMismatch : AssemblyDigestCheck::kMatches;
        // Passes the digest that came with the bytes. The mismatch for Damaged.dll shows that this
        // digest is still compared with the list.
        EXPECT_EQ(CheckAssemblyDigest(folder / c.path, bytes, &sha256), expected) << c.path;
    }
}

TEST(AssemblyReadAhead, NothingIsReadAheadWithoutAListOrOnceReleased)
{
    const engine_test::ScopedTempFolder folder("orvex-read-ahead");
    ASSERT_TRUE(Write(folder / "Game.dll", "game bytes"));
    std::string bytes, sha256;
    StartAssemblyReadAhead(folder.Path());
    EXPECT_FALSE(TakeReadAheadAssembly(folder / "Game.dll", bytes, sha256)) << "data built without a list";

    ASSERT_TRUE(
        Write(folder / kAssemblyDigestListName, FormatAssemblyDigestList({{"Game.dll", Sha256Hex("game bytes", 10)}})));
    StartAssemblyReadAhead(folder.Path());
    ReleaseAssemblyReadAhead();
    EXPECT_FALSE(TakeReadAheadAssembly(folder / "Game.dll", bytes, sha256)) << "released before the load";

    // The first start has a list and checking on, so there is something to drop. The second runs
    // with checking off and must leave nothing from the first to take.
    StartAssemblyReadAhead(folder.Path());
    SetAssemblyDigestsChecked(false);
    StartAssemblyReadAhead(folder.Path());
    // The setting outlives this test, so it is turned back on before the expectation for the tests
    // that follow.
    SetAssemblyDigestsChecked(true);
    EXPECT_FALSE(TakeReadAheadAssembly(folder / "Game.dll", bytes, sha256))
        << "a new start drops the last one's; digests not checked, nothing is read";
}

} // namespace Orvex
