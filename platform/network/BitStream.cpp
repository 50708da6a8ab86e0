#include "platform/network/BitStream.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Widest field Put and Take move at once: with up to 7 bits of offset it
// still fits the 64-bit window.
constexpr unsigned kMaxChunk = 56;

uint64_t LowBits(uint64_t value, unsigned count)
{
    return count >= 64 ? value : value & ((uint64_t(1) << count) - 1);
}

} // namespace

BitStream::BitStream(const uint8_t* data, size_t byteCount, size_t bitCount)
{
    m_WriteBit = bitCount < byteCount * 8 ? bitCount : byteCount * 8;
    // The used bytes and the zero slack after them, as writes leave it (so
    // reads load whole words to the end), in one buffer of just that size:
    // a received message is made once and read, never grown.
    const size_t used = BytesUsed();
    m_Data.resize(used + 8);
    if (used != 0)
        std::memcpy(m_Data.data(), data, used);
    // Writes store whole words over what follows the used bits.
    if (m_WriteBit % 8 != 0)
        m_Data[used - 1] &= uint8_t(0xFF00u >> (m_WriteBit % 8));
}

void BitStream::Reset()
{
    m_Data.clear();
    m_WriteBit = 0;
    m_ReadBit = 0;
}

void BitStream::Grow(size_t bytes)
{
    m_Data.resize(std::max(bytes, m_Data.size() * 2));
}

uint64_t BitStream::LoadTail(size_t byte) const
{
    uint64_t word = 0;
    for (size_t i = 0; byte + i < m_Data.size(); ++i)
        word |= uint64_t(m_Data[byte + i]) << (56 - 8 * i);
    return word;
}

void BitStream::WriteBits(const uint8_t* data, size_t bitCount)
{
    const size_t whole = bitCount / 8;
    size_t i = 0;
    for (; i + 7 <= whole; i += 7)
    {
        uint64_t chunk = 0;
        for (size_t k = 0; k < 7; ++k)
            chunk = chunk << 8 | data[i + k];
        Put(chunk, kMaxChunk);
    }
    for (; i < whole; ++i)
        Put(data[i], 8);
    // The low bits of the last byte.
    const unsigned rest = unsigned(bitCount % 8);
    if (rest != 0)
        Put(data[whole], rest);
}

void BitStream::WriteField(uint32_t value, int bitCount)
{
    const unsigned count = unsigned(std::clamp(bitCount, 0, 32));
    const unsigned whole = count / 8, rest = count % 8;
    // The little-endian bytes in turn, then the low bits of the next one.
    uint64_t bits = 0;
    for (unsigned i = 0; i < whole; ++i)
        bits = bits << 8 | ((value >> (8 * i)) & 0xFFu);
    if (rest != 0)
        bits = bits << rest | LowBits(value >> (8 * whole), rest);
    Put(bits, count);
}

void BitStream::WriteInt32(int32_t value)
{
    WriteUInt32(uint32_t(value));
}

void BitStream::WriteUInt16(uint16_t value)
{
    Put(value, 16);
}

void BitStream::WriteUInt64(uint64_t value)
{
    Put(value >> 32, 32);
    Put(uint32_t(value), 32);
}

void BitStream::WriteAddress(const NetAddress& address)
{
    uint8_t host[4];
    std::memcpy(host, &address.host, 4);
    uint64_t bits = 0;
    for (uint8_t b : host)
        bits = bits << 8 | uint8_t(~b);
    Put(bits << 16 | address.port, 48);
}

void BitStream::WriteRemaining(BitStream& from)
{
    while (from.UnreadBits() > 0)
    {
        const unsigned count = unsigned(std::min<size_t>(from.UnreadBits(), kMaxChunk));
        Put(from.Take(count), count);
    }
}

bool BitStream::ReadBits(uint8_t* out, size_t bitCount)
{
    if (UnreadBits() < bitCount)
        return false;
    // An empty read may come with no buffer at all (an empty vector's data).
    if (bitCount == 0)
        return true;
    const size_t whole = bitCount / 8;
    size_t i = 0;
    for (; i + 7 <= whole; i += 7)
    {
        const uint64_t chunk = Take(kMaxChunk);
        for (size_t k = 0; k < 7; ++k)
            out[i + k] = uint8_t(chunk >> (48 - 8 * k));
    }
    for (; i < whole; ++i)
        out[i] = uint8_t(Take(8));
    // The last partial byte fills from its low end.
    const unsigned rest = unsigned(bitCount % 8);
    if (rest != 0)
        out[whole] = uint8_t(Take(rest));
    return true;
}

bool BitStream::ReadField(uint32_t& value, int bitCount)
{
    if (bitCount < 0 || bitCount > 32 || UnreadBits() < size_t(bitCount))
        return false;
    const unsigned count = unsigned(bitCount);
    value = count == 0 ? 0 : FieldOfBits(Take(count), count);
    return true;
}

bool BitStream::ReadUInt8(uint8_t& value)
{
    if (UnreadBits() < 8)
        return false;
    value = uint8_t(Take(8));
    return true;
}

bool BitStream::ReadInt32(int32_t& value)
{
    uint32_t raw;
    if (!ReadUInt32(raw))
        return false;
    value = int32_t(raw);
    return true;
}

bool BitStream::ReadUInt16(uint16_t& value)
{
    if (UnreadBits() < 16)
        return false;
    value = uint16_t(Take(16));
    return true;
}

bool BitStream::ReadUInt64(uint64_t& value)
{
    if (UnreadBits() < 64)
        return false;
    const uint64_t high = Take(32);
    value = high << 32 | Take(32);
    return true;
}

bool BitStream::ReadAddress(NetAddress& address)
{
    if (UnreadBits() < 48)
        return false;
    const uint64_t bits = Take(48);
    uint8_t host[4];
    for (int i = 0; i < 4; ++i)
        host[i] = uint8_t(~(bits >> (40 - 8 * i)));
    std::memcpy(&address.host, host, 4);
    address.port = uint16_t(bits);
    return true;
}

} // namespace Orvex
