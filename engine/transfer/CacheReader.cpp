#include "engine/transfer/CacheReader.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Orvex
{
std::uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void ReadFromCacheReader(CacheReaderBase& reader, void* destination, std::size_t position, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t blockSize = static_cast<std::size_t>(reader.GetCacheSize());
    const std::size_t end = position + size;
    auto* out = static_cast<std::uint8_t*>(destination);
    for (std::size_t block = position / blockSize; block <= (end - 1) / blockSize; ++block)
    {
        std::uint8_t* begin = nullptr;
        std::uint8_t* blockEnd = nullptr;
        reader.LockCacheBlock(static_cast<int>(block), &begin, &blockEnd);
        const std::size_t blockStart = block * blockSize;
        const std::size_t from = std::max(position, blockStart);
        const std::size_t available = begin ? static_cast<std::size_t>(blockEnd - begin) : 0;
        const std::size_t to = std::min(end, blockStart + available);
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        reader.UnlockCacheBlock(static_cast<int>(block));
    }
}

FileCacherRead::FileCacherRead(const std::string& path, int blockSize, int maxCachedBlocks)
    : m_BlockSize(blockSize), m_MaxBlocks(static_cast<std::size_t>(maxCachedBlocks))
{
    m_Path = MakeAbsolutePath(path);
    m_FileLength = std::max<std::int64_t>(QueryFileLength(m_Path), 0);
    if (m_BlockSize <= 0 || m_FileLength / m_BlockSize > std::numeric_limits<int>::max())
    {
        ErrorStringFormat("File %s is too large to read", m_Path.c_str());
        m_FileLength = 0;
        return;
    }
    if (!m_File.Open(m_Path, kFileRead, kFileOptionSilent))
        ErrorStringFormat("Could not open file %s for read", m_Path.c_str());
}

FileCacherRead::~FileCacherRead()
{
    for (auto& [index, block] : m_Blocks)
        ORVEX_FREE(kMemFile, block.data);
    m_File.Close();
}

std::size_t FileCacherRead::BlockBytes(int block) const
{
    const std::int64_t remaining = m_FileLength - static_cast<std::int64_t>(block) * m_BlockSize;
    return remaining <= 0 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(remaining, m_BlockSize));
}

void FileCacherRead::EvictOne()
{
    auto victim = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
    {
        if (it->second.lockCount == 0 && (victim == m_Blocks.end() || it->second.stamp < victim->second.stamp))
            victim = it;
    }
    if (victim == m_Blocks.end())
        return; // every cached block is in use: the cache grows instead
    ORVEX_FREE(kMemFile, victim->second.data);
    m_Blocks.erase(victim);
}

void FileCacherRead::LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end)
{
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
    {
        if (m_Blocks.size() >= m_MaxBlocks)
            EvictOne();
        Block record;
        record.data = static_cast<std::uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemFile, m_BlockSize, 16));
        const std::size_t bytes = BlockBytes(block);
        if (bytes > 0 && record.data)
        {
            std::size_t got =
                m_File.IsOpen() ? m_File.ReadAt(static_cast<long>(block) * long(m_BlockSize), record.data, bytes) : 0;
            if (got < bytes)
                std::memset(record.data + got, 0, bytes - got);
        }
        it = m_Blocks.emplace(block, record).first;
    }
    it->second.stamp = ++m_UseCounter;
    ++it->second.lockCount;
    *begin = it->second.data;
    *end = it->second.data + BlockBytes(block);
}

void FileCacherRead::UnlockCacheBlock(int block)
{
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
        return;
    if (--it->second.lockCount == 0 && m_Blocks.size() > m_MaxBlocks)
        EvictOne();
}

void FileCacherRead::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    if (static_cast<std::size_t>(m_FileLength) < position || static_cast<std::size_t>(m_FileLength) - position < size)
        ErrorString("m_FileSize - position < size");
    std::size_t got = m_File.IsOpen() ? m_File.ReadAt(static_cast<long>(position), destination, size) : 0;
    if (got < size)
        std::memset(static_cast<std::uint8_t*>(destination) + got, 0, size - got);
}

MemoryCacherReadBlocks::MemoryCacherReadBlocks(std::vector<std::uint8_t*> blocks, int length, int blockSize)
    : m_Blocks(std::move(blocks)), m_Length(length), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end)
{
    if (block < 0 || static_cast<std::size_t>(block) >= m_Blocks.size())
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    const int remaining = m_Length - block * m_BlockSize;
    *end = *begin + std::clamp(remaining, 0, m_BlockSize);
}

void MemoryCacherReadBlocks::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    ReadFromCacheReader(*this, destination, position, size);
}

void MemoryCacheReader::LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end)
{
    const std::size_t start = static_cast<std::size_t>(block) * kMemoryStreamBlockSize;
    ++m_LockCount;
    if (block < 0 || start >= m_Data.size())
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = const_cast<std::uint8_t*>(m_Data.data()) + start;
    *end = *begin + std::min<std::size_t>(m_Data.size() - start, kMemoryStreamBlockSize);
}

void MemoryCacheReader::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    std::memcpy(destination, m_Data.data() + position, size);
}

} // namespace Orvex
