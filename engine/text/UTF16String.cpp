/*
 * Holds the copying side of the string, in which each constructor and the assignment end with
 * units in m_Owned and m_Borrowed null.
 */
#include "engine/text/UTF16String.h"

#include "engine/base/UTF16.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Orvex
{
UTF16String::UTF16String(const char* utf8)
{
    if (utf8 == nullptr || *utf8 == 0)
        return;
    const std::size_t bytes = std::strlen(utf8);
    // Room enough, as UTF-16 never takes more units than UTF-8 takes bytes: a two-byte character
    // gives one unit, a four-byte one gives two.
    m_Owned.resize(bytes);
    std::size_t count = 0;
    if (!UTF8ToUTF16(utf8, bytes, m_Owned.data(), count))
        count = 0;
    m_Owned.resize(count);
    m_Length = static_cast<int>(count);
}

UTF16String::UTF16String(const std::uint16_t* units, int length)
{
    if (units == nullptr || length <= 0)
        return;
    m_Owned.assign(units, units + length);
    m_Length = length;
}

UTF16String::UTF16String(const UTF16String& other) : UTF16String(other.data(), other.length())
{
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
    {
        // Copied aside first, because other may borrow units that lie in this string's own
        // m_Owned, and overwriting that in place would destroy the source.
        std::vector<std::uint16_t> copy(other.data(), other.data() + other.length());
        m_Owned = std::move(copy);
        m_Borrowed = nullptr;
        m_Length = other.length();
    }
    return *this;
}

bool UTF16String::operator==(const UTF16String& other) const
{
    if (m_Length != other.m_Length)
        return false;
    const std::uint16_t* a = data();
    const std::uint16_t* b = other.data();
    // The GUI's captions are mostly a few characters: compared in place rather than through the library's call.
    if (m_Length <= 8)
    {
        for (int i = 0; i < m_Length; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    return std::equal(a, a + m_Length, b);
}

} // namespace Orvex
