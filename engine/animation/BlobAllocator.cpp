/*
 * Hands out aligned memory in three ways: moving a cursor through a chain of heap blocks, moving
 * one through a caller's range, or forwarding to the labelled heap. In the chain only the current
 * block serves requests; when one does not fit, a new block is linked in and the rest of the old
 * one stays unused until Reset.
 */
#include "engine/animation/BlobAllocator.h"

#include "engine/base/MemoryManager.h"

#include <algorithm>

namespace Orvex
{
namespace kinemora
{
namespace memory
{
namespace
{
std::uint8_t* AlignUp(std::uint8_t* p, std::uint32_t align)
{
    if (align <= 1)
        return p;
    // Dividing instead of masking means the alignment need not be a power of two: 4099 at 16 gives
    // 4114 / 16 * 16 = 4112.
    const std::uintptr_t a = align;
    return reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(p) + a - 1) / a * a);
}
} // namespace

// One engine allocation: this header, then the data area at the next 16-byte boundary.
struct ChainedAllocator::Block
{
    Block* next;
    std::uint8_t* dataStart;
    std::uint32_t dataSize;
};

namespace
{
// With 8-byte pointers, 16 + 4 + 15 = 35 rounds down to 32, so the data area keeps the block's
// 16-byte alignment.
constexpr std::size_t kBlockHeader = (sizeof(void*) * 2 + sizeof(std::uint32_t) + 15) & ~std::size_t(15);
}

ChainedAllocator::Block* ChainedAllocator::NewBlock(std::uint32_t dataSize)
{
    void* memory = AllocateWithLabelAndOptions(kBlockHeader + dataSize, 16, kMemAnimation,
                                               kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (!memory)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = static_cast<std::uint8_t*>(memory) + kBlockHeader;
    block->dataSize = dataSize;
    return block;
}

void* ChainedAllocator::Allocate(std::uint32_t size, std::uint32_t align)
{
    if (align == 0)
        align = 1;
    if (!m_Head)
    {
        Block* first = NewBlock(m_BlockSize);
        if (!first)
            return nullptr;
        m_Head = m_Current = first;
        m_Cursor = first->dataStart;
    }
    // Exact fit after alignment, so a block reserved at a measured size holds everything measured.
    const std::uint8_t* end = m_Current->dataStart + m_Current->dataSize;
    const std::uint8_t* aligned = AlignUp(m_Cursor, align);
    // The first test keeps the second from casting a negative distance to a huge unsigned one.
    if (aligned > end || static_cast<std::size_t>(end - aligned) < size)
    {
        // Data starts on a 16-byte boundary, so only stricter alignments need slack: 5000 bytes at
        // 64 ask for 5063.
        Block* block = NewBlock(std::max(m_BlockSize, align <= 16 ? size : size + align - 1));
        if (!block)
            return nullptr;
        block->next = m_Current->next;
        m_Current->next = block;
        m_Current = block;
        m_Cursor = block->dataStart;
    }
    std::uint8_t* result = AlignUp(m_Cursor, align);
    m_Cursor = result + size;
    return result;
}

void ChainedAllocator::Reserve(std::uint32_t size)
{
    if (size == 0)
        return;
    Block* block = NewBlock(m_Head ? std::max(m_BlockSize, size) : size);
    if (!block)
        return;
    if (!m_Head)
        m_Head = block;
    else
    {
        block->next = m_Current->next;
        m_Current->next = block;
    }
    m_Current = block;
    m_Cursor = block->dataStart;
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_Head; block;)
    {
        // The link lives inside the block, so it is read before the block is freed. No destructors
        // run for the objects inside.
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
    m_Head = m_Current = nullptr;
    m_Cursor = nullptr;
}

std::size_t ChainedAllocator::GetBlockCount() const
{
    std::size_t count = 0;
    for (const Block* block = m_Head; block; block = block->next)
        ++count;
    return count;
}

std::uint32_t ChainedAllocator::GetCurrentBlockSize() const
{
    return m_Current ? m_Current->dataSize : 0;
}

void* InPlaceAllocator::Allocate(std::uint32_t size, std::uint32_t align)
{
    std::uint8_t* result = AlignUp(m_Cursor, align);
    // A refused request leaves the cursor where it was, so a smaller one can still succeed.
    if (result + size > m_Start + m_Size || result < m_Cursor)
        return nullptr;
    m_Cursor = result + size;
    return result;
}

void* KinemoraAllocator::Allocate(std::uint32_t size, std::uint32_t align)
{
    // Alignments below 16, zero included, are raised to 16.
    return AllocateWithLabel(size, m_Label, align < 16 ? 16 : align, "", __LINE__);
}

void KinemoraAllocator::Deallocate(void* p)
{
    if (p)
        FreeWithLabel(p, m_Label);
}

} // namespace memory
} // namespace kinemora
} // namespace Orvex
