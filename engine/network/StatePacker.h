#pragma once

// The one serializer of synchronised state, RPC arguments and instantiation
// payloads. Writing in delta mode (a base is given, possibly empty) sends
// each value behind a change bit only when it differs from the base - floats
// by at least their threshold - and appends what the receiver will hold to
// the output; without a base every value travels bare. Reading mirrors it.
// State buffers keep values in host byte order: int32, float 4 bytes, bool
// and byte 1, view ID 12. A base read past its end gives zero. Cost: no
// allocation beyond the output's growth.

#include "engine/network/NetworkViewID.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class StatePacker
{
public:
    StatePacker(BitStream& stream, bool reading, const std::vector<uint8_t>* base, std::vector<uint8_t>* output)
        : m_Stream(stream), m_Reading(reading), m_Base(base), m_Output(output)
    {
    }

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    // Writing: some value went to the stream. Reading: every read found its bits.
    bool HasWritten() const { return m_Written; }
    bool ReadOK() const { return m_ReadOK; }
    // Reading: whether count more floats are sure to read whole (each behind
    // a change bit at most), so that a caller may read them in place.
    bool ReadsWhole(int floatCount) const
    {
        return m_Reading && m_ReadOK && m_Stream.UnreadBits() >= size_t(floatCount) * 33;
    }

    void Serialize(int32_t& value);
    void Serialize(float& value, float threshold);
    void Serialize(float* values, int count, float threshold);
    // Floats in a row, each with its own threshold (a whole observed state in one call).
    void Serialize(float* values, const float* thresholds, int count);
    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(NetworkViewID& value);

private:
    template <class T, class Same, class Write, class Read>
    void SerializeValue(T& value, Same same, Write write, Read read);
    template <class Threshold>
    void SerializeFloats(float* values, int count, Threshold threshold);
    template <class Threshold>
    void SerializeFloatsInGeneral(float* values, int count, Threshold threshold);
    template <class T>
    T NextBase();
    template <class T>
    void Append(const T& value);

    BitStream& m_Stream;
    bool m_Reading;
    const std::vector<uint8_t>* m_Base;
    size_t m_BasePosition = 0;
    std::vector<uint8_t>* m_Output;
    bool m_Written = false;
    bool m_ReadOK = true;
};

} // namespace Orvex
