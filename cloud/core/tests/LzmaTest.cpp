#include "cloud/core/Lzma.h"

#include "cloud/framework/lang/Exception.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

std::string header(const std::string& blob)
{
    return blob.substr(0, 13);
}

TEST(LzmaTest, RoundTripsAndHeaderBytes)
{
    std::mt19937 rng(3);
    std::string mib(1 << 20, '\0');
    for (size_t i = 0; i < mib.size(); ++i)
        mib[i] = char(i % 251 < 200 ? 'a' + i % 7 : rng());
    std::string random(70000, '\0');
    for (char& c : random)
        c = char(rng());

    for (const std::string& input : {std::string(), std::string("x"), mib, random})
    {
        const std::string blob = tmv::compressLzma(input);
        ASSERT_GT(blob.size(), 13u);
        EXPECT_EQ(uint8_t(blob[0]), 93);
        EXPECT_EQ(blob.substr(1, 4), std::string("\x00\x40\x00\x00", 4));
        const uint64_t size = uint64_t(uint8_t(blob[5])) | uint64_t(uint8_t(blob[6])) << 8 |
                              uint64_t(uint8_t(blob[7])) << 16 | uint64_t(uint8_t(blob[8])) << 24;
        EXPECT_EQ(size, input.size());
        EXPECT_EQ(blob.substr(9, 4), std::string(4, '\0'));
        EXPECT_EQ(tmv::decompressLzma(blob), input);
    }
    EXPECT_LT(tmv::compressLzma(mib).size(), mib.size() / 2);
}

TEST(LzmaTest, EmptyInputHeader)
{
    const std::string blob = tmv::compressLzma("");
    EXPECT_EQ(header(blob), std::string("\x5D\x00\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13));
}

TEST(LzmaTest, RefusesDamagedBlobs)
{
    const std::string input(5000, 'q');
    const std::string blob = tmv::compressLzma(input);

    std::string huge = blob;
    huge[8] = '\x7F'; // declares ~2 GiB
    EXPECT_THROW(tmv::decompressLzma(huge), lang::Exception);
    EXPECT_THROW(tmv::decompressLzma(blob, 4999), lang::Exception);
    EXPECT_EQ(tmv::decompressLzma(blob, 5000), input);

    EXPECT_THROW(tmv::decompressLzma(blob.substr(0, 12)), lang::Exception);
    EXPECT_THROW(tmv::decompressLzma(blob.substr(0, blob.size() - 3)), lang::Exception);

    std::string longer = blob;
    longer[5] = char(uint8_t(longer[5]) + 1); // one byte more than the stream holds
    EXPECT_THROW(tmv::decompressLzma(longer), lang::Exception);

    std::string badProps = blob;
    badProps[0] = char(0xFF);
    EXPECT_THROW(tmv::decompressLzma(badProps), lang::Exception);

    std::string flipped = blob;
    flipped[20] = char(flipped[20] ^ 0x55);
    EXPECT_THROW(tmv::decompressLzma(flipped), lang::Exception);
}

} // namespace
