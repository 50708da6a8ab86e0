#pragma once

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Particles as structure of arrays, addressed by index. Removal moves the last
// particle into the hole, so order is not stable.
class ParticleBuffer
{
public:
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

    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<Vector3f> axisOfRotation;
    std::vector<float> rotation;
    std::vector<float> rotationalSpeed;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    std::vector<uint32_t> randomSeed;
    std::vector<float> lifetime;
    std::vector<float> startLifetime;
    // Birth sub-emitter rate fractions, one array per birth sub-emitter.
    std::vector<float> emitAccumulator[2];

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
