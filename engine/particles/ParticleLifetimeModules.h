#pragma once

// Modules that change live particles over their life or by their speed:
// colour, size and rotation, the texture sheet, velocity, force, external
// forces and the velocity limit.

#include "engine/base/math/Vector2.h"
#include "engine/particles/ParticleModules.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class WindZone;

// The matrix that carries a module's vectors into simulation space; false
// (and the identity) when both are in the same space.
bool GetModuleToSimulationMatrix(Matrix4x4f& out, bool moduleInWorldSpace, const ParticleSystemSettings& settings,
                                 const ParticleSystemRunState& state);

struct SpeedRange
{
    float x = 0.0f;
    float y = 1.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// Colour over the particle's life (multiplies the render colour).
class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}
    void Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const;

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }
    MinMaxGradient gradient;
};

// Colour by the particle's speed mapped through range.
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    void Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kMetaCompactValue);
    }
    MinMaxGradient gradient;
    SpeedRange range;
};

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}
    void Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end) const;

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
    MinMaxCurve curve;
};

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    void Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kMetaCompactValue);
    }
    MinMaxCurve curve;
    SpeedRange range;
};

// Angular speed over life, in radians per second.
class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}
    // Time-only rebuild: the rotation gathered over each particle's age.
    void UpdateProcedural(ParticleBuffer& buffer) const;
    void Update(ParticleBuffer& buffer, uint32_t first, uint32_t end) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
    MinMaxCurve curve;
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    void Update(ParticleBuffer& buffer, uint32_t first, uint32_t end) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kMetaCompactValue);
    }
    MinMaxCurve curve;
    SpeedRange range;
};

// Texture-sheet animation: the sheet position in [0, 1) of each particle.
class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) {}
    void Update(const ParticleBuffer& buffer, float* sheetPositions, uint32_t first, uint32_t end) const;
    void GetNumTiles(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }
    void CheckConsistency();

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0; // 0 whole sheet, 1 single row
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};

// Velocity over life, added to the animated velocity each step.
class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}
    // The box (simulation space) the module's displacement can reach over a
    // particle's life of at most maxLifetime, given the emitter's matrix.
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld, float maxLifetime) const;
    // Time-only rebuild: the motion gathered over each particle's age, in closed form.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                          ParticleBuffer& buffer) const;
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, uint32_t end) const;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
};

// Acceleration over life, integrated into the velocity.
class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}
    // The box (simulation space) the module's displacement can reach over a
    // particle's life of at most maxLifetime, given the emitter's matrix.
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld, float maxLifetime) const;
    // Time-only rebuild: the motion gathered over each particle's age, in closed form.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                          ParticleBuffer& buffer) const;
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt);

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    ParticleRand random;
};

// One force zone as the update job sees it for a frame.
struct ForceZoneSnapshot
{
    Vector3f position;
    Vector3f forward;
    int32_t mode = 0;
    float radius = 0.0f;
    float strength = 0.0f;
};

// Forces of the scene's force zones.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}
    // Main thread: snapshots of the zones of the list at time t (seconds since the level loaded).
    static void PrepareForceZones(const WindZone& list, float t, std::vector<ForceZoneSnapshot>& out);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt) const;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
    float multiplier = 1.0f;
};

// Speed limit over life, overall or per axis.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, uint32_t end) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }
    MinMaxCurve x, y, z, magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f;
};

} // namespace Orvex
