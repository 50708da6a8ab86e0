#pragma once

#include "engine/base/math/Matrix4x4.h"
#include "engine/core/object/PPtr.h"
#include "engine/mesh/Mesh.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleBuffer.h"
#include "engine/particles/ParticleRandom.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct ParticleSystemSettings;
struct ParticleSystemRunState;

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabled_) : enabled(enabled_) {}
    virtual ~ParticleSystemModule() = default;
    static constexpr bool kMayContainReferences = false;
    bool enabled;

protected:
    template <class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// The fractional remainder of rate emission, carried between calls.
struct ParticleEmitState
{
    float emitInterval = 0.0f;
    float emitFraction = 0.0f;
};

struct EmitCount
{
    int total = 0;
    int rate = 0;
};

class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    EmissionModule() : ParticleSystemModule(true) {}

    // Window [t0, t1) of the cycle; a window with t1 < t0 wrapped over the end.
    EmitCount ComputeEmitCount(ParticleEmitState& pair, const Vector3f& emitterVelocity, float t0, float t1, float dt,
                               float duration) const;
    int CountBursts(float t0, float t1) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kCounts[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        static const char* const kTimes[kMaxBursts] = {"time0", "time1", "time2", "time3"};
        TransferEnabled(transfer);
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(rate, "rate");
        for (int i = 0; i < kMaxBursts; ++i)
            transfer.Transfer(burstCount[i], kCounts[i]);
        for (int i = 0; i < kMaxBursts; ++i)
            transfer.Transfer(burstTime[i], kTimes[i]);
        transfer.Transfer(m_BurstCount, "m_BurstCount");
        transfer.Align();
    }

    int32_t m_Type = 0; // 0 by time, 1 by distance travelled
    MinMaxCurve rate;
    float burstTime[kMaxBursts] = {0, 0, 0, 0};
    uint16_t burstCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;
};

// One emission step recorded by a fast-forward that rebuilds particles in
// closed form instead of stepping them.
struct EmissionEvent
{
    float time = 0.0f; // within the cycle, when the step emitted
    float age = 0.0f;  // seconds since
    float emitFraction = 0.0f;
    float secondsBetween = 0.0f; // between the rate's particles
    int32_t count = 0;
    int32_t rateCount = 0;
};

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule() : ParticleSystemModule(true) {}

    void Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& emitter,
               uint32_t first, float time);
    // Appends the particles of a recorded event that are still alive.
    void StartFromEmissionEvent(const ParticleSystemSettings& settings, ParticleBuffer& buffer,
                                const Matrix4x4f& emitter, const EmissionEvent& event);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt) const;
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state) const;
    void CheckConsistency();
    // A seed of 0 takes a fresh one from the process-wide counter.
    void ResetSeed(const ParticleSystemSettings& settings);

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (!TransferFunction::kIsReading)
            enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
    }

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;
    ParticleRand random;
};

// A vertex of the emission mesh.
struct MeshEmitVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color{255, 255, 255, 255};
};

struct MeshEmitTriangle
{
    float area = 0.0f;
    uint16_t index[3] = {0, 0, 0};
};

enum ParticleShapeType : int32_t
{
    kShapeSphere = 0,
    kShapeSphereShell,
    kShapeHemisphere,
    kShapeHemisphereShell,
    kShapeCone,
    kShapeBox,
    kShapeMesh,
    kShapeConeShell,
    kShapeConeVolume,
    kShapeConeVolumeShell,
};

class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule() : ParticleSystemModule(true) {}

    void Start(const ParticleSystemRunState& state, ParticleBuffer& buffer, const Matrix4x4f& emitter, uint32_t first);
    void CheckConsistency();
    void ResetSeed(const ParticleSystemSettings& settings);
    // Widens the time-only box (lo, hi) by where the shape places particles and
    // where they travel: slowest travel p, fastest q (lifetime times speed).
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Vector3f& scale, float p, float q) const;
    // Replaces the emission mesh: vertices and a triangle list (empty = no mesh).
    void SetMeshData(const MeshEmitVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount);
    void ClearMeshData();
    // Rebuilds the tables from the mesh's positions, normals, colours and
    // the triangles of its first submesh; null clears them.
    void UpdateMeshData(const Mesh* mesh);

    static const char* GetTypeString() { return "ShapeModule"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

    int32_t type = kShapeCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int32_t placementMode = 0;
    bool randomDirection = false;
    PPtr<Mesh> m_Mesh;
    ParticleRand random;

private:
    void PlaceParticle(const Matrix4x4f& emitter, const Vector3f& scale, ParticleBuffer& buffer, uint32_t i,
                       const Vector3f& p, Vector3f d, bool randomFlag);
    void RandomPositionOnMesh(Vector3f& position, Vector3f& normal, ColorRGBA32& color, bool edge);

    std::vector<MeshEmitVertex> m_Vertices;
    std::vector<MeshEmitTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
};

} // namespace Orvex
