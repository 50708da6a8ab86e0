/*
 * Tests the interning of property names as integers. Plain names get running numbers, while
 * built-in names get a table tag in the high bits combined with their index in that table. The
 * table of names is shared by the whole process, so tests use names of their own and compare
 * numbers with each other instead of expecting fixed ones.
 */
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

TEST(FastPropertyName, PlainNamesGetRunningNumbersOnce)
{
    FastPropertyName first("_MainTexForNumbering");
    FastPropertyName again("_MainTexForNumbering");
    FastPropertyName next("_ColorForNumbering");
    EXPECT_EQ(first.id, again.id);
    // Interning the first name again used up no number, so the next new name follows directly.
    EXPECT_EQ(first.id + 1, next.id);
    EXPECT_FALSE(first.IsBuiltin());
    EXPECT_STREQ("_MainTexForNumbering", first.GetName());
    EXPECT_STREQ("_ColorForNumbering", FastPropertyName::GetName(next.id));
}

TEST(FastPropertyName, BuiltinNamesCarryTheirTableTag)
{
    FastPropertyName time("_Time");
    // Tag 0x40000000 with index 63 gives 0x4000003F.
    EXPECT_EQ(static_cast<int32_t>(0x40000000 | 63), time.id);
    EXPECT_TRUE(time.IsBuiltinVector());
    EXPECT_STREQ("_Time", time.GetName());

    FastPropertyName shadow("orvex_World2Shadow0"); // alias
    // An alias takes the number of the canonical name, so the spelling passed in can't be
    // recovered.
    EXPECT_EQ(static_cast<int32_t>(0x80000000u | 5u), shadow.id);
    EXPECT_STREQ("_World2Shadow", shadow.GetName());

    FastPropertyName white("white");
    EXPECT_TRUE(white.IsBuiltinTexture());
    EXPECT_EQ(0, white.BuiltinIndex());
    // The texture tag sets the sign bit, so the number is negative and sorts before plain names.
    EXPECT_LT(white.id, 0);
    EXPECT_TRUE(white < FastPropertyName("_SomePlainName"));

    // Per-draw matrices are fed by program discovery, not interned as built-ins.
    EXPECT_FALSE(FastPropertyName("_Object2World").IsBuiltin());
}

TEST(FastPropertyName, UnknownIdsHaveNoName)
{
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(-1));
    EXPECT_STREQ("<noninit>", FastPropertyName().GetName());
    // Lies in the range of plain numbers, but far beyond any handed out.
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(0x3FFFFFF0));
}

TEST(FastPropertyName, NameHashIsTheLow28BitsOfCrc32)
{
    const char* name = "_MainTex";
    // 8 is the length of the name without its terminating zero, which is not hashed.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(name), 8));
    EXPECT_EQ(crc & 0x0FFFFFFFu, ComputePropertyNameHash(name));
    // Masking drops the top hex digit: 0x352441C2 becomes 0x052441C2.
    EXPECT_EQ(0x052441C2u, ComputePropertyNameHash("abc")); // crc32("abc") is 0x352441C2
}

TEST(FastPropertyName, FindsInternedNamesByHash)
{
    FastPropertyName name("_HashedProperty");
    EXPECT_EQ(name.id, FastPropertyName::FindByNameHash(ComputePropertyNameHash("_HashedProperty")));
    // Hashing a name does not intern it, so the search finds nothing.
    EXPECT_EQ(-1, FastPropertyName::FindByNameHash(ComputePropertyNameHash("_NeverInterned_xyz")));
}

TEST(FastPropertyName, InterningFromSeveralThreadsGivesOneIdPerName)
{
    constexpr int kThreads = 8;
    constexpr int kNames = 200;
    // All rows are sized beforehand and each thread writes only its own, so the results need no
    // lock.
    std::vector<std::vector<int32_t>> ids(kThreads, std::vector<int32_t>(kNames));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t, &ids]
            {
                for (int i = 0; i < kNames; ++i)
                {
                    // Each thread starts 7 names after the previous one and wraps around, so they
                    // meet on the same names in different phases.
                    const int n = (i + t * 7) % kNames;
                    ids[t][n] = FastPropertyName(("_Threaded" + std::to_string(n)).c_str()).id;
                    // The result is ignored: the call makes reads run alongside other threads'
                    // inserts.
                    FastPropertyName::GetName(ids[t][n]);
                }
            });
    for (auto& thread : threads)
        thread.join();
    std::set<int32_t> distinct;
    for (int n = 0; n < kNames; ++n)
    {
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(ids[0][n], ids[t][n]);
        distinct.insert(ids[0][n]);
        EXPECT_EQ("_Threaded" + std::to_string(n), FastPropertyName::GetName(ids[0][n]));
    }
    // Threads agreeing is not enough: two names sharing a number would make this set smaller than
    // 200.
    EXPECT_EQ(static_cast<size_t>(kNames), distinct.size());
}

TEST(FastPropertyName, CleanupForgetsNamesButKeepsCounting)
{
    FastPropertyName before("_BeforeCleanup");
    FastPropertyName::Cleanup();
    EXPECT_FALSE(AreBuiltinParamTablesBuilt());
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(before.id));
    FastPropertyName after("_AfterCleanup");
    // The counter is not reset, so a number kept from before the cleanup can't come to mean
    // another name.
    EXPECT_GT(after.id, before.id);
    // Built-in numbers come from the table index, so they are the same after the tables are
    // rebuilt.
    EXPECT_EQ(static_cast<int32_t>(0x40000000 | 63), FastPropertyName("_Time").id);
}

} // namespace

} // namespace Orvex
