#include "cloud/framework/util/JSON.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using util::JSON;

std::string parsed(const std::string& text)
{
    JSON value;
    value.parse(text);
    return value.toString();
}

TEST(JSONParseTest, AcceptedTextsAndTheirValues)
{
    struct Case
    {
        std::string text;
        std::string compact;
    } cases[] = {
        {"", "null"},
        {std::string("\0[1]", 4), "null"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"[1]\n", "[1]"},
        {"[1 2,,3,]", "[1,2,3]"},
        {"{,}", "{}"},
        {"{\"a\":1,}", "{\"a\":1}"},
        {"{\"k\":1 \"j\":2}", "{\"j\":2,\"k\":1}"},
        {"{\"a\" \"b\"}", "{\"a\":\"b\"}"},
        {"{:}", "{}"},
        {"{\"a\"}", "{}"},
        {"[{\"a\"},1]", "[{},1]"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        {"[truefalse]", "[true,false]"},
        {"[null,true,false]", "[null,true,false]"},
        {"[01, -0, 1.50, 1e2, -.5, 5.]", "[1,0,1.5,100,-0.5,5]"},
        {"[-]", "[0]"},
        {"[0x1.8p1]", "[3]"},
        {"[1E2,1e+02]", "[100,100]"},
        {"{\"a\":{\"b\":[1,{\"c\":null}]}}", "{\"a\":{\"b\":[1,{\"c\":null}]}}"},
        {"[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.text), c.compact) << c.text;
}

TEST(JSONParseTest, RefusedTextsGiveReasonLineAndExcerpt)
{
    struct Case
    {
        std::string text;
        std::string reason;
        int line;
        std::string excerpt;
    } cases[] = {
        {" []", "Unexpected character", 1, " []"},
        {"\n[]", "Unexpected character", 1, ""},
        {"123", "Unexpected character", 1, "123"},
        {"true", "Unexpected character", 1, "true"},
        {"null", "Unexpected character", 1, "null"},
        {"\"s\"", "Unexpected character", 1, "\"s\""},
        {"[] []", "Second root. Only one root allowed", 1, "]"},
        {"[]]", "Mismatch closing brace/bracket", 1, "]"},
        {"[}", "Mismatch closing brace/bracket", 1, "}"},
        {"[] x", "Unexpected character", 1, "x"},
        {"[1", "Not all objects/arrays have been properly closed", 1, ""},
        {"[\"abc", "Not all objects/arrays have been properly closed", 1, ""},
        {"[1:2]", "Bad integer number", 1, "1:2]"},
        {"[tru]", "Unknown identifier", 1, "tru]"},
        {"[truex]", "Unexpected character", 1, "x]"},
        {"[True]", "Unexpected character", 1, "True]"},
        {"[0x10]", "Bad integer number", 1, "0x10]"},
        {"[1.5e]", "Bad float number", 1, "1.5e]"},
        {"[12a]", "Bad integer number", 1, "12a]"},
        {"[\"a\tb\"]", "Control characters not allowed in strings", 1, "a\tb\"]"},
        {"[\"a\\xb\"]", "Unrecognized escape sequence", 1, "a\\xb\"]"},
        {"[\"\\u12G4\"]", "Bad unicode codepoint", 1, "\\u12G4\"]"},
        {"[\n1\n2x]", "Bad integer number", 3, "2x]"},
        {"[\"\\n\\u000A\", 2x]", "Bad integer number", 1, "2x]"},
        {"{\"a\":1}\n\n:", "Unexpected character", 3, ":"},
        {"[\xEF\xBB\xBF]", "Unexpected character", 1, "\xEF\xBB\xBF]"},
    };
    for (const auto& c : cases)
    {
        try
        {
            parsed(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        }
        catch (const JSON::ParseError& e)
        {
            EXPECT_EQ(e.getReason(), c.reason) << c.text;
            EXPECT_EQ(e.getLine(), c.line) << c.text;
            EXPECT_EQ(e.getInput(), c.excerpt) << c.text;
            EXPECT_EQ(std::string(e.what()), "Parsing JSON failed!\nReason: " + c.reason +
                                                 "\nLine: " + std::to_string(c.line) + "\nInput: \"" + c.excerpt + "\"")
                << c.text;
        }
    }
}

TEST(JSONParseTest, ExcerptStopsAtEightyBytes)
{
    const std::string tail(100, 'z');
    try
    {
        parsed("[1 x" + tail + "]");
        FAIL();
    }
    catch (const JSON::ParseError& e)
    {
        EXPECT_EQ(e.getInput(), ("x" + tail).substr(0, 80));
    }
}

TEST(JSONParseTest, ValuesWithoutKeysInObjects)
{
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"{1}", "Parsing JSON failed!\nReason: Object \"\" contains value without key"},
        {"{\"o\":{2}}", "Parsing JSON failed!\nReason: Object \"o\" contains value without key"},
    };
    for (const auto& c : cases)
    {
        try
        {
            parsed(c.text);
            ADD_FAILURE() << c.text;
        }
        catch (const JSON::ParseError& e)
        {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.getLine(), 0);
            EXPECT_EQ(e.getReason(), "");
        }
    }
}

TEST(JSONParseTest, FailureKeepsPreviousOrPartialContent)
{
    JSON value;
    value.parse("{\"keep\":1}");
    EXPECT_THROW(value.parse("[1"), JSON::ParseError);
    EXPECT_EQ(value.toString(), "{\"keep\":1}");

    // Conversion failures keep what was converted before the bad member.
    EXPECT_THROW(value.parse("{\"a\":1,\"b\":{\"c\":2,\"d\":{3}}}"), JSON::ParseError);
    EXPECT_EQ(value.getLong("a"), 1);
    EXPECT_EQ(value.getValue("b").getLong("c"), 2);
}

TEST(JSONParseTest, IntegersWrapAndFloatsOverflow)
{
    JSON value;
    value.parse("[18446744073709551616, 9223372036854775808, 9007199254740993, -1, 1e999]");
    const auto& a = value.getArray();
    EXPECT_EQ(a[0].getLong(), 0);
    EXPECT_EQ(a[1].getLong(), INT64_MIN);
    EXPECT_EQ(a[2].getLong(), 9007199254740993LL);
    EXPECT_EQ(a[2].getDouble(), 9007199254740992.0);
    EXPECT_EQ(a[3].getULong(), UINT64_MAX);
    EXPECT_TRUE(std::isinf(a[4].getDouble()));
}

TEST(JSONParseTest, StringEscapesDecodeToUtf8)
{
    JSON value;
    value.parse("[\"\\u00e9\", \"\\ud83d\\ude00\", \"\\u0041\\u07FF\", \"\x7F\xFF\"]");
    const auto& a = value.getArray();
    EXPECT_EQ(a[0].getString(), "\xC3\xA9");
    EXPECT_EQ(a[1].getString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(a[2].getString(), "A\xDF\xBF");
    EXPECT_EQ(a[3].getString(), "\x7F\xFF");
}

TEST(JSONParseTest, CharactersBeyondTheBasicPlaneReadBackAsWritten)
{
    // U+1D11E, U+1F600 and a key holding U+10FFFF: the writer's surrogate
    // escapes must come back as the same four-byte characters.
    JSON value;
    value["text"] = "clef \xF0\x9D\x84\x9E grin \xF0\x9F\x98\x80";
    value["\xF4\x8F\xBF\xBF"] = "\xF0\x9F\x98\x80";
    for (const bool pretty : {false, true})
    {
        const std::string text = value.toString(pretty);
        EXPECT_NE(text.find("\\uD834\\uDD1E"), std::string::npos) << text;
        JSON back;
        back.parse(text);
        EXPECT_EQ(back.getString("text"), value.getString("text"));
        EXPECT_EQ(back.getString("\xF4\x8F\xBF\xBF"), "\xF0\x9F\x98\x80");
        EXPECT_EQ(back.toString(pretty), text);
    }
}

TEST(JSONParseTest, LoneSurrogateEscapesKeepTheirThreeBytes)
{
    const struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"[\"\\ud83d\"]", "\xED\xA0\xBD"},
        {"[\"\\ude00\"]", "\xED\xB8\x80"},
        {"[\"\\ude00\\ud83d\"]", "\xED\xB8\x80\xED\xA0\xBD"},
        {"[\"\\ud83d\\u0041\"]", "\xED\xA0\xBD" "A"},
        {"[\"\\ud83d\\ud83d\\ude00\"]", "\xED\xA0\xBD\xF0\x9F\x98\x80"},
        {"[\"\\ud83dx\"]", "\xED\xA0\xBD" "x"},
        {"[\"\\ud83d\\n\"]", "\xED\xA0\xBD\n"},
    };
    for (const auto& c : cases)
    {
        JSON value;
        value.parse(c.text);
        EXPECT_EQ(value.getArray()[0].getString(), c.bytes) << c.text;
    }
    // A lone half is written back as its own escape.
    EXPECT_EQ(JSON().parse("[\"\\ud83d\"]").toString(), "[\"\\uD83D\"]");
    // A high half followed by a broken escape still fails as before.
    EXPECT_THROW(JSON().parse("[\"\\ud83d\\udG00\"]"), JSON::ParseError);
}

TEST(JSONParseTest, EscapedNulKeepsKeysAndValuesWhole)
{
    // A NUL escape must not cut keys short: "ab" and "a\u0000b" stay distinct.
    JSON value;
    value.parse("{\"a\\u0000b\":1,\"a\":2,\"v\":\"x\\u0000y\"}");
    EXPECT_EQ(value.getObject().size(), 3u);
    EXPECT_EQ(value.getLong(std::string("a\0b", 3)), 1);
    EXPECT_EQ(value.getLong("a"), 2);
    EXPECT_EQ(value.getString("v"), std::string("x\0y", 3));
    EXPECT_EQ(JSON().parse(value.toString()).toString(), value.toString());
}

TEST(JSONParseTest, NestingIsBounded)
{
    const int limit = JSON::MAX_PARSE_DEPTH;
    JSON value;
    value.parse(std::string(limit, '[') + std::string(limit, ']'));
    EXPECT_TRUE(value.isArray());
    try
    {
        value.parse(std::string(100000, '['));
        FAIL();
    }
    catch (const JSON::ParseError& e)
    {
        EXPECT_EQ(e.getReason(), "Nesting too deep");
    }
}

TEST(JSONParseTest, ManyNodesSpanSeveralArenaBlocks)
{
    std::string text = "[";
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + ",";
    text += "]";
    JSON value;
    value.parse(text);
    ASSERT_EQ(value.getArray().size(), 20000u);
    EXPECT_EQ(value.getArray()[19999].getInt(), 19999);
}

} // namespace
