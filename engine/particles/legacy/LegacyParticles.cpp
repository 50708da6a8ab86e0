#include "engine/particles/legacy/LegacyParticles.h"

#include "engine/base/math/QuaternionMath.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/particles/legacy/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaInternalField);
    transfer.Transfer(m_Emit, "m_Emit", kMetaSettingsField);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kMetaSettingsField);
    transfer.Transfer(maxSize, "maxSize", kMetaSettingsField);
    transfer.Transfer(minEnergy, "minEnergy", kMetaSettingsField);
    transfer.Transfer(maxEnergy, "maxEnergy", kMetaSettingsField);
    transfer.Transfer(minEmission, "minEmission", kMetaSettingsField);
    transfer.Transfer(maxEmission, "maxEmission", kMetaSettingsField);
    transfer.Transfer(worldVelocity, "worldVelocity", kMetaSettingsField);
    transfer.Transfer(localVelocity, "localVelocity", kMetaSettingsField);
    transfer.Transfer(rndVelocity, "rndVelocity", kMetaSettingsField);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kMetaSettingsField);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kMetaSettingsField);
    transfer.Transfer(rndRotation, "rndRotation", kMetaSettingsField);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

template <class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", kMetaSettingsField);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    static const char* const kColorNames[5] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                               "colorAnimation[3]", "colorAnimation[4]"};
    Super::Transfer(transfer);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    for (int k = 0; k < 5; ++k)
        transfer.Transfer(colorAnimation.colors[k], kColorNames[k], kMetaSettingsField);
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kMetaSettingsField);
    transfer.Transfer(rndForce, "rndForce", kMetaSettingsField);
    transfer.Transfer(force, "force", kMetaSettingsField);
    transfer.Transfer(damping, "damping", kMetaSettingsField);
    transfer.Transfer(stopSimulation, "stopSimulation", kMetaInternalField);
    bool autodestruct = m_AutodestructState != 0;
    transfer.Transfer(autodestruct, "autodestruct");
    if constexpr (TransferFunction::kIsReading)
        SetAutodestruct(autodestruct);
    damping = std::isnan(damping) ? 0.0f : std::clamp(damping, 0.0f, 1.0f);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(ParticleEmitter)
ORVEX_IMPLEMENT_CLASS(EllipsoidParticleEmitter)
ORVEX_IMPLEMENT_CLASS(ParticleAnimator)

namespace
{
constexpr float kTwoPi = 6.2831855f;

// The three process-wide generators: emission rate, ellipsoid set-up and animators.
ParticleRand g_EmissionRand(5);
ParticleRand g_EllipsoidRand(3);
ParticleRand g_AnimatorRand(2);

std::vector<ParticleEmitter*>& Emitters()
{
    static std::vector<ParticleEmitter*> emitters;
    return emitters;
}

float g_FrameDeltaTime = 0.0f;

// a * f + b * (1 - f) for a fresh factor f.
float Range(ParticleRand& r, float a, float b)
{
    const float f = r.GetFloat();
    return a * f + b * (1.0f - f);
}

Vector3f Rotate(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

Matrix3x3f Identity3()
{
    Matrix3x3f m;
    for (int k = 0; k < 9; ++k)
        m.m_Data[k] = (k % 4 == 0) ? 1.0f : 0.0f;
    return m;
}

Vector3f DirectionOrZero(const Vector3f& v, float length)
{
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

void LegacyParticleInfo::ResetBox()
{
    const float inf = std::numeric_limits<float>::infinity();
    aabbMin = Vector3f(inf, inf, inf);
    aabbMax = Vector3f(-inf, -inf, -inf);
}

void LegacyParticleInfo::Grow(const Vector3f& p)
{
    aabbMin = Vector3f(std::min(aabbMin.x, p.x), std::min(aabbMin.y, p.y), std::min(aabbMin.z, p.z));
    aabbMax = Vector3f(std::max(aabbMax.x, p.x), std::max(aabbMax.y, p.y), std::max(aabbMax.z, p.z));
}

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

ParticleEmitter::~ParticleEmitter()
{
    SetRegistered(false);
}

void ParticleEmitter::ReseedGenerators()
{
    g_EmissionRand.SetSeed(5);
    g_EllipsoidRand.SetSeed(3);
    g_AnimatorRand.SetSeed(2);
}

void ParticleEmitter::SetRegistered(bool registered)
{
    if (registered == m_Registered)
        return;
    std::vector<ParticleEmitter*>& list = Emitters();
    if (registered)
        list.push_back(this);
    else
        list.erase(std::find(list.begin(), list.end(), this));
    m_Registered = registered;
}

int ParticleEmitter::GetRegisteredCount()
{
    return static_cast<int>(Emitters().size());
}

void ParticleEmitter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    GameObject* object = GetGameObjectPtr();
    const bool active = object != nullptr && object->IsActiveInHierarchy();
    if (active)
        ResetEmitterPosition();
    if (m_OneShot)
        m_Particles.clear();
    SetRegistered(active);
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    m_Info.hadEverEmitted = false;
    SetRegistered(false);
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    GameObject* object = GetGameObjectPtr();
    SetRegistered(object != nullptr && object->IsActiveInHierarchy());
}

void ParticleEmitter::UpdateAll(float deltaTime)
{
    if (deltaTime < 0.0001f)
        return;
    g_FrameDeltaTime = deltaTime;
    // A copy: an emitter may leave the list (or destroy its object) while updating.
    const std::vector<ParticleEmitter*> emitters = Emitters();
    for (ParticleEmitter* emitter : emitters)
        if (std::find(Emitters().begin(), Emitters().end(), emitter) != Emitters().end())
            emitter->Update(deltaTime);
}

void ParticleEmitter::Update(float deltaTime)
{
    GameObject* object = GetGameObjectPtr();
    if (object == nullptr || !object->IsActiveInHierarchy() || !m_Enabled)
        return;
    g_FrameDeltaTime = deltaTime;
    m_Info.maxParticleSize = m_Info.maxGrownParticleSize = maxSize;
    m_Info.maxEnergy = std::isnan(maxEnergy) ? 0.0f : std::clamp(maxEnergy, 0.0f, 1e20f);
    m_Info.useWorldSpace = useWorldSpace;
    if (m_Emit)
        m_Info.hadEverEmitted = true;
    m_Info.isEmitting = m_Emit;
    ParticleAnimator* animator = object->QueryComponent<ParticleAnimator>();
    if (m_Emit && !(animator != nullptr && m_OneShot && m_Particles.empty() && animator->ShouldAutodestruct(m_Info)))
        TimedEmit(deltaTime);
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_Info, deltaTime);
    if (ParticleRenderer* renderer = object->QueryComponent<ParticleRenderer>())
        renderer->RefreshFromEmitter();
}

uint32_t ParticleEmitter::ComputeCapacity() const
{
    const float limit = static_cast<float>(kMaxLegacyParticles);
    // Rounded up in double: in float, 150 + 0.99999994 is already 151.
    const double capacity =
        m_OneShot ? std::floor(static_cast<double>(std::min(limit, maxEmission)) + 0.5)
                  : std::floor(static_cast<double>(std::min(limit, maxEmission * m_Info.maxEnergy)) + 0.99999994);
    return capacity > 0.0 ? static_cast<uint32_t>(capacity) : 0u;
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    const uint32_t capacity = ComputeCapacity();
    if (m_Particles.capacity() < capacity)
        m_Particles.reserve(capacity);
    const float rate = std::min(Range(g_EmissionRand, minEmission, maxEmission), static_cast<float>(capacity));
    uint32_t count = 0;
    if (m_OneShot)
        count = m_Particles.empty() && rate > 0.0f ? static_cast<uint32_t>(std::floor(rate + 0.5f)) : 0u;
    else
    {
        const float v = rate * deltaTime + m_EmissionCarry;
        const float whole = v > 0.0f ? std::trunc(v) : 0.0f;
        count = static_cast<uint32_t>(whole);
        m_EmissionCarry = v - whole;
    }
    const uint32_t room = static_cast<uint32_t>(m_Particles.capacity() - m_Particles.size());
    count = std::min(count, room);
    Transform* transform = QueryTransform();
    if (useWorldSpace && transform != nullptr)
    {
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = transform->GetPosition();
    }
    else
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f(0, 0, 0);
    if (count >= 1)
        Emit(count, deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f);
}

void ParticleEmitter::Emit(uint32_t count, float inverseDeltaTime)
{
    if (count == 0)
        return;
    if (m_FirstFrame)
    {
        ResetEmitterPosition();
        m_FirstFrame = false;
    }
    const uint32_t first = static_cast<uint32_t>(m_Particles.size());
    const uint32_t newCount = std::min(first + count, kMaxLegacyParticles);
    if (newCount == first)
        return;
    m_Particles.resize(newCount);
    Vector3f baseVelocity;
    Matrix3x3f rotation;
    ComputeBaseVelocity(baseVelocity, rotation, inverseDeltaTime);
    SetupParticles(m_Particles, baseVelocity, rotation, first);
}

void ParticleEmitter::ComputeBaseVelocity(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime)
{
    Transform* transform = QueryTransform();
    if (useWorldSpace && transform != nullptr)
    {
        m_EmitterPosition = transform->GetPosition();
        QuaternionToMatrix3x3(transform->GetRotation(), rotation);
        velocity = Rotate(rotation, localVelocity) + worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * (emitterVelocityScale * inverseDeltaTime);
        return;
    }
    rotation = Identity3();
    velocity =
        localVelocity + (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
}

void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? QueryTransform() : nullptr;
    if (useWorldSpace && transform != nullptr)
        m_EmitterPosition = m_PreviousEmitterPosition = transform->GetPosition();
    else
        m_EmitterPosition = m_PreviousEmitterPosition = Vector3f(0, 0, 0);
}

void ParticleEmitter::InitParticleEnergy(ParticleRand& generator, LegacyParticle& p, float deltaTime) const
{
    float e = Range(generator, minEnergy, maxEnergy);
    e = std::isnan(e) ? 0.0f : std::clamp(e, 0.0f, 1e20f);
    p.startEnergy = e;
    // The animator takes this frame's step off at once.
    p.energy = e + deltaTime + 0.001f;
}

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode)
{
}

void EllipsoidParticleEmitter::SetupParticles(std::vector<LegacyParticle>& particles, const Vector3f& baseVelocity,
                                              const Matrix3x3f& rotation, uint32_t first)
{
    for (uint32_t i = first; i < particles.size(); ++i)
    {
        SetupParticle(particles[i], baseVelocity, rotation, g_FrameDeltaTime);
        m_Info.Grow(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(LegacyParticle& p, const Vector3f& baseVelocity,
                                             const Matrix3x3f& rotation, float deltaTime)
{
    ParticleRand& r = g_EllipsoidRand;
    InitParticleEnergy(r, p, deltaTime);
    const float a = Range(r, 0.0f, deltaTime);
    const float s = std::cbrt(Range(r, m_MinEmitterRange, 1.0f));
    const float z = Range(r, -1.0f, 1.0f);
    const float rr = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float theta = Range(r, 0.0f, kTwoPi);
    const Vector3f o =
        Vector3f(m_Ellipsoid.x * rr * std::cos(theta), m_Ellipsoid.y * rr * std::sin(theta), m_Ellipsoid.z * z) * s;
    const float f5 = r.GetFloat();
    const Vector3f& P = m_PreviousEmitterPosition;
    p.position = P + baseVelocity * a + (m_EmitterPosition - P) * f5 + Rotate(rotation, o);

    p.velocity = baseVelocity;
    const float z2 = 1.0f - 2.0f * r.GetFloat();
    const float theta2 = Range(r, 0.0f, kTwoPi);
    const float r2 = std::sqrt(std::max(0.0f, 1.0f - z2 * z2));
    const float q = std::cbrt(r.GetFloat());
    p.velocity += Rotate(rotation, Vector3f(rndVelocity.x * q * r2 * std::cos(theta2),
                                            rndVelocity.y * q * r2 * std::sin(theta2), rndVelocity.z * q * z2));
    p.rotation = rndRotation ? Range(r, 0.0f, kTwoPi) : 0.0f;
    const float f = r.GetFloat();
    p.angularVelocity = (angularVelocity + rndAngularVelocity * (1.0f - 2.0f * f)) / 360.0f * kTwoPi;

    const Vector3f A = DirectionOrZero(Vector3f(o.z, 0, -o.x), std::sqrt(o.x * o.x + o.z * o.z));
    const Vector3f B = DirectionOrZero(Vector3f(o.x, 0, -o.y), std::sqrt(o.x * o.x + o.y * o.y));
    const Vector3f N = DirectionOrZero(o, Magnitude(o));
    p.velocity += Rotate(rotation, A * tangentVelocity.x);
    p.velocity += Rotate(rotation, B * tangentVelocity.y);
    p.velocity += Rotate(rotation, N * tangentVelocity.z);
    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = Range(r, minSize, maxSize);
}

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

bool ParticleAnimator::ShouldAutodestruct(const LegacyParticleInfo& info) const
{
    return m_AutodestructState != 0 && (m_AutodestructState == 2 || (info.hadEverEmitted && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(std::vector<LegacyParticle>& particles, LegacyParticleInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (ShouldAutodestruct(info) && GetGameObjectPtr() != nullptr)
            DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
        return;
    }
    if (m_AutodestructState == 1)
        m_AutodestructState = 2;
    if (stopSimulation)
        return;
    info.ResetBox();
    UpdateParticles(particles, info, deltaTime);
    if (sizeGrow >= 0.0f)
        info.maxGrownParticleSize = info.maxParticleSize * std::pow(1.0f + sizeGrow, info.maxEnergy);
}

void ParticleAnimator::UpdateParticles(std::vector<LegacyParticle>& particles, LegacyParticleInfo& info,
                                       float deltaTime)
{
    const Vector3f forceStep = force * deltaTime;
    const Vector3f rndStep = rndForce * deltaTime;
    Transform* transform = GetGameObjectPtr() != nullptr ? QueryTransform() : nullptr;
    Vector3f axis;
    if (info.useWorldSpace)
        axis = worldRotationAxis +
               (transform != nullptr ? transform->TransformDirection(localRotationAxis) : localRotationAxis);
    else
        axis = localRotationAxis +
               (transform != nullptr ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis);
    const Vector3f axisStep = axis * deltaTime;
    const float keep = std::pow(damping, deltaTime);
    const float grow = std::pow(1.0f + sizeGrow, deltaTime);
    const ColorRGBA32* T[5] = {&colorAnimation.colors[4], &colorAnimation.colors[3], &colorAnimation.colors[2],
                               &colorAnimation.colors[1], &colorAnimation.colors[0]};
    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& p = particles[i];
        p.energy -= deltaTime;
        if (p.energy <= 0.0f)
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (doesAnimateColor)
        {
            const float x = std::min(4.0f * p.energy / p.startEnergy, 3.99999f);
            const uint32_t k = x > 0.0f ? static_cast<uint32_t>(x) : 0u;
            const int32_t w = static_cast<int32_t>((x - static_cast<float>(k)) * 255.0f + 0.5f);
            const ColorRGBA32 a = *T[k], b = *T[k + 1];
            auto blend = [w](uint8_t from, uint8_t to)
            {
                const int32_t d = (static_cast<int32_t>(to) - static_cast<int32_t>(from)) * w;
                // floor division by 256
                return static_cast<uint8_t>(static_cast<int32_t>(from) + (d >= 0 ? d / 256 : -((-d + 255) / 256)));
            };
            p.color = ColorRGBA32(blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), blend(a.a, b.a));
        }
        // Three draws for every live particle, in this order, whatever rndForce is.
        const float f1 = g_AnimatorRand.GetFloat();
        const float f2 = g_AnimatorRand.GetFloat();
        const float f3 = g_AnimatorRand.GetFloat();
        const Vector3f v =
            p.velocity * keep + forceStep +
            Vector3f(rndStep.x * (1.0f - 2.0f * f1), rndStep.y * (1.0f - 2.0f * f2), rndStep.z * (1.0f - 2.0f * f3));
        p.velocity = v + Cross(axisStep, v);
        p.position += p.velocity * deltaTime;
        p.size *= grow;
        info.Grow(p.position);
        p.rotation += p.angularVelocity * deltaTime;
        ++i;
    }
}

} // namespace Orvex
