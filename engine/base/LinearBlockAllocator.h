#pragma once

// A bump allocator over a list of fixed-size blocks: many small records with
// one lifetime (decoded call arguments, per-frame renderers) are taken from
// the end of the last block and all given back at once by Reset. Nothing is
// freed one by one and nothing is locked.

#include <cstddef>
#include <vector>

namespace Orvex
{
class LinearBlockAllocator
{
public:
    explicit LinearBlockAllocator(size_t blockSize);
    ~LinearBlockAllocator();
    LinearBlockAllocator(const LinearBlockAllocator&) = delete;
    LinearBlockAllocator& operator=(const LinearBlockAllocator&) = delete;

    // Memory aligned as asked (a power of two); a request larger than the
    // block size gets a block of its own.
    void* Allocate(size_t size, size_t alignment);
    // Frees every block but the first and rewinds it.
    void Reset();

    template <class T, class... Args>
    T* New(Args&&... args)
    {
        return new (Allocate(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
    }

    size_t GetBlockSize() const { return m_BlockSize; }
    int GetBlockCount() const { return static_cast<int>(m_Blocks.size()); }

private:
    struct Block
    {
        char* memory;
        size_t size;
    };
    void AppendBlock(size_t minimumSize);

    std::vector<Block> m_Blocks;
    size_t m_BlockSize;
    size_t m_Used = 0; // bytes taken from the last block
};

} // namespace Orvex
