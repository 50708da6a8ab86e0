#include "cloud/core/encoding/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{

TEST(StringUtilsTest, UrlEncoding)
{
    struct Case
    {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"", ""},      {"a b&c=d", "a%20b%26c%3Dd"}, {"AZaz09-_.~", "AZaz09-_.~"},      {"\xC3\xA9", "%C3%A9"},
        {"\n", "%0A"}, {"/+%", "%2F%2B%25"},         {std::string("a\0b", 3), "a%00b"}, {"\xE2\xFF", "%E2%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmv::urlEncode(c.text), c.encoded);
}

TEST(StringUtilsTest, ParameterFolding)
{
    std::string text;
    text = tmv::appendEncodedParameter(text, {"a", "1"});
    text = tmv::appendEncodedParameter(text, {"b c", ""});
    EXPECT_EQ(text, "a=1&b%20c=");
    EXPECT_EQ(tmv::appendEncodedParameter("", {"", "v w"}), "=v%20w");
}

TEST(StringUtilsTest, TextForms)
{
    EXPECT_EQ(tmv::boolToString(false), "false");
    EXPECT_EQ(tmv::boolToString(true), "true");
    EXPECT_EQ(tmv::uint64ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(tmv::uint64ToString(0), "0");
    EXPECT_EQ(tmv::getDefaultDistributionChannel(), "Apple");
}

class TimeZone
{
public:
    explicit TimeZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(StringUtilsTest, UtcOffsetIgnoresDaylightSaving)
{
    struct Case
    {
        const char* tz;
        const char* offset;
    } cases[] = {
        {"UTC0", "0"},
        {"IST-5:30", "19800"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "3600"},
        {"EST5EDT,M3.2.0,M11.1.0", "-18000"},
        // Daylight saving all year: the standard offset is still reported.
        {"XST-1XDT,J1/0,J365/25", "3600"},
    };
    for (const auto& c : cases)
    {
        TimeZone zone(c.tz);
        EXPECT_EQ(tmv::getUtcOffset(), c.offset) << c.tz;
    }
}

} // namespace
