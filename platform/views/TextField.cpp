/*
 * Applies keyboard edits to the field's UTF-16 text and converts that text to and from UTF-8. Both
 * conversions go through whole code points: one is decoded, checked and then appended in the other
 * encoding.
 */
#include "platform/views/TextField.h"

namespace platform
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    // The first byte tells the length and each later byte carries six bits: U+00E9 becomes C3 A9.
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000)
        out += static_cast<char16_t>(c);
    else
    {
        // U+1F600 leaves 0xF600, whose upper and lower ten bits give the pair D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// One code point from UTF-8 at `i`, moving `i` past it.
char32_t DecodeUtf8(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    // least is the smallest code point that needs this length; a smaller result, as from C0 80, is
    // an overlong form and is refused below.
    char32_t c = 0, least = 0;
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
        extra = 1, c = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, c = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, c = lead & 0x07, least = 0x10000;
    else
    {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k)
    {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80)
        {
            // Stops at the byte that broke the sequence, so that byte is decoded next: E2 41 gives
            // U+FFFD and then "A". k is at least i + 1, so the caller's loop always advances.
            i = k;
            return kReplacement;
        }
        c = (c << 6) | (byte(k) & 0x3F);
    }
    i = k;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    return c;
}

} // namespace

bool TextField::Edit(TextRange range, const std::u16string& replacement)
{
    // Subtracting avoids the overflow that location + length could have. In a text of 5 units,
    // location 3 allows a length of up to 2, and location 5 with length 0 appends.
    if (range.location > m_Text.size() || range.length > m_Text.size() - range.location)
        return false;
    // The filter runs while the field still holds the old text.
    if (m_Filter && !m_Filter(*this, range, replacement))
        return false;
    m_Text.replace(range.location, range.length, replacement);
    return true;
}

std::u16string TextField::FromUtf8(const std::string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();)
        AppendUtf16(out, DecodeUtf8(text, i));
    return out;
}

std::string TextField::ToUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // A high half followed by a low half is joined and ++i consumes the second; a half on its
        // own becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace platform
