#pragma once

// Chooses a crowd member's next velocity among sampled candidates: each is
// scored for straying from the desired and current velocity, for passing
// other movers on the wrong side and for a short time to impact with a disc
// (member or obstacle) or a wall; the best one centres a pattern half the
// size, a fixed number of times. One sampler per crowd job, reused for each
// member; nothing is allocated.

#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
struct AvoidancePreset
{
    float bias = 0.7f;
    float desiredWeight = 0.2f;
    float currentWeight = 0.1f;
    float sideWeight = 0.8f;
    float impactWeight = 1.0f;
    float horizon = 2.0f;
    std::uint8_t ringDivisions = 7; // 0 counts as 1, above 32 as 32
    std::uint8_t rings = 3;         // 0 counts as 1, above 4 as 4
    std::uint8_t depth = 3;         // 0: the first centre, unscored
};

struct SamplerDisc
{
    NavVec3 position;
    NavVec3 velocity;
    float radius;
    float weight; // the member's share of the effort to avoid this disc
    NavVec3 desiredVelocity;
    NavVec3 direction;
    NavVec3 side;
};

struct SamplerWall
{
    NavVec3 start;
    NavVec3 end;
    bool touching;
};

class VelocitySampler
{
public:
    static constexpr int kMaxDiscs = 8;
    static constexpr int kMaxWalls = 8;

    void Reset() { m_DiscCount = m_WallCount = 0; }
    void AddDisc(NavVec3 position, float radius, float weight, NavVec3 velocity, NavVec3 desiredVelocity);
    void AddWall(NavVec3 start, NavVec3 end);
    void Prepare(NavVec3 position, NavVec3 desiredVelocity, float speed, const AvoidancePreset& preset);
    float Score(NavVec3 candidate, NavVec3 position, float radius, NavVec3 velocity, NavVec3 desiredVelocity) const;
    // Number of candidates scored.
    int Sample(NavVec3 position, float radius, float speed, NavVec3 velocity, NavVec3 desiredVelocity,
               NavVec3* outVelocity, const AvoidancePreset& preset);

    int DiscCount() const { return m_DiscCount; }
    int WallCount() const { return m_WallCount; }
    const SamplerWall& Wall(int i) const { return m_Walls[i]; }

private:
    AvoidancePreset m_Preset;
    float m_InverseHorizon = 0.5f;
    float m_InverseSpeed = 0.0f;
    SamplerDisc m_Discs[kMaxDiscs];
    SamplerWall m_Walls[kMaxWalls];
    int m_DiscCount = 0;
    int m_WallCount = 0;
};

} // namespace Orvex
