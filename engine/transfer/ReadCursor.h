#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex
{
class CacheReaderBase;

// A companion data file of a serialized file, loaded whole or kept as a path for streaming.
struct ResourceImage
{
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::string path;
};

// Companion files of one serialized file, indexed by kind ("resG", "res", "resS"); null where missing.
constexpr int kResourceImageKindCount = 3;
using ResourceImageSet = std::array<const ResourceImage*, kResourceImageKindCount>;

struct StreamedResource
{
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string path;
};

// Reads one object's bytes from a cache reader, one locked block at a time.
// A read outside [object start, object end) is reported once as a corrupted
// file; from then on every read of the object yields zeros.
class ReadCursor
{
public:
    ReadCursor() = default;
    ReadCursor(const ReadCursor&) = delete;
    ReadCursor& operator=(const ReadCursor&) = delete;
    ~ReadCursor();

    void Begin(CacheReaderBase& reader, std::size_t position, std::size_t size);
    // Checks the final position, releases the block and returns that position.
    std::size_t End();

    template <class T>
    void Read(T& value)
    {
        if (m_Offset + sizeof(T) <= m_BlockBytes)
        {
            std::memcpy(&value, m_BlockBegin + m_Offset, sizeof(T));
            m_Offset += sizeof(T);
        }
        else
        {
            ReadSlowPath(&value, sizeof(T));
        }
    }
    void ReadDirect(void* destination, std::size_t size);
    void Skip(std::size_t size);
    void Seek(std::size_t position);
    // Advances to the next multiple of 4 of the stream position.
    void Align() { m_Offset = (m_Offset + 3) & ~std::size_t(3); }

    std::size_t GetPosition() const { return m_BlockIndex * m_BlockSize + m_Offset; }
    std::size_t GetObjectEnd() const { return m_ObjectEnd; }
    // Bytes left until the object's end (0 once past it).
    std::size_t GetRemaining() const;
    bool HasError() const { return m_Error; }
    // Reports a corrupted access of size bytes at position unless an error was reported already.
    bool CheckBounds(std::size_t position, std::size_t size);

    // The companion files of the file being read; the class reading a field picks the kind.
    void SetResourceImages(const ResourceImageSet& images) { m_ResourceImages = images; }
    void UseResourceImage(int kind);
    void SetResourceImage(const ResourceImage* image) { m_ResourceImage = image; }
    // The size bytes at offset of the current image, or null with an error when there is no
    // image or they lie outside it. The image is no longer current afterwards.
    std::uint8_t* FetchResourceImageData(std::size_t offset, std::size_t size);
    void GetStreamedResource(std::size_t offset, std::size_t size, StreamedResource& out) const;

private:
    void ReadSlowPath(void* destination, std::size_t size);
    void LockBlock(std::size_t index);
    void UnlockBlock();

    const std::uint8_t* m_BlockBegin = nullptr;
    std::size_t m_BlockBytes = 0;
    std::size_t m_Offset = 0;
    CacheReaderBase* m_Reader = nullptr;
    std::size_t m_BlockIndex = 0;
    bool m_BlockLocked = false;
    std::size_t m_BlockSize = 1;
    std::size_t m_ObjectStart = 0;
    std::size_t m_ObjectEnd = 0;
    bool m_Error = false;
    const ResourceImage* m_ResourceImage = nullptr;
    ResourceImageSet m_ResourceImages{};
};

} // namespace Orvex
