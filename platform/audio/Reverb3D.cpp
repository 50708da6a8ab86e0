/*
 * Stores and hands back one reverb's position, distances, properties and active flag, and removes
 * the reverb from its system. Each method works under the lock kept in the owning system's state,
 * so m_System must be set before the first call, as System::CreateReverb does. The setters only
 * record values; nothing is mixed here.
 */
#include "platform/audio/Reverb3D.h"

#include "platform/audio/System.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>

namespace platform::audio
{
using Guard = std::lock_guard<std::recursive_mutex>;

Result Reverb3D::Release()
{
    // The lock belongs to the system's state and not to this object, so the guard can still unlock
    // it after delete this. Both references held by the state must go first, or it would keep a
    // dangling pointer.
    SystemState& state = m_System->State();
    Guard guard(state.lock);
    if (state.reverbSource == this)
        state.reverbSource = nullptr;
    state.reverbs.erase(std::remove(state.reverbs.begin(), state.reverbs.end(), this), state.reverbs.end());
    delete this;
    return kOk;
}

Result Reverb3D::Set3DAttributes(const Vector3* position, float minDistance, float maxDistance)
{
    Guard guard(m_System->State().lock);
    // A null position keeps the old one, while the distances are replaced either way.
    if (position != nullptr)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOk;
}

Result Reverb3D::Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance) const
{
    Guard guard(m_System->State().lock);
    if (position != nullptr)
        *position = m_Position;
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return kOk;
}

Result Reverb3D::SetProperties(const ReverbProperties& properties)
{
    Guard guard(m_System->State().lock);
    m_Properties = properties;
    return kOk;
}

Result Reverb3D::GetProperties(ReverbProperties* properties) const
{
    Guard guard(m_System->State().lock);
    *properties = m_Properties;
    return kOk;
}

Result Reverb3D::SetActive(bool active)
{
    Guard guard(m_System->State().lock);
    m_Active = active;
    return kOk;
}

Result Reverb3D::GetActive(bool* active) const
{
    Guard guard(m_System->State().lock);
    *active = m_Active;
    return kOk;
}

} // namespace platform::audio
