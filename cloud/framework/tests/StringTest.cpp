/*
 * Checks the string helpers and two separate UTF conversions: the one-call utf8ToUtf16() and the
 * UTFConverter, which handles one code point per call. Both turn values beyond U+10FFFF into
 * U+FFFD when reading, while the converter's encoder refuses them. A decode call reports how many
 * bytes it used even when it yields no character, and the table test moves forward by that number,
 * as a caller walking through a buffer would.
 */
#include "cloud/framework/lang/String.h"
#include "cloud/framework/lang/Converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

TEST(StringHelpers, NumbersCaseAndSplit)
{
    EXPECT_EQ(lang::toString(-5), "-5");
    EXPECT_EQ(lang::toString(1234567890123L), "1234567890123");
    EXPECT_EQ(lang::toUpper("abc1"), "ABC1");
    EXPECT_EQ(lang::toLower("Content-Type"), "content-type");
    EXPECT_EQ(lang::split("a::b", "::"), (Strings{"a", "b"}));
    // The number of pieces is the number of separators plus one, so empty text gives one empty
    // piece rather than an empty list, and a trailing separator gives an empty last piece.
    EXPECT_EQ(lang::split("", ","), (Strings{""}));
    EXPECT_EQ(lang::split("a,,b", ","), (Strings{"a", "", "b"}));
    EXPECT_EQ(lang::split("a,", ","), (Strings{"a", ""}));
    EXPECT_EQ(lang::split("abc", ","), (Strings{"abc"}));
}

TEST(StringHelpers, PrintfGrowsAndShrinksTheTarget)
{
    std::string target;
    EXPECT_EQ(lang::stringPrintf(target, "%d-%s", 12, "ab"), 5);
    EXPECT_EQ(target, "12-ab");
    // The long text outgrows the five characters in the target; the one-character call after it
    // must leave no tail of the 700 behind. The return value is the length of the text in each
    // case.
    const std::string longText(700, 'q');
    EXPECT_EQ(lang::stringPrintf(target, "%s", longText.c_str()), 700);
    EXPECT_EQ(target, longText);
    EXPECT_EQ(lang::stringPrintf(target, "x"), 1);
    EXPECT_EQ(target, "x");
}

lang::String16 units(std::initializer_list<unsigned short> list)
{
    return lang::String16(list);
}

TEST(Utf8ToUtf16, SurrogatePairsAndInvalidBytes)
{
    // One, two and four bytes in turn. The last is U+1F600: less 0x10000 leaves 0xF600, whose
    // upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(lang::utf8ToUtf16("\x41\xC3\xA9\xF0\x9F\x98\x80"), units({0x0041, 0x00E9, 0xD83D, 0xDE00}));
    // A continuation byte without a lead is dropped with no replacement character, and so is the
    // cut sequence on the next line.
    EXPECT_EQ(lang::utf8ToUtf16("\x41\x80\x42"), units({0x0041, 0x0042}));
    EXPECT_EQ(lang::utf8ToUtf16("\xE2\x82"), lang::String16());
    EXPECT_EQ(lang::utf8ToUtf16("\xE2\x82\xAC"), units({0x20AC}));
    EXPECT_EQ(lang::utf8ToUtf16(""), lang::String16());
}

TEST(Utf8ToUtf16, OutOfRangeBecomesReplacementAndSurrogatesPassThrough)
{
    // F4 90 80 80 works out as 0x100000 + 0x10000 = 0x110000, one past the limit, and the whole
    // sequence becomes a single U+FFFD. The b is written as \x62 because a hex escape in C++
    // swallows the hex digits that follow it, so "\x80b" would be read as one escape.
    const struct
    {
        const char* bytes;
        lang::String16 expected;
    } cases[] = {
        {"\xF4\x90\x80\x80", units({0xFFFD})},                 // U+110000
        {"\xF5\x80\x80\x80", units({0xFFFD})},                 // lead F5
        {"\xF7\xBF\xBF\xBF", units({0xFFFD})},                 // lead F7, 0x1FFFFF
        {"a\xF4\x90\x80\x80\x62", units({'a', 0xFFFD, 'b'})},  // neighbours kept
        {"\xF4\x8F\xBF\xBF", units({0xDBFF, 0xDFFF})},         // U+10FFFF, the last one
        {"\xED\xA0\xBD\xED\xB8\x80", units({0xD83D, 0xDE00})}, // stored surrogates pass through
        {"\xED\xA0\x80", units({0xD800})},
        {"\xC3\x41", units({'A'})}, // a cut lead keeps the next byte
        {"\xF0\x9F\x98\x41", units({'A'})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang::utf8ToUtf16(c.bytes), c.expected) << c.bytes;
}

TEST(UTFConverter, OutOfRangeAndUnpairedSurrogates)
{
    // Encoders refuse values beyond U+10FFFF, as their contract says.
    const int encodings[] = {lang::UTFConverter::UTF8, lang::UTFConverter::UTF16LE, lang::UTFConverter::UTF16BE,
                             lang::UTFConverter::UTF32LE, lang::UTFConverter::UTF32BE};
    for (const int encoding : encodings)
    {
        const lang::UTFConverter converter(encoding);
        unsigned char out[8];
        int written = -1;
        // Encoding returns 1 on success and 0 on refusal. The refusal must also set `written` to
        // 0, which the starting value of -1 would otherwise give away.
        EXPECT_EQ(converter.encode(out, out + 8, written, 0x110000), 0) << encoding;
        EXPECT_EQ(written, 0) << encoding;
        EXPECT_EQ(converter.encode(out, out + 8, written, 0x10FFFF), 1) << encoding;
    }

    // Decoding: each row is one input and the (result, consumed, code point)
    // of the first two reads.
    struct Read
    {
        // A result of 1 means a code point was produced, 0 that there was none; `consumed` tells
        // how far to move in either case.
        int result;
        int consumed;
        unsigned codePoint;
    };
    // A high surrogate without its partner uses just its own 2 bytes, so the 'A' after it is still
    // read, and two in a row are dropped one by one. The good pair gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. Values out of range succeed as U+FFFD with all 4 bytes used. A second read
    // of {0, 0, 0} is a call at the end of the input, which uses nothing.
    const struct
    {
        int encoding;
        std::vector<unsigned char> bytes;
        Read first;
        Read second;
    } cases[] = {
        {lang::UTFConverter::UTF16LE, {0x00, 0xD8, 0x41, 0x00}, {0, 2, 0}, {1, 2, 'A'}},
        {lang::UTFConverter::UTF16BE, {0xD8, 0x00, 0x00, 0x41}, {0, 2, 0}, {1, 2, 'A'}},
        {lang::UTFConverter::UTF16LE, {0x00, 0xD8, 0x00, 0xD8}, {0, 2, 0}, {0, 2, 0}},
        {lang::UTFConverter::UTF16LE, {0x3D, 0xD8, 0x00, 0xDE}, {1, 4, 0x1F600}, {0, 0, 0}},
        {lang::UTFConverter::UTF8, {0xF4, 0x90, 0x80, 0x80}, {1, 4, 0xFFFD}, {0, 0, 0}},
        {lang::UTFConverter::UTF8, {0xF7, 0xBF, 0xBF, 0xBF}, {1, 4, 0xFFFD}, {0, 0, 0}},
        {lang::UTFConverter::UTF8, {0xC3, 0x41}, {0, 1, 0}, {1, 1, 'A'}},
        {lang::UTFConverter::UTF32LE, {0x00, 0x00, 0x11, 0x00}, {1, 4, 0xFFFD}, {0, 0, 0}},
        {lang::UTFConverter::UTF32BE, {0x00, 0x10, 0xFF, 0xFF}, {1, 4, 0x10FFFF}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const lang::UTFConverter converter(c.encoding);
        const unsigned char* at = c.bytes.data();
        const unsigned char* end = at + c.bytes.size();
        for (const Read& want : {c.first, c.second})
        {
            int consumed = -1;
            unsigned codePoint = 0;
            const int result = converter.decode(at, end, consumed, codePoint);
            EXPECT_EQ(result, want.result) << c.encoding << " at " << (at - c.bytes.data());
            EXPECT_EQ(consumed, want.consumed) << c.encoding << " at " << (at - c.bytes.data());
            // The code point is compared only on success; a failed read makes no promise about it
            // here.
            if (result == 1)
            {
                EXPECT_EQ(codePoint, want.codePoint) << c.encoding << " at " << (at - c.bytes.data());
            }
            at += consumed;
        }
    }
}

TEST(UTFConverter, DecodeAndEncodeEdgeCases)
{
    int consumed = -1;
    unsigned codePoint = 0;
    const unsigned char loneHigh[] = {0x3D, 0xD8};
    const lang::UTFConverter utf16(lang::UTFConverter::UTF16);
    // UTF16 without a byte order is resolved to little endian when the converter is built.
    EXPECT_EQ(utf16.encoding(), lang::UTFConverter::UTF16LE);
    // A high surrogate at the very end is used up as invalid, not held back until more bytes come.
    EXPECT_EQ(utf16.decode(loneHigh, loneHigh + 2, consumed, codePoint), 0);
    EXPECT_EQ(consumed, 2);

    const unsigned char pairBE[] = {0xD8, 0x3D, 0xDE, 0x00};
    const lang::UTFConverter utf16be(lang::UTFConverter::UTF16BE);
    EXPECT_EQ(utf16be.decode(pairBE, pairBE + 4, consumed, codePoint), 1);
    EXPECT_EQ(codePoint, 0x1F600u);
    EXPECT_EQ(consumed, 4);

    unsigned char out[8];
    int written = -1;
    const lang::UTFConverter ascii(lang::UTFConverter::ASCII);
    // ASCII is strict in one direction only: encoding 0xE9 is refused, while decoding the byte
    // 0xD8 below passes it through as a code point.
    EXPECT_EQ(ascii.encode(out, out + 8, written, 0xE9), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(ascii.decode(pairBE, pairBE + 1, consumed, codePoint), 1);
    EXPECT_EQ(codePoint, 0xD8u);

    const lang::UTFConverter utf8(lang::UTFConverter::UTF8);
    EXPECT_EQ(utf8.encode(out, out + 8, written, 0x10FFFF), 1);
    EXPECT_EQ(written, 4);
    // 0x1FFFFF is the largest value that four UTF-8 bytes have room for and 0x200000 the first
    // beyond it; both are refused because the limit is U+10FFFF.
    EXPECT_EQ(utf8.encode(out, out + 8, written, 0x1FFFFF), 0);
    EXPECT_EQ(utf8.encode(out, out + 8, written, 0x200000), 0);
    // U+20AC needs three bytes and there is room for two, so nothing is written, not even a part
    // of it.
    EXPECT_EQ(utf8.encode(out, out + 2, written, 0x20AC), 0);
    EXPECT_EQ(written, 0);

    const lang::UTFConverter utf32(lang::UTFConverter::UTF32BE);
    // Four bytes of room are exactly enough; in big endian order 0x0001F600 is stored as 00 01 F6
    // 00.
    EXPECT_EQ(utf32.encode(out, out + 4, written, 0x1F600), 1);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0x01);
    EXPECT_EQ(out[2], 0xF6);
    EXPECT_EQ(out[3], 0x00);
    // An incomplete UTF-32 unit uses 0 bytes, unlike a bad UTF-16 surrogate. A loop that moves on
    // by `consumed` therefore has to stop when it gets 0.
    EXPECT_EQ(utf32.decode(out, out + 3, consumed, codePoint), 0);
    EXPECT_EQ(consumed, 0);

    // An unknown encoding number can be constructed, but it converts nothing in either direction.
    const lang::UTFConverter unknown(42);
    EXPECT_EQ(unknown.decode(out, out + 4, consumed, codePoint), 0);
    EXPECT_EQ(unknown.encode(out, out + 4, written, 65), 0);
}

} // namespace
