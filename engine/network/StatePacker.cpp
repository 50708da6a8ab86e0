#include "engine/network/StatePacker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Orvex
{
namespace
{
template <class T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A view ID's 12 state bytes.
struct ViewIDBytes
{
    uint32_t words[3];
};

// The thresholds of a row of floats: one for all, or one each.
struct OneThreshold
{
    float value;
    float operator()(int) const { return value; }
#ifdef __SSE2__
    __m128 Four(int) const { return _mm_set1_ps(value); }
#endif
};

struct EachThreshold
{
    const float* values;
    float operator()(int i) const { return values[i]; }
#ifdef __SSE2__
    __m128 Four(int i) const { return _mm_loadu_ps(values + i); }
#endif
};

// Which of up to 32 floats moved past their threshold from the base: bit i
// for float i. Within the threshold the base stays, so small drifts add up;
// a NaN difference counts as moved.
template <class Threshold>
[[gnu::always_inline]] inline uint32_t MovedFloats(const float* values, const uint8_t* bases, Threshold threshold,
                                                   int count)
{
    uint32_t moved = 0;
    int i = 0;
#ifdef __SSE2__
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (; i + 4 <= count; i += 4)
    {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m128 base = _mm_loadu_ps(reinterpret_cast<const float*>(bases) + i);
        const __m128 within = _mm_cmplt_ps(_mm_and_ps(_mm_sub_ps(value, base), magnitude), threshold.Four(i));
        moved |= uint32_t(~_mm_movemask_ps(within) & 0xF) << i;
    }
#endif
#ifdef __SSE2__
    // The rest is one group over the last four, overlapping the previous
    // one (whose lanes give the same bits again), not a step per float.
    if (count >= 4 && i < count)
    {
        const int last = count - 4;
        const __m128 value = _mm_loadu_ps(values + last);
        const __m128 base = _mm_loadu_ps(reinterpret_cast<const float*>(bases) + last);
        const __m128 within = _mm_cmplt_ps(_mm_and_ps(_mm_sub_ps(value, base), magnitude), threshold.Four(last));
        return moved | uint32_t(~_mm_movemask_ps(within) & 0xF) << last;
    }
#endif
    for (; i < count; ++i)
    {
        float base;
        std::memcpy(&base, bases + size_t(i) * sizeof(float), sizeof(float));
        moved |= uint32_t(!(std::fabs(values[i] - base) < threshold(i))) << i;
    }
    return moved;
}

// A short copy of whole floats in 16-byte pieces: a block copy of unknown
// size costs more to start than these few bytes take.
[[gnu::always_inline]] inline void CopyFloatBytes(uint8_t* to, const uint8_t* from, size_t bytes)
{
    size_t k = 0;
#ifdef __SSE2__
    for (; k + 16 <= bytes; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
#endif
    for (; k < bytes; k += sizeof(float))
        std::memcpy(to + k, from + k, sizeof(float));
}

// The common send of up to 32 floats over a base that holds them all, once
// MovedFloats decided which moved: only the moved ones cost a step of their
// own, the others going out as runs of zero bits. The fields gather in a
// local word that goes to the stream whenever the next would not fit its 56
// bits, so a state with few moved values is one or two stream writes. kept
// holds the base's copy; each moved value replaces its base there.
[[gnu::always_inline]] inline void WriteMovedFloats(BitStream& stream, const float* values, uint32_t moved, int count,
                                                    uint8_t* kept)
{
    uint64_t pending = 0;
    unsigned pendingBits = 0;
    // bits <= 33
    const auto put = [&](uint64_t value, unsigned bits)
    {
        if (pendingBits + bits > 56)
        {
            stream.WriteBitsOf(pending, pendingBits);
            pending = 0;
            pendingBits = 0;
        }
        pending = pending << bits | value;
        pendingBits += bits;
    };
    int next = 0;
    while (moved != 0)
    {
        const int i = std::countr_zero(moved);
        moved &= moved - 1;
        put(0, unsigned(i - next));
        uint32_t bits;
        std::memcpy(&bits, values + i, 4);
        put(uint64_t(1) << 32 | bits, 33);
        std::memcpy(kept + size_t(i) * sizeof(float), &bits, sizeof(float));
        next = i + 1;
    }
    put(0, unsigned(count - next));
    stream.WriteBitsOf(pending, pendingBits);
}

// Floats over a base into the output, each behind its change bit; true
// when one travelled. A base past its end reads as zero. The general case:
// a base shorter than the row, or a row longer than WriteDeltaFloatsOverBase takes.
template <class Threshold>
bool WriteDeltaFloats(BitStream& stream, const float* values, int count, Threshold threshold, const uint8_t* baseData,
                      size_t baseSize, size_t& basePosition, uint8_t* out)
{
    BitStream::Writer writer(stream);
    bool written = false;
    size_t position = basePosition;
    // Within the threshold the base stays, so small drifts add up.
    const auto field = [&](int i, float base) -> std::pair<uint64_t, unsigned>
    {
        const float value = values[i];
        uint8_t* kept = out + size_t(i) * sizeof(float);
        if (std::fabs(value - base) < threshold(i))
        {
            std::memcpy(kept, &base, sizeof(float));
            return {0, 1};
        }
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        std::memcpy(kept, &value, sizeof(float));
        written = true;
        return {uint64_t(1) << 32 | bits, 33};
    };
    writer.PutEach(count,
                   [&](int i)
                   {
                       float base = 0;
                       if (position + sizeof(float) <= baseSize)
                           std::memcpy(&base, baseData + position, sizeof(float));
                       position += sizeof(float);
                       return field(i, base);
                   });
    basePosition = position;
    return written;
}

// Reads what WriteDeltaFloats wrote, checking the stream's end field by
// field; false when it ran out, after which the remaining values take their
// base.
bool ReadDeltaFloats(BitStream& stream, float* values, int count, const uint8_t* baseData, size_t baseSize,
                     size_t& basePosition, uint8_t* out)
{
    BitStream::Reader reader(stream);
    size_t position = basePosition;
    bool ok = true;
    for (int i = 0; i < count; ++i, position += sizeof(float), out += sizeof(float))
    {
        float base = 0;
        if (position + sizeof(float) <= baseSize)
            std::memcpy(&base, baseData + position, sizeof(float));
        bool changed = false;
        float value = base;
        if (ok && !reader.ReadFlaggedFloat(changed, value))
        {
            ok = false;
            value = base;
        }
        values[i] = value;
        std::memcpy(out, &value, sizeof(float));
    }
    basePosition = position;
    return ok;
}
} // namespace

void StatePacker::FinishOverwriting()
{
    m_Output->resize(m_OutputEnd);
    if (m_DropsBase)
        m_Output->erase(m_Output->begin(), m_Output->begin() + std::ptrdiff_t(m_BaseBytes));
}

void StatePacker::GrowOutput(size_t count)
{
    m_Output->resize(m_OutputEnd + count);
}

template <class T>
T StatePacker::NextBase()
{
    T value{};
    if (m_Base && m_BasePosition + sizeof(T) <= m_Base->size())
        std::memcpy(&value, m_Base->data() + m_BasePosition, sizeof(T));
    m_BasePosition += sizeof(T);
    return value;
}

template <class T>
void StatePacker::Append(const T& value)
{
    if (!m_Output)
        return;
    std::memcpy(OutputSpace(sizeof(T)), &value, sizeof(T));
}

template <class T, class Same, class Write, class Read>
void StatePacker::SerializeValue(T& value, Same same, Write write, Read read)
{
    T base = NextBase<T>();
    if (m_Reading)
    {
        bool changed = true;
        if (!m_ReadOK)
            value = m_Base ? base : value; // after a short read the rest is not trusted
        else if (m_Base && !m_Stream.ReadBit(changed))
        {
            m_ReadOK = false;
            value = base;
        }
        else if (changed && !read(value))
        {
            m_ReadOK = false;
            value = m_Base ? base : value;
        }
        else if (!changed)
            value = base;
        Append(value);
        return;
    }
    // A float within its threshold stays at the base, so small drifts add up
    // until their sum passes it.
    if (m_Base && same(value, base))
    {
        m_Stream.WriteBit(false);
        Append(base);
        return;
    }
    if (m_Base)
        m_Stream.WriteBit(true);
    write(value);
    Append(value);
    m_Written = true;
}

void StatePacker::Serialize(int32_t& value)
{
    SerializeValue(
        value, SameBytes<int32_t>, [&](int32_t v) { m_Stream.WriteInt32(v); },
        [&](int32_t& v) { return m_Stream.ReadInt32(v); });
}

void StatePacker::Serialize(uint8_t& value)
{
    SerializeValue(
        value, SameBytes<uint8_t>, [&](uint8_t v) { m_Stream.WriteUInt8(v); },
        [&](uint8_t& v) { return m_Stream.ReadUInt8(v); });
}

void StatePacker::Serialize(NetworkViewID& value)
{
    ViewIDBytes bytes{{value.levelPrefix, value.id, value.type}};
    SerializeValue(
        bytes, SameBytes<ViewIDBytes>,
        [&](const ViewIDBytes& b) {
            WriteNetworkViewID(m_Stream, {b.words[0], b.words[1], b.words[2]});
        },
        [&](ViewIDBytes& b)
        {
            NetworkViewID id;
            bool ok = ReadNetworkViewID(m_Stream, id);
            b = {{id.levelPrefix, id.id, id.type}};
            return ok;
        });
    value = {bytes.words[0], bytes.words[1], bytes.words[2]};
}

void StatePacker::Serialize(float& value, float threshold)
{
    Serialize(&value, 1, threshold);
}

// The hot path of every synchronised transform: the output grows once per
// group of floats, a change bit goes to the stream with its value, and the
// loop keeps its positions in locals.
void StatePacker::Serialize(float* values, int count, float threshold)
{
    SerializeFloats(values, count, OneThreshold{threshold});
}

void StatePacker::SerializeWithThresholds(float* values, const float* thresholds, int count)
{
    SerializeFloats(values, count, EachThreshold{thresholds});
}

// The common send: a base that holds every value and an output. Kept apart
// from the general body so that it carries none of its state.
template <class Threshold>
[[gnu::always_inline]] inline bool StatePacker::WriteOverWholeBase(const float* values, int count, Threshold threshold)
{
    if (m_Reading || !m_Base || !m_Output || m_Output == m_Base || count > 32 || m_BasePosition > m_Base->size() ||
        (m_Base->size() - m_BasePosition) / sizeof(float) < size_t(count))
        return false;
    // What the receiver keeps is the base with the moved values put over
    // it: the base goes to the output whole (its bytes are long stored, so
    // the copy never waits on fresh stores), before the bits, so that the
    // caller's next look at the output (a swap into the base) finds its new
    // end already stored.
    const uint8_t* base = m_Base->data() + m_BasePosition;
    const uint32_t moved = MovedFloats(values, base, threshold, count);
    const size_t bytes = size_t(count) * sizeof(float);
    uint8_t* kept;
    if (m_Output->size() - m_OutputEnd >= bytes)
    {
        kept = m_Output->data() + m_OutputEnd;
        CopyFloatBytes(kept, base, bytes);
        m_OutputEnd += bytes;
    }
    else
    {
        // Growing: the base goes in as the new bytes, not over zeros.
        m_Output->resize(m_OutputEnd);
        m_Output->insert(m_Output->end(), base, base + bytes);
        kept = m_Output->data() + m_OutputEnd;
        m_OutputEnd += bytes;
    }
    WriteMovedFloats(m_Stream, values, moved, count, kept);
    m_Written = m_Written || moved != 0;
    m_BasePosition += bytes;
    return true;
}

template <size_t N>
void StatePacker::WriteWholeState(float* values, const float* thresholds)
{
    static_assert(N > 0 && N <= 32);
    if (!WriteOverWholeBase(values, int(N), EachThreshold{thresholds}))
        SerializeWithThresholds(values, thresholds, int(N));
}

// The observed kinds' sizes: transform, rigidbody.
template void StatePacker::WriteWholeState<10>(float*, const float*);
template void StatePacker::WriteWholeState<13>(float*, const float*);

template <class Threshold>
void StatePacker::SerializeFloats(float* values, int count, Threshold threshold)
{
    if (count <= 0)
        return;
    if (WriteOverWholeBase(values, count, threshold))
        return;
    if (ReadWholeFloats(values, count))
        return;
    SerializeFloatsInGeneral(values, count, threshold);
}

template <class Threshold>
[[gnu::noinline]] void StatePacker::SerializeFloatsInGeneral(float* values, int count, Threshold threshold)
{
    uint8_t* out = m_Output ? OutputSpace(size_t(count) * sizeof(float)) : nullptr;
    const bool delta = m_Base != nullptr;
    const uint8_t* baseData = delta ? m_Base->data() : nullptr;
    const size_t baseSize = delta ? m_Base->size() : 0;
    size_t basePosition = m_BasePosition;
    auto nextBase = [&]
    {
        float base = 0;
        if (basePosition + sizeof(float) <= baseSize)
            std::memcpy(&base, baseData + basePosition, sizeof(float));
        basePosition += sizeof(float);
        return base;
    };
    if (m_Reading && delta && out != nullptr && m_ReadOK)
    {
        m_ReadOK = ReadDeltaFloats(m_Stream, values, count, baseData, baseSize, basePosition, out);
        m_BasePosition = basePosition;
        return;
    }
    if (m_Reading)
    {
        BitStream::Reader reader(m_Stream);
        bool ok = m_ReadOK;
        for (int i = 0; i < count; ++i)
        {
            float& value = values[i];
            const float base = nextBase();
            bool changed = true;
            if (!ok)
                value = delta ? base : value; // after a short read the rest is not trusted
            else if (delta && !reader.ReadBit(changed))
            {
                ok = false;
                value = base;
            }
            else if (changed && !reader.ReadFloat(value))
            {
                ok = false;
                value = delta ? base : value;
            }
            else if (!changed)
                value = base;
            if (out)
                std::memcpy(out + size_t(i) * sizeof(float), &value, sizeof(float));
        }
        m_ReadOK = ok;
        m_BasePosition = basePosition;
        return;
    }
    // The common case gets a loop of its own: a base, an output, every
    // value behind its change bit.
    if (delta && out != nullptr)
    {
        const bool written =
            WriteDeltaFloats(m_Stream, values, count, threshold, baseData, baseSize, basePosition, out);
        m_Written = m_Written || written;
        m_BasePosition = basePosition;
        return;
    }
    BitStream::Writer writer(m_Stream);
    bool written = false;
    for (int i = 0; i < count; ++i)
    {
        const float value = values[i];
        const float base = nextBase();
        float kept = value;
        if (delta && std::fabs(value - base) < threshold(i))
        {
            // Within the threshold the base stays, so small drifts add up.
            writer.Put(0, 1);
            kept = base;
        }
        else
        {
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            if (delta)
                writer.PutFlagged(bits);
            else
                writer.Put(bits, 32);
            written = true;
        }
        if (out)
            std::memcpy(out + size_t(i) * sizeof(float), &kept, sizeof(float));
    }
    m_Written = m_Written || written;
    m_BasePosition = basePosition;
}

void StatePacker::Serialize(bool& value)
{
    uint8_t base = NextBase<uint8_t>();
    if (m_Reading)
    {
        if (!m_ReadOK || !m_Stream.ReadBit(value))
        {
            m_ReadOK = false;
            value = base != 0;
        }
        Append(uint8_t(value));
        return;
    }
    m_Stream.WriteBit(value);
    Append(uint8_t(value));
    if (!m_Base || uint8_t(value) != base)
        m_Written = true;
}

} // namespace Orvex
