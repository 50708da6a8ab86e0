#include "engine/transfer/ReadCursor.h"

#include "engine/base/Log.h"
#include "engine/transfer/CacheReader.h"

#include <algorithm>

namespace Orvex
{
ReadCursor::~ReadCursor()
{
    UnlockBlock();
}

void ReadCursor::LockBlock(std::size_t index)
{
    std::uint8_t* begin = nullptr;
    std::uint8_t* end = nullptr;
    m_Reader->LockCacheBlock(static_cast<int>(index), &begin, &end);
    m_BlockLocked = true;
    m_BlockIndex = index;
    m_BlockBegin = begin;
    m_BlockBytes = begin && end > begin ? static_cast<std::size_t>(end - begin) : 0;
    // The fast path must not run past the object, whichever block holds its end.
    const std::size_t blockStart = index * m_BlockSize;
    const std::size_t objectBytesHere = m_ObjectEnd > blockStart ? m_ObjectEnd - blockStart : 0;
    m_BlockBytes = std::min(m_BlockBytes, objectBytesHere);
}

void ReadCursor::UnlockBlock()
{
    if (m_BlockLocked && m_Reader)
        m_Reader->UnlockCacheBlock(static_cast<int>(m_BlockIndex));
    m_BlockLocked = false;
}

void ReadCursor::Begin(CacheReaderBase& reader, std::size_t position, std::size_t size)
{
    UnlockBlock();
    m_Reader = &reader;
    m_BlockSize = static_cast<std::size_t>(std::max(reader.GetCacheSize(), 1));
    m_ObjectStart = position;
    m_ObjectEnd = position + size;
    m_Error = false;
    LockBlock(position / m_BlockSize);
    m_Offset = position - m_BlockIndex * m_BlockSize;
}

std::size_t ReadCursor::End()
{
    const std::size_t position = GetPosition();
    CheckBounds(position, 0);
    UnlockBlock();
    return position;
}

std::size_t ReadCursor::GetRemaining() const
{
    const std::size_t position = GetPosition();
    return position < m_ObjectEnd ? m_ObjectEnd - position : 0;
}

bool ReadCursor::CheckBounds(std::size_t position, std::size_t size)
{
    if (m_Error)
        return false;
    const std::size_t end = position + size;
    const std::size_t fileLength = static_cast<std::size_t>(std::max<std::int64_t>(m_Reader->GetFileLength(), 0));
    const std::string path = m_Reader->GetPathName();
    auto report = [&](const char* relation, std::size_t limit)
    {
        std::string message = LogFormat(
            "The file '%s' is corrupted! Remove it and launch orvex again!\n[Position out of bounds! %zu %s %zu]",
            path.c_str(), end, relation, limit);
        ReportLogEntry(message.c_str(), 0, "", __LINE__, kLogModeCorruptFile);
        m_Error = true;
    };
    if (end > fileLength)
        report(">", fileLength);
    if (end > m_ObjectEnd)
        report(">", m_ObjectEnd);
    if (position < m_ObjectStart)
        report("<", m_ObjectStart);
    return !m_Error;
}

void ReadCursor::Seek(std::size_t position)
{
    if (!CheckBounds(position, 0))
        return;
    const std::size_t index = position / m_BlockSize;
    if (!m_BlockLocked || index != m_BlockIndex)
    {
        UnlockBlock();
        LockBlock(index);
    }
    m_Offset = position - index * m_BlockSize;
}

void ReadCursor::ReadSlowPath(void* destination, std::size_t size)
{
    const std::size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    Seek(position);
    auto* out = static_cast<std::uint8_t*>(destination);
    const std::size_t inBlock = std::min(size, m_BlockBytes > m_Offset ? m_BlockBytes - m_Offset : 0);
    std::memcpy(out, m_BlockBegin + m_Offset, inBlock);
    if (inBlock == size)
    {
        m_Offset += size;
        return;
    }
    // The value straddles two blocks: the rest begins the next one.
    Seek(position + size);
    std::memcpy(out + inBlock, m_BlockBegin, size - inBlock);
}

void ReadCursor::ReadDirect(void* destination, std::size_t size)
{
    if (m_Offset + size <= m_BlockBytes)
    {
        std::memcpy(destination, m_BlockBegin + m_Offset, size);
        m_Offset += size;
        return;
    }
    std::size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(destination);
    std::size_t remaining = size;
    if (position % m_BlockSize != 0)
    {
        const std::size_t head = std::min(remaining, m_BlockSize - position % m_BlockSize);
        ReadSlowPath(out, head);
        out += head;
        position += head;
        remaining -= head;
    }
    const std::size_t fileLength = static_cast<std::size_t>(std::max<std::int64_t>(m_Reader->GetFileLength(), 0));
    const std::size_t wholeBlocks = (std::min(fileLength, position + remaining) - position) / m_BlockSize;
    if (wholeBlocks > 0)
    {
        const std::size_t bytes = wholeBlocks * m_BlockSize;
        m_Reader->DirectRead(out, position, bytes);
        out += bytes;
        position += bytes;
        remaining -= bytes;
        Seek(position);
    }
    while (remaining > 0)
    {
        const std::size_t piece = std::min(remaining, m_BlockSize);
        ReadSlowPath(out, piece);
        out += piece;
        remaining -= piece;
    }
}

void ReadCursor::Skip(std::size_t size)
{
    if (m_Offset + size <= m_BlockBytes)
        m_Offset += size;
    else
        Seek(GetPosition() + size);
}

void ReadCursor::UseResourceImage(int kind)
{
    m_ResourceImage = kind >= 0 && kind < kResourceImageKindCount ? m_ResourceImages[kind] : nullptr;
}

std::uint8_t* ReadCursor::FetchResourceImageData(std::size_t offset, std::size_t size)
{
    const ResourceImage* image = m_ResourceImage;
    m_ResourceImage = nullptr;
    const std::string name = m_Reader ? m_Reader->GetPathName() : std::string("none");
    if (image == nullptr || image->data == nullptr)
    {
        ErrorString(("Resource image for '" + name + "' couldn't be loaded!").c_str());
        return nullptr;
    }
    // Offsets come from the file: never hand out memory outside the image.
    if (offset > image->size || size > image->size - offset)
    {
        ErrorString(("Resource image for '" + name + "' is corrupted: data lies outside the image.").c_str());
        return nullptr;
    }
    return image->data + offset;
}

void ReadCursor::GetStreamedResource(std::size_t offset, std::size_t size, StreamedResource& out) const
{
    out.offset = offset;
    out.size = size;
    out.path = m_ResourceImage ? m_ResourceImage->path : std::string();
}

} // namespace Orvex
