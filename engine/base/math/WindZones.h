#pragma once

// The engine-wide list of wind zones (also the force zones particles feel)
// and the sum of their forces at a box. The engine registers no zone
// component, so the list is empty unless something links zones into it.

#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/AABB.h"

namespace Orvex
{
enum WindZoneMode : int
{
    kWindZoneDirectional = 0,
    kWindZoneSpherical = 1,
};

// One zone: a node of the circular list. Its owner fills the values and
// links it in; unlinking happens on destruction.
class WindZone
{
public:
    WindZone();
    virtual ~WindZone();
    WindZone(const WindZone&) = delete;
    WindZone& operator=(const WindZone&) = delete;

    // Links the zone at the end of the list (no change when already linked).
    void Link(WindZone& head);
    void Unlink();
    bool IsLinked() const { return m_Next != this; }
    WindZone* GetNext() const { return m_Next; }

    // Main strength with the pulse at time t (seconds since the level loaded).
    float GetPulsedStrength(float t) const;
    // The zone's force at the box: xyz the push, w the turbulence.
    virtual Vector4f ComputeForce(const AABB& box, float t) const;

    Vector3f position;
    Vector3f forward{0, 0, 1}; // local z axis in world space, scale included
    int mode = kWindZoneDirectional;
    float radius = 20.0f;
    float windMain = 1.0f;
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

private:
    WindZone* m_Previous;
    WindZone* m_Next;
};

// The process-wide list head; walk it from head->GetNext() until the head.
WindZone& GetWindZoneList();
// Sum of the forces of every zone of the list at the box at time t.
Vector4f SumWindForces(const WindZone& head, const AABB& box, float t);

} // namespace Orvex
