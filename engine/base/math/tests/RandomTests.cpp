/*
 * Pins the random generator's exact behaviour: the state step, seeding, and the mapping of draws
 * to float and integer ranges. Every draw changes the caller's RandomState, so both the values and
 * the number of draws matter to anything that replays a seed.
 */
#include "engine/base/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using namespace Orvex;

TEST(Random, OneStepShiftsTheWordsAndMixesTheNewOne)
{
    RandomState state{1, 2, 3, 4};
    // With shifts 11, 8 and 19: 1 ^ (1 << 11) = 2049, 2049 ^ (2049 >> 8) = 2057, and 2057 ^ 4 =
    // 2061.
    EXPECT_EQ(2061u, RandomNext(state));
    EXPECT_EQ((RandomState{2, 3, 4, 2061}), state);
}

TEST(Random, SeedingChainsTheMultiplier)
{
    // Each word is the previous one times 1812433253 plus 1, modulo 2^32, so even seed 0 gives a
    // nonzero state.
    EXPECT_EQ((RandomState{0, 1, 1812433254u, 1900727103u}), SeedRandomState(0));
    const RandomState seeded = SeedRandomState(12345);
    EXPECT_EQ(12345u, seeded.x);
    EXPECT_EQ(12345u * 1812433253u + 1u, seeded.y);
}

TEST(Random, ValueReachesBothEnds)
{
    RandomState zero{0, 0, 0, 0};
    EXPECT_EQ(0.0f, RandomValue(zero));
    // 0x7FFFF0 ^ (0x7FFFF0 >> 19) has all 23 low bits set.
    RandomState all{0, 0, 0, 0x7FFFF0u};
    // With x = 0 the new word is 0x7FFFF0 ^ 0xF = 0x7FFFFF, so 1.0 is a reachable result.
    EXPECT_EQ(1.0f, RandomValue(all));
}

TEST(Random, RangeEndsFollowTheDrawnValue)
{
    RandomState zero{0, 0, 0, 0};
    EXPECT_EQ(1.0f, RandomRange(zero, 2.0f, 1.0f)); // v = 0 gives max
    for (int i = 0; i < 1000; ++i)
    {
        RandomState state = SeedRandomState(static_cast<std::uint32_t>(i));
        const float v = RandomRange(state, 2.0f, 1.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
    }
}

TEST(Random, IntegerRanges)
{
    struct Case
    {
        std::int32_t min, max;
        std::int64_t low, high; // inclusive bounds of the results
    };
    const Case cases[] = {
        {0, 1, 0, 0},
        {5, 2, 3, 5},
        {-3, 3, -3, 2},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
    };
    for (const Case& c : cases)
    {
        RandomState state = SeedRandomState(42);
        for (int i = 0; i < 2000; ++i)
        {
            const std::int32_t v = RandomRangeInt(state, c.min, c.max);
            EXPECT_GE(v, c.low) << c.min << ".." << c.max;
            EXPECT_LE(v, c.high) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, EqualBoundsDoNotAdvanceButAOneWideRangeDoes)
{
    RandomState state = SeedRandomState(7);
    const RandomState before = state;
    EXPECT_EQ(7, RandomRangeInt(state, 7, 7));
    EXPECT_EQ(before, state);
    // A range one wide has a single possible result but still consumes a draw, which shifts every
    // later value from that state.
    EXPECT_EQ(0, RandomRangeInt(state, 0, 1));
    EXPECT_NE(before, state);
}

TEST(Random, AFixedSeedGivesAStoredSequence)
{
    RandomState state = SeedRandomState(1);
    const std::uint32_t expected[] = {3690984874u, 2346916618u, 2899782266u, 2285563962u, 2890667570u};
    for (std::uint32_t value : expected)
        EXPECT_EQ(value, RandomNext(state));
}
