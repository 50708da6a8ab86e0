/*
 * Keeps per-particle attributes in parallel arrays that are resized, moved, swapped and merged in
 * step, so one index means the same particle in each active array. Two flags and the accumulator
 * count decide which optional arrays take part. ForEachArray applies that choice for Resize,
 * MoveParticle and SwapParticles, while CopyParticles and AssignExternal walk the arrays
 * themselves. The particle count is read from position.
 */
#include "engine/particles/ParticleBuffer.h"

#include <type_traits>
#include <utility>

namespace Orvex
{
namespace
{
// A new attribute has to be added here as well as in CopyParticles and AssignExternal, or it falls
// out of step with the others. Inactive optional arrays are skipped because they may hold no
// elements to index.
template <class Fn>
void ForEachArray(ParticleBuffer& b, bool rotationalSpeed, bool axis, Fn&& fn)
{
    for (uint32_t k = 0; k < b.GetEmitAccumulatorCount(); ++k)
        fn(b.emitAccumulator[k]);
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
    ForEachArray(*this, usesRotationalSpeed, usesAxisOfRotation,
                 [count](auto& a)
                 {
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
    // The old count is read before Resize changes it. With 10 particles here and 4 in src, the
    // copy fills slots 10 to 13.
    const uint32_t at = GetParticleCount();
    const uint32_t n = src.GetParticleCount();
    Resize(at + n);
    CopyParticles(src, 0, at, n);
}

void ParticleBuffer::CopyParticles(const ParticleBuffer& src, uint32_t srcIndex, uint32_t dstIndex, uint32_t n)
{
    for (uint32_t j = 0; j < n; ++j)
    {
        const uint32_t d = dstIndex + j, k = srcIndex + j;
        position[d] = src.position[k];
        velocity[d] = src.velocity[k];
        animatedVelocity[d] = src.animatedVelocity[k];
        rotation[d] = src.rotation[k];
        // This buffer's flag decides whether the array is written; if src lacks the attribute, the
        // particle gets the same default that SetUsesRotationalSpeed fills in.
        if (usesRotationalSpeed)
            rotationalSpeed[d] = src.usesRotationalSpeed ? src.rotationalSpeed[k] : 0.0f;
        size[d] = src.size[k];
        color[d] = src.color[k];
        randomSeed[d] = src.randomSeed[k];
        lifetime[d] = src.lifetime[k];
        startLifetime[d] = src.startLifetime[k];
        if (usesAxisOfRotation)
            axisOfRotation[d] = src.usesAxisOfRotation ? src.axisOfRotation[k] : Vector3f(0, 1, 0);
        for (uint32_t a = 0; a < emitAccumulatorCount; ++a)
            emitAccumulator[a][d] = a < src.emitAccumulatorCount ? src.emitAccumulator[a][k] : 0.0f;
    }
}

void ParticleBuffer::SetEmitAccumulatorCount(uint32_t n)
{
    n = n > 2 ? 2 : n;
    for (uint32_t k = 0; k < 2; ++k)
    {
        // Only arrays that become active are zeroed; going from 1 to 2 leaves array 0 and its
        // fractions alone.
        if (k < n && k >= emitAccumulatorCount)
            emitAccumulator[k].assign(GetParticleCount(), 0.0f);
        else if (k >= n)
            emitAccumulator[k].clear();
    }
    emitAccumulatorCount = n;
}

// The flags and the accumulator count must be set before this call, since they decide which slices
// are laid out. Inactive arrays take no space: with count 100 and no rotational speed, size starts
// 400 bytes after rotation.
void ParticleBuffer::AssignExternal(void* block, uint32_t count)
{
    char* at = static_cast<char*>(block);
    auto take = [&at, count](auto& a)
    {
        using T = std::remove_reference_t<decltype(a[0])>;
        a.assign_external(reinterpret_cast<T*>(at), count, count);
        at += sizeof(T) * count;
    };
    take(position);
    take(velocity);
    take(animatedVelocity);
    take(rotation);
    if (usesRotationalSpeed)
        take(rotationalSpeed);
    take(size);
    take(color);
    take(randomSeed);
    take(lifetime);
    take(startLifetime);
    if (usesAxisOfRotation)
        take(axisOfRotation);
    for (uint32_t k = 0; k < emitAccumulatorCount; ++k)
        take(emitAccumulator[k]);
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

void ParticleRenderData::Resize(uint32_t count)
{
    color.resize(count);
    size.resize(count);
    // Empty marks the sheet as unused, so it is not grown along with the others.
    if (!sheetFrame.empty())
        sheetFrame.resize(count);
}

void ParticleRenderData::Swap(uint32_t i, uint32_t j)
{
    std::swap(color[i], color[j]);
    std::swap(size[i], size[j]);
    if (!sheetFrame.empty())
        std::swap(sheetFrame[i], sheetFrame[j]);
}

} // namespace Orvex
