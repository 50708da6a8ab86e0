/*
 * Copies a kept state and moves it between its float and byte forms; the held bytes count as the
 * state only while m_FloatCount is 0.
 */
#include "engine/network/KeptState.h"

namespace Orvex
{
KeptState& KeptState::operator=(const KeptState& other)
{
    if (this == &other)
        return *this;
    std::memcpy(m_InPlace, other.m_InPlace, sizeof m_InPlace);
    m_FloatCount = other.m_FloatCount;
    if (other.m_Bytes)
        HeldBytes() = *other.m_Bytes;
    else if (m_Bytes)
        m_Bytes->clear();
    return *this;
}

void KeptState::MoveFloatsToBytes()
{
    std::vector<uint8_t>& bytes = HeldBytes();
    bytes.resize(m_FloatCount * sizeof(float));
    std::memcpy(bytes.data(), m_InPlace, bytes.size());
    m_FloatCount = 0;
}

float* KeptState::FloatsFromBytes(size_t count)
{
    // Asked for 10 floats, bytes of any length but 40 give nullptr and stay held.
    if (m_FloatCount != 0 || !m_Bytes || m_Bytes->size() != count * sizeof(float))
        return nullptr;
    std::memcpy(m_InPlace, m_Bytes->data(), m_Bytes->size());
    m_FloatCount = uint32_t(count);
    return m_InPlace;
}

} // namespace Orvex
