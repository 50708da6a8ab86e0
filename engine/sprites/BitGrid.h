#pragma once

// A rectangle of bits, 32 to a word, bit x + y * width. Reads outside the
// rectangle answer false and writes there do nothing, so walks may probe
// past the border freely.

#include <cstdint>
#include <vector>

namespace Orvex
{
class BitGrid
{
public:
    void Resize(int width, int height)
    {
        m_Width = width > 0 ? width : 0;
        m_Height = height > 0 ? height : 0;
        m_Bits.assign((static_cast<size_t>(m_Width) * m_Height + 31) / 32, 0u);
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    bool Test(int x, int y) const
    {
        if (!Inside(x, y))
            return false;
        const size_t i = Index(x, y);
        return (m_Bits[i / 32] >> (i % 32)) & 1u;
    }
    void Set(int x, int y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 32] |= 1u << (Index(x, y) % 32);
    }
    void Toggle(int x, int y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 32] ^= 1u << (Index(x, y) % 32);
    }
    void Clear(int x, int y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 32] &= ~(1u << (Index(x, y) % 32));
    }
    // Lowest set bit index, or -1 when every bit is clear.
    int64_t FirstSet() const
    {
        for (size_t w = 0; w < m_Bits.size(); ++w)
        {
            if (m_Bits[w] != 0)
                return static_cast<int64_t>(w * 32 + static_cast<size_t>(__builtin_ctz(m_Bits[w])));
        }
        return -1;
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    size_t Index(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * m_Width; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint32_t> m_Bits;
};

} // namespace Orvex
