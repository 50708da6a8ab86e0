/*
 * Checks UTF-8 to UTF-16 conversion twice: a table drives the whole-string call, and the cursor
 * call is given buffers that run out on either side. Malformed bytes fail with no units, whereas a
 * character cut off at the end is dropped and the call still succeeds.
 */
#include <gtest/gtest.h>

#include "engine/base/UTF16.h"

namespace Orvex
{
TEST(UTF8ToUTF16, ConvertsAndRefusesAsTheStandardSays)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool ok;
        std::vector<uint16_t> units;
    };
    const Case cases[] = {
        {"ascii", "abc", true, {'a', 'b', 'c'}},
        {"empty", "", true, {}},
        {"overlong nul", "\xC0\x80", false, {}},
        {"cut four-byte character", "a\xF0\x90\x80", true, {'a'}},
        {"supplementary", "\xF0\x90\x80\x80", true, {0xD800, 0xDC00}},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", true, {0xE9, 0x20AC}},
        {"surrogate value", "\xED\xA0\x80", false, {}},
        {"bad trailing byte", "\xC3\x28", false, {}},
        {"above the range", "\xF4\x90\x80\x80", false, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint16_t> out;
        EXPECT_EQ(StringToUTF16(c.bytes, out), c.ok) << c.what;
        EXPECT_EQ(out, c.units) << c.what;
    }
}

TEST(UTF8ToUTF16, CursorsStopAtTheCharacterThatDidNotFit)
{
    // The character after "a" is U+10000, which needs the pair D800 DC00. With one of the two
    // units already used it cannot fit, so both cursors stay just behind "a", at 1.
    const std::string text = "a\xF0\x90\x80\x80";
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    uint16_t buffer[2];
    uint16_t* target = buffer;
    EXPECT_EQ(ConvertUTF8ToUTF16(source, source + text.size(), target, buffer + 2, false), kTargetExhausted);
    EXPECT_EQ(target - buffer, 1);
    EXPECT_EQ(reinterpret_cast<const char*>(source) - text.data(), 1);

    // Here the input ends inside a three-byte character; there is room left, so the source is what
    // runs out.
    const std::string cut = "a\xE2\x82";
    source = reinterpret_cast<const uint8_t*>(cut.data());
    target = buffer;
    EXPECT_EQ(ConvertUTF8ToUTF16(source, source + cut.size(), target, buffer + 2, false), kSourceExhausted);
    EXPECT_EQ(target - buffer, 1);
}

} // namespace Orvex
