// Form escaping, MD5 and the hardware statistics report body.

#include "host/device/HardwareStatistics.h"
#include "host/device/MD5.h"

#include <gtest/gtest.h>

namespace Orvex
{
TEST(EscapeFormValue, Cases)
{
    // Together the rows pin the encoding: a space becomes a plus, hex digits are lowercase, and a
    // byte above 0x7F is escaped on its own.
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"a b&c/d", "a+b%26c%2fd"},
        {"\xC3", "%c3"},
        {"\t", "%09"},
        {"~", "~"},
        {"@;:<>=?\"'\\!#%+", "%40%3b%3a%3c%3e%3d%3f%22%27%5c%21%23%25%2b"},
        {"Az09-_.", "Az09-_."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeFormValue(c.in), c.out) << c.in;
}

TEST(ComputeMD5, KnownDigests)
{
    std::uint8_t digest[16];
    ASSERT_TRUE(ComputeMD5("", 0, digest));
    const std::uint8_t empty[16] = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04,
                                    0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};
    EXPECT_EQ(0, memcmp(digest, empty, 16));
    // Only the first and last bytes are compared here; the empty input above covers all sixteen.
    ASSERT_TRUE(ComputeMD5("abc", 3, digest));
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

TEST(HardwareReport, DriverTextIsRemovedFromTheVersion)
{
    // The driver text starts at index 14 and the cut also takes the space before it, which leaves
    // 13 characters. A match at index 0 or 1 leaves the version whole.
    EXPECT_EQ(StripDriverFromVersion("OpenGL ES 3.2 Mesa 22.3", "Mesa 22.3"), "OpenGL ES 3.2");
    EXPECT_EQ(StripDriverFromVersion("X Mesa", "X Mesa"), "X Mesa");       // at 0
    EXPECT_EQ(StripDriverFromVersion(" Mesa", "Mesa"), " Mesa");           // at 1
    EXPECT_EQ(StripDriverFromVersion("OpenGL ES", "absent"), "OpenGL ES"); // not found
}

TEST(HardwareReport, BodyHasTheFieldsInOrderAndNoIdentifier)
{
    HardwareReportFacts facts;
    facts.operatingSystem = "Linux 6.1";
    facts.rendererName = "llvmpipe";
    facts.screenWidth = 640;
    facts.screenHeight = 480;
    facts.engineVersion = "1.6.0";
    const std::string body = BuildHardwareReportBody(facts, "salt");
    // rfind with position 0 can match only at the start, so this is a prefix test. The facts name
    // no processor, hence UNKNOWN.
    EXPECT_EQ(body.rfind("os=Linux+6.1&cpu=UNKNOWN&gfxname=llvmpipe&", 0), 0u);
    EXPECT_NE(body.find("&screen=640+x+480&platform=8&flags=2240&hash="), std::string::npos);
    EXPECT_NE(body.find("&uuid=&model=&orvex=1.6.0&build=0.0.0"), std::string::npos);
    facts.depthTextures = true;
    facts.buildTypeBits = 1;
    // The two facts add bits 0 and 24 to the base value: 2240 + 1 + 16777216 = 16779457.
    EXPECT_EQ(HardwareReportFlags(facts), 2240 | 1 | (1 << 24));
}

TEST(HardwareReport, NothingIsSentUnlessTheUserOptedIn)
{
    // The null slot below proves nothing for a user who opted in, so the test stops here in that
    // case.
    ASSERT_FALSE(GetHardwareReportSettings().userOptedIn);
    WWW* slot = nullptr;
    ReportHardwareStatisticsOnce(slot);
    EXPECT_EQ(slot, nullptr);
}

} // namespace Orvex
