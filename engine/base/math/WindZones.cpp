/*
 * Keeps wind zones on a circular doubly linked list whose head is itself a zone, and sums their
 * forces at a box. An unlinked zone points at itself, so linking, unlinking and walking need no
 * null checks. The walk starts after the head, whose own force is not counted.
 */
#include "engine/base/math/WindZones.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
WindZone::WindZone() : m_Previous(this), m_Next(this)
{
}

WindZone::~WindZone()
{
    Unlink();
}

void WindZone::Link(WindZone& head)
{
    if (IsLinked() || &head == this)
        return;
    m_Previous = head.m_Previous;
    m_Next = &head;
    // Must run before head.m_Previous changes, as it still needs the old tail; on an empty list
    // that is the head itself.
    head.m_Previous->m_Next = this;
    head.m_Previous = this;
}

void WindZone::Unlink()
{
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = this;
}

float WindZone::GetPulsedStrength(float t) const
{
    const float a = t * 3.1415927f * windPulseFrequency;
    // At t = 0 the cosines sum to 3, so the default zone gives about 1 + 0.5 = 1.5.
    return windMain * (1.0f + windPulseMagnitude * (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f);
}

Vector4f WindZone::ComputeForce(const AABB& box, float t) const
{
    const float strength = GetPulsedStrength(t);
    if (mode == kWindZoneDirectional)
    {
        const float length = Magnitude(forward);
        const Vector3f d = length > 1e-5f ? forward / length : Vector3f(0, 0, 0);
        return Vector4f(d.x * strength, d.y * strength, d.z * strength, windTurbulence);
    }
    if (mode != kWindZoneSpherical || radius <= 0.0f)
        return Vector4f(0, 0, 0, 0);
    // Spherical: pushes away from the centre, fading to nothing at the radius.
    const Vector3f e = box.m_Center - position;
    const float n = Magnitude(e);
    if (n >= radius)
        return Vector4f(0, 0, 0, 0);
    const Vector3f u = n > 1e-5f ? e / n : Vector3f(0, 0, 0);
    const float k = n / radius;
    // Halfway out k is 0.5 and fade 0.75.
    const float fade = 1.0f - k * k;
    return Vector4f(u.x * strength * fade, u.y * strength * fade, u.z * strength * fade, windTurbulence * fade);
}

WindZone& GetWindZoneList()
{
    static WindZone head;
    return head;
}

Vector4f SumWindForces(const WindZone& head, const AABB& box, float t)
{
    Vector4f sum(0, 0, 0, 0);
    for (const WindZone* zone = head.GetNext(); zone != &head; zone = zone->GetNext())
    {
        const Vector4f f = zone->ComputeForce(box, t);
        sum = Vector4f(sum.x + f.x, sum.y + f.y, sum.z + f.z, sum.w + f.w);
    }
    return sum;
}

} // namespace Orvex
