#include "cloud/framework/util/BaseN.h"

#include "ExceptionMessage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

namespace
{

using util::Base16;
using util::Base64;

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

TEST(BaseNTest, Rfc4648Vectors)
{
    struct Case
    {
        const char* plain;
        const char* base16;
        const char* base64;
    } cases[] = {
        {"", "", ""},
        {"f", "66", "Zg=="},
        {"fo", "666F", "Zm8="},
        {"foo", "666F6F", "Zm9v"},
        {"foob", "666F6F62", "Zm9vYg=="},
        {"fooba", "666F6F6261", "Zm9vYmE="},
        {"foobar", "666F6F626172", "Zm9vYmFy"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Base16::encode(c.plain), c.base16);
        EXPECT_EQ(Base64::encode(c.plain), c.base64);
        EXPECT_EQ(Base16::decode(c.base16), c.plain);
        EXPECT_EQ(Base64::decode(c.base64), c.plain);
    }
    EXPECT_EQ(Base16::sm_encodedBlockSize, 4);
    EXPECT_EQ(Base64::sm_encodedBlockSize, 6);
}

TEST(BaseNTest, UrlSafeAlphabetAndOptionalPadding)
{
    EXPECT_EQ(Base64::encode(bytes({0xFB})), "-w==");
    EXPECT_EQ(Base64::encode(bytes({0xFB, 0xFF})), "-_8=");
    for (const char* text : {"-w", "-w==", "-w="})
        EXPECT_EQ(Base64::decode(text), bytes({0xFB})) << text;
    // "=" closes only the current group.
    EXPECT_EQ(Base64::decode("YW=Jj"), bytes({0x61, 0x26}));
}

TEST(BaseNTest, HexadecimalDecodingSkipsWhitespaceAndDropsOddDigit)
{
    EXPECT_EQ(Base16::encode(bytes({0x00, 0xAB, 0xFF})), "00ABFF");
    EXPECT_EQ(Base16::decode("0 0\r\nA B"), bytes({0x00, 0xAB}));
    EXPECT_EQ(Base16::decode("ABC"), bytes({0xAB}));
}

TEST(BaseNTest, ForeignCharactersThrowWithTheirCode)
{
    struct Case
    {
        bool hex;
        const char* text;
        const char* message;
    } cases[] = {
        {true, "00abff", "BaseN::decode: Bad character in input: 97"},
        {false, "ab+c", "BaseN::decode: Bad character in input: 43"},
        {false, "ab/c", "BaseN::decode: Bad character in input: 47"},
        {false, "ab\tc", "BaseN::decode: Bad character in input: 9"},
        {false, "ab\xE9", "BaseN::decode: Bad character in input: 233"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceptionMessage([&] { c.hex ? Base16::decode(c.text) : Base64::decode(c.text); }), c.message);
}

TEST(BaseNTest, RandomBytesAgreeWithOpenSslAfterAlphabetSwap)
{
    std::mt19937 rng(7);
    for (int n = 0; n < 100; ++n)
    {
        std::string data;
        for (int i = 0; i < n; ++i)
            data.push_back(char(rng()));
        std::string expected(4 * ((data.size() + 2) / 3) + 1, '\0');
        const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        expected.resize(size_t(len));
        for (char& c : expected)
            c = c == '+' ? '-' : c == '/' ? '_' : c;
        const std::string text = Base64::encode(data);
        ASSERT_EQ(text, expected);
        ASSERT_EQ(Base64::decode(text), data);
        ASSERT_EQ(Base16::decode(Base16::encode(data)), data);
    }
}

} // namespace
