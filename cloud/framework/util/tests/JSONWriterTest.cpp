#include "cloud/framework/util/JSONWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using util::JSON;

std::string numberText(double v)
{
    JSON value;
    value = v;
    return value.toString();
}

std::string stringText(const std::string& s)
{
    JSON value;
    value = s;
    return value.toString();
}

TEST(JSONWriterTest, ScalarsAndEmptyContainers)
{
    JSON value;
    EXPECT_EQ(value.toString(), "null");
    value = true;
    EXPECT_EQ(value.toString(), "true");
    value = false;
    EXPECT_EQ(value.toString(), "false");
    value = "abc";
    EXPECT_EQ(value.toString(), "\"abc\"");
    value = JSON::ArrayType{};
    EXPECT_EQ(value.toString(), "[]");
    value = JSON::ObjectType{};
    EXPECT_EQ(value.toString(), "{}");
    EXPECT_EQ(value.toString(true), "{\n\t\n}");
}

TEST(JSONWriterTest, NumbersUseSixteenSignificantDigits)
{
    struct Case
    {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {100, "100"},
        {1.5, "1.5"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-0.0, "-0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1e15, "1000000000000000"},
        {1e16, "1e+16"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123, "123"},
        {-1.25e-300, "-1.25e-300"},
        {INFINITY, "null"},
        {-INFINITY, "null"},
        {NAN, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value), c.text) << c.value;

    JSON big;
    big = (1LL << 53) + 1;
    EXPECT_EQ(big.toString(), "9007199254740992");
}

TEST(JSONWriterTest, StringsAreEscapedToAscii)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\t/\x7F", "\"\\t\\/\\u007F\""},
        {"\"\\\b\f\n\r", "\"\\\"\\\\\\b\\f\\n\\r\""},
        {"\xC3\xA9", "\"\\u00E9\""},
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},
        {"\x80", "\"\""},
        {std::string("\x01\0", 2), "\"\\u0001\\u0000\""},
        {"\xE2\x82", "\"\""},
        // Beyond U+10FFFF: one replacement character, never lone surrogates.
        {"\xF4\x90\x80\x80", "\"\\uFFFD\""},
        {"\xF5\x80\x80\x80x", "\"\\uFFFDx\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringText(c.bytes), c.text);

    // Surrogate escapes read by the parser are written back the same way.
    JSON parsed;
    parsed.parse("[\"\\ud83d\\ude00\"]");
    EXPECT_EQ(parsed.toString(), "[\"\\uD83D\\uDE00\"]");
}

TEST(JSONWriterTest, KeysAreEscapedAndRoundTrip)
{
    JSON value;
    value["q\"k"] = 1;
    value[""] = 2;
    const std::string text = value.toString();
    EXPECT_EQ(text, "{\"\":2,\"q\\\"k\":1}");
    JSON back;
    back.parse(text);
    EXPECT_EQ(back.getInt("q\"k"), 1);
    EXPECT_EQ(back.getInt(""), 2);
}

TEST(JSONWriterTest, CompactAndIndentedForms)
{
    JSON value;
    value["b"] = JSON::ArrayType{};
    value["b"].getArray().emplace_back();
    value["b"].getArray().front() = true;
    value["b"].getArray().emplace_back();
    value["a"] = 1;
    EXPECT_EQ(value.toString(), "{\"a\":1,\"b\":[true,null]}");
    EXPECT_EQ(value.toString(true), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\tnull\n\t]\n}");
}

TEST(JSONWriterTest, NonEmptyKeyOutsideObjectsIsWritten)
{
    util::JSONWriter writer(false);
    writer.beginArray("");
    writer.visit("k", 1.0, 1);
    writer.endArray();
    EXPECT_EQ(writer.getOutput(), "[\"k\":1]");
}

} // namespace
