#include "engine/network/StatePacker.h"

#include <cmath>
#include <cstring>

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
} // namespace

StatePacker::StatePacker(BitStream& stream, bool reading, const std::vector<uint8_t>* base,
                         std::vector<uint8_t>* output)
    : m_Stream(stream), m_Reading(reading), m_Base(base), m_Output(output)
{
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
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    m_Output->insert(m_Output->end(), bytes, bytes + sizeof(T));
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
    SerializeValue(
        value, [&](float v, float b) { return std::fabs(v - b) < threshold; }, [&](float v) { m_Stream.WriteFloat(v); },
        [&](float& v) { return m_Stream.ReadFloat(v); });
}

void StatePacker::Serialize(float* values, int count, float threshold)
{
    for (int i = 0; i < count; ++i)
        Serialize(values[i], threshold);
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
