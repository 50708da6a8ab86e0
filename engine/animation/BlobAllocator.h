#pragma once

// Allocators of the animation blobs. A constant is laid out in a
// ChainedAllocator (blocks freed all at once when its asset goes), a flat
// copy in a caller's range (InPlaceAllocator), runtime records piece by piece
// on the labelled heap (KinemoraAllocator).

#include "engine/base/MemoryLabels.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace Orvex
{
namespace kinemora
{
namespace memory
{
class Allocator
{
public:
    virtual ~Allocator() = default;
    virtual void* Allocate(std::uint32_t size, std::uint32_t align) = 0;
    virtual void Deallocate(void* p) = 0;

    // A default-constructed T, or null when the memory cannot be had.
    template <class T>
    T* Construct()
    {
        void* p = Allocate(sizeof(T), alignof(T));
        return p ? new (p) T() : nullptr;
    }
    // count default-constructed elements; null for 0 or on failure.
    template <class T>
    T* ConstructArray(std::uint32_t count)
    {
        if (count == 0)
            return nullptr;
        const std::uint64_t bytes = std::uint64_t(sizeof(T)) * count;
        if (bytes > 0xFFFFFFF0u)
            return nullptr;
        void* p = Allocate(static_cast<std::uint32_t>(bytes), alignof(T));
        if (!p)
            return nullptr;
        T* elements = static_cast<T*>(p);
        for (std::uint32_t i = 0; i < count; ++i)
            new (elements + i) T();
        return elements;
    }
};

// Hands out memory from a chain of blocks; frees only all at once (Reset).
class ChainedAllocator : public Allocator
{
public:
    explicit ChainedAllocator(std::uint32_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(std::uint32_t size, std::uint32_t align) override;
    void Deallocate(void*) override {}

    // The next allocations come from a fresh block of at least size bytes
    // (exactly size on an empty chain); 0 does nothing.
    void Reserve(std::uint32_t size);
    void Reset();

    std::uint32_t GetBlockSize() const { return m_BlockSize; }
    // Number of blocks in the chain (tests and statistics).
    std::size_t GetBlockCount() const;
    // Data size of the current block, 0 without one.
    std::uint32_t GetCurrentBlockSize() const;

private:
    struct Block;
    Block* NewBlock(std::uint32_t dataSize);

    Block* m_Head = nullptr;
    Block* m_Current = nullptr;
    std::uint8_t* m_Cursor = nullptr;
    std::uint32_t m_BlockSize;
};

// Carves allocations out of one caller-provided range.
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* start, std::size_t size)
        : m_Cursor(static_cast<std::uint8_t*>(start)), m_Start(static_cast<std::uint8_t*>(start)), m_Size(size)
    {
    }
    void* Allocate(std::uint32_t size, std::uint32_t align) override;
    void Deallocate(void*) override {}
    std::size_t GetUsed() const { return static_cast<std::size_t>(m_Cursor - m_Start); }

private:
    std::uint8_t* m_Cursor;
    std::uint8_t* m_Start;
    std::size_t m_Size;
};

// Forwards to the engine's labelled heap.
class KinemoraAllocator : public Allocator
{
public:
    explicit KinemoraAllocator(MemoryLabel label = kMemAnimation) : m_Label(label) {}
    void* Allocate(std::uint32_t size, std::uint32_t align) override;
    void Deallocate(void* p) override;

private:
    MemoryLabel m_Label;
};

} // namespace memory
} // namespace kinemora
} // namespace Orvex
