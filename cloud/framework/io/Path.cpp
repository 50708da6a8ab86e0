/*
 * Joins, normalises and splits path names inside a fixed buffer. The constructors that take text
 * lead to build(), which writes the whole path into the store, cleans it up in place, then appends
 * copies of the drive, directory, base name and extension. Parts are held as offsets, so copying
 * an object needs no adjustment of pointers. Offset 0 holds a lone terminator that stands for
 * every empty part.
 */
#include "cloud/framework/io/Path.h"

#include "cloud/framework/io/IOException.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace io
{

namespace
{

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Removes the range from `from` up to but excluding `to`. The extra byte moved is the terminator,
// and memmove is needed because the ranges may overlap.
void erase(char* text, int& length, int from, int to)
{
    std::memmove(text + from, text + to, static_cast<std::size_t>(length - to + 1));
    length -= to - from;
}

// Collapses "." and ".." segments in place in one left-to-right pass.
void collapseDots(char* text, int& length)
{
    // Start of the segment being examined. "a/./b/../c" loses "./" to become "a/b/../c", then
    // loses "b/../" to become "a/c".
    int segment = 0;
    for (;;)
    {
        const char* slash = static_cast<const char*>(std::memchr(text + segment, '/', length - segment));
        const int end = slash ? static_cast<int>(slash - text) : length;
        if (!slash)
            return; // the last segment stays, dots included
        const int size = end - segment;
        if (size == 1 && text[segment] == '.')
        {
            erase(text, length, segment, end + 1);
            continue;
        }
        if (size == 2 && text[segment] == '.' && text[segment + 1] == '.')
        {
            // Ends the whole pass, so later dots stay as well: "../a/../b" is unchanged.
            // "a/../../b" also ends here, as "../b".
            if (segment == 0)
                return; // a leading ".." cannot be resolved here
            if (segment == 1)
            {
                // The segment before is the root: keep the root.
                erase(text, length, segment, end + 1);
                continue;
            }
            // Position segment - 1 holds the '/', so the segment before ends at segment - 2. The
            // scan stops at the '/' in front of it or at -1, and the increment gives its first
            // character.
            int previous = segment - 2;
            while (previous >= 0 && text[previous] != '/')
                --previous;
            ++previous;
            erase(text, length, previous, end + 1);
            segment = previous;
            continue;
        }
        segment = end + 1;
    }
}

} // namespace

Path::Path(const char* path)
{
    build(path ? path : "", nullptr);
}

Path::Path(const std::string& path)
{
    build(path, nullptr);
}

Path::Path(const std::string& directory, const std::string& name)
{
    build(directory, &name);
}

Path::Path(const Path& directory, const Path& name)
{
    // A named local, because build() receives its address.
    const std::string nameText = name.fullPath();
    build(directory.fullPath(), &nameText);
}

Path::Path(const Path& other)
{
    *this = other;
}

Path& Path::operator=(const Path& other)
{
    m_fullPath = other.m_fullPath;
    m_drive = other.m_drive;
    m_directory = other.m_directory;
    m_baseName = other.m_baseName;
    m_extension = other.m_extension;
    m_used = other.m_used;
    // Bytes past m_used were never handed out and need no copying.
    std::memcpy(m_store, other.m_store, static_cast<std::size_t>(m_used));
    return *this;
}

int Path::allocate(int length)
{
    if (m_used + length > STORE_SIZE)
        throw IOException(lang::Format("Path name buffer overflow, {0} bytes. Initial path name was \"{1}\".",
                                       static_cast<double>(m_used + length), fullPath()));
    const int offset = m_used;
    std::memset(m_store + offset, 0, static_cast<std::size_t>(length));
    m_used += length;
    return offset;
}

int Path::storeText(const char* text, int length)
{
    // An empty part takes no space and shares the terminator at offset 0.
    if (length <= 0)
        return 0;
    const int offset = allocate(length + 1);
    std::memcpy(m_store + offset, text, static_cast<std::size_t>(length));
    return offset;
}

void Path::build(const std::string& base, const std::string* name)
{
    // Must come before the first allocate(), whose overflow message reads fullPath() while
    // m_fullPath is still 0.
    m_store[0] = '\0';
    std::string_view nameText = name ? std::string_view(*name) : std::string_view();
    if (!base.empty() && !nameText.empty() && isSeparator(nameText.front()))
        nameText.remove_prefix(1);

    // The 2 covers a joining '/' and the terminator. The cap keeps the cast and the sum in
    // allocate() within int; a length that large is then refused there, before any text is copied.
    const std::size_t total = std::min<std::size_t>(base.size() + nameText.size() + 2, INT_MAX / 2);
    m_fullPath = allocate(static_cast<int>(total));
    char* full = m_store + m_fullPath;
    int length = static_cast<int>(base.size());
    if (!base.empty())
        std::memcpy(full, base.data(), base.size());
    // The '/' is added even when the name is empty, so joining "a" and "" gives "a/".
    if (name && !base.empty() && !isSeparator(base.back()))
        full[length++] = '/';
    if (!nameText.empty())
        std::memcpy(full + length, nameText.data(), nameText.size());
    length += static_cast<int>(nameText.size());
    full[length] = '\0';
    std::replace(full, full + length, '\\', '/');
    collapseDots(full, length);

    int rest = 0;
    // The letter is raised in the full path before the drive is copied from it, so both agree:
    // "c:/x" yields "C:/x" and "C:".
    if (const char* colon = static_cast<const char*>(std::memchr(full, ':', length)))
    {
        if (full[0] >= 'a' && full[0] <= 'z')
            full[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(full[0])));
        rest = static_cast<int>(colon - full) + 1;
        m_drive = storeText(full, rest);
        full = m_store + m_fullPath; // stable: the store does not move
    }
    // From here "C:/a/b.tar.gz" splits into directory "/a/", base name "b.tar" and extension
    // ".gz".
    const char* restText = full + rest;
    const int restLength = length - rest;
    int fileStart = 0;
    for (int i = restLength - 1; i >= 0; --i)
    {
        if (restText[i] == '/')
        {
            fileStart = i + 1;
            break;
        }
    }
    m_directory = storeText(restText, fileStart);

    const char* file = restText + fileStart;
    const int fileLength = restLength - fileStart;
    int dot = -1;
    for (int i = fileLength - 1; i >= 0; --i)
    {
        if (file[i] == '.')
        {
            dot = i;
            break;
        }
    }
    // A dot in first place leaves the base name empty: ".profile" is all extension.
    if (dot >= 0)
    {
        m_baseName = storeText(file, dot);
        m_extension = storeText(file + dot, fileLength - dot);
    }
    else
        m_baseName = storeText(file, fileLength);
}

Path Path::getParent() const
{
    // The store holds the text twice, whole and in parts, so 1024 bytes limit a path to 510 and
    // the copy is never cut short. A larger STORE_SIZE needs a larger array here.
    char copy[512];
    std::size_t length = std::min<std::size_t>(std::strlen(fullPath()), sizeof(copy) - 1);
    std::memcpy(copy, fullPath(), length);
    // Dropping a final '/' first makes "a/b/" and "a/b" both give "a". A lone name such as "a",
    // and also "/a", gives an empty path.
    if (length > 0 && copy[length - 1] == '/')
        --length;
    while (length > 0 && copy[length - 1] != '/')
        --length;
    // Cut at the last '/', which is not kept.
    return Path(std::string(copy, length > 0 ? length - 1 : 0));
}

std::string Path::getFileName() const
{
    return std::string(baseName()) + extension();
}

} // namespace io
