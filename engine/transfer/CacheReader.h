#pragma once

#include "engine/base/Files.h"
#include "engine/base/MemoryLabels.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex
{
// Data presented as equal-sized blocks that a read cursor locks while it uses them.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies bytes at an absolute position straight into destination, bypassing the cache.
    virtual void DirectRead(void* destination, std::size_t position, std::size_t size) = 0;
    // Makes a block's bytes available; end is short for the last block.
    virtual void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual std::int64_t GetFileLength() const = 0;
    // The whole data when it is one piece of memory; null (with an error) otherwise.
    virtual std::uint8_t* GetAddressOfMemory();
};

// Copies [position, position + size) through the block interface of any reader.
void ReadFromCacheReader(CacheReaderBase& reader, void* destination, std::size_t position, std::size_t size);

// A file on disk, cached in a few blocks that are evicted least recently locked
// first. A file with more blocks than an int counts is refused with an error
// and reads as empty.
class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const std::string& path, int blockSize, int maxCachedBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) override;
    void UnlockCacheBlock(int block) override;
    int GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    std::int64_t GetFileLength() const override { return m_FileLength; }

    std::size_t GetCachedBlockCount() const { return m_Blocks.size(); }

private:
    struct Block
    {
        std::uint8_t* data = nullptr;
        int lockCount = 0;
        std::uint64_t stamp = 0;
    };
    void EvictOne();
    std::size_t BlockBytes(int block) const;

    std::map<int, Block> m_Blocks;
    int m_BlockSize;
    std::size_t m_MaxBlocks;
    std::int64_t m_FileLength = 0;
    std::uint64_t m_UseCounter = 0;
    std::string m_Path;
    FileAccessor m_File;
};

// An array of memory blocks plus a total length; the blocks are not owned.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(std::vector<std::uint8_t*> blocks, int length, int blockSize);

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) override;
    void UnlockCacheBlock(int) override {}
    int GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    std::int64_t GetFileLength() const override { return m_Length; }
    std::uint8_t* GetAddressOfMemory() override { return m_Blocks.empty() ? nullptr : m_Blocks[0]; }

private:
    std::vector<std::uint8_t*> m_Blocks;
    int m_Length;
    int m_BlockSize;
};

constexpr int kMemoryStreamBlockSize = 256;

// A growable byte array seen in 256-byte blocks; the array is not owned.
class MemoryCacheReader : public CacheReaderBase
{
public:
    explicit MemoryCacheReader(const std::vector<std::uint8_t>& data) : m_Data(data) {}

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    void LockCacheBlock(int block, std::uint8_t** begin, std::uint8_t** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kMemoryStreamBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    std::int64_t GetFileLength() const override { return static_cast<std::int64_t>(m_Data.size()); }
    std::uint8_t* GetAddressOfMemory() override { return const_cast<std::uint8_t*>(m_Data.data()); }

private:
    const std::vector<std::uint8_t>& m_Data;
    int m_LockCount = 0;
};

} // namespace Orvex
