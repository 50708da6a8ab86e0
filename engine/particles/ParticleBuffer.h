#pragma once

#include "engine/base/DynamicArray.h"
#include "engine/base/math/Color.h"
#include "engine/base/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvex
{
// One attribute of every particle; it may view memory it does not own.
template <class T>
class ParticleArray : public DynamicArray<T>
{
public:
    ParticleArray() : DynamicArray<T>(kMemParticles) {}
    void assign(uint32_t n, const T& value)
    {
        this->resize(n);
        std::fill(this->begin(), this->end(), value);
    }
};

// Particles as structure of arrays, addressed by index. Removal moves the last
// particle into the hole, so order is not stable.
class ParticleBuffer
{
public:
    // The bytes one particle takes with every optional array kept; blocks handed
    // to AssignExternal hold this much per particle.
    static constexpr uint32_t GetMaxBytesPerParticle() { return 4 * sizeof(Vector3f) + 9 * 4; }
    // Points the arrays at consecutive slices of block (count particles, not
    // owned; the storage this buffer owned is freed). Growing past count later
    // copies into owned memory.
    void AssignExternal(void* block, uint32_t count);

    uint32_t GetParticleCount() const { return static_cast<uint32_t>(position.size()); }
    // New elements are left as the storage had them; callers fill them.
    void Resize(uint32_t count);
    void MoveParticle(uint32_t dst, uint32_t src);
    void SwapParticles(uint32_t i, uint32_t j);
    // Appends all of src (the merge of externally added particles).
    void Append(const ParticleBuffer& src);
    // Copies n particles of src from srcIndex to dstIndex (the buffer is large enough).
    void CopyParticles(const ParticleBuffer& src, uint32_t srcIndex, uint32_t dstIndex, uint32_t n);

    void SetUsesRotationalSpeed();
    void SetUsesAxisOfRotation();
    bool UsesRotationalSpeed() const { return usesRotationalSpeed; }
    bool UsesAxisOfRotation() const { return usesAxisOfRotation; }
    // Keeps the first n accumulator arrays (0..2), new ones zero-filled.
    void SetEmitAccumulatorCount(uint32_t n);
    uint32_t GetEmitAccumulatorCount() const { return emitAccumulatorCount; }

    float NormalizedAge(uint32_t i) const { return (startLifetime[i] - lifetime[i]) / startLifetime[i]; }

    ParticleArray<Vector3f> position;
    ParticleArray<Vector3f> velocity;
    ParticleArray<Vector3f> animatedVelocity;
    ParticleArray<Vector3f> axisOfRotation;
    ParticleArray<float> rotation;
    ParticleArray<float> rotationalSpeed;
    ParticleArray<float> size;
    ParticleArray<ColorRGBA32> color;
    ParticleArray<uint32_t> randomSeed;
    ParticleArray<float> lifetime;
    ParticleArray<float> startLifetime;
    // Birth sub-emitter rate fractions, one array per birth sub-emitter.
    ParticleArray<float> emitAccumulator[2];

private:
    bool usesAxisOfRotation = false;
    bool usesRotationalSpeed = false;
    uint32_t emitAccumulatorCount = 0;
};

// Render-time values of one draw, derived from the buffer by the modules.
struct ParticleRenderData
{
    std::vector<ColorRGBA32> color;
    std::vector<float> size;
    // Position in the texture-sheet sequence, [0, 1); empty while no drawn
    // system animates a sheet.
    std::vector<float> sheetFrame;

    void Resize(uint32_t count);
    void Swap(uint32_t i, uint32_t j);
};

} // namespace Orvex
