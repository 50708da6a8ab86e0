#pragma once

// The decompressed data area of a memory web stream, kept in 102,400-byte
// blocks so that no single large allocation is needed.

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class WebStreamBlocks
{
public:
    static const uint32_t kBlockSize = 102400;

    WebStreamBlocks() = default;
    ~WebStreamBlocks();
    WebStreamBlocks(const WebStreamBlocks&) = delete;
    WebStreamBlocks& operator=(const WebStreamBlocks&) = delete;

    // Makes room for `size` bytes: floor(size / kBlockSize) + 1 blocks. On
    // failure prints the console line and answers the error text.
    bool Allocate(uint32_t size, std::string& error);
    bool IsAllocated() const { return !m_Blocks.empty(); }
    uint32_t GetBlockCount() const { return uint32_t(m_Blocks.size()); }
    uint32_t GetCapacity() const { return GetBlockCount() * kBlockSize; }

    // The caller keeps position + length within the capacity.
    void Write(uint32_t position, const uint8_t* bytes, uint32_t length);
    void Read(uint32_t position, uint8_t* bytes, uint32_t length) const;
    uint32_t UpdateCRC(uint32_t crc, uint32_t start, uint32_t end) const;
    const std::vector<uint8_t*>& GetBlockPointers() const { return m_Blocks; }

private:
    std::vector<uint8_t*> m_Blocks;
};

} // namespace Orvex
