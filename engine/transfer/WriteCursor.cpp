#include "engine/transfer/WriteCursor.h"

#include "engine/transfer/CacheWriter.h"

#include <algorithm>

namespace Orvex
{
WriteCursor::~WriteCursor()
{
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(static_cast<int>(m_BlockIndex));
}

void WriteCursor::Begin(CacheWriterBase& writer)
{
    m_Writer = &writer;
    m_BlockSize = static_cast<std::size_t>(writer.GetCacheSize());
    Seek(0);
}

void WriteCursor::Seek(std::size_t position)
{
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(static_cast<int>(m_BlockIndex));
    m_BlockIndex = position / m_BlockSize;
    std::uint8_t* end = nullptr;
    m_Writer->LockCacheBlock(static_cast<int>(m_BlockIndex), &m_BlockBegin, &end);
    m_BlockLocked = true;
    m_Offset = position - m_BlockIndex * m_BlockSize;
}

bool WriteCursor::Complete()
{
    const std::size_t position = GetPosition();
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(static_cast<int>(m_BlockIndex));
    m_BlockLocked = false;
    return m_Writer->CompleteWriting(position);
}

void WriteCursor::WriteSlowPath(const void* source, std::size_t size)
{
    const std::size_t position = GetPosition();
    const std::size_t inBlock = std::min(size, m_BlockSize - m_Offset);
    std::memcpy(m_BlockBegin + m_Offset, source, inBlock);
    Seek(position + size);
    std::memcpy(m_BlockBegin, static_cast<const std::uint8_t*>(source) + inBlock, size - inBlock);
}

void WriteCursor::WriteDirect(const void* source, std::size_t size)
{
    if (m_Offset + size < m_BlockSize)
    {
        std::memcpy(m_BlockBegin + m_Offset, source, size);
        m_Offset += size;
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(source);
    while (size > 0)
    {
        const std::size_t piece = std::min(size, m_BlockSize - m_Offset);
        WriteSlowPath(in, piece);
        in += piece;
        size -= piece;
    }
}

void WriteCursor::Align()
{
    const std::uint8_t zero = 0;
    while (m_Offset % 4 != 0)
        Write(zero);
}

} // namespace Orvex
