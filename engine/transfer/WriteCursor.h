#pragma once

#include <cstdint>
#include <cstring>

namespace Orvex
{
class CacheWriterBase;

// Writes a stream into a cache writer, one locked block at a time.
class WriteCursor
{
public:
    WriteCursor() = default;
    WriteCursor(const WriteCursor&) = delete;
    WriteCursor& operator=(const WriteCursor&) = delete;
    ~WriteCursor();

    void Begin(CacheWriterBase& writer);
    // Releases the block and tells the writer where the stream ended.
    bool Complete();

    template <class T>
    void Write(const T& value)
    {
        // A value ending exactly at the block end takes the slow path, which moves into the next block.
        if (m_Offset + sizeof(T) < m_BlockSize)
        {
            std::memcpy(m_BlockBegin + m_Offset, &value, sizeof(T));
            m_Offset += sizeof(T);
        }
        else
        {
            WriteSlowPath(&value, sizeof(T));
        }
    }
    void WriteDirect(const void* source, std::size_t size);
    // Writes 0 to 3 zero bytes up to the next multiple of 4.
    void Align();

    std::size_t GetPosition() const { return m_BlockIndex * m_BlockSize + m_Offset; }

private:
    void WriteSlowPath(const void* source, std::size_t size);
    void Seek(std::size_t position);

    std::uint8_t* m_BlockBegin = nullptr;
    std::size_t m_Offset = 0;
    std::size_t m_BlockIndex = 0;
    bool m_BlockLocked = false;
    std::size_t m_BlockSize = 0;
    CacheWriterBase* m_Writer = nullptr;
};

} // namespace Orvex
