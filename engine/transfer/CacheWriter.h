#pragma once

#include "engine/base/MemoryLabels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// Destination of a write cursor, presented as equal-sized writable blocks.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Writing ended at size bytes; the writer trims or keeps its storage to that size.
    virtual bool CompleteWriting(std::size_t size) = 0;
    virtual bool IsPendingFlush() const { return false; }
    // Makes a block writable, growing the storage; end is always a full block.
    virtual void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual int GetFileLength() const = 0;
    std::uint8_t* GetAddressOfMemory();
};

// Writes into a caller's byte vector, 256 bytes at a time.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    explicit MemoryCacheWriter(std::vector<std::uint8_t>& data) : m_Data(data) {}

    bool CompleteWriting(std::size_t size) override;
    void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override;
    std::string GetPathName() const override { return "MemoryStream"; }
    int GetFileLength() const override { return static_cast<int>(m_Data.size()); }

private:
    std::vector<std::uint8_t>& m_Data;
    int m_LockCount = 0;
};

// Writes into its own list of 256-byte blocks; read them back with MemoryCacherReadBlocks.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    explicit BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label) {}
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool CompleteWriting(std::size_t size) override;
    void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override;
    std::string GetPathName() const override { return "MemoryStream"; }
    int GetFileLength() const override { return static_cast<int>(m_Size); }

    const std::vector<std::uint8_t*>& GetBlocks() const { return m_Blocks; }

private:
    std::size_t m_Size = 0;
    int m_LockCount = 0;
    MemoryLabel m_Label;
    std::vector<std::uint8_t*> m_Blocks;
};

} // namespace Orvex
