#include "engine/particles/ParticleBuffer.h"

#include <utility>

namespace Orvex
{
namespace
{
template <class Fn>
void ForEachArray(ParticleBuffer& b, bool rotationalSpeed, bool axis, Fn&& fn)
{
    fn(b.position);
    fn(b.velocity);
    fn(b.animatedVelocity);
    fn(b.rotation);
    if (rotationalSpeed)
        fn(b.rotationalSpeed);
    fn(b.size);
    fn(b.color);
    fn(b.randomSeed);
    fn(b.lifetime);
    fn(b.startLifetime);
    if (axis)
        fn(b.axisOfRotation);
}
} // namespace

void ParticleBuffer::Resize(uint32_t count)
{
    ForEachArray(*this, usesRotationalSpeed, usesAxisOfRotation, [count](auto& a) {
        if (a.capacity() < count)
            a.reserve(count);
        a.resize(count);
    });
}

void ParticleBuffer::MoveParticle(uint32_t dst, uint32_t src)
{
    ForEachArray(*this, usesRotationalSpeed, usesAxisOfRotation, [dst, src](auto& a) { a[dst] = a[src]; });
}

void ParticleBuffer::SwapParticles(uint32_t i, uint32_t j)
{
    ForEachArray(*this, usesRotationalSpeed, usesAxisOfRotation, [i, j](auto& a) { std::swap(a[i], a[j]); });
}

void ParticleBuffer::Append(const ParticleBuffer& src)
{
    const uint32_t at = GetParticleCount();
    const uint32_t n = src.GetParticleCount();
    Resize(at + n);
    for (uint32_t k = 0; k < n; ++k)
    {
        position[at + k] = src.position[k];
        velocity[at + k] = src.velocity[k];
        animatedVelocity[at + k] = src.animatedVelocity[k];
        rotation[at + k] = src.rotation[k];
        if (usesRotationalSpeed)
            rotationalSpeed[at + k] = src.usesRotationalSpeed ? src.rotationalSpeed[k] : 0.0f;
        size[at + k] = src.size[k];
        color[at + k] = src.color[k];
        randomSeed[at + k] = src.randomSeed[k];
        lifetime[at + k] = src.lifetime[k];
        startLifetime[at + k] = src.startLifetime[k];
        if (usesAxisOfRotation)
            axisOfRotation[at + k] = src.usesAxisOfRotation ? src.axisOfRotation[k] : Vector3f(0, 1, 0);
    }
}

void ParticleBuffer::SetUsesRotationalSpeed()
{
    usesRotationalSpeed = true;
    rotationalSpeed.assign(GetParticleCount(), 0.0f);
}

void ParticleBuffer::SetUsesAxisOfRotation()
{
    usesAxisOfRotation = true;
    axisOfRotation.assign(GetParticleCount(), Vector3f(0, 1, 0));
}

} // namespace Orvex
