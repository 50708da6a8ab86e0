#include "engine/particles/ParticleBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
TEST(ParticleBuffer, AssignExternalViewsOneBlockInItsOrder)
{
    EXPECT_EQ(ParticleBuffer::GetMaxBytesPerParticle(), 84u);
    constexpr uint32_t n = 5;
    std::vector<uint32_t> block(ParticleBuffer::GetMaxBytesPerParticle() * n / 4, 0u);

    // Every optional array kept: the block is used whole.
    ParticleBuffer all;
    all.SetUsesRotationalSpeed();
    all.SetUsesAxisOfRotation();
    all.SetEmitAccumulatorCount(2);
    all.Resize(3); // owned storage, freed by the assignment
    all.AssignExternal(block.data(), n);
    ASSERT_EQ(all.GetParticleCount(), n);
    const auto* base = reinterpret_cast<const char*>(block.data());
    auto offset = [base](const void* p) { return static_cast<long>(static_cast<const char*>(p) - base); };
    EXPECT_EQ(offset(all.position.data()), 0);
    EXPECT_EQ(offset(all.velocity.data()), 12 * n);
    EXPECT_EQ(offset(all.animatedVelocity.data()), 24 * n);
    EXPECT_EQ(offset(all.rotation.data()), 36 * n);
    EXPECT_EQ(offset(all.rotationalSpeed.data()), 40 * n);
    EXPECT_EQ(offset(all.size.data()), 44 * n);
    EXPECT_EQ(offset(all.color.data()), 48 * n);
    EXPECT_EQ(offset(all.randomSeed.data()), 52 * n);
    EXPECT_EQ(offset(all.lifetime.data()), 56 * n);
    EXPECT_EQ(offset(all.startLifetime.data()), 60 * n);
    EXPECT_EQ(offset(all.axisOfRotation.data()), 64 * n);
    EXPECT_EQ(offset(all.emitAccumulator[0].data()), 76 * n);
    EXPECT_EQ(offset(all.emitAccumulator[1].data()), 80 * n);
    EXPECT_EQ(offset(all.emitAccumulator[1].data() + n), 84 * n);

    // Writes land in the block; no copy is taken.
    all.lifetime[2] = 7.5f;
    float stored;
    std::memcpy(&stored, base + 56 * n + 2 * 4, 4);
    EXPECT_EQ(stored, 7.5f);

    // Without the optional arrays they take no room: the accumulators and axis are skipped.
    ParticleBuffer plain;
    plain.AssignExternal(block.data(), n);
    EXPECT_EQ(offset(plain.size.data()), 40 * n);
    EXPECT_EQ(offset(plain.startLifetime.data()), 56 * n);

    // Growing past the view copies into owned storage and keeps the values.
    plain.lifetime[4] = 3.0f;
    plain.Resize(n + 2);
    EXPECT_NE(static_cast<const void*>(plain.lifetime.data()), static_cast<const void*>(base + 52 * n));
    EXPECT_EQ(plain.lifetime[4], 3.0f);
    EXPECT_EQ(plain.GetParticleCount(), n + 2);
}

} // namespace
} // namespace Orvex
