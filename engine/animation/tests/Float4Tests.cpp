#include "engine/animation/Xform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;

TEST(AnimationFloat4, RefinedReciprocalsMatchDivisionToSinglePrecision)
{
    for (float x : {1.0f, 3.0f, 0.001f, 12345.678f, -7.5f})
    {
        EXPECT_NEAR(Rcp(x), 1.0f / x, std::fabs(1.0f / x) * 2e-7f) << x;
        if (x > 0.0f)
        {
            EXPECT_NEAR(Rsqrt(x), 1.0f / std::sqrt(x), 2e-7f / std::sqrt(x)) << x;
        }
    }
    EXPECT_TRUE(std::isinf(Rcp(0.0f)));
}
