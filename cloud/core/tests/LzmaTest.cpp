#include "cloud/core/encoding/Lzma.h"

#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/framework/lang/Log.h"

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

TEST(LzmaTest, DamagedBlobsGiveAnEmptyResultAndALoggedReason)
{
    const std::string input(5000, 'q');
    const std::string blob = tmv::compressLzma(input);

    std::string huge = blob;
    huge[8] = '\x7F'; // declares ~2 GiB
    std::string longer = blob;
    longer[5] = char(uint8_t(longer[5]) + 1); // one byte more than the stream holds
    std::string badProps = blob;
    badProps[0] = char(0xFF);
    std::string flipped = blob;
    flipped[20] = char(flipped[20] ^ 0x55);

    const struct
    {
        const char* name;
        std::string blob;
        size_t maxSize;
        const char* reason;
    } cases[] = {
        {"declared size above the cap", huge, tmv::MAX_LZMA_BLOB_SIZE, "exceeds the limit"},
        {"declared size above the caller's cap", blob, 4999, "exceeds the limit of 4999 bytes"},
        {"shorter than the header", blob.substr(0, 12), tmv::MAX_LZMA_BLOB_SIZE, "12 bytes are too short"},
        {"empty", std::string(), tmv::MAX_LZMA_BLOB_SIZE, "0 bytes are too short"},
        {"cut stream", blob.substr(0, blob.size() - 3), tmv::MAX_LZMA_BLOB_SIZE, "decoding failed"},
        {"declares more than it holds", longer, tmv::MAX_LZMA_BLOB_SIZE, "decoding failed"},
        {"bad properties", badProps, tmv::MAX_LZMA_BLOB_SIZE, "decoding failed"},
        {"flipped byte", flipped, tmv::MAX_LZMA_BLOB_SIZE, "decoding failed"},
    };
    for (const auto& c : cases)
    {
        cloudtest::LogCapture log;
        std::string plain = "unset";
        EXPECT_NO_THROW(plain = tmv::decompressLzma(c.blob, c.maxSize)) << c.name;
        EXPECT_EQ(plain, "") << c.name;
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].level, lang::log::ERROR) << c.name;
        EXPECT_NE(entries[0].message.find(c.reason), std::string::npos) << c.name << ": " << entries[0].message;
    }
    EXPECT_EQ(tmv::decompressLzma(blob, 5000), input);
}

} // namespace
