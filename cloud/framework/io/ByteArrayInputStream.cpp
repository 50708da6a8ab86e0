/*
 * Serves reads, skips and seeks from a byte vector, filled by the caller or by draining another
 * stream through readAll(). The position stays between 0 and the size, which the clamps in the
 * other methods rely on.
 */
#include "cloud/framework/io/ByteArrayInputStream.h"

#include <algorithm>
#include <cstring>

namespace io
{

ByteArrayInputStream::ByteArrayInputStream(InputStream& source) : m_name(source.getName())
{
    readAll(m_bytes, source);
}

ByteArrayInputStream::ByteArrayInputStream(std::vector<char> bytes, std::string name)
    : m_bytes(std::move(bytes)), m_name(std::move(name))
{
}

int32_t ByteArrayInputStream::read(void* buffer, int32_t count)
{
    // A negative count becomes 0 and a large one is cut: with 10 bytes at position 7, asking for 8
    // gives 3.
    const int32_t length = std::clamp(count, 0, available());
    if (length > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<std::size_t>(length));
    m_position += length;
    return length;
}

int32_t ByteArrayInputStream::skip(int32_t count)
{
    const int32_t length = std::clamp(count, 0, available());
    m_position += length;
    return length;
}

bool ByteArrayInputStream::seek(int32_t offset, int32_t whence)
{
    // 64-bit arithmetic keeps position plus offset from overflowing before the clamp. For 10
    // bytes, whence 2 with offset -4 gives 6; an unknown whence keeps the position.
    const int64_t size = static_cast<int64_t>(m_bytes.size());
    int64_t position = m_position;
    if (whence == 0)
        position = offset;
    else if (whence == 1)
        position += offset;
    else if (whence == 2)
        position = size + offset;
    m_position = static_cast<int32_t>(std::clamp<int64_t>(position, 0, size));
    return true;
}

int32_t ByteArrayInputStream::available()
{
    return static_cast<int32_t>(m_bytes.size()) - m_position;
}

std::string ByteArrayInputStream::getName()
{
    return m_name.empty() ? "ByteArrayInputStream" : m_name;
}

void readAll(std::vector<char>& out, InputStream& in)
{
    constexpr int32_t CHUNK = 1024;
    out.clear();
    const int32_t available = in.available();
    if (available > 0)
    {
        out.resize(static_cast<std::size_t>(available));
        in.read(out.data(), available);
        return;
    }
    if (available == 0)
        return;
    // Unknown length: read in chunks until one comes back short.
    std::size_t used = 0;
    for (;;)
    {
        // A source of 2500 bytes gives 1024, 1024 and 452, then stops. One of exactly 2048 needs a
        // third read that returns 0.
        out.resize(used + CHUNK);
        const int32_t got = in.read(out.data() + used, CHUNK);
        used += static_cast<std::size_t>(std::max(got, 0));
        if (got != CHUNK)
            break;
    }
    out.resize(used);
}

} // namespace io
