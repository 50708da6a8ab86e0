/*
 * Checks a gradient with eight shared slots whose colours and alphas have separate times and
 * counts. Keys go in as floats and are read back as 8-bit channels and 16-bit times, so the
 * expected numbers are the quantised ones. A small writer and reader stand in for the engine's
 * serialisation: the same Transfer method of the gradient drives both. Bytes from the writer are
 * also altered before reading, to check what loading does with bad counts.
 */
#include "engine/base/math/Gradient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex
{
namespace
{

// Alpha is 0 here, so a colour key that wrongly overwrote a slot's alpha would show up in the
// tests.
GradientColorKey ColorKey(float r, float g, float b, float time)
{
    return {{r, g, b, 0.0f}, time};
}

// Minimal binary transfers: basic values little-endian, Align to 4 bytes.
struct BinaryWriter
{
    static constexpr bool kIsReading = false;
    std::vector<uint8_t> bytes;
    std::vector<std::string> names;

    template <class T>
    void Transfer(T& data, const char* name, int flags)
    {
        // Every field the gradient passes must carry flag value 1, nested ones included.
        EXPECT_EQ(flags, 1) << name;
        // The name is stored before descending into a nested type, so a parent precedes its
        // members: "key0", then "rgba".
        names.push_back(name);
        if constexpr (std::is_arithmetic_v<T>)
        {
            const auto* p = reinterpret_cast<const uint8_t*>(&data);
            bytes.insert(bytes.end(), p, p + sizeof data);
        }
        else
        {
            data.Transfer(*this);
        }
    }
    void SetVersion(int version) { EXPECT_EQ(version, 2); }
    void Align()
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
};

struct BinaryReader
{
    static constexpr bool kIsReading = true;
    std::vector<uint8_t> bytes;
    size_t position = 0;

    // Names and flags are ignored, so values are matched purely by position and must be read in
    // the order they were written.
    template <class T>
    void Transfer(T& data, const char*, int)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            std::memcpy(&data, &bytes[position], sizeof data);
            position += sizeof data;
        }
        else
        {
            data.Transfer(*this);
        }
    }
    void SetVersion(int) {}
    // Rounds up to the next multiple of 4: 66 becomes 68, and 68 stays.
    void Align() { position = (position + 3) & ~size_t(3); }
};

Gradient Deserialize(std::vector<uint8_t> bytes)
{
    Gradient g;
    BinaryReader reader{std::move(bytes)};
    g.Transfer(reader);
    // The whole form is consumed whatever the counts say, because the unused slots are stored too.
    EXPECT_EQ(reader.position, 68u);
    return g;
}

} // namespace

TEST(Gradient, DefaultIsOpaqueWhite)
{
    Gradient g;
    // Times outside 0 to 1 are included; they take the value at the nearer end.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(g.Evaluate(t), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(g.GetColorKeyCount(), 2);
    EXPECT_EQ(g.GetAlphaTime(1), 65535);
}

TEST(Gradient, ColourKeysAreQuantisedSortedAndLimited)
{
    Gradient g;
    // Alphas are set first so that the slots hold distinct bytes: 0.1 * 255 = 25.5 rounds to 26,
    // 0.2 gives 51 and 0.3 gives 77.
    const GradientAlphaKey alphas[3] = {{0.1f, 0.0f}, {0.2f, 0.5f}, {0.3f, 1.0f}};
    g.SetAlphaKeys(alphas, 3);
    // The keys are out of time order and out of range: 1.7 is limited to 255 and -0.2 to 0. Time
    // 0.5 becomes 32767.5, rounded to 32768.
    const GradientColorKey keys[3] = {ColorKey(1.7f, 0, 0, 1.0f), ColorKey(0, -0.2f, 0, 0.0f),
                                      ColorKey(0, 0, 0.5f, 0.5f)};
    g.SetColorKeys(keys, 3);
    ASSERT_EQ(g.GetColorKeyCount(), 3);
    EXPECT_EQ(g.GetColorTime(0), 0);
    EXPECT_EQ(g.GetColorTime(1), 32768);
    EXPECT_EQ(g.GetColorTime(2), 65535);
    EXPECT_EQ(g.GetKey(0), ColorRGBA32(0, 0, 0, 26)); // colours moved, alpha bytes stayed
    EXPECT_EQ(g.GetKey(1), ColorRGBA32(0, 0, 128, 51));
    EXPECT_EQ(g.GetKey(2), ColorRGBA32(255, 0, 0, 77));

    std::vector<GradientColorKey> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(ColorKey(i / 11.0f, 0, 0, i / 11.0f));
    g.SetColorKeys(twelve.data(), 12);
    EXPECT_EQ(g.GetColorKeyCount(), 8);
    EXPECT_EQ(g.GetColorTime(7), 41704); // 7/11 of the range: the first 8 keys
}

TEST(Gradient, FewerThanTwoKeysBecomeTwoEqualKeys)
{
    Gradient g;
    const GradientAlphaKey one = {0.3f, 0.7f};
    // A single key is spread over the whole range: both slots get its value, at times 0 and 65535,
    // and its own time 0.7 is dropped.
    g.SetAlphaKeys(&one, 1);
    EXPECT_EQ(g.GetAlphaKeyCount(), 2);
    EXPECT_EQ(g.GetKey(0).a, 77);
    EXPECT_EQ(g.GetKey(1).a, 77);
    EXPECT_EQ(g.GetAlphaTime(0), 0);
    EXPECT_EQ(g.GetAlphaTime(1), 65535);

    const GradientColorKey red = ColorKey(1, 0, 0, 0.4f);
    g.SetColorKeys(&red, 1);
    g.SetColorKeys(nullptr, 0); // keeps the old slot 0 colour
    EXPECT_EQ(g.Evaluate(0.9f), ColorRGBA32(255, 0, 0, 77));
}

TEST(Gradient, EvaluatesInFixedPointWithFlooring)
{
    Gradient g;
    const GradientColorKey up[2] = {ColorKey(0, 1, 0, 0.0f), ColorKey(1, 0, 0, 1.0f)};
    const GradientAlphaKey alphas[3] = {{1.0f, 0.0f}, {0.0f, 0.25f}, {1.0f, 1.0f}};
    g.SetKeys(up, 2, alphas, 3);
    // Halfway, the blend factor is 128 of 256. Green falls by 127.5, which floors to -128 and
    // leaves 127; truncation would leave 128.
    ColorRGBA32 mid = g.Evaluate(0.5f);
    EXPECT_EQ(mid.r, 127); // 0 + floor(255 * 128 / 256)
    EXPECT_EQ(mid.g, 127); // 255 + floor(-255 * 128 / 256) = 255 - 128
    // Time 0.25 lands on the middle alpha key, although the colours have no key there.
    EXPECT_EQ(g.Evaluate(0.25f).a, 0);
    EXPECT_EQ(g.Evaluate(0.0f), ColorRGBA32(0, 255, 0, 255));
    EXPECT_EQ(g.Evaluate(1.0f), ColorRGBA32(255, 0, 0, 255));
}

TEST(Gradient, SampleTableMergesKeyTimes)
{
    Gradient g;
    const GradientAlphaKey alphas[3] = {{1.0f, 0.0f}, {0.5f, 10000.0f / 65535.0f}, {1.0f, 1.0f}};
    g.SetAlphaKeys(alphas, 3);
    GradientSampleTable table;
    g.BuildSampleTable(table);
    // Colour times 0 and 65535 merge with alpha times 0, 10000 and 65535; equal times give one
    // entry, hence 3.
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.times[0], 0u);
    EXPECT_EQ(table.times[1], 10000u);
    EXPECT_EQ(table.times[2], 65535u);
    // Both factors equal 2^24 divided by the gap to the previous time, rounded up: 16777216 /
    // 10000 = 1677.7 and 16777216 / 55535 = 302.1.
    EXPECT_EQ(table.stepFactors[1], 1678u);
    EXPECT_EQ(table.stepFactors[2], 303u);
    EXPECT_EQ(table.colors[1], ColorRGBA32(255, 255, 255, 128));
}

TEST(Gradient, SerializedFormRoundTripsAndRepairsCounts)
{
    Gradient g;
    const GradientColorKey keys[3] = {ColorKey(1, 0, 0, 0.0f), ColorKey(0, 1, 0, 0.5f), ColorKey(0, 0, 1, 1.0f)};
    g.SetColorKeys(keys, 3);

    BinaryWriter writer;
    g.Transfer(writer);
    // Eight 4-byte keys, sixteen 16-bit times and two count bytes make the 66.
    ASSERT_EQ(writer.bytes.size(), 68u); // 66 bytes of data, 2 of alignment
    EXPECT_EQ(writer.names.front(), "key0");
    EXPECT_EQ(writer.names[1], "rgba");
    EXPECT_EQ(writer.names.back(), "m_NumAlphaKeys");
    EXPECT_EQ(writer.bytes[0], 255); // r in the lowest byte of key0
    EXPECT_EQ(writer.bytes[64], 3);  // m_NumColorKeys

    Gradient back = Deserialize(writer.bytes);
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f})
        EXPECT_EQ(back.Evaluate(t), g.Evaluate(t));

    std::vector<uint8_t> oneColour = writer.bytes;
    // With one colour key, loading repeats slot 0 and moves the second time to the end, so 0.7
    // gives plain red and not a green-blue blend.
    oneColour[64] = 1;
    Gradient repaired = Deserialize(oneColour);
    EXPECT_EQ(repaired.GetColorKeyCount(), 2);
    EXPECT_EQ(repaired.GetColorTime(1), 65535);
    EXPECT_EQ(repaired.Evaluate(0.7f), ColorRGBA32(255, 0, 0, 255));

    // Counts beyond the 8 slots are limited instead of read past the keys.
    std::vector<uint8_t> tooMany = writer.bytes;
    tooMany[64] = 200;
    tooMany[65] = 9;
    Gradient limited = Deserialize(tooMany);
    EXPECT_EQ(limited.GetColorKeyCount(), 8);
    EXPECT_EQ(limited.GetAlphaKeyCount(), 8);
    GradientSampleTable table;
    limited.BuildSampleTable(table);
    // Eight colour times and eight alpha times can give at most 16 distinct entries.
    EXPECT_LE(table.count, 16);
}

} // namespace Orvex
