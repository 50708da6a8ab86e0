#include "cloud/framework/util/SHA1.h"
#include "cloud/framework/util/internal/Sha1Blocks.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>

namespace
{

std::string opensslHex(const std::string& data)
{
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), d);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : d)
    {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

TEST(SHA1Test, MatchesFipsVectors)
{
    struct Case
    {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::SHA1::hexDigest(c.input), c.digest) << c.input.size();
}

TEST(SHA1Test, EmptyInputInEveryForm)
{
    const std::string empty = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
    EXPECT_EQ(util::SHA1::hexDigest(nullptr, 0), empty);
    EXPECT_EQ(util::SHA1::hexDigest(std::string()), empty);
    EXPECT_EQ(util::SHA1::hexDigest(std::vector<uint8_t>()), empty);
}

TEST(SHA1Test, EveryLengthAcrossBlockBoundariesMatchesOracle)
{
    std::string data;
    for (int n = 0; n <= 200; ++n)
    {
        const std::string digest = util::SHA1::hexDigest(data);
        ASSERT_EQ(digest, opensslHex(data)) << "length " << n;
        for (char c : digest)
            ASSERT_FALSE(std::islower(static_cast<unsigned char>(c)));
        const std::vector<uint8_t> bytes(data.begin(), data.end());
        ASSERT_EQ(util::SHA1::hexDigest(bytes), digest);
        data.push_back(char(n * 37 + 11));
    }
}

TEST(SHA1Test, EngineFedInPiecesMatchesOnePiece)
{
    std::string data;
    for (int i = 0; i < 1000; ++i)
        data.push_back(char(i * 7));
    uint8_t whole[20];
    util::Sha1Engine engine;
    engine.update(data.data(), data.size());
    engine.finish(whole);
    for (size_t piece : {1u, 63u, 64u, 65u})
    {
        engine.reset();
        for (size_t at = 0; at < data.size(); at += piece)
            engine.update(data.data() + at, std::min(piece, data.size() - at));
        uint8_t digest[20];
        engine.finish(digest);
        EXPECT_EQ(0, memcmp(digest, whole, 20)) << piece;
    }
}

} // namespace

TEST(SHA1Test, PortableAndHardwareCompressionAgree)
{
    if (!util::sha1::hasHardware())
        GTEST_FAIL() << "cannot run here: no SHA extensions on this processor";
    uint8_t blocks[64 * 5];
    for (size_t i = 0; i < sizeof blocks; ++i)
        blocks[i] = uint8_t(i * 131 + 7);
    uint32_t portable[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    uint32_t hardware[5];
    std::copy(portable, portable + 5, hardware);
    uint32_t w[16];
    util::sha1::compressPortable(portable, blocks, 5, w);
    util::sha1::compressHardware(hardware, blocks, 5);
    EXPECT_TRUE(std::equal(portable, portable + 5, hardware));
}
