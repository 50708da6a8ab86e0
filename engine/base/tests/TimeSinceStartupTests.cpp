#include "engine/base/TimeSinceStartup.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
double FixedClock()
{
    return 42.5;
}
} // namespace

TEST(TimeSinceStartup, MonotonicClockNeverGoesBack)
{
    const double first = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    double previous = first;
    for (int i = 0; i < 1000; ++i)
    {
        const double now = GetTimeSinceStartup();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(TimeSinceStartup, InjectedSourceAnswersUntilCleared)
{
    const double before = GetTimeSinceStartup();
    SetTimeSinceStartupSource(&FixedClock);
    EXPECT_EQ(GetTimeSinceStartup(), 42.5);
    SetTimeSinceStartupSource(nullptr);
    // Back on the process clock, which kept its origin.
    const double after = GetTimeSinceStartup();
    EXPECT_GE(after, before);
    EXPECT_LT(after, 42.5);
}

} // namespace Orvex
