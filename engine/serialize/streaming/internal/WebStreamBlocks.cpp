/*
 * Stores one logical byte range across separately allocated blocks of equal size. Allocate has to
 * succeed before the other methods are used, since they index the block array without checks.
 * Write, Read and UpdateCRC share one scheme: the quotient of the position picks the block, the
 * remainder the offset in it, and each step stops at the block's end.
 */
#include "engine/serialize/streaming/internal/WebStreamBlocks.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
WebStreamBlocks::~WebStreamBlocks()
{
    for (uint8_t* block : m_Blocks)
        delete[] block;
}

bool WebStreamBlocks::Allocate(uint32_t size, std::string& error)
{
    // 250000 bytes give 3 blocks; size 0 still gives one, so IsAllocated holds after any success.
    size_t count = size / kBlockSize + 1;
    try
    {
        // Reserving up front means push_back below never reallocates, so it cannot throw and lose
        // a new block.
        m_Blocks.reserve(count);
    }
    catch (const std::bad_alloc&)
    {
        PrintConsole("Could not allocate decompress buffer blocks array (size %d)\n", int(size));
        error = FormatString("Could not allocate decompress buffer blocks array (size %d)", int(size));
        return false;
    }
    while (m_Blocks.size() < count)
    {
        uint8_t* block = new (std::nothrow) uint8_t[kBlockSize];
        if (block == nullptr)
        {
            PrintConsole("Could not allocate small decompress buffer block (size %d)\n", int(kBlockSize));
            error = FormatString("Could not allocate small decompress buffer block (size %d)", int(kBlockSize));
            for (uint8_t* allocated : m_Blocks)
                delete[] allocated;
            // Emptied so that IsAllocated answers false and the destructor does not delete the
            // blocks twice.
            m_Blocks.clear();
            return false;
        }
        m_Blocks.push_back(block);
    }
    return true;
}

void WebStreamBlocks::Write(uint32_t position, const uint8_t* bytes, uint32_t length)
{
    while (length > 0)
    {
        uint32_t offset = position % kBlockSize;
        // Writing 300 bytes at 102300 puts 100 at the end of block 0 and 200 at the start of block
        // 1.
        uint32_t count = std::min(length, kBlockSize - offset);
        std::memcpy(m_Blocks[position / kBlockSize] + offset, bytes, count);
        position += count;
        bytes += count;
        length -= count;
    }
}

void WebStreamBlocks::Read(uint32_t position, uint8_t* bytes, uint32_t length) const
{
    while (length > 0)
    {
        uint32_t offset = position % kBlockSize;
        uint32_t count = std::min(length, kBlockSize - offset);
        std::memcpy(bytes, m_Blocks[position / kBlockSize] + offset, count);
        position += count;
        bytes += count;
        length -= count;
    }
}

uint32_t WebStreamBlocks::UpdateCRC(uint32_t crc, uint32_t start, uint32_t end) const
{
    // The end is exclusive, and an empty range returns crc unchanged. Carrying crc from block to
    // block makes the blocks count as one run of bytes.
    while (start < end)
    {
        uint32_t offset = start % kBlockSize;
        uint32_t count = std::min(end - start, kBlockSize - offset);
        crc = CRC32Update(crc, m_Blocks[start / kBlockSize] + offset, count);
        start += count;
    }
    return crc;
}

} // namespace Orvex
