#include "engine/serialize/streaming/DownloadEstimate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{
struct EstimateCase
{
    int received, expected;
    double start, now, seconds;
};

TEST(DownloadEstimate, RemainingBytesAtTheRateSoFar)
{
    const EstimateCase cases[] = {
        {1000, 5000, 0.0, 2.0, 8.0},   // 500 bytes/s, 4000 to go
        {1000, 5000, 10.0, 12.0, 8.0}, // counted from the start time
        {1000, 2000, 0.0, 0.05, 0.1},  // elapsed raised to 0.1 s
        {5000, 5000, 0.0, 2.0, 0.0},   // done
        {6000, 5000, 0.0, 2.0, 0.0},   // more than expected: nothing left
        {0, 0, 0.0, 2.0, 0.0},         // nothing expected, nothing received: 0, not NaN
    };
    for (const EstimateCase& c : cases)
        EXPECT_DOUBLE_EQ(EstimateRemainingDownloadTime(c.received, c.expected, c.start, c.now), c.seconds)
            << c.received << " of " << c.expected << " at " << c.now;
}

TEST(DownloadEstimate, BytesLeftWithNoneReceivedIsInfinite)
{
    const double seconds = EstimateRemainingDownloadTime(0, 5000, 0.0, 2.0);
    EXPECT_TRUE(std::isinf(seconds));
    EXPECT_GT(seconds, 0.0);
}

} // namespace
} // namespace Orvex
