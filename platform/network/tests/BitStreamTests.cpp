#include "platform/network/BitStream.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvex;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return {s.Data(), s.Data() + s.BytesUsed()};
}
} // namespace

TEST(BitStream, FieldsTravelMostSignificantBitFirstAndBigEndian)
{
    BitStream s;
    s.WriteBit(true);
    s.WriteField(0x5, 4); // low four bits of the first byte
    s.WriteBit(false);
    s.WriteBit(true);
    s.WriteBit(true);
    s.WriteInt32(0x01020304);
    s.WriteUInt16(0xA1B2);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xAB, 0x01, 0x02, 0x03, 0x04, 0xA1, 0xB2}));

    BitStream field;
    field.WriteField(0x3FF, 10); // whole low byte, then the low 2 bits of the next
    EXPECT_EQ(Bytes(field), (std::vector<uint8_t>{0xFF, 0xC0}));
    uint32_t back = 0;
    ASSERT_TRUE(field.ReadField(back, 10));
    EXPECT_EQ(back, 0x3FFu);
}

TEST(BitStream, RoundTripsEveryFieldKind)
{
    BitStream s;
    s.WriteInt32(-5);
    s.WriteUInt64(0x0102030405060708ull);
    s.WriteFloat(1.25f);
    s.WriteAddress({0x0100007F, 25000}); // 127.0.0.1
    s.WriteBit(true);

    BitStream r(s.Data(), s.BytesUsed(), s.BitsUsed());
    int32_t i = 0;
    uint64_t u = 0;
    float f = 0;
    NetAddress a;
    bool b = false;
    ASSERT_TRUE(r.ReadInt32(i) && r.ReadUInt64(u) && r.ReadFloat(f) && r.ReadAddress(a) && r.ReadBit(b));
    EXPECT_EQ(i, -5);
    EXPECT_EQ(u, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.25f);
    EXPECT_EQ(a, (NetAddress{0x0100007F, 25000}));
    EXPECT_TRUE(b);
    EXPECT_EQ(r.UnreadBits(), 0u);
}

TEST(BitStream, AddressIsComplementedHostThenPort)
{
    BitStream s;
    s.WriteAddress({0x0100007F, 0x1234});
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFE, 0x12, 0x34}));
}

TEST(BitStream, ShortReadsFailWithoutMoving)
{
    const uint8_t three[3] = {1, 2, 3};
    BitStream r(three, 3);
    int32_t i = 7;
    uint64_t u = 0;
    NetAddress a;
    EXPECT_FALSE(r.ReadInt32(i));
    EXPECT_FALSE(r.ReadUInt64(u));
    EXPECT_FALSE(r.ReadAddress(a));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(r.ReadOffset(), 0u);
    uint16_t h = 0;
    EXPECT_TRUE(r.ReadUInt16(h));
    EXPECT_EQ(h, 0x0102);
}

TEST(BitStream, EmptyReadsAndWritesNeedNoBuffer)
{
    // A zero-length binary cell reads into an empty vector, whose data is null.
    std::vector<uint8_t> none;
    BitStream s;
    s.WriteBytes(none.data(), 0);
    s.WriteUInt8(9);
    BitStream r(s.Data(), s.BytesUsed());
    EXPECT_TRUE(r.ReadBytes(none.data(), 0));
    EXPECT_EQ(r.ReadOffset(), 0u);
    uint8_t v = 0;
    EXPECT_TRUE(r.ReadUInt8(v));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(r.ReadBytes(none.data(), 0));
}
