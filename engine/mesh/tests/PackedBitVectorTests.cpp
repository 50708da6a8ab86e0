/*
 * Packs floats, integers and quaternions into a PackedBitVector, checks the stored width, range
 * and bytes, then unpacks and compares with the input. The expected bytes are written out, so a
 * change of bit layout fails even if packing and unpacking still agree with each other.
 */
#include "engine/mesh/PackedBitVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace Orvex
{
TEST(PackedBitVectorTest, FloatsQuantiseOverTheirRangeAndTruncate)
{
    const float values[] = {0.0f, 0.5f, 1.0f};
    PackedBitVector v(PackedBitVectorForm::kFloat);
    PackedBitVector::PackFloats(v, values, 1, sizeof(float), 3, 2, false);
    EXPECT_EQ(v.m_BitSize, 2);
    EXPECT_EQ(v.m_Start, 0.0f);
    EXPECT_EQ(v.m_Range, 1.0f);
    // Items 0, 1, 3 (0.5 x 3 = 1.5 truncated), two bits each from bit 0 up.
    ASSERT_EQ(v.m_Data.size(), 1u);
    // 0 | 1 << 2 | 3 << 4 is 4 + 48 = 52, or 0x34.
    EXPECT_EQ(v.m_Data[0], 0x34);
    float out[3] = {};
    PackedBitVector::UnpackFloats(v, out, 1, sizeof(float), 0, -1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // 0.5 comes back as a third: truncation can lose almost a whole step of range / 3.
    EXPECT_FLOAT_EQ(out[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
}

TEST(PackedBitVectorTest, EqualFloatsStoreAZeroRangeAndDecodeAsTheStart)
{
    const float values[] = {2.5f, 2.5f, 2.5f, 2.5f};
    PackedBitVector v(PackedBitVectorForm::kFloat);
    PackedBitVector::PackFloats(v, values, 2, 2 * sizeof(float), 2, 8, true);
    EXPECT_EQ(v.m_Range, 0.0f);
    EXPECT_EQ(v.m_BitSize, 8) << "a zero range leaves the bit size alone";
    // The 9s make an item that decoding leaves unwritten show up.
    float out[4] = {9, 9, 9, 9};
    PackedBitVector::UnpackFloats(v, out, 2, 2 * sizeof(float), 0, -1);
    for (float f : out)
        EXPECT_EQ(f, 2.5f);
}

TEST(PackedBitVectorTest, AdjustedBitSizeFollowsTheRange)
{
    const float values[] = {0.0f, 100.0f};
    PackedBitVector v(PackedBitVectorForm::kFloat);
    PackedBitVector::PackFloats(v, values, 1, sizeof(float), 2, 8, true);
    EXPECT_EQ(v.m_BitSize, 8 + 7); // ceil(log2(100)) = 7
    // The same vector is packed again, so the 15 bits from before must be replaced.
    // ceil(log2(1e-9)) is -29, and 8 - 29 is held at 0.
    const float tiny[] = {0.0f, 1e-9f};
    PackedBitVector::PackFloats(v, tiny, 1, sizeof(float), 2, 8, true);
    EXPECT_EQ(v.m_BitSize, 0) << "a range far below one cannot take fewer than no bits";
}

TEST(PackedBitVectorTest, IntegersTakeTheWidthOfTheLargestValue)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int bits;
        std::vector<uint8_t> data;
    };
    // In the first case 5 << 3 | 3 << 6 is 40 + 192 = 0xE8, and the ninth bit needs a second byte.
    // All zeros take no bits and no data.
    const Case cases[] = {
        {{0, 5, 3}, 3, {0xE8, 0x00}},
        {{0, 8}, 4, {0x80}},
        {{0, 0, 0}, 0, {}},
        {{1, 15}, 4, {0xF1}},
        {{0xFFFFFFFFu}, 32, {0xFF, 0xFF, 0xFF, 0xFF}},
        {{1u << 24}, 25, {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        PackedBitVector v;
        PackedBitVector::PackInts(v, c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(v.m_BitSize, c.bits);
        EXPECT_EQ(v.m_Data, c.data);
        // The item count is stored apart from the data, so three zeros come back as three items
        // although m_Data is empty.
        std::vector<uint32_t> out(v.m_NumItems);
        PackedBitVector::UnpackInts(v, out.data());
        EXPECT_EQ(out, c.values);
    }
}

TEST(PackedBitVectorTest, ShortDataDecodesAsZerosInsteadOfReadingPastIt)
{
    PackedBitVector v;
    const uint32_t values[] = {7, 7, 7, 7};
    PackedBitVector::PackInts(v, values, 4);
    // Four 3-bit sevens fill 12 bits. The one byte left holds two whole items and two bits of the
    // third, which reads as 3; the fourth reads as 0.
    v.m_Data.resize(1);
    EXPECT_FALSE(v.HasAllItems());
    std::vector<uint32_t> out(4, 99);
    PackedBitVector::UnpackInts(v, out.data());
    EXPECT_EQ(out, (std::vector<uint32_t>{7, 7, 3, 0}));
}

TEST(PackedBitVectorTest, QuaternionWithLargestNegativeWStoresCodeSeven)
{
    const Quaternionf q(0, 0, 0, -1);
    PackedBitVector v(PackedBitVectorForm::kQuaternion);
    PackedBitVector::PackQuaternions(v, &q, 1);
    ASSERT_EQ(v.m_Data.size(), 4u);
    // The bytes are joined lowest first, so the fields can be shifted out the same way on any
    // host.
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(v.m_Data[i]) << (8 * i);
    // The low three bits tell which component was left out and its sign; w, the last one, with a
    // minus sign sets them all.
    EXPECT_EQ(bits & 7u, 7u);
    EXPECT_EQ((bits >> 3) & 0x1FFu, 255u);  // x, 9 bits
    EXPECT_EQ((bits >> 12) & 0x3FFu, 511u); // y, 10 bits
    EXPECT_EQ((bits >> 22) & 0x3FFu, 511u); // z, 10 bits
    Quaternionf out;
    PackedBitVector::UnpackQuaternions(v, &out);
    // Zero has no exact code: it maps to 255.5 of 511 and truncates to 255, which decodes to about
    // -0.002. The expected w is rebuilt from the other three, with y standing for z too.
    const float x = 255.0f / 255.5f - 1.0f, y = 511.0f / 511.5f - 1.0f;
    EXPECT_FLOAT_EQ(out.x, x);
    EXPECT_FLOAT_EQ(out.y, y);
    EXPECT_FLOAT_EQ(out.z, y);
    EXPECT_FLOAT_EQ(out.w, -std::sqrt(1.0f - x * x - 2 * y * y));
}

TEST(PackedBitVectorTest, QuaternionsSurviveWithinTheirPrecisionAndNaNComponentsAreStoredAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        Quaternionf in, out;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0.0f, 0.7071068f, 0.0f, 0.7071068f}, {0.0f, 0.7071068f, 0.0f, 0.7071068f}},
        {{-0.9f, 0.1f, 0.3f, -0.2976578f}, {-0.9f, 0.1f, 0.3f, -0.2976578f}},
        // Damaged keys: a NaN never wins the largest component.
        {{nan, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.0f, nan, nan, -1.0f}, {0.0f, 0.0f, 0.0f, -1.0f}},
        {{nan, nan, nan, nan}, {1.0f, 0.0f, 0.0f, 0.0f}},
    };
    // With all four components NaN, the three stored ones are zero and the one rebuilt from them
    // is x, which gives 1.
    constexpr int count = int(std::size(cases));
    Quaternionf in[count], out[count];
    for (int i = 0; i < count; ++i)
        in[i] = cases[i].in;
    PackedBitVector v(PackedBitVectorForm::kQuaternion);
    PackedBitVector::PackQuaternions(v, in, count);
    PackedBitVector::UnpackQuaternions(v, out);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(out[i][c], cases[i].out[c], 0.01f) << i << " " << c;
}

} // namespace Orvex
