#include "engine/network/KeptState.h"

namespace Orvex
{
void KeptState::MoveFloatsToBytes()
{
    m_Bytes.resize(m_FloatCount * sizeof(float));
    std::memcpy(m_Bytes.data(), m_InPlace, m_Bytes.size());
    m_FloatCount = 0;
}

float* KeptState::FloatsFromBytes(size_t count)
{
    if (m_FloatCount != 0 || m_Bytes.size() != count * sizeof(float))
        return nullptr;
    std::memcpy(m_InPlace, m_Bytes.data(), m_Bytes.size());
    m_FloatCount = uint32_t(count);
    return m_InPlace;
}

} // namespace Orvex
