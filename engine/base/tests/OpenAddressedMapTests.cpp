/*
 * Checks an open-addressed map and set: which keys are held, when the table grows, and how long
 * pointers to values stay good. The map tests fill through FindOrAdd, which returns a pointer to
 * the value and whether the key was new, then look the keys up again with Find. Table sizes are
 * compared exactly, so a change to the growth rule or the smallest table will fail here.
 */
#include "engine/base/OpenAddressedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
using IDMap = OpenAddressedMap<std::int32_t, int, -1>;

// Keys in the order given, each with the value index*10 when new.
struct Fill
{
    // Names the case in failure messages, as the cases share one loop.
    const char* name;
    std::vector<std::int32_t> keys;
    // Smaller than the number of keys given when some repeat.
    std::size_t count;   // keys held afterwards
    std::size_t buckets; // table size afterwards
    // Keys never inserted, for which Find must return null even when probing passes occupied
    // buckets.
    std::vector<std::int32_t> absent;
};

void FillMap(IDMap& map, const std::vector<std::int32_t>& keys)
{
    for (std::size_t index = 0; index < keys.size(); ++index)
    {
        // Writing only when the key is new keeps the first value: for 3, 3, 9, 3, 9 the key 3
        // holds 0 and 9 holds 20, from indices 0 and 2.
        auto [value, added] = map.FindOrAdd(keys[index]);
        if (added)
            *value = static_cast<int>(index) * 10;
    }
}

// For example, first -2, step -2 and count 200 run from -2 to -400, which makes -402 the first
// absent key beyond the run.
std::vector<std::int32_t> IDRun(std::int32_t first, std::int32_t step, int count)
{
    std::vector<std::int32_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(first + i * step);
    return keys;
}
} // namespace

TEST(OpenAddressedMap, KeepsEachKeysFirstValue)
{
    // An untouched map has no table; the first key brings 64 buckets. Insertion lets the table
    // become exactly half full, so 32 keys stay in 64 and the 33rd doubles it; 200 keys need at
    // least 400 buckets and get 512. The key -1, the map's third template argument, is never
    // inserted: it appears only as absent, where it must not match an unused bucket.
    const Fill cases[] = {
        {"nothing", {}, 0, 0, {0, 1}},
        {"one key", {7}, 1, 64, {0, -2, 8}},
        {"zero and negatives are keys", {0, -2, -4, 5}, 4, 64, {-3, 1}},
        {"repeats add nothing", {3, 3, 9, 3, 9}, 2, 64, {4}},
        {"half full", IDRun(1, 1, 32), 32, 64, {0, 33}},
        {"past half full grows", IDRun(1, 1, 33), 33, 128, {0, 34}},
        {"aligned IDs", IDRun(-2, -2, 200), 200, 512, {-1, -3, -402}},
        {"large IDs", IDRun(1 << 24, 1 << 20, 100), 100, 256, {1, (1 << 24) + 1}},
    };
    for (const Fill& c : cases)
    {
        IDMap map;
        FillMap(map, c.keys);
        EXPECT_EQ(map.Count(), c.count) << c.name;
        EXPECT_EQ(map.BucketCount(), c.buckets) << c.name;
        for (std::size_t index = 0; index < c.keys.size(); ++index)
        {
            // A repeated key keeps the value of its first insertion.
            const auto first =
                static_cast<std::size_t>(std::find(c.keys.begin(), c.keys.end(), c.keys[index]) - c.keys.begin());
            const int* value = map.Find(c.keys[index]);
            ASSERT_NE(value, nullptr) << c.name << " key " << c.keys[index];
            EXPECT_EQ(*value, static_cast<int>(first) * 10) << c.name << " key " << c.keys[index];
        }
        for (std::int32_t key : c.absent)
            EXPECT_EQ(map.Find(key), nullptr) << c.name << " key " << key;
    }
}

TEST(OpenAddressedMap, ValuesChangeInPlace)
{
    IDMap map;
    FillMap(map, {4, 5});
    *map.Find(4) = -1;
    EXPECT_EQ(*map.Find(4), -1);
    EXPECT_EQ(*map.Find(5), 10);
    // Finding an existing key must not reset its value, so the -1 written through the pointer
    // remains.
    auto [value, added] = map.FindOrAdd(4);
    EXPECT_FALSE(added);
    EXPECT_EQ(*value, -1);
}

TEST(OpenAddressedMap, ReservedTableNeverMovesItsValues)
{
    // Reserve leaves more room than insertion does: 32 keys get 128 buckets here, though inserting
    // 32 one by one stays at 64. 1000 keys need more than 2000 buckets and get 2048, and even a
    // reservation of 0 creates the smallest table.
    struct Case
    {
        std::size_t reserved;
        std::size_t buckets;
    } cases[] = {{0, 64}, {31, 64}, {32, 128}, {1000, 2048}};
    for (const Case& c : cases)
    {
        IDMap map;
        map.Reserve(c.reserved);
        EXPECT_EQ(map.BucketCount(), c.buckets) << c.reserved;
        // Growing would move the values and leave these pointers dangling, so each is compared
        // with a later Find to prove that nothing moved.
        std::vector<const int*> values;
        for (std::int32_t key = 1; key <= static_cast<std::int32_t>(c.reserved); ++key)
            values.push_back(map.FindOrAdd(key).first);
        EXPECT_EQ(map.BucketCount(), c.buckets) << c.reserved;
        for (std::int32_t key = 1; key <= static_cast<std::int32_t>(c.reserved); ++key)
            EXPECT_EQ(map.Find(key), values[static_cast<std::size_t>(key - 1)]) << c.reserved;
        // A smaller reservation keeps the table.
        map.Reserve(1);
        EXPECT_EQ(map.BucketCount(), c.buckets) << c.reserved;
    }
}

TEST(OpenAddressedMap, ClearKeepsTheTableAndForgetsTheKeys)
{
    IDMap map;
    FillMap(map, IDRun(1, 1, 100));
    // Clear must keep this size, so that refilling to the same count needs no new table.
    const std::size_t buckets = map.BucketCount();
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_EQ(map.BucketCount(), buckets);
    EXPECT_EQ(map.Find(1), nullptr);
    auto [value, added] = map.FindOrAdd(1);
    EXPECT_TRUE(added);
    EXPECT_EQ(*value, 0); // value-initialised again, not the old one
}

TEST(OpenAddressedSet, PointersAreMetOnce)
{
    // Only the addresses are used. Neighbours lie 8 bytes apart, so their low bits are all zero
    // and a weak hash would crowd them together.
    static std::uint64_t storage[600];
    struct Case
    {
        const char* name;
        std::vector<int> slots; // indices into storage, in insertion order
        std::vector<bool> inserted;
        std::size_t count;
    } cases[] = {
        {"distinct", {0, 1, 2}, {true, true, true}, 3},
        {"again", {5, 5, 6, 5}, {true, false, true, false}, 2},
        {"neighbours across growth", {}, {}, 0},
    };
    // Fills the third case: 600 new addresses, enough to force growth several times.
    for (int i = 0; i < 600; ++i)
    {
        cases[2].slots.push_back(i);
        cases[2].inserted.push_back(true);
    }
    // Then every seventh address again, 86 in all, which must still be recognised after the table
    // has grown.
    for (int i = 0; i < 600; i += 7)
    {
        cases[2].slots.push_back(i);
        cases[2].inserted.push_back(false);
    }
    cases[2].count = 600;
    for (const Case& c : cases)
    {
        OpenAddressedSet<const std::uint64_t*> seen;
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(seen.Insert(&storage[c.slots[i]]), c.inserted[i]) << c.name << " at " << i;
        EXPECT_EQ(seen.Count(), c.count) << c.name;
        for (int slot : c.slots)
            EXPECT_TRUE(seen.Contains(&storage[slot])) << c.name;
        // Null was never inserted, so it must not be found in the unused buckets either.
        EXPECT_FALSE(seen.Contains(nullptr)) << c.name;
    }
}

} // namespace Orvex
