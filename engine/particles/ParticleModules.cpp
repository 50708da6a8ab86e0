/*
 * Decides how many particles a time step emits, gives them their starting values and spreads them
 * over the emitter's shape. EmissionModule turns the step into counts, carrying fractions over in
 * the caller's ParticleEmitState. InitialModule then puts each new particle at the emitter's
 * origin, and ShapeModule::Start has to come after it, because it offsets that position and reuses
 * the length of that velocity. Both of these modules draw from their own random stream, so for a
 * fixed seed the number and order of draws are part of the result. Mesh shapes emit from a cached
 * copy of the mesh, which must be filled beforehand.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/particles/ParticleSimulation.h"
#include "engine/player/InstalledInterfaces.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Orvex
{
namespace
{
// Fresh seeds for systems whose seed is 0; the first handed out is 0x1338.
std::atomic<uint32_t> g_SeedCounter{0x1337u};

uint32_t NextSeed()
{
    // fetch_add returns the value before the increment, hence the extra one. Being atomic, it
    // hands different seeds to systems that reset on different threads.
    return g_SeedCounter.fetch_add(1u) + 1u;
}

constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

// --- Emission -------------------------------------------------------------

int EmissionModule::CountBursts(float t0, float t1) const
{
    // The range is half open, so a burst on the border of two steps counts once: one at 1.0 is
    // left out of 0.9 to 1.0 and taken by 1.0 to 1.1.
    int sum = 0;
    const int bursts = std::min<int>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < bursts; ++i)
        if (t0 <= burstTime[i] && burstTime[i] < t1)
            sum += burstCount[i];
    return sum;
}

// The fractional part of the result stays in pair.emitFraction, so pass the same pair on every
// step of a system; otherwise low rates would never add up to a whole particle.
EmitCount EmissionModule::ComputeEmitCount(ParticleEmitState& pair, const Vector3f& v, float t0, float t1, float dt,
                                           float duration) const
{
    float amount;
    bool wrapped = false;
    // Times before zero collapse to zero, so a step that lies wholly before the start emits
    // nothing by time and covers no bursts.
    const float a = std::max(t0, 0.0f), b = std::max(t1, 0.0f);
    if (m_Type != 0)
    {
        // Here the rate is per unit of distance: speed times dt is the path covered in the step.
        // Bursts are not counted for this type.
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        amount = speed * std::max(rate.Evaluate(t1 / duration, 1.0f), 0.0f) * dt;
    }
    else if (b >= a)
    {
        amount = (b - a) * std::max(rate.Evaluate(b / duration, 1.0f), 0.0f);
    }
    else
    {
        // The step ran past the end of the loop. The part after the restart uses the rate at b,
        // the part before it the rate at the loop's end. With duration 5, a 4.9, b 0.1 and a rate
        // of 10, that is 1 + 1 = 2 particles.
        wrapped = true;
        amount = b * std::max(rate.Evaluate(b / duration, 1.0f), 0.0f) +
                 (duration - a) * std::max(rate.Evaluate(1.0f, 1.0f), 0.0f);
    }
    // The spacing of particles as a fraction of the step: an amount of 4 gives 0.25. Tiny amounts
    // fall back to 1, which also avoids a division by zero.
    pair.emitInterval = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    // An amount of 2.5 with 0.7 carried over gives 3.2: three particles now, and 0.2 kept for the
    // next step.
    const float s = amount + pair.emitFraction;
    const int n = static_cast<int>(s);
    pair.emitFraction = s - static_cast<float>(n);
    EmitCount result{n, n};
    if (m_Type == 0)
    {
        // A wrapped step asks for two ranges. The small addition to duration lets a burst set
        // exactly at the loop's end fire in spite of the half-open test.
        if (wrapped)
            result.total += CountBursts(0.0f, b) + CountBursts(a, duration + 0.0001f);
        else
            result.total += CountBursts(a, b);
    }
    return result;
}

void EmissionModule::CheckConsistency()
{
    rate.SetScalar(std::max(rate.scalar, 0.0f));
    // Only four bursts exist; a larger stored count would read past them.
    m_BurstCount = std::min<uint8_t>(m_BurstCount, kMaxBursts);
    // ComputeEmitCount never asks for times below zero, so a burst with a negative time would not
    // fire; at zero it fires with the start of the loop. The loop relies on the count having been
    // limited first.
    for (int i = 0; i < m_BurstCount; ++i)
        burstTime[i] = std::max(burstTime[i], 0.0f);
}

// --- Initial --------------------------------------------------------------

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& emitter,
                          uint32_t first, float time)
{
    const float tn = time / settings.lengthInSec;
    const Vector3f origin(emitter.Get(0, 3), emitter.Get(1, 3), emitter.Get(2, 3));
    const Vector3f forward(emitter.Get(0, 2), emitter.Get(1, 2), emitter.Get(2, 2));
    const uint32_t count = buffer.GetParticleCount();
    for (uint32_t i = first; i < count; ++i)
    {
        // One draw drives colour, size, lifetime and rotation together, so these vary in step
        // within a particle. The second draw below becomes the particle's own seed.
        const uint32_t w1 = random.Get();
        const float r = ParticleRand::ToFloat(w1);
        const ColorRGBA32 colour = startColor.Evaluate(tn, ParticleRand::ColorByte(w1));
        const float size = startSize.Evaluate(tn, r);
        const float life = startLifetime.Evaluate(tn, r);
        const float rotation = startRotation.Evaluate(tn, r);
        // Only a base for the shape: PlaceParticle adds its offset to this position and keeps just
        // the length of this velocity, replacing its direction.
        buffer.position[i] = origin;
        buffer.velocity[i] = forward;
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.lifetime[i] = buffer.startLifetime[i] = std::max(life, 0.0f);
        buffer.size[i] = std::max(size, 0.0f);
        buffer.rotation[i] = rotation;
        if (buffer.UsesRotationalSpeed())
            buffer.rotationalSpeed[i] = 0.0f;
        buffer.color[i] = colour;
        buffer.randomSeed[i] = random.Get();
        if (buffer.UsesAxisOfRotation())
            buffer.axisOfRotation[i] = Vector3f(0, 0, 1);
    }
}

// Emits after the fact: each particle is aged to where it would be by now, and only those still
// alive are appended. Unlike Start, it grows the buffer itself.
void InitialModule::StartFromEmissionEvent(const ParticleSystemSettings& settings, ParticleBuffer& buffer,
                                           const Matrix4x4f& emitter, const EmissionEvent& event)
{
    const float tn = event.time / settings.lengthInSec;
    const Vector3f origin(emitter.Get(0, 3), emitter.Get(1, 3), emitter.Get(2, 3));
    const Vector3f forward(emitter.Get(0, 2), emitter.Get(1, 2), emitter.Get(2, 2));
    for (int32_t k = 0; k < event.count; ++k)
    {
        const uint32_t w1 = random.Get();
        const float r = ParticleRand::ToFloat(w1);
        const ColorRGBA32 colour = startColor.Evaluate(tn, ParticleRand::ColorByte(w1));
        const float size = startSize.Evaluate(tn, r);
        const float life = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        const float rotation = startRotation.Evaluate(tn, r);
        // Burst particles are born at the end of their step, the rate's spread over it.
        const float spread =
            k < event.rateCount ? (static_cast<float>(k) + event.emitFraction) * event.secondsBetween : 0.0f;
        // With life 2, age 1.5, emitFraction 0.5 and 0.1 seconds between particles, particle 3 has
        // a spread of 0.35 and 0.15 seconds left. Particle 5 has a spread of 0.55 and is skipped.
        const float remaining = life - event.age - spread;
        if (remaining < 0.0f)
            continue; // already dead: no second draw
        // The old count is the index of the new slot, so it has to be read before the resize.
        const uint32_t i = buffer.GetParticleCount();
        buffer.Resize(i + 1);
        buffer.position[i] = origin;
        buffer.velocity[i] = forward;
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.lifetime[i] = remaining;
        // Keeps the full life while lifetime holds what remains; their difference is the age the
        // particle has already reached.
        buffer.startLifetime[i] = life;
        buffer.size[i] = std::max(size, 0.0f);
        buffer.rotation[i] = rotation;
        if (buffer.UsesRotationalSpeed())
            buffer.rotationalSpeed[i] = 0.0f;
        buffer.color[i] = colour;
        buffer.randomSeed[i] = random.Get();
        if (buffer.UsesAxisOfRotation())
            buffer.axisOfRotation[i] = Vector3f(0, 0, 1);
        for (uint32_t a = 0; a < buffer.GetEmitAccumulatorCount(); ++a)
            buffer.emitAccumulator[a][i] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state) const
{
    // Without a physics interface there is no gravity, rather than a failure.
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return Vector3f(0, 0, 0);
    Vector3f g = physics->GetGravity() * gravityModifier;
    // When particles move with the transform they are simulated in its local space, so world
    // gravity has to be turned into that space before it is added to their velocities.
    if (settings.moveWithTransform)
        g = state.worldToLocal.MultiplyVector3(g);
    return g;
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                           ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt) const
{
    const Vector3f d = GetGravity(settings, state) * dt;
    // Changes shorter than 0.0001 (squared, 1e-8) are not worth a pass over the particles.
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f))
        for (uint32_t i = first; i < end; ++i)
            buffer.velocity[i] += d;
    // The animated velocity and rotational speed are rebuilt every step. This has to run before
    // the modules that add to them; without the reset their contributions would pile up from step
    // to step.
    for (uint32_t i = first; i < end; ++i)
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
    if (buffer.UsesRotationalSpeed())
        for (uint32_t i = first; i < end; ++i)
            buffer.rotationalSpeed[i] = 0.0f;
}

void InitialModule::CheckConsistency()
{
    // This module cannot be switched off: without it new particles would have no starting values.
    enabled = true;
    const float life = startLifetime.scalar;
    // Keeps the lifetime between 0.05 and 100000 seconds. NaN needs its own test because every
    // comparison with it is false, so it would pass the lower limit.
    startLifetime.SetScalar(life < 0.05f || std::isnan(life) ? 0.05f : std::min(life, 100000.0f));
    startSize.SetScalar(std::max(startSize.scalar, 0.0f));
    maxNumParticles = std::max(maxNumParticles, 0);
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A seed other than zero makes the effect repeat on every reset; zero takes a fresh seed, so
    // each reset plays differently.
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextSeed());
}

// --- Shape ----------------------------------------------------------------

void ShapeModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Vector3f& scale, float p, float q) const
{
    const float A = angle / 180.0f * 3.14159265358979f;
    const float sA = std::sin(A), cA = std::cos(A);
    const float r = radius;
    Vector3f shapeLo = lo, shapeHi = hi;
    switch (type)
    {
    case kShapeSphere:
    case kShapeSphereShell:
        shapeLo = Vector3f(-r, -r, -r);
        shapeHi = Vector3f(r, r, r);
        break;
    case kShapeHemisphere:
    case kShapeHemisphereShell:
        shapeLo = Vector3f(-r, -r, 0);
        shapeHi = Vector3f(r, r, r);
        break;
    case kShapeCone:
    case kShapeConeShell:
        shapeLo = Vector3f(-r, -r, 0);
        shapeHi = Vector3f(r, r, 0);
        break;
    case kShapeBox:
        shapeLo = Vector3f(-boxX, -boxY, -boxZ) * 0.5f;
        shapeHi = Vector3f(boxX, boxY, boxZ) * 0.5f;
        break;
    case kShapeMesh:
        // A mesh shape without cached vertices shrinks to a point at the origin.
        shapeLo = shapeHi = Vector3f(0, 0, 0);
        if (!m_Vertices.empty())
        {
            shapeLo = shapeHi = m_Vertices[0].position;
            for (const MeshEmitVertex& v : m_Vertices)
                for (int a = 0; a < 3; ++a)
                {
                    shapeLo[a] = std::min(shapeLo[a], v.position[a]);
                    shapeHi[a] = std::max(shapeHi[a], v.position[a]);
                }
        }
        break;
    case kShapeConeVolume:
    case kShapeConeVolumeShell:
    {
        const float e = r + length * sA;
        shapeLo = Vector3f(-e, -e, 0);
        shapeHi = Vector3f(e, e, length * cA);
        break;
    }
    default:
        break;
    }
    for (int a = 0; a < 3; ++a)
    {
        shapeLo[a] *= scale[a];
        shapeHi[a] *= scale[a];
    }
    // The directions particles start in, per axis.
    Vector3f dirLo(-1, -1, -1), dirHi(1, 1, 1);
    const bool coneLike = type == kShapeCone || type == kShapeConeShell;
    if (randomDirection)
    {
        if (coneLike)
        {
            // The upper z is 1 rather than cA because PlaceParticle normalises directions: one
            // drawn near the cone's axis ends up pointing straight along z.
            dirLo = Vector3f(-sA, -sA, 0);
            dirHi = Vector3f(sA, sA, 1);
        }
        else
        {
            // Directions now cover the whole sphere, so the sign of a distance no longer matters.
            // A negative q would otherwise pull the box inwards in the sums below.
            p = std::fabs(p);
            q = std::fabs(q);
        }
    }
    else if (type == kShapeHemisphere || type == kShapeHemisphereShell)
        dirLo.z = 0;
    else if (type == kShapeBox)
        dirLo = Vector3f(0, 0, 0), dirHi = Vector3f(0, 0, 1);
    else if (coneLike || type == kShapeConeVolume || type == kShapeConeVolumeShell)
        dirLo = Vector3f(-sA, -sA, 0), dirHi = Vector3f(sA, sA, 1);
    // Both products with p are compared on each side, since a negative p swaps which is smaller.
    // For a sphere of radius 1 at scale 1, with p 0 and q 5, each axis runs from -6 to 6.
    for (int a = 0; a < 3; ++a)
    {
        lo[a] = std::min({p * dirHi[a], p * dirLo[a], shapeLo[a] + q * dirLo[a], shapeLo[a]});
        hi[a] = std::max({shapeHi[a], shapeHi[a] + q * dirHi[a], p * dirLo[a], p * dirHi[a]});
    }
}

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, static_cast<int32_t>(kShapeConeVolumeShell));
    placementMode = std::clamp(placementMode, 0, 2);
    // A radius of zero would leave sphere particles without an offset, and as their direction is
    // that offset, without velocity too. NaN is replaced as well.
    radius = radius <= 0.01f || std::isnan(radius) ? 0.01f : radius;
    angle = std::clamp(angle, 0.0f, 90.0f);
    length = std::max(length, 0.0f);
    boxX = std::max(boxX, 0.0f);
    boxY = std::max(boxY, 0.0f);
    boxZ = std::max(boxZ, 0.0f);
}

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextSeed());
}

void ShapeModule::ClearMeshData()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
}

void ShapeModule::UpdateMeshData(const Mesh* mesh)
{
    // With no usable mesh the old cache is dropped too, so Start leaves particles at the emitter's
    // origin instead of placing them on a stale mesh.
    if (mesh == nullptr || !mesh->HasVertexData() || mesh->GetSubMeshCount() == 0)
    {
        ClearMeshData();
        return;
    }
    const uint32_t count = mesh->GetVertexCount();
    std::vector<Vector3f> positions(count);
    mesh->ExtractVertexArray(positions.data());
    std::vector<MeshEmitVertex> vertices(count);
    const VertexData& data = mesh->GetVertexData();
    const ChannelInfo& normalInfo = data.GetChannel(kShaderChannelNormal);
    // Normals are read as floats, so any other format counts as absent and the vertices keep their
    // default normal.
    const StrideIterator normals = normalInfo.IsValid() && normalInfo.format == kChannelFormatFloat
                                       ? data.GetChannelIterator(kShaderChannelNormal)
                                       : StrideIterator{};
    std::vector<ColorRGBA32> colours;
    if (data.GetChannel(kShaderChannelColor).IsValid())
    {
        colours.resize(count);
        mesh->ExtractColorArray32(colours.data());
    }
    for (uint32_t v = 0; v < count; ++v)
    {
        vertices[v].position = positions[v];
        if (normals.pointer != nullptr)
            vertices[v].normal = normals.At<Vector3f>(v);
        if (!colours.empty())
            vertices[v].color = colours[v];
    }
    std::vector<uint32_t> triangles;
    // Triangles come from the first submesh only, while the vertices are those of the whole mesh.
    // Placement on vertices can therefore use points that edge and surface placement never reach.
    mesh->GetTriangles(triangles, 0);
    std::vector<uint16_t> indices;
    indices.reserve(triangles.size());
    for (uint32_t index : triangles)
        indices.push_back(static_cast<uint16_t>(std::min<uint32_t>(index, 0xFFFF)));
    SetMeshData(vertices.data(), static_cast<int>(count), indices.data(), static_cast<int>(indices.size()));
}

void ShapeModule::SetMeshData(const MeshEmitVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount)
{
    ClearMeshData();
    m_Vertices.assign(vertices, vertices + vertexCount);
    // Leftover indices that don't make up a full triangle are ignored.
    for (int k = 0; k + 2 < indexCount; k += 3)
    {
        MeshEmitTriangle tri;
        bool valid = true;
        for (int j = 0; j < 3; ++j)
        {
            tri.index[j] = indices[k + j];
            valid = valid && indices[k + j] < vertexCount;
        }
        if (!valid)
            continue; // an index outside the vertices cannot be placed on
        const Vector3f& a = m_Vertices[tri.index[0]].position;
        // Half the length of the cross product of two sides: a right triangle with legs 3 and 4
        // has area 6.
        tri.area =
            0.5f * Magnitude(Cross(m_Vertices[tri.index[2]].position - a, m_Vertices[tri.index[1]].position - a));
        m_TotalArea += tri.area;
        m_Triangles.push_back(tri);
    }
    // Largest first, so the linear search in RandomPositionOnMesh usually ends after a few
    // triangles.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshEmitTriangle& l, const MeshEmitTriangle& r) { return l.area > r.area; });
}

// Needs at least one triangle; Start checks this before it places anything.
void ShapeModule::RandomPositionOnMesh(Vector3f& position, Vector3f& normal, ColorRGBA32& color, bool edge)
{
    // Picks triangles in proportion to their area. With areas 6, 3 and 1, a draw of 0.25 gives a
    // target of 7.5; the running sums are 6 and 9, so the second is picked.
    const float target = (1.0f - random.GetFloat()) * m_TotalArea;
    size_t pick = 0;
    float sum = 0.0f;
    bool found = false;
    for (size_t t = 0; t < m_Triangles.size(); ++t)
    {
        sum += m_Triangles[t].area;
        if (!(sum < target))
        {
            pick = t;
            found = true;
            break;
        }
    }
    // The total was summed in another order than this loop's, so rounding can leave the sum just
    // short of the target. The largest triangle then stands in.
    if (!found)
        pick = 0;
    float a = random.GetFloat(), b = random.GetFloat();
    // Two draws cover a square, twice the triangle. Folding the far half back keeps the spread
    // even: 0.7 and 0.6 become 0.3 and 0.4, leaving 0.3 for c.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    float c = 1.0f - a - b;
    if (edge)
    {
        // Moves the point onto the edge opposite a random corner by sharing that corner's weight
        // between the other two. Weights 0.2, 0.3, 0.5 with e 2 become 0.45, 0.55, 0, still
        // summing to 1.
        const uint32_t e = random.Get() % 3u;
        float* w[3] = {&a, &b, &c};
        const float half = *w[e] * 0.5f;
        *w[(e + 1) % 3] += half;
        *w[(e + 2) % 3] += half;
        *w[e] = 0.0f;
    }
    const MeshEmitVertex& v0 = m_Vertices[m_Triangles[pick].index[0]];
    const MeshEmitVertex& v1 = m_Vertices[m_Triangles[pick].index[1]];
    const MeshEmitVertex& v2 = m_Vertices[m_Triangles[pick].index[2]];
    position = v0.position * a + v1.position * b + v2.position * c;
    normal = v0.normal * a + v1.normal * b + v2.normal * c;
    for (int ch = 0; ch < 4; ++ch)
    {
        const float f = (v0.color[ch] * a + v1.color[ch] * b + v2.color[ch] * c) / 255.0f;
        color[ch] = static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

void ShapeModule::PlaceParticle(const Matrix4x4f& emitter, const Vector3f& scale, ParticleBuffer& buffer, uint32_t i,
                                const Vector3f& p, Vector3f d, bool randomFlag)
{
    if (randomFlag)
    {
        // An even z and an even angle give directions spread evenly over the sphere; s is the
        // ring's radius at that height, 0.8 for z 0.6.
        const float z = 1.0f - 2.0f * random.GetFloat();
        const float theta = (1.0f - random.GetFloat()) * kTwoPi;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        d = Vector3f(s * std::cos(theta), s * std::sin(theta), z);
    }
    const float len = Magnitude(d);
    // A direction too short to normalise becomes zero, and the particle then starts without
    // velocity.
    d = len > 0.00001f ? d / len : Vector3f(0, 0, 0);
    const Vector3f offset = emitter.MultiplyVector3(Vector3f(p.x * scale.x, p.y * scale.y, p.z * scale.z));
    buffer.position[i] += offset;
    // The shape supplies the direction, the velocity already in the buffer supplies the speed.
    buffer.velocity[i] = emitter.MultiplyVector3(d) * Magnitude(buffer.velocity[i]);
    if (buffer.UsesAxisOfRotation())
    {
        // The axis is perpendicular to z and the direction. When the two are within about 6
        // degrees of parallel the cross product is too short, so the offset is tried next and then
        // plain y, and Normalize never gets a vector near zero.
        Vector3f c = Cross(Vector3f(0, 0, 1), d);
        if (static_cast<double>(Dot(c, c)) <= 0.01)
            c = Cross(Vector3f(0, 0, 1), offset);
        if (static_cast<double>(Dot(c, c)) <= 0.01)
            c = Vector3f(0, 1, 0);
        buffer.axisOfRotation[i] = Normalize(c);
    }
}

void ShapeModule::Start(const ParticleSystemRunState& state, ParticleBuffer& buffer, const Matrix4x4f& emitter,
                        uint32_t first)
{
    // Leaves the particles as InitialModule set them. Past this point the vertex and triangle
    // picks can rely on lists that aren't empty.
    if (type == kShapeMesh && (m_Vertices.empty() || m_Triangles.empty()))
        return;
    if (type < 0 || type > kShapeConeVolumeShell)
        return;
    const float A = ((angle / 360.0f) * 2.0f) * 3.14159265358979f;
    const float cA = std::cos(A), sA = std::sin(A);
    auto randomAngle = [this] { return (1.0f - random.GetFloat()) * kTwoPi; };
    auto randomHeight = [this] { return 1.0f - 2.0f * random.GetFloat(); };
    // The square root evens out the spread over a disc: a draw of 0.75 gives radius 0.5, so a
    // quarter of the particles fall in the inner quarter of the area.
    auto randomRadius = [this] { return std::sqrt(1.0f - random.GetFloat()); };
    auto unitRim = [](float theta, float& cx, float& cy)
    {
        cx = std::cos(theta);
        cy = std::sin(theta);
        const float l = std::sqrt(cx * cx + cy * cy);
        if (l > 0.00001f)
        {
            cx /= l;
            cy /= l;
        }
        else
            cx = cy = 0.0f;
    };
    const uint32_t count = buffer.GetParticleCount();
    for (uint32_t i = first; i < count; ++i)
    {
        Vector3f P, D;
        bool randomFlag = randomDirection;
        switch (type)
        {
        case kShapeSphere:
        case kShapeSphereShell:
        case kShapeHemisphere:
        case kShapeHemisphereShell:
        {
            const float z = randomHeight();
            const float theta = randomAngle();
            const bool volume = type == kShapeSphere || type == kShapeHemisphere;
            // The cube root does the same for a ball: one eighth of the volume lies within half
            // the radius. Shells skip this draw and stay on the surface.
            const float q = volume ? std::pow(random.GetFloat(), 0.33333334f) : 1.0f;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            P = Vector3f(s * std::cos(theta), s * std::sin(theta), z) * (radius * q);
            if (type == kShapeHemisphere || type == kShapeHemisphereShell)
                P.z = std::fabs(P.z);
            D = P;
            break;
        }
        case kShapeCone:
        {
            // Angle and radius are shared by position and direction, so particles at the centre go
            // straight and those at the rim lean out by the full angle. With randomDirection a
            // second pair is drawn, still within the cone.
            float theta = randomAngle();
            float rho = randomRadius();
            P = Vector3f(radius * rho * std::cos(theta), radius * rho * std::sin(theta), 0.0f);
            if (randomDirection)
            {
                theta = randomAngle();
                rho = randomRadius();
            }
            D = Vector3f(sA * rho * std::cos(theta), sA * rho * std::sin(theta), cA);
            // The random direction was handled above; leaving the flag set would let PlaceParticle
            // replace it with one from the whole sphere.
            randomFlag = false;
            break;
        }
        case kShapeBox:
        {
            // Separate initialisers fix the order of the three draws; as constructor arguments
            // their order would be unspecified. With boxX 2 and u1 0.25, x is 0.75 - 0.25 = 0.5.
            const float u1 = random.GetFloat(), u2 = random.GetFloat(), u3 = random.GetFloat();
            P = Vector3f((boxX / 2) * (1 - u1) - (boxX / 2) * u1, (boxY / 2) * (1 - u2) - (boxY / 2) * u2,
                         (boxZ / 2) * (1 - u3) - (boxZ / 2) * u3);
            D = Vector3f(0, 0, 1);
            break;
        }
        case kShapeMesh:
        {
            ColorRGBA32 c(255, 255, 255, 255);
            if (placementMode == 0)
            {
                const MeshEmitVertex& v = m_Vertices[random.Get() % m_Vertices.size()];
                P = v.position;
                D = v.normal;
                c = v.color;
            }
            else if (placementMode == 1 || placementMode == 2)
                RandomPositionOnMesh(P, D, c, placementMode == 1);
            else
                continue;
            ColorRGBA32& pc = buffer.color[i];
            // Tints the start colour with the mesh colour. Adding one makes 255 leave a channel
            // unchanged, while 127 halves it: 200 * 128 >> 8 is 100.
            for (int ch = 0; ch < 4; ++ch)
                pc[ch] = static_cast<uint8_t>((pc[ch] * (c[ch] + 1)) >> 8);
            break;
        }
        case kShapeConeShell:
        {
            float cx, cy;
            unitRim(randomAngle(), cx, cy);
            P = Vector3f(radius * cx, radius * cy, 0.0f);
            D = Vector3f(sA * cx, sA * cy, cA);
            if (randomDirection)
            {
                // Only the direction is drawn again; the position stays on the rim.
                const float theta = randomAngle(), rho = randomRadius();
                D = Vector3f(sA * rho * std::cos(theta), sA * rho * std::sin(theta), cA);
            }
            randomFlag = false;
            break;
        }
        case kShapeConeVolume:
        case kShapeConeVolumeShell:
        {
            Vector3f B;
            if (type == kShapeConeVolume)
            {
                const float theta = randomAngle(), rho = randomRadius();
                B = Vector3f(radius * rho * std::cos(theta), radius * rho * std::sin(theta), 0.0f);
                D = Vector3f(sA * rho * std::cos(theta), sA * rho * std::sin(theta), cA);
            }
            else
            {
                float cx, cy;
                unitRim(randomAngle(), cx, cy);
                B = Vector3f(radius * cx, radius * cy, 0.0f);
                D = Vector3f(sA * cx, sA * cy, cA);
            }
            const float l = Magnitude(D);
            const Vector3f n = l > 0.00001f ? D / l : Vector3f(0, 0, 0);
            // Moves the particle from the base along its own direction. For a shell with radius 1,
            // angle 30 and length 2, the far end lies 2 from the axis at height 1.73. The random
            // flag stays set here, so randomDirection changes the velocity but not this position.
            P = B + n * (length * random.GetFloat());
            break;
        }
        default:
            continue;
        }
        PlaceParticle(emitter, state.worldScale, buffer, i, P, D, randomFlag);
    }
}

} // namespace Orvex
