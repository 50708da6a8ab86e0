#include "engine/base/DynamicArray.h"
#include "engine/base/Guid.h"
#include "engine/base/Hash.h"
#include "engine/base/StringUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex
{
TEST(Strings, CaseInsensitiveComparison)
{
    EXPECT_EQ(StrICmp("cvs", "CVS"), 0);
    EXPECT_LT(StrICmp("a", "B"), 0);
    EXPECT_GT(StrICmp("abc", "ab"), 0);
    EXPECT_LT(CompareCStrings("B", "a"), 0); // no lowering
    EXPECT_EQ(ToLower("MiXeD 123"), "mixed 123");
    EXPECT_TRUE(BeginsWith("prefix-rest", "prefix"));
    EXPECT_FALSE(BeginsWith("pre", "prefix"));
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(AppendCString("ab", "cd"), "abcd");
}

TEST(Strings, NumbersParseAndPrint)
{
    EXPECT_EQ(IntToString(-5), "-5");
    EXPECT_EQ(StringToInt("42abc"), 42);

    struct Case
    {
        const char* text;
        float value;
        int consumed;
    } cases[] = {{"-2.5x", -2.5f, 4}, {"7.", 7.0f, 2}, {"+0.125", 0.125f, 6}, {"abc", 0.0f, 0}, {"12e3", 12.0f, 2}};
    for (const Case& c : cases)
    {
        int consumed = -1;
        EXPECT_FLOAT_EQ(StringToFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
}

TEST(Strings, FormatStringIsNeverCut)
{
    EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
    std::string longText(20000, 'q');
    std::string formatted = FormatString("<%s>", longText.c_str());
    EXPECT_EQ(formatted.size(), 20002u);
    EXPECT_EQ(formatted.back(), '>');
}

TEST(Strings, SplitSkipsEmptyPieces)
{
    std::vector<std::string> pieces = SplitString("/a//bc/d/", '/');
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "bc");
    EXPECT_EQ(pieces[2], "d");
    EXPECT_TRUE(SplitString("", ',').empty());
}

TEST(Strings, HexRoundTripAndValidation)
{
    unsigned char bytes[4] = {0x00, 0xab, 0x7f, 0xf0};
    EXPECT_EQ(BytesToHexString(bytes, 4), "00ab7ff0");
    unsigned char back[4] = {};
    EXPECT_TRUE(HexToBytes("00AB7fF0", 4, back));
    EXPECT_EQ(memcmp(back, bytes, 4), 0);

    unsigned char out[4];
    EXPECT_FALSE(HexToBytes("00ab7g00", 4, out)); // not a hex digit
    EXPECT_FALSE(HexToBytes("00ab", 4, out));     // too short: stops at the end
    EXPECT_FALSE(HexToBytes("0 ab7f00", 4, out));
}

TEST(Strings, VersionNumbersPackAndOrder)
{
    struct Case
    {
        const char* text;
        uint32_t packed;
    } cases[] = {
        {"5.0", 0x05008000},       {"1.2.3f4", 0x01238004},
        {"1.2.3p4", 0x0123A004},   {"1.2.3b4", 0x01236004},
        {"19.1", 0x19108000},      {"4.6.2a1", 0x04624001},
        {"3.5.7d123", 0x03572123}, {"2", 0x02008000},
        {"1.2.3x9", 0x01230009},   {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionNumber(c.text), c.packed) << c.text;
    EXPECT_GT(ParseVersionNumber("1.2.3p4"), ParseVersionNumber("1.2.3f4"));
    EXPECT_LT(ParseVersionNumber("1.2.3b4"), ParseVersionNumber("1.2.3f4"));
}

TEST(Hashes, MurmurHashesWithTheEngineSeeds)
{
    struct Case
    {
        const char* text;
        uint32_t scriptCache;
        uint32_t propertySheet;
        uint64_t wide;
    } cases[] = {
        {"", 0xe4263f0f, 0xe37c4f59, 0xeb8f71ba4fd01d8dull},
        {"a", 0x46308945, 0x541bc5c9, 0xf63eabaf81be7d1aull},
        {"abc", 0xf02b3ccb, 0x4e0e2aa7, 0x9541dd36da19bedaull},
        {"Hello, world", 0xdffd6fef, 0xf0c0d819, 0x572ec38cbfdeee42ull},
        {"MainCamera", 0x3ea0811e, 0x4a788589, 0x65e6d60b4dbd03d0ull},
    };
    for (const Case& c : cases)
    {
        size_t length = strlen(c.text);
        EXPECT_EQ(ComputeMurmurHash2(c.text, length, kScriptCacheHashSeed), c.scriptCache) << c.text;
        EXPECT_EQ(ComputeMurmurHash2(c.text, length, kPropertySheetHashSeed), c.propertySheet) << c.text;
        EXPECT_EQ(ComputeMurmurHash64(c.text, length, 0x1234567890abcdefull), c.wide) << c.text;
    }
}

TEST(Guids, TextFormAndFreshness)
{
    OrvexGUID guid = {{0x12345678, 0x9abcdef0, 0, 0xffffffff}};
    EXPECT_EQ(GUIDToString(guid), "876543210fedcba900000000ffffffff");
    OrvexGUID a = GenerateGUID();
    OrvexGUID b = GenerateGUID();
    EXPECT_NE(a, b);
    EXPECT_EQ(GUIDToString(a).size(), 32u);
}

TEST(DynamicArray, GrowsByDoublingWithItsLabel)
{
    DynamicArray<int> array(kMemTexture);
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(array[8], 8);
    EXPECT_EQ(array.label(), kMemTexture);
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
}

TEST(DynamicArray, ExternalBuffersAreCopiedBeforeGrowing)
{
    int buffer[2] = {10, 20};
    DynamicArray<int> array;
    array.assign_external(buffer, 2, 2);
    EXPECT_FALSE(array.owns_data());
    array.push_back(30);
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0], 10);
    EXPECT_EQ(array[2], 30);
    EXPECT_EQ(buffer[1], 20);

    DynamicArray<std::string> strings;
    for (int i = 0; i < 20; ++i)
        strings.push_back(std::string(40, static_cast<char>('a' + i)));
    DynamicArray<std::string> copy(strings);
    EXPECT_EQ(copy[19], std::string(40, 't'));
}

TEST(IndexFreeList, HandsOutIdsFromOneAndReusesLastFreedFirst)
{
    IndexFreeList ids;
    EXPECT_EQ(ids.Allocate(), 1);
    EXPECT_EQ(ids.Allocate(), 2);
    EXPECT_EQ(ids.Allocate(), 3);
    ids.Free(2);
    ids.Free(1);
    EXPECT_EQ(ids.Allocate(), 1);
    EXPECT_EQ(ids.Allocate(), 2);
    EXPECT_EQ(ids.Allocate(), 4);
}

} // namespace Orvex
