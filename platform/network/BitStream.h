#pragma once

// The bit stream every network message is built in. Bits are packed most
// significant bit first; an n-bit field taken from an integer is written from
// the integer's little-endian bytes (whole bytes, then the low n mod 8 bits of
// the next one). Multi-byte numbers are byte-reversed first, so int32, uint16,
// uint64 and float fields travel big-endian. Readers check the unread bit
// count before every field and never read past the end. Fields go in and
// out as whole words (up to 56 bits at a time through a 64-bit window), never
// bit by bit. Cost: one byte vector, grown by doubling. Once a bit is used
// the buffer holds at least eight bytes past the byte of the last used bit,
// all zero (every bit past the used ones is zero), so a word loaded at any
// used bit's byte stays inside it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex
{
// An IPv4 address in network byte order and a port. Host 0xFFFFFFFF with
// port 0xFFFF is the unassigned address.
struct NetAddress
{
    uint32_t host = 0xFFFFFFFFu; // 4 bytes, network byte order
    uint16_t port = 0xFFFF;      // host byte order

    static NetAddress Unassigned() { return {}; }
    bool IsUnassigned() const { return host == 0xFFFFFFFFu && port == 0xFFFF; }
    bool operator==(const NetAddress& o) const { return host == o.host && port == o.port; }
    bool operator!=(const NetAddress& o) const { return !(*this == o); }
};

class BitStream
{
public:
    BitStream() = default;
    // A reader over a copy of the given bytes; bitCount defaults to all of
    // them. Bits past bitCount are not kept.
    BitStream(const uint8_t* data, size_t byteCount, size_t bitCount = SIZE_MAX);

    const uint8_t* Data() const { return m_Data.data(); }
    size_t BitsUsed() const { return m_WriteBit; }
    size_t BytesUsed() const { return (m_WriteBit + 7) / 8; }
    // The buffer's size: the used bytes and the zero slack after them.
    size_t BufferBytes() const { return m_Data.size(); }
    size_t ReadOffset() const { return m_ReadBit; }
    size_t UnreadBits() const { return m_WriteBit - m_ReadBit; }
    void SetReadOffset(size_t bit) { m_ReadBit = bit < m_WriteBit ? bit : m_WriteBit; }
    void Reset();

    void WriteBit(bool bit) { Put(bit ? 1 : 0, 1); }
    // n bits from the little-endian bytes at data.
    void WriteBits(const uint8_t* data, size_t bitCount);
    // n (<= 32) bits of a value, in the field order above.
    void WriteField(uint32_t value, int bitCount);
    void WriteUInt8(uint8_t value) { WriteField(value, 8); }
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value) { Put(value, 32); }
    void WriteUInt16(uint16_t value);
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put(bits, 32);
    }
    void WriteAddress(const NetAddress& address);
    void WriteBytes(const uint8_t* data, size_t count) { WriteBits(data, count * 8); }
    // Every unread bit of another stream, unchanged.
    void WriteRemaining(BitStream& from);

    bool ReadBit(bool& bit)
    {
        if (m_ReadBit >= m_WriteBit)
            return false;
        bit = Take(1) != 0;
        return true;
    }
    bool ReadBits(uint8_t* out, size_t bitCount);
    bool ReadField(uint32_t& value, int bitCount);
    bool ReadUInt8(uint8_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value)
    {
        if (UnreadBits() < 32)
            return false;
        value = uint32_t(Take(32));
        return true;
    }
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt64(uint64_t& value);
    bool ReadFloat(float& value)
    {
        uint32_t bits;
        if (!ReadUInt32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool ReadAddress(NetAddress& address);
    bool ReadBytes(uint8_t* out, size_t count) { return ReadBits(out, count * 8); }

    // The low count (<= 56) bits of value, most significant first: one
    // change bit and its 32-bit value go in one call.
    void WriteBitsOf(uint64_t value, unsigned count) { Put(value, count); }

    class Writer;
    class Reader;

private:
    static uint64_t LoadBigEndian(const uint8_t* p)
    {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        return word;
    }
    static void StoreBigEndian(uint8_t* p, uint64_t word)
    {
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        std::memcpy(p, &word, 8);
    }
    // The low count (<= 56) bits of value, most significant first.
    void Put(uint64_t value, unsigned count)
    {
        if (count == 0)
            return;
        const size_t byte = m_WriteBit / 8;
        // The word stored and the slack after the new last bit, at most
        // seven bytes on.
        if (m_Data.size() < byte + 16)
            Grow(byte + 16);
        const unsigned offset = unsigned(m_WriteBit % 8);
        const uint64_t bits = value & ((uint64_t(1) << count) - 1);
        // Every bit past the used ones is zero: only the partial byte holds
        // earlier bits, and the word is stored whole over the zeros.
        uint8_t* p = m_Data.data() + byte;
        StoreBigEndian(p, uint64_t(p[0]) << 56 | bits << (64 - offset - count));
        m_WriteBit += count;
    }
    // The next count (<= 56) bits; the caller checked that they exist.
    uint64_t Take(unsigned count)
    {
        if (count == 0)
            return 0;
        const size_t byte = m_ReadBit / 8;
        const uint64_t word = byte + 8 <= m_Data.size() ? LoadBigEndian(m_Data.data() + byte) : LoadTail(byte);
        const unsigned offset = unsigned(m_ReadBit % 8);
        m_ReadBit += count;
        return (word << offset) >> (64 - count);
    }
    void Grow(size_t bytes);
    uint64_t LoadTail(size_t byte) const;
    // A field of count (1..32) bits, as read, back into its integer (see the
    // field order above).
    static uint32_t FieldOfBits(uint64_t bits, unsigned count)
    {
        const unsigned whole = count / 8, rest = count % 8;
        uint32_t result = 0;
        for (unsigned i = 0; i < whole; ++i)
            result |= uint32_t((bits >> (rest + 8 * (whole - 1 - i))) & 0xFFu) << (8 * i);
        if (rest != 0)
            result |= uint32_t(bits & ((uint64_t(1) << rest) - 1)) << (8 * whole);
        return result;
    }

    std::vector<uint8_t> m_Data;
    size_t m_WriteBit = 0;
    size_t m_ReadBit = 0;
};

// Writes many fields in a row through a 64-bit accumulator held in locals:
// whole 32-bit words go to the buffer and the rest when the writer ends,
// when the stream's position is stored back. Same bits as the stream's own
// writes. Nothing else may use the stream while one exists.
class BitStream::Writer
{
public:
    explicit Writer(BitStream& stream) : m_Stream(stream), m_Byte(stream.m_WriteBit / 8)
    {
        Reload();
        // The bits already in the partial byte start the accumulator.
        m_Bits = unsigned(stream.m_WriteBit % 8);
        m_Acc = m_Bits != 0 ? uint64_t(m_Data[m_Byte] >> (8 - m_Bits)) : 0;
    }
    ~Writer()
    {
        Reserve();
        // Whole bytes of what is left, then zeros, as the stream keeps them.
        StoreBigEndian(m_Data + m_Byte, m_Bits != 0 ? m_Acc << (64 - m_Bits) : 0);
        m_Stream.m_WriteBit = m_Byte * 8 + m_Bits;
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // As BitStream::WriteBitsOf.
    void Put(uint64_t value, unsigned count)
    {
        if (count > 32)
        {
            Put(value >> 32, count - 32);
            count = 32;
        }
        m_Acc = m_Acc << count | (value & ((uint64_t(1) << count) - 1));
        m_Bits += count;
        if (m_Bits >= 32)
            Flush();
    }
    // A change bit and a 32-bit value: 33 bits in one step.
    void PutFlagged(uint32_t value)
    {
        // Fewer than 32 bits wait, so all 33 fit the accumulator.
        m_Acc = m_Acc << 33 | uint64_t(1) << 32 | value;
        m_Bits += 33;
        Flush();
        if (m_Bits >= 32)
            Flush();
    }

    // count fields in a row, next(i) giving each as {value, bits (<= 33)},
    // the value within its bits. The buffer grows once up front and the
    // accumulator stays in locals.
    template <class Next>
    void PutEach(int count, Next next)
    {
        if (count <= 0)
            return;
        const size_t need = m_Byte + size_t(count) * 33 / 8 + 16;
        if (m_Size < need)
        {
            m_Stream.Grow(need);
            Reload();
        }
        uint8_t* const data = m_Data;
        uint64_t acc = m_Acc;
        unsigned bits = m_Bits;
        size_t byte = m_Byte;
        for (int i = 0; i < count; ++i)
        {
            const auto [value, n] = next(i);
            acc = acc << n | value;
            bits += n;
            while (bits >= 32)
            {
                bits -= 32;
                uint32_t word = uint32_t(acc >> bits);
                if constexpr (std::endian::native == std::endian::little)
                    word = __builtin_bswap32(word);
                std::memcpy(data + byte, &word, 4);
                byte += 4;
            }
        }
        m_Acc = acc;
        m_Bits = bits;
        m_Byte = byte;
    }

private:
    void Reload()
    {
        m_Data = m_Stream.m_Data.data();
        m_Size = m_Stream.m_Data.size();
    }
    void Flush()
    {
        m_Bits -= 32;
        Reserve();
        uint32_t word = uint32_t(m_Acc >> m_Bits);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap32(word);
        std::memcpy(m_Data + m_Byte, &word, 4);
        m_Byte += 4;
    }
    // The word stored at m_Byte, and the slack after the pending bits (at
    // most four bytes on).
    void Reserve()
    {
        if (m_Size < m_Byte + 16)
        {
            m_Stream.Grow(m_Byte + 16);
            Reload();
        }
    }

    BitStream& m_Stream;
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Byte;
    uint64_t m_Acc = 0;
    unsigned m_Bits = 0;
};

// Reads many fields in a row with the position held in locals, as Writer.
// Each field comes out of one 64-bit big-endian load at its byte, so a
// change bit and its float cost one load and no refill bookkeeping; the
// bounds of the stream are checked per field as the stream's own reads do.
class BitStream::Reader
{
public:
    // From the stream's read position, stored back when the reader ends.
    explicit Reader(BitStream& stream) : Reader(stream, stream.m_ReadBit) { m_Owner = &stream; }
    // From bit from on, leaving the stream's own position alone: a message
    // read in one go, header and body, by one reader handed from one
    // reading function to the next, its position never stored in between.
    // A start past the end is not clamped (that would hold up the first
    // read); every check below is written so that nothing is read from it.
    Reader(const BitStream& stream, size_t from)
        : m_Stream(stream), m_Data(stream.m_Data.data()), m_Size(stream.m_Data.size()),
          m_Bit(from), m_End(stream.m_WriteBit)
    {
    }
    ~Reader()
    {
        if (m_Owner != nullptr)
            m_Owner->m_ReadBit = m_Bit;
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    size_t Position() const { return m_Bit; }
    size_t UnreadBits() const { return m_Bit < m_End ? m_End - m_Bit : 0; }

    bool ReadBit(bool& bit)
    {
        if (m_Bit >= m_End)
            return false;
        bit = (Window() >> 63) != 0;
        m_Bit += 1;
        return true;
    }
    // As the stream's own reads of the same names.
    bool ReadUInt8(uint8_t& value)
    {
        if (m_Bit + 8 > m_End)
            return false;
        value = uint8_t(Window() >> 56);
        m_Bit += 8;
        return true;
    }
    bool ReadUInt64(uint64_t& value)
    {
        if (m_Bit + 64 > m_End)
            return false;
        const uint64_t high = Window() >> 32;
        m_Bit += 32;
        value = high << 32 | Window() >> 32;
        m_Bit += 32;
        return true;
    }
    bool ReadField(uint32_t& value, int bitCount)
    {
        if (bitCount < 0 || bitCount > 32 || m_Bit + size_t(bitCount) > m_End)
            return false;
        value = bitCount == 0 ? 0 : FieldOfBits(Window() >> (64 - bitCount), unsigned(bitCount));
        m_Bit += size_t(bitCount);
        return true;
    }
    bool ReadFloat(float& value)
    {
        if (m_Bit + 32 > m_End)
            return false;
        const uint32_t bits = uint32_t(Window() >> 32);
        m_Bit += 32;
        std::memcpy(&value, &bits, 4);
        return true;
    }

    // A change bit and, when it is 1, a float: as ReadBit then ReadFloat,
    // in one step. False when the bit is missing, or the float after a 1.
    bool ReadFlaggedFloat(bool& changed, float& value)
    {
        if (m_Bit >= m_End)
            return false;
        const uint64_t window = Window();
        changed = (window >> 63) != 0;
        if (!changed || m_Bit + 33 > m_End)
        {
            m_Bit += 1;
            return !changed;
        }
        m_Bit += 33;
        const uint32_t bits = uint32_t(window >> 31);
        std::memcpy(&value, &bits, 4);
        return true;
    }

    // N flagged fields in a row, each a set bit and a 32-bit value or a
    // clear bit alone (as ReadFlaggedFloat reads one), whose end is known
    // only once they are read: take(index, set, bits) gets each in
    // order, index a std::integral_constant, bits meant only when set. A
    // value's 32 bits leave the next bit's place in its byte as it was, so
    // each field's place there follows from its index: one load a field at
    // a byte that moves four a set field, and one check that the load
    // starts within the used bytes (the zero slack holds the rest). True,
    // the reader after the fields, when they end within the stream; else
    // false, the reader where it was (take may have been given some).
    template <size_t N, class Take>
    [[gnu::always_inline]] bool ReadFlaggedFields(Take take)
    {
        // No load starts at or past the byte after the used ones. The first
        // field's check, made on the indices before any address is formed,
        // also stops a reader made far past its end (one made just past it,
        // within its last byte, ends past it below).
        const size_t first = m_Bit / 8, usedBytes = (m_End + 7) / 8;
        if (first >= usedBytes) [[unlikely]]
            return false;
        const uint8_t* const data = m_Data;
        const uint8_t* at = data + first;
        const unsigned place = unsigned(m_Bit % 8);
        const uint8_t* const used = data + usedBytes;
        const auto field = [&](auto index) __attribute__((always_inline))
        {
            constexpr size_t k = decltype(index)::value;
            if constexpr (k != 0)
                if (at + k / 8 >= used) [[unlikely]]
                    return false;
            const uint64_t window = LoadBigEndian(at + k / 8) << (place + k % 8);
            const bool set = (window >> 63) != 0;
            take(index, set, uint32_t(window >> 31));
            at += set ? 4 : 0;
            return true;
        };
        const bool all = [&]<size_t... K>(std::index_sequence<K...>) __attribute__((always_inline))
        { return (field(std::integral_constant<size_t, K>{}) && ...); }(std::make_index_sequence<N>{});
        const size_t end = size_t(at - data) * 8 + place + N;
        if (!all || end > m_End) [[unlikely]]
            return false;
        m_Bit = end;
        return true;
    }

    // Whether count (> 0) more bits are there, so that Peek and Skip may
    // read them unchecked: the stream's slack past its last bit holds the
    // whole words, so the end is the one check.
    bool Holds(size_t count) const { return m_Bit + count <= m_End; }
    // Whether no bit is left. While one is, Peek may read: a field whose
    // length is known only from its bits is then read first and its end
    // checked after it, by PassedEnd.
    bool AtEnd() const { return m_Bit >= m_End; }
    bool PassedEnd() const { return m_Bit > m_End; }
    // The next bits, the first one at the top (at least 57); after Holds,
    // or while not AtEnd.
    uint64_t Peek() const { return LoadBigEndian(m_Data + m_Bit / 8) << (m_Bit % 8); }
    void Skip(unsigned count) { m_Bit += count; }

private:
    // The bits from the read position on, the first one at the top: at
    // least 57 of them, zeros past the buffer.
    uint64_t Window() const
    {
        const size_t byte = m_Bit / 8;
        const uint64_t word = byte + 8 <= m_Size ? LoadBigEndian(m_Data + byte) : m_Stream.LoadTail(byte);
        return word << (m_Bit % 8);
    }

    BitStream* m_Owner = nullptr; // whose read position follows the reader's
    const BitStream& m_Stream;
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Bit;
    size_t m_End;
};

} // namespace Orvex
