// The native texture map: its table's growth and tombstones, and the locked
// map over it that the device registers texture names in.
#include "engine/gfx/internal/NativeTextureMap.h"
#include "engine/gfx/internal/NativeTextureTable.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{

// Sixteen entries fill half of the 32 buckets without growth, and the seventeenth doubles the
// table to 64. Key 5 must still be found after the entries have moved.
TEST(NativeTextureTableTest, GrowsAtTheSeventeenthEntryAndReusesTombstones)
{
    NativeTextureTable map;
    EXPECT_EQ(32u, map.BucketCount());
    for (std::uint32_t key = 1; key <= 16; ++key)
        map.insert(key, key * 10);
    EXPECT_EQ(32u, map.BucketCount());
    map.insert(17, 170);
    EXPECT_EQ(64u, map.BucketCount());
    EXPECT_EQ(50u, map.At(map.find(5)).second);
    EXPECT_TRUE(map.erase(5));
    EXPECT_EQ(map.End(), map.find(5));
    // The count is taken after the erase and still includes the tombstone. Inserting 5 again takes
    // over that bucket, so the count stays the same and no deleted entry is left.
    const std::size_t elements = map.ElementCount();
    map.insert(5, 51);
    EXPECT_EQ(elements, map.ElementCount());
    EXPECT_EQ(0u, map.DeletedCount());
    // The two highest keys cannot be stored: insert reports false and adds nothing.
    EXPECT_FALSE(map.insert(0xFFFFFFFFu, 1).second);
    EXPECT_FALSE(map.insert(0xFFFFFFFEu, 1).second);
}

// A lookup has to step over the tombstone and still end, and a scan from bucket 0 must run through
// to the end.
TEST(NativeTextureTableTest, AMapOfOnlyTombstonesFindsNothing)
{
    NativeTextureTable map;
    map.insert(7, 1);
    map.erase(7);
    EXPECT_EQ(map.End(), map.find(7));
    EXPECT_EQ(map.End(), map.SkipEmptyAndDeleted(0));
}

// The map is reached through free functions and outlives the test, so the entry is erased at the
// end. An unknown ID gives 0, which GL never hands out as a texture name.
TEST(NativeTextureMapTest, ARegisteredNameIsReplacedFoundAndErased)
{
    constexpr TextureID kTexture = 987654;
    EXPECT_EQ(0u, FindNativeTextureName(kTexture));
    RegisterNativeTextureName(kTexture, 11);
    RegisterNativeTextureName(kTexture, 12);
    EXPECT_EQ(12u, FindNativeTextureName(kTexture));
    EraseNativeTextureName(kTexture);
    EXPECT_EQ(0u, FindNativeTextureName(kTexture));
}

} // namespace
} // namespace Orvex
