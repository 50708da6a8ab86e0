#pragma once

// The legacy particle components: an emitter that owns the particles and
// spawns them inside an ellipsoid, an animator that ages, moves and colours
// them, and (LegacyParticleRenderer.h) a renderer that draws them. The
// emitter drives the other two once per frame.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/scene/Component.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct LegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size = 0.0f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float energy = 0.0f;
    float startEnergy = 0.0f;
    ColorRGBA32 color{255, 255, 255, 255};
};

// What the emitter shares with its animator and renderer.
struct LegacyParticleInfo
{
    Vector3f aabbMin;
    Vector3f aabbMax;
    float maxParticleSize = 0.0f;
    float maxGrownParticleSize = 0.0f;
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool hadEverEmitted = false;
    bool isEmitting = false;

    LegacyParticleInfo() { ResetBox(); }
    void ResetBox();
    void Grow(const Vector3f& p);
};

constexpr uint32_t kMaxLegacyParticles = 16250;

class ParticleEmitter : public Component
{
    ORVEX_OBJECT_CLASS(ParticleEmitter, Component, kParticleEmitterClassID)
public:
    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Every registered emitter, once per frame; nothing below 0.0001 s.
    static void UpdateAll(float deltaTime);
    static int GetRegisteredCount();
    // The generators start again (the process start and every scene load).
    static void ReseedGenerators();

    void Update(float deltaTime);
    void TimedEmit(float deltaTime);
    void Emit(uint32_t count, float inverseDeltaTime);
    void ClearParticles();
    // The storage the next emission may use: the one-shot burst, or rate x energy, at most 16250.
    uint32_t ComputeCapacity() const;

    std::vector<LegacyParticle>& GetParticles() { return m_Particles; }
    const std::vector<LegacyParticle>& GetParticles() const { return m_Particles; }
    LegacyParticleInfo& GetInfo() { return m_Info; }
    const LegacyParticleInfo& GetInfo() const { return m_Info; }

    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    float minEmission = 50.0f, maxEmission = 50.0f;
    Vector3f worldVelocity, localVelocity, rndVelocity;
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity;
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    bool useWorldSpace = true;
    bool m_OneShot = false;

protected:
    virtual void SetupParticles(std::vector<LegacyParticle>& particles, const Vector3f& baseVelocity,
                                const Matrix3x3f& rotation, uint32_t first) = 0;
    void InitParticleEnergy(ParticleRand& generator, LegacyParticle& p, float deltaTime) const;
    void ComputeBaseVelocity(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime);
    void ResetEmitterPosition();
    void SetRegistered(bool registered);

    Vector3f m_EmitterPosition;
    Vector3f m_PreviousEmitterPosition;
    std::vector<LegacyParticle> m_Particles;
    LegacyParticleInfo m_Info;
    float m_EmissionCarry = 0.0f;
    bool m_FirstFrame = true;
    bool m_Registered = false;
};

class EllipsoidParticleEmitter : public ParticleEmitter
{
    ORVEX_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter, kEllipsoidParticleEmitterClassID)
public:
    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    Vector3f m_Ellipsoid{1, 1, 1};
    float m_MinEmitterRange = 0.0f;

protected:
    void SetupParticles(std::vector<LegacyParticle>& particles, const Vector3f& baseVelocity,
                        const Matrix3x3f& rotation, uint32_t first) override;
    void SetupParticle(LegacyParticle& p, const Vector3f& baseVelocity, const Matrix3x3f& rotation, float deltaTime);
};

// Five colours over a particle's life, as stored.
struct LegacyColorAnimation
{
    ColorRGBA32 colors[5] = {ColorRGBA32(255, 255, 255, 10), ColorRGBA32(255, 255, 255, 180),
                             ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 180),
                             ColorRGBA32(255, 255, 255, 10)};
};

class ParticleAnimator : public Component
{
    ORVEX_OBJECT_CLASS(ParticleAnimator, Component, kParticleAnimatorClassID)
public:
    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void UpdateAnimator(std::vector<LegacyParticle>& particles, LegacyParticleInfo& info, float deltaTime);
    bool ShouldAutodestruct(const LegacyParticleInfo& info) const;
    void SetAutodestruct(bool on)
    {
        m_AutodestructState = on ? (m_AutodestructState == 0 ? 1 : m_AutodestructState) : 0;
    }
    int GetAutodestructState() const { return m_AutodestructState; }

    bool doesAnimateColor = true;
    LegacyColorAnimation colorAnimation;
    Vector3f worldRotationAxis, localRotationAxis;
    float sizeGrow = 0.0f;
    Vector3f rndForce, force;
    float damping = 1.0f;
    bool stopSimulation = false;

private:
    void UpdateParticles(std::vector<LegacyParticle>& particles, LegacyParticleInfo& info, float deltaTime);
    int m_AutodestructState = 0;
};

} // namespace Orvex
