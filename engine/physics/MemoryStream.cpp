/*
 * Keeps separate read and write positions over one buffer, which is either borrowed from the
 * caller or owned. The typed reads and stores all funnel into ReadBuffer and StoreBuffer, copying
 * values in the machine's own byte order. StoreBuffer calls Grow before it writes when space is
 * short or the buffer is borrowed, so pointers from GetData may go stale after a store.
 */
#include "engine/physics/MemoryStream.h"

#include "engine/base/MemoryManager.h"

#include <cstring>
#include <limits>
#include <new>

namespace Orvex
{
namespace
{
constexpr std::uint32_t kGrowStep = 4096;

// Zeroed, so space in a new buffer that holds no stored or copied bytes reads as zero. Size 0
// gives null.
std::uint8_t* AllocateBuffer(std::size_t size)
{
    if (size == 0)
        return nullptr;
    auto* buffer = static_cast<std::uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemPhysics, size, 16));
    std::memset(buffer, 0, size);
    return buffer;
}
} // namespace

MemoryStream::MemoryStream(const void* data, std::uint32_t length) : m_Capacity(length)
{
    if (data != nullptr)
    {
        // The const is cast away just to share one pointer type; m_OwnsBuffer stays false, which
        // keeps stores and the destructor off these bytes.
        m_Buffer = static_cast<std::uint8_t*>(const_cast<void*>(data));
        return;
    }
    m_Buffer = AllocateBuffer(length);
    m_OwnsBuffer = true;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORVEX_FREE(kMemPhysics, m_Buffer);
}

// The value starts at zero, so a read past the end returns 0.
template <class T>
T MemoryStream::Read()
{
    T value{};
    ReadBuffer(&value, sizeof(T));
    return value;
}

std::uint8_t MemoryStream::ReadByte()
{
    return Read<std::uint8_t>();
}

std::uint16_t MemoryStream::ReadWord()
{
    return Read<std::uint16_t>();
}

std::uint32_t MemoryStream::ReadDword()
{
    return Read<std::uint32_t>();
}

float MemoryStream::ReadFloat()
{
    return Read<float>();
}

double MemoryStream::ReadDouble()
{
    return Read<double>();
}

void MemoryStream::ReadBuffer(void* destination, std::size_t size)
{
    // A read that doesn't fit is dropped whole: the destination and the position stay as they
    // were. With capacity 8 and position 6, a dword is refused but a word still succeeds.
    if (std::size_t(m_ReadPosition) + size > m_Capacity)
        return;
    if (size != 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += static_cast<std::uint32_t>(size);
}

platform::physics::Stream& MemoryStream::StoreByte(std::uint8_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

platform::physics::Stream& MemoryStream::StoreWord(std::uint16_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

platform::physics::Stream& MemoryStream::StoreDword(std::uint32_t value)
{
    return StoreBuffer(&value, sizeof(value));
}

platform::physics::Stream& MemoryStream::StoreFloat(float value)
{
    return StoreBuffer(&value, sizeof(value));
}

platform::physics::Stream& MemoryStream::StoreDouble(double value)
{
    return StoreBuffer(&value, sizeof(value));
}

// Adds at least 4096 bytes, or twice a larger request: 100 adds 4096, 5000 adds 10000. The step
// exceeds the request, so the pending store fits. Sizes beyond 32 bits throw before anything is
// changed.
void MemoryStream::Grow(std::size_t size)
{
    const std::size_t step = size <= kGrowStep ? kGrowStep : 2 * size;
    const std::size_t capacity = std::size_t(m_Capacity) + step;
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    std::uint8_t* buffer = AllocateBuffer(capacity);
    // The caller's bytes stay readable in the copy, as if stored over in place.
    const std::uint32_t keep = m_OwnsBuffer ? m_WriteSize : m_Capacity;
    if (keep != 0)
        std::memcpy(buffer, m_Buffer, keep);
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORVEX_FREE(kMemPhysics, m_Buffer);
    m_Buffer = buffer;
    m_Capacity = static_cast<std::uint32_t>(capacity);
    m_OwnsBuffer = true;
}

platform::physics::Stream& MemoryStream::StoreBuffer(const void* source, std::size_t size)
{
    // The caller's bytes are never written: a stream over them copies before its first store.
    if (!m_OwnsBuffer || std::size_t(m_WriteSize) + size >= m_Capacity)
        Grow(size);
    if (size != 0)
        std::memcpy(m_Buffer + m_WriteSize, source, size);
    m_WriteSize += static_cast<std::uint32_t>(size);
    return *this;
}

} // namespace Orvex
