#pragma once

// A reverb placed in the scene: full strength within its minimum distance of
// the listener, fading out towards its maximum distance.

#include "platform/audio/KitTypes.h"

namespace platform::audio
{
class System;

class Reverb3D
{
public:
    Result Release();
    Result Set3DAttributes(const Vector3* position, float minDistance, float maxDistance);
    Result Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance) const;
    Result SetProperties(const ReverbProperties& properties);
    Result GetProperties(ReverbProperties* properties) const;
    Result SetActive(bool active);
    Result GetActive(bool* active) const;

private:
    friend class System;
    Reverb3D() = default;
    ~Reverb3D() = default;

    System* m_System = nullptr;
    Vector3 m_Position;
    float m_MinDistance = 0;
    float m_MaxDistance = 0;
    ReverbProperties m_Properties;
    bool m_Active = true;
};

} // namespace platform::audio
