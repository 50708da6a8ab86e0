#include "engine/transfer/CacheWriter.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"

#include "engine/transfer/CacheReader.h"

namespace Orvex
{
std::uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

int MemoryCacheWriter::GetCacheSize() const
{
    return kMemoryStreamBlockSize;
}

void MemoryCacheWriter::LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end)
{
    const std::size_t needed = static_cast<std::size_t>(block + 1) * kMemoryStreamBlockSize;
    if (m_Data.size() < needed)
        m_Data.resize(needed);
    ++m_LockCount;
    *begin = m_Data.data() + static_cast<std::size_t>(block) * kMemoryStreamBlockSize;
    *end = *begin + kMemoryStreamBlockSize;
}

bool MemoryCacheWriter::CompleteWriting(std::size_t size)
{
    m_Data.resize(size);
    m_Data.shrink_to_fit();
    return true;
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    for (std::uint8_t* block : m_Blocks)
        ORVEX_FREE(m_Label, block);
}

int BlockMemoryCacheWriter::GetCacheSize() const
{
    return kMemoryStreamBlockSize;
}

void BlockMemoryCacheWriter::LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end)
{
    while (m_Blocks.size() <= static_cast<std::size_t>(block))
        m_Blocks.push_back(static_cast<std::uint8_t*>(ORVEX_MALLOC_ALIGNED(m_Label, kMemoryStreamBlockSize, 16)));
    ++m_LockCount;
    *begin = m_Blocks[block];
    *end = *begin + kMemoryStreamBlockSize;
}

bool BlockMemoryCacheWriter::CompleteWriting(std::size_t size)
{
    m_Size = size;
    const std::size_t keep = size / kMemoryStreamBlockSize + 1;
    while (m_Blocks.size() > keep)
    {
        ORVEX_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
    while (m_Blocks.size() < keep)
        m_Blocks.push_back(static_cast<std::uint8_t*>(ORVEX_MALLOC_ALIGNED(m_Label, kMemoryStreamBlockSize, 16)));
    return true;
}

} // namespace Orvex
