/*
 * Pins down BitStream's wire format with hand-computed bytes, then checks its word-wise reads and
 * writes against a slow model that moves one bit at a time. Random operations go to both the
 * stream and the model, and their bits, results and positions must stay equal after each round.
 * Later tests cover the zero bytes that readers may load past the last bit, and readers that start
 * at a given bit, including one past the end. The generators have fixed seeds, so a failure
 * repeats; adding or removing a draw changes the data that follows.
 */
#include "platform/network/BitStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Orvex;

namespace
{
// Copies just the used bytes, so comparisons cover the written data and not the spare buffer
// behind it. A partly filled last byte is included whole, with its unused low bits.
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return {s.Data(), s.Data() + s.BytesUsed()};
}
} // namespace

// The first eight bits are 1, then 0101, then 0, 1, 1, which join to 10101011, or 0xAB. The
// integers after them start on a byte boundary, so their big-endian bytes appear unshifted in the
// expected list.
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
    // Reading works on the stream that was just written, because the read position is separate
    // from the write position and still stands at bit 0.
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

    // The exact bit count matters here: 32 + 64 + 32 + 48 + 1 bits make 177, while the 23 bytes
    // that hold them have room for 184. With the count given, nothing is left unread at the end
    // instead of 7 padding bits.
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
    // On a little-endian machine the host lies in memory as 7F 00 00 01, and inverting each byte
    // gives 80 FF FF FE. The port is written big-endian and is not inverted.
    BitStream s;
    s.WriteAddress({0x0100007F, 0x1234});
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFE, 0x12, 0x34}));
}

TEST(BitStream, ShortReadsFailWithoutMoving)
{
    // Three bytes hold 24 bits, too few for the 32, 64 and 48 bits asked for below. Each refused
    // read must leave its output and the read offset alone, which is why the 16-bit read
    // afterwards still gets the first two bytes.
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
    // The stream is at its end by now, and a read of zero bytes must still succeed there.
    EXPECT_TRUE(r.ReadBytes(none.data(), 0));
}

namespace
{
// The stream as it was first written, one bit at a time: the reference the
// word-wise stream must match bit for bit.
struct BitByBit
{
    std::vector<uint8_t> data;
    // Both count bits, not bytes. Callers keep read at or below written, because TakeBits
    // subtracts the two as unsigned numbers and would otherwise see a huge remainder.
    size_t written = 0, read = 0;

    void Bit(bool bit)
    {
        // A zero byte is added just when the next bit needs it, so the vector's size stays the bit
        // count rounded up to bytes and can be compared directly with the stream's used bytes. Bit
        // 10, for instance, lands in byte 1 under the mask 0x80 >> 2, or 0x20.
        if (written / 8 >= data.size())
            data.push_back(0);
        if (bit)
            data[written / 8] |= uint8_t(0x80u >> (written % 8));
        ++written;
    }
    void Bits(const uint8_t* bytes, size_t count)
    {
        // Whole bytes go out from their top bit down. A trailing partial byte gives its low bits:
        // for a count of 10, byte 0 goes out whole and then bits 1 and 0 of byte 1. With a count
        // divisible by 8 the second loop does not run, so the byte after the last one is not read.
        for (size_t i = 0; i < count / 8; ++i)
            for (int b = 7; b >= 0; --b)
                Bit((bytes[i] >> b) & 1u);
        for (int b = int(count % 8) - 1; b >= 0; --b)
            Bit((bytes[count / 8] >> b) & 1u);
    }
    void Low(uint64_t value, unsigned count)
    {
        // Takes the low count bits, highest first, and ignores whatever lies above them. A count
        // of 0 writes nothing.
        for (int b = int(count) - 1; b >= 0; --b)
            Bit((value >> b) & 1u);
    }
    void BigEndian(uint64_t value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
        {
            const uint8_t b = uint8_t(value >> (8 * i));
            Bits(&b, 8);
        }
    }
    bool TakeBits(uint8_t* out, size_t count)
    {
        // The length is checked before anything is changed, so a short read leaves both the output
        // and the position as they were.
        if (written - read < count)
            return false;
        for (size_t i = 0; i < (count + 7) / 8; ++i)
            out[i] = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const bool bit = (data[read / 8] >> (7 - read % 8)) & 1u;
            ++read;
            const size_t byte = i / 8;
            // A partial last byte comes back right-aligned, the mirror of what Bits writes. For a
            // count of 10, bits 8 and 9 go to positions 1 and 0 of the second output byte, so two
            // ones read as 0x03.
            const size_t inByte = byte < count / 8 ? 8 : count % 8;
            if (bit)
                out[byte] |= uint8_t(1u << (inByte - 1 - i % 8));
        }
        return true;
    }
};

// One random operation applied to both streams.
void WriteRandom(std::mt19937& random, BitStream& ours, BitByBit& reference)
{
    // The value and the bytes are drawn before the case is picked, so every case uses up these 25
    // numbers whether it needs them or not.
    const uint32_t value = random();
    uint8_t bytes[24];
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    switch (random() % 10)
    {
    case 9:
    {
        // A run of fields through the accumulating writer.
        BitStream::Writer writer(ours);
        // A run may have no fields at all, so a writer that is made and dropped without a Put is
        // covered too. The writer lives only in this case's block and is gone before the caller
        // looks at the stream.
        for (int n = int(random() % 12); n > 0; --n)
        {
            const uint64_t wide = uint64_t(random()) << 32 | random();
            if (random() % 3 == 0)
            {
                writer.PutFlagged(uint32_t(wide));
                reference.Bit(true);
                reference.Low(uint32_t(wide), 32);
                continue;
            }
            // Widths run from 0 to 56. The value is passed unmasked, so Put has to ignore the bits
            // above the width, as Low does.
            const unsigned count = unsigned(random() % 57);
            writer.Put(wide, count);
            reference.Low(wide, count);
        }
        break;
    }
    case 0:
        ours.WriteBit(value & 1);
        reference.Bit(value & 1);
        break;
    case 1:
    {
        const int count = int(random() % 33);
        ours.WriteField(value, count);
        // WriteField sends the low byte first, unlike the big-endian integers, so the model gets
        // the value's bytes in that order. For a width of 10 it writes bits 7 to 0 and then bits 9
        // and 8.
        const uint8_t le[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        reference.Bits(le, size_t(count));
        break;
    }
    case 2:
        ours.WriteInt32(int32_t(value));
        reference.BigEndian(value, 4);
        break;
    case 3:
        ours.WriteUInt16(uint16_t(value));
        reference.BigEndian(value & 0xFFFF, 2);
        break;
    case 4:
    {
        const uint64_t wide = uint64_t(random()) << 32 | value;
        ours.WriteUInt64(wide);
        reference.BigEndian(wide, 8);
        break;
    }
    case 5:
    {
        float f;
        // Any bit pattern can come up here, NaNs included, so the model is given the raw integer
        // and the float must be written without changing its bits.
        std::memcpy(&f, &value, 4);
        ours.WriteFloat(f);
        reference.BigEndian(value, 4);
        break;
    }
    case 6:
    {
        const NetAddress address{value, uint16_t(random())};
        ours.WriteAddress(address);
        uint8_t host[4];
        std::memcpy(host, &address.host, 4);
        // The inversion works on the host's bytes in memory order, which is the order they are
        // sent in, so no byte swap is needed.
        for (uint8_t& b : host)
            b = uint8_t(~b);
        reference.Bits(host, 32);
        reference.BigEndian(address.port, 2);
        break;
    }
    case 7:
    {
        // Gives 0 to 184 bits, which stays inside the 24 bytes even when the last byte is only
        // partly used.
        const size_t count = random() % (8 * sizeof bytes - 7);
        ours.WriteBits(bytes, count);
        reference.Bits(bytes, count);
        break;
    }
    default:
    {
        // Every unread bit of another stream, read from an odd offset.
        BitStream from(bytes, sizeof bytes, random() % (8 * sizeof bytes));
        // The offset can lie beyond the source's random length. The loop below then copies
        // nothing, and WriteRemaining must add nothing either.
        from.SetReadOffset(random() % 13);
        BitByBit copy;
        copy.data.assign(bytes, bytes + sizeof bytes);
        copy.written = from.BitsUsed();
        copy.read = from.ReadOffset();
        while (copy.read < copy.written)
        {
            uint8_t bit = 0;
            copy.TakeBits(&bit, 1);
            reference.Bit(bit != 0);
        }
        ours.WriteRemaining(from);
        break;
    }
    }
}
} // namespace

TEST(BitStream, WordWiseFieldsGiveTheSameBitsAsBitByBitWriting)
{
    std::mt19937 random(20261227);
    for (int round = 0; round < 300; ++round)
    {
        BitStream ours;
        BitByBit reference;
        // Zero operations is a valid round: it checks an empty stream, where every read of at
        // least one bit has to fail.
        const int operations = int(random() % 40);
        for (int i = 0; i < operations; ++i)
            WriteRandom(random, ours, reference);
        ASSERT_EQ(ours.BitsUsed(), reference.written) << "round " << round;
        ASSERT_EQ(Bytes(ours), reference.data) << "round " << round;

        // The accumulating reader gives the same bits and floats.
        {
            BitStream words(reference.data.data(), reference.data.size(), reference.written);
            // The + 1 lets the reader start exactly at the end, and it also avoids a modulo by
            // zero when nothing was written.
            words.SetReadOffset(random() % (reference.written + 1));
            BitByBit expected = reference;
            expected.read = words.ReadOffset();
            {
                // This reader takes over the stream's own read offset. Its block closes before
                // that offset is compared with the model's, so the check sees where the reader
                // finally left the stream.
                BitStream::Reader reader(words);
                for (int i = 0; i < 30; ++i)
                {
                    uint8_t want[4] = {};
                    if (random() % 3 == 0)
                    {
                        // A change bit, and after a 1 the float, in one step.
                        bool changed = false;
                        float value = 0;
                        // The model does this in two steps, the flag and then 32 bits, which fixes
                        // what a short read does. With 20 bits left and a flag of 1, the float
                        // fails but the flag stays consumed, leaving 19 bits, and changed is still
                        // reported as true.
                        const bool ok = reader.ReadFlaggedFloat(changed, value);
                        uint8_t flag = 0;
                        if (!expected.TakeBits(&flag, 1))
                        {
                            ASSERT_FALSE(ok);
                            continue;
                        }
                        ASSERT_EQ(changed, flag != 0);
                        if (!changed)
                        {
                            ASSERT_TRUE(ok);
                            continue;
                        }
                        ASSERT_EQ(ok, expected.TakeBits(want, 32));
                        if (ok)
                        {
                            const uint32_t bits =
                                uint32_t(want[0]) << 24 | uint32_t(want[1]) << 16 | uint32_t(want[2]) << 8 | want[3];
                            // The bits are compared and not the floats, since a NaN is unequal to
                            // itself and 0 equals -0.
                            ASSERT_EQ(std::memcmp(&value, &bits, 4), 0);
                        }
                        continue;
                    }
                    if (random() % 2 == 0)
                    {
                        bool bit = false;
                        const bool ok = reader.ReadBit(bit);
                        ASSERT_EQ(ok, expected.TakeBits(want, 1));
                        // A failed read must leave the result false.
                        ASSERT_EQ(bit, ok && want[0] != 0);
                        continue;
                    }
                    float value = 0;
                    const bool ok = reader.ReadFloat(value);
                    ASSERT_EQ(ok, expected.TakeBits(want, 32));
                    if (ok)
                    {
                        const uint32_t bits =
                            uint32_t(want[0]) << 24 | uint32_t(want[1]) << 16 | uint32_t(want[2]) << 8 | want[3];
                        float wanted;
                        std::memcpy(&wanted, &bits, 4);
                        ASSERT_EQ(std::memcmp(&value, &wanted, 4), 0);
                    }
                }
            }
            ASSERT_EQ(words.ReadOffset(), expected.read);
        }

        // Random reads of every width from random offsets agree, short ones included.
        BitStream reader(reference.data.data(), reference.data.size(), reference.written);
        BitByBit expected = reference;
        for (int i = 0; i < 60; ++i)
        {
            // At most 79 bits, which fit the 10-byte buffers.
            const size_t count = random() % 80;
            uint8_t got[10] = {}, want[10] = {};
            const bool ok = reader.ReadBits(got, count);
            ASSERT_EQ(ok, expected.TakeBits(want, count)) << "round " << round;
            // Whole buffers are compared, so bytes beyond the count must stay untouched, a partial
            // byte must have zeros above its bits, and a failed read must write nothing.
            ASSERT_EQ(std::vector<uint8_t>(got, got + sizeof got), std::vector<uint8_t>(want, want + sizeof want));
            ASSERT_EQ(reader.ReadOffset(), expected.read);
            // An occasional jump to a new offset keeps the reads from ending up stuck near the
            // end, where most would be refused.
            if (random() % 8 == 0)
            {
                expected.read = random() % (expected.written + 1);
                reader.SetReadOffset(expected.read);
            }
        }
    }
}

TEST(BitStream, EveryFieldReadsBackFromAnyBitOffset)
{
    std::mt19937 random(7);
    // Sixteen offsets put each field at every position within a byte, and do so across two bytes.
    for (int offset = 0; offset < 16; ++offset)
    {
        BitStream s;
        for (int i = 0; i < offset; ++i)
            s.WriteBit(i % 3 == 0);
        // The mask keeps 17 bits, matching the width written below, so the value read back can
        // equal it. That width is two whole bytes and one bit of a third.
        const uint32_t field = uint32_t(random()) & 0x1FFFF;
        const uint64_t wide = uint64_t(random()) << 32 | random();
        const NetAddress address{uint32_t(random()), uint16_t(random())};
        s.WriteField(field, 17);
        s.WriteUInt64(wide);
        s.WriteFloat(-3.5f);
        s.WriteAddress(address);
        s.WriteUInt16(0xBEEF);

        BitStream r(s.Data(), s.BytesUsed(), s.BitsUsed());
        r.SetReadOffset(size_t(offset));
        uint32_t gotField = 0;
        uint64_t gotWide = 0;
        float gotFloat = 0;
        NetAddress gotAddress;
        uint16_t gotShort = 0;
        ASSERT_TRUE(r.ReadField(gotField, 17) && r.ReadUInt64(gotWide) && r.ReadFloat(gotFloat) &&
                    r.ReadAddress(gotAddress) && r.ReadUInt16(gotShort))
            << offset;
        EXPECT_EQ(gotField, field);
        EXPECT_EQ(gotWide, wide);
        EXPECT_EQ(gotFloat, -3.5f);
        EXPECT_EQ(gotAddress, address);
        EXPECT_EQ(gotShort, 0xBEEF);
        EXPECT_EQ(r.UnreadBits(), 0u);
    }
}

TEST(BitStream, FieldsPutInARowGiveTheSameBitsAsOneByOne)
{
    std::mt19937 random(28);
    for (int round = 0; round < 50; ++round)
    {
        // A start off a byte boundary, then runs long enough to grow the buffer.
        BitStream ours, reference;
        const unsigned lead = unsigned(random() % 40);
        ours.WriteBitsOf(0x5A5A5A5A5Aull, lead);
        reference.WriteBitsOf(0x5A5A5A5A5Aull, lead);
        std::vector<std::pair<uint64_t, unsigned>> fields(random() % 300);
        // Widths of 1 and 33 mix fields that barely move the position with ones wider than 32
        // bits. The mask makes each value fit its width.
        for (auto& [value, bits] : fields)
        {
            bits = random() % 2 == 0 ? 1 : 33;
            value = (uint64_t(random()) << 1 | random()) & ((uint64_t(1) << bits) - 1);
        }
        {
            BitStream::Writer writer(ours);
            writer.PutEach(int(fields.size()), [&](int i) { return fields[size_t(i)]; });
            // A plain Put right after the row shows that the writer carries on at the correct bit.
            writer.Put(3, 2);
        }
        for (const auto& [value, bits] : fields)
            reference.WriteBitsOf(value, bits);
        reference.WriteBitsOf(3, 2);
        ASSERT_EQ(ours.BitsUsed(), reference.BitsUsed()) << "round " << round;
        ASSERT_EQ(Bytes(ours), Bytes(reference)) << "round " << round;
    }
}

namespace
{
// The slack a reader relies on once it has checked only the end: a whole
// word of zeros loadable at the byte of every used bit.
void ExpectZeroSlackAfterTheLastBit(const BitStream& s, const char* how)
{
    // An empty stream is exempt, as it has no used bit to load a word from.
    if (s.BitsUsed() == 0)
        return;
    // With 13 bits used, the last bit is in byte 1, and an 8-byte load there reaches byte 8, so
    // the buffer needs 9 bytes. A failed assertion leaves only this helper, and the calling test
    // goes on.
    ASSERT_GE(s.BufferBytes(), s.BitsUsed() / 8 + 8) << how << ", " << s.BitsUsed() << " bits";
    for (size_t i = s.BytesUsed(); i < s.BufferBytes(); ++i)
        ASSERT_EQ(s.Data()[i], 0) << how << ", byte " << i;
    if (s.BitsUsed() % 8 != 0)
    {
        // The last used byte must be zero below its final bit: with 13 bits used, the mask is 0xFF
        // >> 5, or 0x07.
        ASSERT_EQ(s.Data()[s.BitsUsed() / 8] & (0xFF >> (s.BitsUsed() % 8)), 0) << how;
    }
}
} // namespace

TEST(BitStream, EveryWayOfWritingLeavesAWholeWordOfZerosAfterTheLastBit)
{
    // The widest fields from an empty stream and from every offset in a byte.
    for (unsigned lead = 0; lead < 8; ++lead)
    {
        // Most of these write nothing but ones, so a bit that spills past the end shows up as
        // nonzero slack. The address does too for its host, since the zero host is inverted on the
        // way out.
        const struct
        {
            const char* how;
            void (*write)(BitStream&);
        } cases[] = {
            {"56 bits at once", [](BitStream& s) { s.WriteBitsOf(0xFFFFFFFFFFFFFFull, 56); }},
            {"a uint64", [](BitStream& s) { s.WriteUInt64(~0ull); }},
            {"an address", [](BitStream& s) { s.WriteAddress({0, 0}); }},
            {"bytes", [](BitStream& s)
             {
                 const uint8_t bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                 s.WriteBytes(bytes, sizeof bytes);
             }},
            {"a writer's fields", [](BitStream& s)
             {
                 BitStream::Writer writer(s);
                 writer.PutEach(3, [](int) { return std::pair<uint64_t, unsigned>{0x1FFFFFFFFull, 33}; });
             }},
        };
        for (const auto& c : cases)
        {
            BitStream s;
            s.WriteBitsOf(0x7F, lead);
            c.write(s);
            ExpectZeroSlackAfterTheLastBit(s, c.how);
        }
    }
    // Random runs of every kind of write, and the copies readers are made of.
    std::mt19937 random(20270103);
    for (int round = 0; round < 200; ++round)
    {
        BitStream ours;
        BitByBit reference;
        const int operations = int(random() % 20);
        for (int i = 0; i < operations; ++i)
        {
            WriteRandom(random, ours, reference);
            ExpectZeroSlackAfterTheLastBit(ours, "random writes");
        }
        // A stream built from another's bytes has its own buffer to check, because only the used
        // bytes are handed over and the source's slack is not.
        ExpectZeroSlackAfterTheLastBit(BitStream(ours.Data(), ours.BytesUsed(), ours.BitsUsed()), "a copy");
    }
}

TEST(BitStream, AReaderHoldsExactlyTheBitsLeftWhereverItStands)
{
    BitStream s;
    s.WriteBitsOf(0x1FFFFFFFFull, 33);
    s.WriteBitsOf(0x55, 7);
    // The stream holds 40 bits, and the loop includes the end itself, where even one bit more must
    // be refused.
    for (size_t at = 0; at <= s.BitsUsed(); ++at)
    {
        s.SetReadOffset(at);
        BitStream::Reader reader(s);
        const size_t left = s.BitsUsed() - at;
        EXPECT_EQ(reader.Holds(left + 1), false) << at;
        if (left > 0)
        {
            EXPECT_TRUE(reader.Holds(left)) << at;
            // The bits past the end read as zero.
            const uint64_t window = reader.Peek();
            // Peek puts the next unread bit at the top of the word, so shifting out the bits that
            // are left must leave zero. With 10 left, the lower 54 bits are checked. The guard is
            // there because shifting a 64-bit value by 64 is undefined.
            EXPECT_EQ(left >= 64 ? 0 : window << left, 0u) << at;
        }
    }
}

// A reader made at a bit reads what the stream's own reads would, from any
// offset, stops at the end without moving, and never touches the stream's
// read position; one made past the end reads nothing.
TEST(BitStream, AReaderFromABitReadsAsTheStreamAndLeavesItsPositionAlone)
{
    std::mt19937 random(11);
    for (int offset = 0; offset < 16; ++offset)
    {
        BitStream s;
        for (int i = 0; i < offset; ++i)
            s.WriteBit(i % 2 == 0);
        const uint8_t byte = uint8_t(random());
        const uint64_t wide = uint64_t(random()) << 32 | random();
        std::vector<std::pair<uint32_t, int>> fields;
        // One field of each width from 1 to 32. The mask is built in 64 bits because a 32-bit
        // shift by 32 would be undefined.
        for (int bits = 1; bits <= 32; ++bits)
            fields.push_back({uint32_t(random()) & uint32_t((uint64_t(1) << bits) - 1), bits});
        s.WriteUInt8(byte);
        s.WriteUInt64(wide);
        for (const auto& [value, bits] : fields)
            s.WriteField(value, bits);
        // Parks the stream's own position at bit 3, so the check at the end of the loop can tell
        // if the reader moved it.
        s.SetReadOffset(3);

        BitStream::Reader reader(s, size_t(offset));
        uint8_t gotByte = 0;
        uint64_t gotWide = 0;
        ASSERT_TRUE(reader.ReadUInt8(gotByte) && reader.ReadUInt64(gotWide)) << offset;
        EXPECT_EQ(gotByte, byte);
        EXPECT_EQ(gotWide, wide);
        for (const auto& [value, bits] : fields)
        {
            uint32_t got = 0;
            ASSERT_TRUE(reader.ReadField(got, bits)) << offset << " " << bits;
            EXPECT_EQ(got, value) << offset << " " << bits;
        }
        EXPECT_EQ(reader.Position(), s.BitsUsed());
        EXPECT_EQ(reader.UnreadBits(), 0u);
        uint32_t field = 7;
        // Each call runs only if the one before it returned false, so all three are tried exactly
        // when they all fail as they should.
        EXPECT_FALSE(reader.ReadUInt8(gotByte) || reader.ReadUInt64(gotWide) || reader.ReadField(field, 1));
        EXPECT_EQ(field, 7u);
        EXPECT_EQ(reader.Position(), s.BitsUsed());
        EXPECT_EQ(s.ReadOffset(), 3u);
    }

    BitStream s;
    s.WriteUInt64(~uint64_t(0));
    // One bit past the end and far past it. The unread count must come out as 0 here, where a
    // plain unsigned 64 - 65 would wrap to a huge number.
    for (const size_t from : {size_t(65), size_t(1000)})
    {
        BitStream::Reader past(s, from);
        uint8_t byte = 0;
        uint64_t wide = 0;
        uint32_t field = 0;
        bool bit = false;
        float value = 0;
        EXPECT_FALSE(past.ReadUInt8(byte) || past.ReadUInt64(wide) || past.ReadField(field, 32) ||
                     past.ReadBit(bit) || past.ReadFloat(value))
            << from;
        EXPECT_TRUE(past.AtEnd()) << from;
        EXPECT_FALSE(past.Holds(1)) << from;
        EXPECT_EQ(past.UnreadBits(), 0u) << from;
    }
}

// Flagged fields read in a row give what ReadFlaggedFloat gives one by one,
// from every bit in a byte and with any fields set, and only when the
// stream holds all of them: cut at any bit short of their end, or read from
// past it, they fail and leave the reader where it was.
TEST(BitStream, FlaggedFieldsInARowReadAsOneByOneAndOnlyWhenWhole)
{
    constexpr size_t kFields = 10;
    std::mt19937 random(20270104);
    for (unsigned lead = 0; lead < 8; ++lead)
        for (int round = 0; round < 4; ++round)
        {
            BitStream whole;
            whole.WriteBitsOf(0x55, lead);
            for (size_t k = 0; k < kFields; ++k)
            {
                // Round 0 sets no flag, giving the shortest row of 10 bits. Round 1 sets all of
                // them, giving the longest of 330, and the later rounds mix the two.
                const bool set = round == 1 || (round > 1 && random() % 2 == 0);
                whole.WriteBit(set);
                if (set)
                    whole.WriteUInt32(uint32_t(random()));
            }
            const size_t end = whole.BitsUsed();
            whole.WriteBitsOf(0x7, 3); // what follows the fields
            for (size_t bits = lead; bits <= whole.BitsUsed(); ++bits)
            {
                SCOPED_TRACE("lead " + std::to_string(lead) + ", round " + std::to_string(round) + ", cut at " +
                             std::to_string(bits));
                // The last byte may still carry bits from beyond the cut, so the bit count alone
                // tells where this stream ends.
                const std::vector<uint8_t> bytes(whole.Data(), whole.Data() + (bits + 7) / 8);
                const BitStream cut(bytes.data(), bytes.size(), bits);
                // One by one, for what the fields hold.
                BitStream::Reader single(cut, lead);
                bool sets[kFields];
                uint32_t values[kFields] = {};
                bool singleWhole = true;
                // Stops at the first failure, which leaves the later entries of sets without a
                // value. That is why the callback below compares nothing unless this loop read
                // every field.
                for (size_t k = 0; k < kFields && singleWhole; ++k)
                {
                    float value = 0;
                    singleWhole = single.ReadFlaggedFloat(sets[k], value);
                    std::memcpy(&values[k], &value, 4);
                }
                BitStream::Reader row(cut, lead);
                size_t next = 0;
                bool inOrder = true;
                const bool rowWhole = row.ReadFlaggedFields<kFields>(
                    [&](auto index, bool set, uint32_t value)
                    {
                        // Fields must arrive in index order from 0, and this is checked even on a
                        // cut row, where the values are not.
                        inOrder = inOrder && index == next++;
                        if (!singleWhole)
                            return;
                        EXPECT_EQ(set, sets[index]) << index;
                        if (set)
                        {
                            EXPECT_EQ(value, values[index]) << index;
                        }
                    });
                EXPECT_TRUE(inOrder);
                ASSERT_EQ(rowWhole, bits >= end);
                EXPECT_EQ(rowWhole, singleWhole);
                // A refused row gives back everything and stands at lead again. ReadFlaggedFloat
                // differs, as it keeps a flag it has read when the float behind it is short.
                EXPECT_EQ(row.Position(), rowWhole ? end : lead);
            }
            // This starts inside the three trailing bits, so two are left. Zeros beyond the end
            // look just like clear flags, so the row has to be refused by its length and not by
            // what it finds there.
            BitStream::Reader past(whole, end + 1);
            EXPECT_FALSE(past.ReadFlaggedFields<kFields>([](auto, bool, uint32_t) {}));
            EXPECT_EQ(past.Position(), end + 1);
        }
}

TEST(BitStream, FlaggedFieldsFromAReaderMadePastItsStreamsEndReadNothing)
{
    BitStream stream;
    stream.WriteBitsOf(0x5, 3);
    for (int k = 0; k < 10; ++k)
    {
        stream.WriteBit(true);
        stream.WriteUInt32(0xFFFFFFFFu);
    }
    const size_t end = stream.BitsUsed(); // 333: the last byte is partly used
    // Within the last used byte, at the next byte, and far past (no address is formed for it).
    for (const size_t from : {end + 1, end + 3, (end + 7) / 8 * 8, end + 64, size_t(1) << 62, ~size_t(0)})
    {
        SCOPED_TRACE("from " + std::to_string(from));
        // The largest offset guards against wraparound: adding even 10 bits to it gives 9, which
        // would look well inside the stream. The position is reported exactly as given, not pulled
        // back to the end.
        BitStream::Reader reader(stream, from);
        EXPECT_FALSE(reader.ReadFlaggedFields<10>([](auto, bool, uint32_t) {}));
        EXPECT_EQ(reader.Position(), from);
    }
}
