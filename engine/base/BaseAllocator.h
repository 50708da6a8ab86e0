#pragma once

// The interface every allocator of the memory manager implements, with the
// bookkeeping counters they share.

#include <atomic>
#include <cstddef>
#include <cstdint>

class StackAllocator;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() {}
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t align) = 0;
    virtual void* Reallocate(void* p, size_t size, size_t align);
    virtual void Deallocate(void* p) = 0;
    virtual bool Owns(const void* p) const = 0;
    virtual bool IsActiveForThread() const { return true; }
    virtual bool VerifyHeap() { return true; }
    virtual bool VerifyPointer(const void*) { return true; }
    virtual size_t UsedBytes() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    virtual size_t UsedBytesWithOverhead() const { return UsedBytes() + OverheadBytes(); }
    virtual size_t ReservedBytes() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t PeakUsedBytes() const { return m_PeakUsedBytes.load(std::memory_order_relaxed); }
    virtual void CountFreeBlocksBySize(int* counts, int n);
    virtual void CountUsedBlocksBySize(int* counts, int n);
    // The size asked for when the block was made.
    virtual size_t BlockSize(const void*) const { return 0; }
    virtual void* BlockHeader(void*) { return nullptr; }
    const char* Name() const { return m_Name; }
    virtual void AttachThread(StackAllocator*) {}
    virtual void DetachThread() {}
    virtual void OnFrameEnd(bool /*isShutdown*/) {}

    size_t OverheadBytes() const { return m_OverheadBytes.load(std::memory_order_relaxed); }
    int LiveBlockCount() const { return m_LiveBlocks.load(std::memory_order_relaxed); }

protected:
    // Bookkeeping of one block of `size` bytes with `overhead` bytes of headers.
    void CountIn(size_t size, size_t overhead)
    {
        size_t used = m_UsedBytes.fetch_add(size, std::memory_order_relaxed) + size;
        m_OverheadBytes.fetch_add(overhead, std::memory_order_relaxed);
        m_LiveBlocks.fetch_add(1, std::memory_order_relaxed);
        RaisePeak(used);
    }
    void CountOut(size_t size, size_t overhead)
    {
        m_UsedBytes.fetch_sub(size, std::memory_order_relaxed);
        m_OverheadBytes.fetch_sub(overhead, std::memory_order_relaxed);
        m_LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    void RaisePeak(size_t used)
    {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        while (used > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
        {
        }
    }

    const char* m_Name;
    std::atomic<size_t> m_UsedBytes{0};
    std::atomic<size_t> m_ReservedBytes{0};
    std::atomic<size_t> m_OverheadBytes{0};
    std::atomic<size_t> m_PeakUsedBytes{0};
    std::atomic<int> m_LiveBlocks{0};
};

// The block header shared by the heap allocators: the 32-bit word before the
// user pointer holds (requested size << 1) | padded; when padded, the word
// before it holds the padding from the raw block to the header.
namespace BlockHeaderWord
{

inline uint32_t& Word(const void* p)
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 4);
}

inline size_t Size(const void* p)
{
    return Word(p) >> 1;
}

inline size_t Padding(const void* p)
{
    return (Word(p) & 1) ? *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 8) : 0;
}

inline char* RawBlock(const void* p)
{
    return static_cast<char*>(const_cast<void*>(p)) - 4 - Padding(p);
}

inline size_t PaddingFor(const void* raw, size_t align)
{
    return (0 - reinterpret_cast<uintptr_t>(raw) - 4) & (align - 1);
}

// Writes the header into a raw block with room for size + align + 3 bytes and
// returns the user pointer.
inline void* Write(void* raw, size_t size, size_t align)
{
    size_t padding = PaddingFor(raw, align);
    char* header = static_cast<char*>(raw) + padding;
    *reinterpret_cast<uint32_t*>(header) = static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u);
    if (padding != 0)
        *reinterpret_cast<uint32_t*>(header - 4) = static_cast<uint32_t>(padding);
    return header + 4;
}

// Sizes up to this fit the 31 bits of the header word.
const size_t kMaxSize = 0x7fffffffu - 0x10000u;

} // namespace BlockHeaderWord
