#pragma once

// The in-memory byte stream through which meshes are cooked for the physics
// kit and cooked data is read back when kit meshes are created. Stores append
// to a growable buffer; reads go forward from the start and are bounded by
// the buffer's capacity.

#include "platform/physics/Stream.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
class MemoryStream final : public platform::physics::Stream
{
public:
    // With data: reads the caller's bytes (not copied; the first store moves them
    // into a buffer of the stream's own). Without: an empty owned buffer of length bytes.
    MemoryStream(const void* data, std::uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::uint8_t ReadByte() override;
    std::uint16_t ReadWord() override;
    std::uint32_t ReadDword() override;
    float ReadFloat() override;
    double ReadDouble() override;
    void ReadBuffer(void* destination, std::size_t size) override;

    Stream& StoreByte(std::uint8_t value) override;
    Stream& StoreWord(std::uint16_t value) override;
    Stream& StoreDword(std::uint32_t value) override;
    Stream& StoreFloat(float value) override;
    Stream& StoreDouble(double value) override;
    Stream& StoreBuffer(const void* source, std::size_t size) override;

    const std::uint8_t* GetData() const { return m_Buffer; }
    std::uint32_t GetWriteSize() const { return m_WriteSize; }
    std::uint32_t GetReadPosition() const { return m_ReadPosition; }
    std::uint32_t GetCapacity() const { return m_Capacity; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }

private:
    template <class T>
    T Read();
    void Grow(std::size_t size);

    bool m_OwnsBuffer = false;
    std::uint32_t m_ReadPosition = 0;
    std::uint32_t m_WriteSize = 0;
    std::uint32_t m_Capacity = 0;
    std::uint8_t* m_Buffer = nullptr;
};

} // namespace Orvex
