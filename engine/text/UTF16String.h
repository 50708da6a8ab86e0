#pragma once

// The text type of the layout, the GUI and the internal calls: UTF-16 code
// units, either owned (allocated for this string) or borrowed (a managed
// string's characters). Copies are always owned; a move keeps what the
// source had.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
class UTF16String
{
public:
    UTF16String() = default;
    // From UTF-8; a conversion failure gives the empty string.
    explicit UTF16String(const char* utf8);
    UTF16String(const std::uint16_t* units, int length);
    // Points at units owned by someone else (not copied, not freed).
    static UTF16String Borrow(const std::uint16_t* units, int length);
    // Becomes such a borrowing string in place (what an assignment from Borrow leaves, without the temporary).
    void BorrowInPlace(const std::uint16_t* units, int length);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    UTF16String(UTF16String&& other) noexcept;
    UTF16String& operator=(UTF16String&& other) noexcept;
    ~UTF16String() = default;

    bool operator==(const UTF16String& other) const;
    const std::uint16_t* data() const { return m_Borrowed != nullptr ? m_Borrowed : m_Owned.data(); }
    int length() const { return m_Length; }
    bool owned() const { return m_Borrowed == nullptr && m_Length > 0; }

private:
    std::vector<std::uint16_t> m_Owned;
    const std::uint16_t* m_Borrowed = nullptr;
    int m_Length = 0;
};

// Borrowing and moving are inline: the GUI borrows and moves a text several times per control and pass.
inline UTF16String UTF16String::Borrow(const std::uint16_t* units, int length)
{
    UTF16String text;
    if (units == nullptr || length <= 0)
        return text;
    text.m_Borrowed = units;
    text.m_Length = length;
    return text;
}

inline void UTF16String::BorrowInPlace(const std::uint16_t* units, int length)
{
    m_Owned.clear();
    if (units == nullptr || length <= 0)
    {
        m_Borrowed = nullptr;
        m_Length = 0;
        return;
    }
    m_Borrowed = units;
    m_Length = length;
}

inline UTF16String::UTF16String(UTF16String&& other) noexcept
    : m_Owned(std::move(other.m_Owned)), m_Borrowed(other.m_Borrowed), m_Length(other.m_Length)
{
    other.m_Owned.clear();
    other.m_Borrowed = nullptr;
    other.m_Length = 0;
}

inline UTF16String& UTF16String::operator=(UTF16String&& other) noexcept
{
    if (this != &other)
    {
        m_Owned = std::move(other.m_Owned);
        m_Borrowed = other.m_Borrowed;
        m_Length = other.m_Length;
        other.m_Owned.clear();
        other.m_Borrowed = nullptr;
        other.m_Length = 0;
    }
    return *this;
}

} // namespace Orvex
