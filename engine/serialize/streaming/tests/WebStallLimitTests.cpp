// The stall limit a run's environment may set for the platform web requests.

#include <gtest/gtest.h>

#include "engine/serialize/streaming/internal/WebStallLimit.h"

namespace Orvex
{
TEST(WebStallLimitTest, ASettingNamesWholeMillisecondsUpToADay)
{
    const struct
    {
        const char* text;
        long milliseconds;
    } cases[] = {
        {"1", 1},           {"500", 500},     {"30000", 30000}, {"86400000", 86400000}, {"0600", 600},
        {nullptr, 0},       {"", 0},          {"0", 0},         {"86400001", 0},        {"-5", 0},
        {"+5", 0},          {" 500", 0},      {"500 ", 0},      {"1.5", 0},             {"5s", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStallMilliseconds(c.text), c.milliseconds) << (c.text != nullptr ? c.text : "(none)");
}
} // namespace Orvex
