/*
 * Stores append to one byte vector while reads move a separate position from its front, so a
 * stream can be written and then read without a rewind. Typed calls go through the two buffer
 * calls and copy the value's bytes as they lie in memory, with no tags or padding. Reads must
 * therefore follow the order and sizes of the stores.
 */
#pragma once

// Enough of the kit's stream for tests and benches to cook into memory and
// read the cooked bytes back; a read past the end leaves its destination as
// it was.

#include "platform/physics/Stream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::physics
{
class BufferStream final : public Stream
{
public:
    std::uint8_t ReadByte() override { return Read<std::uint8_t>(); }
    std::uint16_t ReadWord() override { return Read<std::uint16_t>(); }
    std::uint32_t ReadDword() override { return Read<std::uint32_t>(); }
    float ReadFloat() override { return Read<float>(); }
    double ReadDouble() override { return Read<double>(); }
    void ReadBuffer(void* destination, std::size_t size) override
    {
        // A short read takes nothing: with 3 bytes left a ReadDword fails, and a ReadWord after it
        // still gets the next 2.
        if (m_Read + size > m_Bytes.size())
            return;
        std::memcpy(destination, m_Bytes.data() + m_Read, size);
        m_Read += size;
    }
    Stream& StoreByte(std::uint8_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreWord(std::uint16_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreDword(std::uint32_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreFloat(float value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreDouble(double value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreBuffer(const void* source, std::size_t size) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(source);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }

private:
    template <class T>
    T Read()
    {
        // Zeroed first, so a typed read past the end returns 0.
        T value{};
        ReadBuffer(&value, sizeof value);
        return value;
    }

    std::vector<std::uint8_t> m_Bytes;
    std::size_t m_Read = 0;
};

} // namespace platform::physics
