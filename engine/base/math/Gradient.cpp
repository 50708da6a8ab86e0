#include "engine/base/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvex
{
namespace
{

uint16_t QuantiseTime(float t)
{
    return static_cast<uint16_t>(std::floor(std::clamp(t, 0.0f, 1.0f) * 65535.0f + 0.5f));
}

uint8_t QuantiseComponent(float c)
{
    return static_cast<uint8_t>(std::floor(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Fixed-point weight 0..256 of T between the keys k-1 and k of times[0..count).
struct Segment
{
    int k;
    int weight;
};

Segment FindSegment(const uint16_t* times, int count, int t)
{
    t = std::clamp(t, int(times[0]), int(times[count - 1]));
    int k = 1;
    while (k < count - 1 && times[k] < t)
        ++k;
    int interval = times[k] - times[k - 1];
    if (interval == 0)
        interval = 1;
    int weight = static_cast<int>((int64_t(65536) * (t - times[k - 1])) / interval / 256);
    return {k, weight};
}

int Lerp(int a, int b, int weight)
{
    return a + (((b - a) * weight) >> 8); // arithmetic shift: floor, also for b < a
}

// Stable exchange sort of the first count keys by time; swap moves the given
// bytes of each slot with its time.
template <class SwapBytes>
void SortKeys(uint16_t* times, int count, SwapBytes swapBytes)
{
    for (int pass = 0; pass < count - 1; ++pass)
        for (int i = 0; i + 1 < count - pass; ++i)
            if (times[i] > times[i + 1])
            {
                std::swap(times[i], times[i + 1]);
                swapBytes(i, i + 1);
            }
}

} // namespace

Gradient::Gradient() : m_Keys{}, m_ColorTimes{}, m_AlphaTimes{}, m_NumColorKeys(2), m_NumAlphaKeys(2)
{
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
}

void Gradient::SetColorKeys(const GradientColorKey* keys, int count)
{
    const int n = std::clamp(count, 0, kMaxKeys);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].r = QuantiseComponent(keys[i].color.r);
        m_Keys[i].g = QuantiseComponent(keys[i].color.g);
        m_Keys[i].b = QuantiseComponent(keys[i].color.b);
        m_ColorTimes[i] = QuantiseTime(keys[i].time);
    }
    m_NumColorKeys = static_cast<uint8_t>(n);
    SortKeys(m_ColorTimes, n,
             [this](int a, int b)
             {
                 for (int c = 0; c < 3; ++c)
                     std::swap(m_Keys[a][c], m_Keys[b][c]);
             });
    ValidateKeyCounts();
}

void Gradient::SetAlphaKeys(const GradientAlphaKey* keys, int count)
{
    const int n = std::clamp(count, 0, kMaxKeys);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].a = QuantiseComponent(keys[i].alpha);
        m_AlphaTimes[i] = QuantiseTime(keys[i].time);
    }
    m_NumAlphaKeys = static_cast<uint8_t>(n);
    SortKeys(m_AlphaTimes, n, [this](int a, int b) { std::swap(m_Keys[a].a, m_Keys[b].a); });
    ValidateKeyCounts();
}

void Gradient::SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys,
                       int alphaCount)
{
    SetColorKeys(colorKeys, colorCount);
    SetAlphaKeys(alphaKeys, alphaCount);
}

void Gradient::ValidateKeyCounts()
{
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
    m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kMaxKeys);
}

ColorRGBA32 Gradient::Evaluate(float time) const
{
    const int t = QuantiseTime(time);
    ColorRGBA32 result(255, 255, 255, 255);

    Segment colour = FindSegment(m_ColorTimes, m_NumColorKeys, t);
    const ColorRGBA32& a = m_Keys[colour.k - 1];
    const ColorRGBA32& b = m_Keys[colour.k];
    for (int c = 0; c < 4; ++c)
        result[c] = static_cast<uint8_t>(Lerp(a[c], b[c], colour.weight));

    Segment alpha = FindSegment(m_AlphaTimes, m_NumAlphaKeys, t);
    result.a = static_cast<uint8_t>(Lerp(m_Keys[alpha.k - 1].a, m_Keys[alpha.k].a, alpha.weight));
    return result;
}

void Gradient::BuildSampleTable(GradientSampleTable& table) const
{
    int count = 0;
    for (int i = 0; i < m_NumColorKeys; ++i)
        table.times[count++] = m_ColorTimes[i];
    for (int i = 0; i < m_NumAlphaKeys; ++i)
        table.times[count++] = m_AlphaTimes[i];

    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count;)
        {
            if (table.times[j] == table.times[i])
                table.times[j] = table.times[--count]; // compare the moved slot again
            else
                ++j;
        }
    std::sort(table.times, table.times + count);

    for (int m = 0; m < count; ++m)
        table.colors[m] = Evaluate(static_cast<float>(table.times[m]) / 65535.0f);
    table.count = count;
    table.stepFactors[0] = 0;
    for (int m = 1; m < count; ++m)
    {
        uint32_t difference = table.times[m] - table.times[m - 1];
        table.stepFactors[m] = 16777216u / (difference ? difference : 1u) + 1u;
    }
}

} // namespace Orvex
