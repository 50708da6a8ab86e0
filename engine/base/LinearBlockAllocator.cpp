/*
 * Allocation looks only at the last block; when a request does not fit, a new block follows and
 * the old one's tail stays unused until Reset.
 */
#include "engine/base/LinearBlockAllocator.h"

#include <cstdint>
#include <new>

namespace Orvex
{
LinearBlockAllocator::LinearBlockAllocator(size_t blockSize) : m_BlockSize(blockSize == 0 ? 1 : blockSize)
{
}

LinearBlockAllocator::~LinearBlockAllocator()
{
    for (const Block& block : m_Blocks)
        ::operator delete(block.memory, std::align_val_t(alignof(std::max_align_t)));
}

void LinearBlockAllocator::AppendBlock(size_t minimumSize)
{
    const size_t size = minimumSize > m_BlockSize ? minimumSize : m_BlockSize;
    char* memory = static_cast<char*>(::operator new(size, std::align_val_t(alignof(std::max_align_t))));
    m_Blocks.push_back({memory, size});
    m_Used = 0;
}

void* LinearBlockAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (!m_Blocks.empty())
    {
        const Block& last = m_Blocks.back();
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(last.memory);
        // Rounds the address, not the offset: with base 0x1000, 5 bytes used and alignment 8,
        // start is 0x1008, and a 12-byte request leaves m_Used at 20.
        const std::uintptr_t start = (base + m_Used + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
        if (start - base + size <= last.size)
        {
            m_Used = start - base + size;
            return reinterpret_cast<void*>(start);
        }
    }
    // A fresh block starts maximally aligned; larger alignments need room to move.
    const size_t slack = alignment > alignof(std::max_align_t) ? alignment : 0;
    AppendBlock(size + slack);
    // The new block holds the request whatever its padding, so this call recurses no further.
    return Allocate(size, alignment);
}

// Runs no destructors of objects made by New; the kept block's bytes are handed out again, so
// earlier pointers must be dropped first.
void LinearBlockAllocator::Reset()
{
    for (size_t i = 1; i < m_Blocks.size(); ++i)
        ::operator delete(m_Blocks[i].memory, std::align_val_t(alignof(std::max_align_t)));
    if (m_Blocks.size() > 1)
        m_Blocks.resize(1);
    m_Used = 0;
}

} // namespace Orvex
