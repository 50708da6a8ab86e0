#pragma once

// The byte stream through which meshes are cooked and cooked data is read
// back. The kit's user implements it (an in-memory stream, a file ...);
// typed values travel in the machine's byte order.

#include <cstddef>
#include <cstdint>

namespace platform::physics
{
class Stream
{
public:
    virtual ~Stream() = default;

    virtual std::uint8_t ReadByte() = 0;
    virtual std::uint16_t ReadWord() = 0;
    virtual std::uint32_t ReadDword() = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    // Copies nothing when fewer than size bytes remain.
    virtual void ReadBuffer(void* destination, std::size_t size) = 0;

    virtual Stream& StoreByte(std::uint8_t value) = 0;
    virtual Stream& StoreWord(std::uint16_t value) = 0;
    virtual Stream& StoreDword(std::uint32_t value) = 0;
    virtual Stream& StoreFloat(float value) = 0;
    virtual Stream& StoreDouble(double value) = 0;
    virtual Stream& StoreBuffer(const void* source, std::size_t size) = 0;
};

} // namespace platform::physics
