#pragma once

// The one serializer of synchronised state, RPC arguments and instantiation
// payloads. Writing in delta mode (a base is given, possibly empty) sends
// each value behind a change bit only when it differs from the base - floats
// by at least their threshold - and appends what the receiver will hold to
// the output; without a base every value travels bare. Reading mirrors it.
// State buffers keep values in host byte order: int32, float 4 bytes, bool
// and byte 1, view ID 12. A base read past its end gives zero. The output
// is appended to, or, given kOverwrite, written over from its start with
// its bytes reused and its size set when the packer ends (FinishOutput or
// the destructor): a caller that swaps one scratch buffer with the kept
// state writes each state into the buffer of the one before, without
// growing it. Cost: no allocation beyond the output's growth.

#include "engine/network/NetworkViewID.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvex
{
class StatePacker
{
public:
    enum OutputMode
    {
        kAppend,
        kOverwrite,
    };

    StatePacker(BitStream& stream, bool reading, const std::vector<uint8_t>* base, std::vector<uint8_t>* output,
                OutputMode mode = kAppend)
        : m_Stream(stream), m_Base(base), m_Output(output), m_Reading(reading)
    {
        if (output == nullptr)
            return;
        m_Overwriting = mode == kOverwrite;
        // Over a base that is also the output, the kept state goes after the
        // base, which it replaces when the packer ends.
        m_DropsBase = m_Overwriting && output == base;
        if (m_DropsBase)
            m_BaseBytes = output->size();
        m_OutputEnd = m_Overwriting && !m_DropsBase ? 0 : output->size();
    }
    ~StatePacker() { FinishOutput(); }
    StatePacker(const StatePacker&) = delete;
    StatePacker& operator=(const StatePacker&) = delete;

    // Overwriting: sizes the output to what was written; the output is
    // whole only after it. Nothing more may be serialized.
    void FinishOutput()
    {
        if (!m_Overwriting)
            return;
        m_Overwriting = false;
        if (m_Output->size() != m_OutputEnd || m_DropsBase)
            FinishOverwriting();
        m_Output = nullptr;
    }

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    // Writing: some value went to the stream. Reading: every read found its bits.
    bool HasWritten() const { return m_Written; }
    bool ReadOK() const { return m_ReadOK; }

    void Serialize(int32_t& value);
    void Serialize(float& value, float threshold);
    void Serialize(float* values, int count, float threshold);
    // Floats in a row, each with its own threshold (a whole observed state
    // in one call). Inline for the common receive.
    [[gnu::always_inline]] void Serialize(float* values, const float* thresholds, int count)
    {
        if (!ReadWholeFloats(values, count))
            SerializeWithThresholds(values, thresholds, count);
    }
    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(NetworkViewID& value);

    // The common receive of a whole state of N floats, as Serialize(values,
    // thresholds, N) reads it, when every one may have changed without
    // running past the stream and the output is not the base: each value
    // read goes to the output and to take(index, bits), the index a
    // std::integral_constant, so that the caller places it where it belongs
    // in one store. False, reading nothing, in any other case.
    template <size_t N, class Take>
    bool ReadWholeState(Take take);
    // Writing: as Serialize(values, thresholds, N), the common send (a base
    // that holds them all, a separate output) built for N; N is one of the
    // observed kinds' sizes (10, 13).
    template <size_t N>
    void WriteWholeState(float* values, const float* thresholds);

private:
    void SerializeWithThresholds(float* values, const float* thresholds, int count);
    bool ReadWholeFloats(float* values, int count);
    template <class T, class Same, class Write, class Read>
    void SerializeValue(T& value, Same same, Write write, Read read);
    template <class Threshold>
    void SerializeFloats(float* values, int count, Threshold threshold);
    template <class Threshold>
    bool WriteOverWholeBase(const float* values, int count, Threshold threshold);
    template <class Threshold>
    void SerializeFloatsInGeneral(float* values, int count, Threshold threshold);
    template <class T>
    T NextBase();
    template <class T>
    void Append(const T& value);
    // Trims the output to what was written and drops a base written before it.
    void FinishOverwriting();
    // Room for count more bytes at the output's end, as it is written.
    uint8_t* OutputSpace(size_t count)
    {
        // The output never ends before m_OutputEnd; overwriting, it mostly
        // holds the room already.
        if (m_Output->size() - m_OutputEnd < count)
            GrowOutput(count);
        uint8_t* at = m_Output->data() + m_OutputEnd;
        m_OutputEnd += count;
        return at;
    }
    void GrowOutput(size_t count);

    BitStream& m_Stream;
    const std::vector<uint8_t>* m_Base;
    size_t m_BasePosition = 0;
    std::vector<uint8_t>* m_Output;
    size_t m_OutputEnd = 0; // where the next output byte goes
    size_t m_BaseBytes;     // the base's size, set only when the output drops it
    // Side by side, so that setting up a packer stores them at once.
    bool m_Reading;
    bool m_Overwriting = false;
    bool m_DropsBase = false;
    bool m_Written = false;
    bool m_ReadOK = true;
};

// One value as sent: a set bit and the value's 32 bits, or a clear bit for
// the base's bits, which it answers.
[[gnu::always_inline]] inline uint32_t ReadSentBits(BitStream::Reader& reader, uint32_t baseBits)
{
    const uint64_t window = reader.Peek();
    if (window >> 63)
    {
        reader.Skip(33);
        return uint32_t(window >> 31);
    }
    reader.Skip(1);
    return baseBits;
}

// The common receive: floats over a base into a separate output, when every
// one may have changed without running past the stream, so that no field
// needs its own end check. A base past its end reads as zero. False,
// reading nothing, in any other case.
[[gnu::always_inline]] inline bool StatePacker::ReadWholeFloats(float* values, int count)
{
    if (!m_Reading || !m_Base || !m_Output || m_Output == m_Base || !m_ReadOK || count <= 0)
        return false;
    BitStream::Reader reader(m_Stream);
    if (!reader.Holds(size_t(count) * 33))
        return false;
    const size_t baseSize = m_Base->size();
    const size_t left = m_BasePosition <= baseSize ? baseSize - m_BasePosition : 0;
    const int have = int(std::min(size_t(count), left / sizeof(float)));
    // What was read is what the receiver keeps. Each value goes to the output
    // as it is read, in a store of its own size: a block copy of values just
    // stored would wait on every one of them.
    uint8_t* out = OutputSpace(size_t(count) * sizeof(float));
    const auto read = [&](int i, uint32_t bits)
    {
        bits = ReadSentBits(reader, bits);
        std::memcpy(values + i, &bits, 4);
        std::memcpy(out + size_t(i) * sizeof(float), &bits, 4);
    };
    // Past the base's end (an empty base among them) nothing of it is read.
    const uint8_t* base = have > 0 ? m_Base->data() + m_BasePosition : nullptr;
    // Unrolled where the count is known, as for an observed state.
    int i = 0;
#pragma GCC unroll 16
    for (; i < have; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, base + size_t(i) * sizeof(float), sizeof(float));
        read(i, bits);
    }
#pragma GCC unroll 16
    for (; i < count; ++i)
        read(i, 0);
    m_BasePosition += size_t(count) * sizeof(float);
    return true;
}

template <size_t N, class Take>
[[gnu::always_inline]] inline bool StatePacker::ReadWholeState(Take take)
{
    static_assert(N > 0 && N <= 32);
    if (!m_Reading || !m_Base || !m_Output || m_Output == m_Base || !m_ReadOK)
        return false;
    BitStream::Reader reader(m_Stream);
    if (!reader.Holds(N * 33))
        return false;
    const size_t baseSize = m_Base->size();
    uint8_t* out = OutputSpace(N * sizeof(float));
    // Stored as read, each in a store of its own size: a block copy of
    // values just stored would wait on every one of them.
    const auto read = [&](auto index, uint32_t bits) __attribute__((always_inline))
    {
        bits = ReadSentBits(reader, bits);
        std::memcpy(out + index * sizeof(float), &bits, sizeof(float));
        take(index, bits);
    };
    // Held in a local: the output's byte stores could otherwise be the
    // base's pointer or position, reloaded for every field.
    const uint8_t* const base = m_Base->data() + std::min(m_BasePosition, baseSize);
    const auto baseAt = [&](size_t i) __attribute__((always_inline))
    {
        uint32_t bits;
        std::memcpy(&bits, base + i * sizeof(float), sizeof(float));
        return bits;
    };
    // Every field, in order, each over its base bits.
    const auto each = [&](auto baseBits) __attribute__((always_inline))
    {
        [&]<size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
        { (read(std::integral_constant<size_t, I>{}, baseBits(I)), ...); }(std::make_index_sequence<N>{});
    };
    // The base's extent is decided once, not per field: whole (a view's
    // every update after its first) or empty (its first).
    if (m_BasePosition <= baseSize && baseSize - m_BasePosition >= N * sizeof(float))
        each(baseAt);
    else if (m_BasePosition >= baseSize)
        each([](size_t) __attribute__((always_inline)) { return 0u; });
    else
    {
        const size_t have = (baseSize - m_BasePosition) / sizeof(float);
        each([&](size_t i) __attribute__((always_inline)) { return i < have ? baseAt(i) : 0u; });
    }
    m_BasePosition += N * sizeof(float);
    return true;
}

} // namespace Orvex
