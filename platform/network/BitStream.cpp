#include "platform/network/BitStream.h"

#include <cstring>

namespace Orvex
{
BitStream::BitStream(const uint8_t* data, size_t byteCount, size_t bitCount) : m_Data(data, data + byteCount)
{
    m_WriteBit = bitCount < byteCount * 8 ? bitCount : byteCount * 8;
}

void BitStream::Reset()
{
    m_Data.clear();
    m_WriteBit = 0;
    m_ReadBit = 0;
}

void BitStream::WriteBit(bool bit)
{
    if (m_WriteBit / 8 >= m_Data.size())
        m_Data.push_back(0);
    if (bit)
        m_Data[m_WriteBit / 8] |= uint8_t(0x80u >> (m_WriteBit % 8));
    ++m_WriteBit;
}

void BitStream::WriteBits(const uint8_t* data, size_t bitCount)
{
    for (size_t i = 0; i < bitCount / 8; ++i)
        for (int b = 7; b >= 0; --b)
            WriteBit((data[i] >> b) & 1u);
    int rest = int(bitCount % 8);
    for (int b = rest - 1; b >= 0; --b)
        WriteBit((data[bitCount / 8] >> b) & 1u);
}

void BitStream::WriteField(uint32_t value, int bitCount)
{
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    WriteBits(bytes, size_t(bitCount));
}

void BitStream::WriteUInt32(uint32_t value)
{
    uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    WriteBits(bytes, 32);
}

void BitStream::WriteInt32(int32_t value)
{
    WriteUInt32(uint32_t(value));
}

void BitStream::WriteUInt16(uint16_t value)
{
    uint8_t bytes[2] = {uint8_t(value >> 8), uint8_t(value)};
    WriteBits(bytes, 16);
}

void BitStream::WriteUInt64(uint64_t value)
{
    WriteUInt32(uint32_t(value >> 32));
    WriteUInt32(uint32_t(value));
}

void BitStream::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteUInt32(bits);
}

void BitStream::WriteAddress(const NetAddress& address)
{
    const uint8_t* host = reinterpret_cast<const uint8_t*>(&address.host);
    uint8_t complemented[4] = {uint8_t(~host[0]), uint8_t(~host[1]), uint8_t(~host[2]), uint8_t(~host[3])};
    WriteBits(complemented, 32);
    WriteUInt16(address.port);
}

void BitStream::WriteRemaining(BitStream& from)
{
    while (from.UnreadBits() > 0)
    {
        bool bit = false;
        from.ReadBit(bit);
        WriteBit(bit);
    }
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadBit >= m_WriteBit)
        return false;
    bit = (m_Data[m_ReadBit / 8] >> (7 - m_ReadBit % 8)) & 1u;
    ++m_ReadBit;
    return true;
}

bool BitStream::ReadBits(uint8_t* out, size_t bitCount)
{
    if (UnreadBits() < bitCount)
        return false;
    // An empty read may come with no buffer at all (an empty vector's data).
    if (bitCount == 0)
        return true;
    std::memset(out, 0, (bitCount + 7) / 8);
    for (size_t i = 0; i < bitCount; ++i)
    {
        bool bit = false;
        ReadBit(bit);
        size_t byte = i / 8;
        // The last partial byte fills from its low end.
        size_t bitsInByte = byte < bitCount / 8 ? 8 : bitCount % 8;
        size_t shift = bitsInByte - 1 - i % 8;
        if (bit)
            out[byte] |= uint8_t(1u << shift);
    }
    return true;
}

bool BitStream::ReadField(uint32_t& value, int bitCount)
{
    uint8_t bytes[4] = {};
    if (bitCount < 0 || bitCount > 32 || !ReadBits(bytes, size_t(bitCount)))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool BitStream::ReadUInt8(uint8_t& value)
{
    return ReadBits(&value, 8);
}

bool BitStream::ReadUInt32(uint32_t& value)
{
    uint8_t b[4];
    if (!ReadBits(b, 32))
        return false;
    value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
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
    uint8_t b[2];
    if (!ReadBits(b, 16))
        return false;
    value = uint16_t(b[0] << 8 | b[1]);
    return true;
}

bool BitStream::ReadUInt64(uint64_t& value)
{
    if (UnreadBits() < 64)
        return false;
    uint32_t high = 0, low = 0;
    ReadUInt32(high);
    ReadUInt32(low);
    value = uint64_t(high) << 32 | low;
    return true;
}

bool BitStream::ReadFloat(float& value)
{
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    std::memcpy(&value, &bits, 4);
    return true;
}

bool BitStream::ReadAddress(NetAddress& address)
{
    if (UnreadBits() < 48)
        return false;
    uint8_t host[4];
    ReadBits(host, 32);
    for (uint8_t& b : host)
        b = uint8_t(~b);
    std::memcpy(&address.host, host, 4);
    return ReadUInt16(address.port);
}

} // namespace Orvex
