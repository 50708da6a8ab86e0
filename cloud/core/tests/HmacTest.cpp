#include "cloud/core/identity/Hmac.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>

namespace
{

using tmv::crypto::CHMAC_SHA1;
using tmv::crypto::SHA1Hasher;

std::string hex(const uint8_t* d, size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i)
    {
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}

std::string hmac(const std::string& key, const std::string& message)
{
    CHMAC_SHA1 mac;
    uint8_t digest[20];
    mac.computeHmac(reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                    reinterpret_cast<const uint8_t*>(key.data()), key.size(), digest);
    return hex(digest, 20);
}

TEST(HmacTest, Rfc2202TestCases)
{
    struct Case
    {
        std::string key;
        std::string data;
        const char* digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17"
                     "\x18\x19"),
         std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hmac(c.key, c.data), c.digest) << c.data;
}

TEST(HmacTest, MessagesOfAnyLengthAndReuse)
{
    CHMAC_SHA1 mac;
    for (size_t n : {0u, 4032u, 4033u, 100000u})
    {
        std::string message(n, '\0');
        for (size_t i = 0; i < n; ++i)
            message[i] = char(i * 31);
        const std::string key = "secret key";
        uint8_t expected[20];
        unsigned len = 0;
        HMAC(EVP_sha1(), key.data(), int(key.size()), reinterpret_cast<const uint8_t*>(message.data()), n, expected,
             &len);
        uint8_t digest[20];
        mac.computeHmac(reinterpret_cast<const uint8_t*>(message.data()), n,
                        reinterpret_cast<const uint8_t*>(key.data()), key.size(), digest);
        EXPECT_EQ(hex(digest, 20), hex(expected, 20)) << n;
    }
}

TEST(HmacTest, HasherInPiecesMatchesFips)
{
    const std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    std::string data;
    for (int i = 0; i < 20; ++i)
        data += message;
    uint8_t expected[20];
    SHA1(reinterpret_cast<const uint8_t*>(data.data()), data.size(), expected);
    SHA1Hasher hasher;
    for (size_t piece : {data.size(), size_t(1), size_t(63), size_t(64), size_t(65)})
    {
        hasher.reset();
        for (size_t at = 0; at < data.size(); at += piece)
            hasher.update(reinterpret_cast<const uint8_t*>(data.data()) + at,
                          uint32_t(std::min(piece, data.size() - at)));
        hasher.finish();
        uint8_t digest[20];
        hasher.getDigest(digest);
        EXPECT_EQ(hex(digest, 20), hex(expected, 20)) << piece;
    }
    hasher.reset();
    hasher.update(reinterpret_cast<const uint8_t*>("abc"), 3);
    hasher.finish();
    uint8_t digest[20];
    hasher.getDigest(digest);
    EXPECT_EQ(hex(digest, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

} // namespace
