#pragma once

// The bit stream every network message is built in. Bits are packed most
// significant bit first; an n-bit field taken from an integer is written from
// the integer's little-endian bytes (whole bytes, then the low n mod 8 bits of
// the next one). Multi-byte numbers are byte-reversed first, so int32, uint16,
// uint64 and float fields travel big-endian. Readers check the unread bit
// count before every field and never read past the end. Cost: one byte
// vector, grown by doubling.

#include <cstddef>
#include <cstdint>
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
    // A reader over a copy of the given bytes; bitCount defaults to all of them.
    BitStream(const uint8_t* data, size_t byteCount, size_t bitCount = SIZE_MAX);

    const uint8_t* Data() const { return m_Data.data(); }
    size_t BitsUsed() const { return m_WriteBit; }
    size_t BytesUsed() const { return (m_WriteBit + 7) / 8; }
    size_t ReadOffset() const { return m_ReadBit; }
    size_t UnreadBits() const { return m_WriteBit - m_ReadBit; }
    void SetReadOffset(size_t bit) { m_ReadBit = bit < m_WriteBit ? bit : m_WriteBit; }
    void Reset();

    void WriteBit(bool bit);
    // n bits from the little-endian bytes at data.
    void WriteBits(const uint8_t* data, size_t bitCount);
    // n (<= 32) bits of a value, in the field order above.
    void WriteField(uint32_t value, int bitCount);
    void WriteUInt8(uint8_t value) { WriteField(value, 8); }
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt16(uint16_t value);
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value);
    void WriteAddress(const NetAddress& address);
    void WriteBytes(const uint8_t* data, size_t count) { WriteBits(data, count * 8); }
    // Every unread bit of another stream, unchanged.
    void WriteRemaining(BitStream& from);

    bool ReadBit(bool& bit);
    bool ReadBits(uint8_t* out, size_t bitCount);
    bool ReadField(uint32_t& value, int bitCount);
    bool ReadUInt8(uint8_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt64(uint64_t& value);
    bool ReadFloat(float& value);
    bool ReadAddress(NetAddress& address);
    bool ReadBytes(uint8_t* out, size_t count) { return ReadBits(out, count * 8); }

private:
    std::vector<uint8_t> m_Data;
    size_t m_WriteBit = 0;
    size_t m_ReadBit = 0;
};

} // namespace Orvex
