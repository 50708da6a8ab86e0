/*
 * Picks a velocity by scoring a pattern of candidates around a centre, then repeating with a
 * smaller pattern around the best one. Callers reset the sampler, add discs and walls, then call
 * Sample, which runs Prepare once and Score for each candidate within the speed limit. Prepare
 * stores per-disc directions, wall contact and the inverse factors in members, so Score depends on
 * it having run for the same member. Movement is judged in the horizontal plane, and the lowest
 * score wins.
 */
#include "engine/navigation/VelocitySampler.h"

#include "engine/navigation/NavGeometry.h"

#include <cmath>

namespace Orvex
{
namespace
{
float Dot2D(NavVec3 a, NavVec3 b)
{
    return a.x * b.x + a.z * b.z;
}
float Length2D(NavVec3 v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}
float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

void VelocitySampler::AddDisc(NavVec3 position, float radius, float weight, NavVec3 velocity, NavVec3 desiredVelocity)
{
    // Discs past the eighth are dropped, so the order of adding decides which ones count.
    if (m_DiscCount >= kMaxDiscs)
        return;
    SamplerDisc& disc = m_Discs[m_DiscCount++];
    disc = SamplerDisc{};
    disc.position = position;
    disc.radius = radius;
    disc.weight = weight;
    disc.velocity = velocity;
    disc.desiredVelocity = desiredVelocity;
}

void VelocitySampler::AddWall(NavVec3 start, NavVec3 end)
{
    if (m_WallCount >= kMaxWalls)
        return;
    m_Walls[m_WallCount++] = SamplerWall{start, end, false};
}

void VelocitySampler::Prepare(NavVec3 position, NavVec3 desiredVelocity, float speed, const AvoidancePreset& preset)
{
    for (int i = 0; i < m_DiscCount; ++i)
    {
        SamplerDisc& disc = m_Discs[i];
        NavVec3 direction = disc.position - position;
        // A disc at the member's own position has no direction; an arbitrary one avoids dividing
        // by zero.
        if (navDot(direction, direction) < 0.00001f)
            direction.x = 1.0f;
        float length = std::sqrt(navDot(direction, direction));
        disc.direction = direction * (1.0f / length);
        NavVec3 d = disc.desiredVelocity - desiredVelocity;
        // side is the direction to be penalised. In a head-on meeting along x the cross product is
        // 0, below 0.01, so the member facing +x gets side +z and the one facing -x gets -z. They
        // therefore swerve to opposite sides instead of mirroring each other.
        if (d.x * disc.direction.z - d.z * disc.direction.x < 0.01f)
            disc.side = {-disc.direction.z, 0.0f, disc.direction.x};
        else
            disc.side = {disc.direction.z, 0.0f, -disc.direction.x};
    }
    // Touching means closer than 0.01, as the distance is squared.
    for (int i = 0; i < m_WallCount; ++i)
        m_Walls[i].touching = pointSegmentDistanceSquared2D(position, m_Walls[i].start, m_Walls[i].end) < 0.0001f;
    m_Preset = preset;
    m_InverseHorizon = 1.0f / preset.horizon;
    // Sample has already turned away speeds near zero, which would break this division.
    m_InverseSpeed = 1.0f / speed;
}

float VelocitySampler::Score(NavVec3 candidate, NavVec3 position, float radius, NavVec3 velocity,
                             NavVec3 desiredVelocity) const
{
    float tmin = m_Preset.horizon;
    float side = 0.0f;
    for (int i = 0; i < m_DiscCount; ++i)
    {
        const SamplerDisc& disc = m_Discs[i];
        // With weight 1 this is the candidate relative to the disc; with 0.5 it is the candidate
        // minus the average of both velocities.
        NavVec3 vab = candidate - velocity - (disc.velocity - velocity) * disc.weight;
        side += Clamp01(std::fmin(0.5f * Dot2D(disc.direction, vab) + 0.5f, 2.0f * Dot2D(disc.side, vab)));
        float a = Dot2D(vab, vab);
        if (a < 0.0001f)
            continue;
        NavVec3 sep = disc.position - position;
        float r = disc.radius + radius;
        // Solves for the times at which the gap between centres equals the summed radii. With a
        // gap of 5, radii summing to 1 and a closing speed of 2: a = 4, b = 10, c = 24, root = 2,
        // so contact lasts from t0 = 2 to t1 = 3.
        float b = Dot2D(vab, sep);
        float c = Dot2D(sep, sep) - r * r;
        float discriminant = b * b - a * c;
        if (discriminant < 0.0f)
            continue;
        float root = std::sqrt(discriminant);
        float t0 = (b - root) / a;
        float t1 = (b + root) / a;
        // The discs already overlap. Flipping the sign favours moving apart: at gap 0.5, radii sum
        // 1 and speed 1, approaching turns -0.5 into 0.25, while leaving turns -1.5 into 0.75.
        if (t0 < 0.0f && t1 > 0.0f)
            t0 = -0.5f * t0;
        if (t0 >= 0.0f && t0 < tmin)
            tmin = t0;
    }
    if (m_DiscCount > 0)
        side /= float(m_DiscCount);

    float wmin = m_Preset.horizon;
    for (int i = 0; i < m_WallCount; ++i)
    {
        const SamplerWall& wall = m_Walls[i];
        NavVec3 e = wall.end - wall.start;
        if (wall.touching)
        {
            // The order of start and end decides the blocked side. For a wall running along +x, a
            // candidate with z of 0 or more hits at once, while one with negative z ignores the
            // wall.
            if (e.z * candidate.x - e.x * candidate.z <= 0.0f)
            {
                wmin = 0.0f;
                break;
            }
            continue;
        }
        NavVec3 q = position - wall.start;
        float k = e.x * candidate.z - e.z * candidate.x;
        if (std::fabs(k) < 0.000001f)
            continue;
        // t is the time until the centre point reaches the wall's line, and u the fraction along
        // the wall where it does; outside 0 to 1 it passes beyond an end.
        float t = (e.z * q.x - e.x * q.z) / k;
        float u = (q.x * candidate.z - q.z * candidate.x) / k;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f && t < wmin)
            wmin = t;
    }
    // Wall times count double, so a wall 0.6 away in time weighs like a disc at 1.2.
    if (2.0f * wmin < tmin)
        tmin = 2.0f * wmin;

    // The 0.1 bounds the impact term: at impactWeight 1 it runs from 10 for immediate contact down
    // to about 0.91 at the full horizon.
    return m_Preset.desiredWeight * Length2D(candidate - desiredVelocity) * m_InverseSpeed +
           m_Preset.currentWeight * Length2D(candidate - velocity) * m_InverseSpeed + m_Preset.sideWeight * side +
           m_Preset.impactWeight / (0.1f + tmin * m_InverseHorizon);
}

int VelocitySampler::Sample(NavVec3 position, float radius, float speed, NavVec3 velocity, NavVec3 desiredVelocity,
                            NavVec3* outVelocity, const AvoidancePreset& preset)
{
    if (m_DiscCount == 0 && m_WallCount == 0)
    {
        *outVelocity = desiredVelocity;
        return 0;
    }
    *outVelocity = {0, 0, 0};
    if (speed < 0.00001f)
        return 0;
    Prepare(position, desiredVelocity, speed, preset);

    // These clamps also keep the points within the pattern array, sized for the centre plus 4
    // rings of 32.
    int divisions = preset.ringDivisions == 0 ? 1 : (preset.ringDivisions > 32 ? 32 : preset.ringDivisions);
    int rings = preset.rings == 0 ? 1 : (preset.rings > 4 ? 4 : preset.rings);
    float heading = std::atan2(desiredVelocity.z, desiredVelocity.x);
    float pattern[(1 + 4 * 32) * 2];
    int points = 1;
    pattern[0] = pattern[1] = 0.0f;
    const float step = kTwoPi / float(divisions);
    for (int j = 0; j < rings; ++j)
    {
        float ringRadius = float(rings - j) / float(rings);
        // Odd rings are turned by half a step so that their points fall between those of their
        // neighbours.
        float angle = heading + ((j & 1) ? 0.5f : 0.0f) * step;
        for (int i = 0; i < divisions; ++i)
        {
            pattern[points * 2] = ringRadius * std::cos(angle);
            pattern[points * 2 + 1] = ringRadius * std::sin(angle);
            ++points;
            angle += step;
        }
    }

    // With bias 0.7 and a desired speed equal to speed 2, the centre lies at 1.4 and the spread is
    // 0.6, so the first outer point is the desired velocity itself.
    float cx = preset.bias * desiredVelocity.x;
    float cz = preset.bias * desiredVelocity.z;
    float spread = speed * (1.0f - preset.bias);
    int scored = 0;
    // The small margin keeps rounding from rejecting candidates at exactly full speed.
    const float limit = (speed + 0.001f) * (speed + 0.001f);
    for (int level = 0; level < preset.depth; ++level)
    {
        float bestX = 0.0f;
        float bestZ = 0.0f;
        float bestPenalty = 3.4028235e38f;
        for (int i = 0; i < points; ++i)
        {
            NavVec3 candidate = {cx + spread * pattern[i * 2], 0.0f, cz + spread * pattern[i * 2 + 1]};
            if (candidate.x * candidate.x + candidate.z * candidate.z > limit)
                continue;
            float penalty = Score(candidate, position, radius, velocity, desiredVelocity);
            ++scored;
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                bestX = candidate.x;
                bestZ = candidate.z;
            }
        }
        cx = bestX;
        cz = bestZ;
        spread *= 0.5f;
    }
    *outVelocity = {cx, 0.0f, cz};
    return scored;
}

} // namespace Orvex
