#include "cloud/core/encoding/Lzma.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/storage/StorageJsonParser.h"
#include "cloud/storage/internal/StorageImpl.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using tmv::StorageImpl;
using tmv::StorageJsonParser;

int codeOf(const std::function<void()>& call, std::string& message)
{
    try
    {
        call();
    }
    catch (const tmv::CloudServiceException& e)
    {
        message = e.what();
        return e.getCode();
    }
    return 0;
}

TEST(StorageWire, AnswerRefusalsAreCodeMinusTwo)
{
    const struct
    {
        const char* body;
        const char* message; // "" for the JSON reader's own text
    } cases[] = {
        {"[]", "StorageJsonParser: Invalid JSON response."},
        {R"([{"hash":"a","value":"v"},{"hash":"b","value":"w"}])", "StorageJsonParser: Invalid JSON response."},
        {R"({"hash":"a","value":"v"})", "Expected type: Array, got: Object"},
        {R"([{"hash":5,"value":"v"}])", "Expected type: String, got: Number"},
        {R"([{"value":"v"}])", "Key \"hash\" not found"},
        {"not json", ""},
    };
    for (const auto& c : cases)
    {
        std::string message;
        EXPECT_EQ(codeOf([&] { StorageJsonParser::toHashAndValue(c.body); }, message), -2) << c.body;
        if (*c.message)
        {
            EXPECT_EQ(message, c.message) << c.body;
        }
        EXPECT_EQ(codeOf([&] { StorageJsonParser::toHash(c.body); }, message), -2) << c.body;
    }
}

TEST(StorageWire, ReadAnswersGiveHashValueAndEncoding)
{
    const auto pair = StorageJsonParser::toHashAndValue(R"([{"hash":"h","value":"v","encoding":"SDKv1"}])");
    EXPECT_EQ(pair.first, "h");
    EXPECT_EQ(pair.second, "v");
    EXPECT_EQ(StorageJsonParser::toEncoding(R"([{"hash":"h","value":"v","encoding":"SDKv1"}])"), "SDKv1");
    EXPECT_EQ(StorageJsonParser::toEncoding(R"([{"hash":"h","value":"v","encoding":5}])"), "");
    EXPECT_EQ(StorageJsonParser::toEncoding(R"([{"hash":"h","value":"v"}])"), "");
}

TEST(StorageWire, AccountStatesKeepTheFirstOfAnAccountAndRefuseOddStates)
{
    const auto states = StorageJsonParser::toAccountStates(
        R"({"result":[{"accountId":"a","states":[{"value":"1","encoding":"SDKv1"}]},)"
        R"({"accountId":"a","states":[{"value":"2"}]},{"accountId":"b","states":[{"value":"3"}]}]})");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states.at("a").value, "1");
    EXPECT_EQ(states.at("a").encoding, "SDKv1");
    EXPECT_EQ(states.at("b").encoding, "");
    EXPECT_TRUE(StorageJsonParser::toAccountStates(R"({"result":[]})").empty());
    std::string message;
    EXPECT_EQ(codeOf([] { StorageJsonParser::toAccountStates("{}"); }, message), -2);
    EXPECT_EQ(codeOf([] { StorageJsonParser::toAccountStates(R"({"result":[{"accountId":"a","states":[]}]})"); },
                     message),
              -2);
    EXPECT_EQ(message, "StorageJsonParser: Invalid JSON response.");
}

TEST(StorageWire, ValuesRoundTripInBothEncodings)
{
    const std::string values[] = {"", "a", "hello world", std::string("\0\xff\x80z", 4), std::string(100000, 'q')};
    for (const std::string& value : values)
    {
        EXPECT_EQ(StorageImpl::encodeValue(value, "SDKv1"), value);
        const std::string wire = StorageImpl::encodeValue(value, "SDKv2");
        EXPECT_EQ(StorageImpl::decodeValue(wire, "SDKv2"), value);
        EXPECT_EQ(StorageImpl::decodeValue(wire, ""), value) << "no encoding name means SDKv2";
        EXPECT_EQ(wire.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_="),
                  std::string::npos);
    }
    const std::string blob = util::Base64::decode(StorageImpl::encodeValue("", "SDKv2"));
    ASSERT_GE(blob.size(), 13u);
    EXPECT_EQ(blob.substr(0, 5), std::string("\x5D\x00\x40\x00\x00", 5));
}

TEST(StorageWire, UndecodableValuesFailTheReadInsteadOfGivingBytes)
{
    std::string truncated = tmv::compressLzma(std::string(1000, 'z'));
    truncated.resize(truncated.size() / 2);
    std::string oversized = tmv::compressLzma("x");
    oversized[5] = oversized[6] = oversized[7] = '\x7f'; // declares about 2 GiB
    const std::string cases[] = {
        "not*base64",
        util::Base64::encode("short"),
        util::Base64::encode(truncated),
        util::Base64::encode(oversized),
    };
    for (const std::string& wire : cases)
    {
        std::string message;
        EXPECT_EQ(codeOf([&] { StorageImpl::decodeValue(wire, "SDKv2"); }, message), -2) << wire;
    }
}

TEST(StorageKeys, ScopesPrefixAndEscape)
{
    int ignored = 0;
    auto* identity = reinterpret_cast<tmv::Identity*>(&ignored); // never used by scoping
    const StorageImpl client(identity, tmv::Storage::Client);
    const struct
    {
        std::string key;
        std::string scoped;
    } cases[] = {
        {"score", "[my]/[client]/score"},
        {"level 1", "[my]/[client]/level_201"},
        {"a_b", "[my]/[client]/a_5Fb"},
        {"a/b.c", "[my]/[client]/a_2Fb_2Ec"},
        {"\t", "[my]/[client]/_9"},
        {"\xC3\xA9", "[my]/[client]/_FFFFFFC3_FFFFFFA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(client.getScopedKey(c.key), c.scoped) << c.key;
    EXPECT_EQ(StorageImpl(identity, tmv::Storage::DistributionChannel).getScopedKey("x"),
              "[my]/[client]/[distChannel]/x");
    EXPECT_EQ(StorageImpl(identity, tmv::Storage::Unscoped).getScopedKey("a b/c"), "a b/c");
    EXPECT_EQ(StorageImpl(identity, static_cast<tmv::Storage::Scope>(7)).getScopedKey("a b"), "a_20b");
}

} // namespace
