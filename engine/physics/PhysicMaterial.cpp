/*
 * Keeps a material's serialized surface settings and mirrors them into a kit material in the main
 * scene. MakeKitDesc translates the fields, AwakeAfterLoad pushes the result and ReleaseResources
 * gives the kit material back. Changed fields reach the scene only through another AwakeAfterLoad.
 * The index and the flag beside it belong together: the flag says whether this object has a kit
 * material to release.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/transfer/FieldRenaming.h"
#include "platform/physics/Scene.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// A second friction direction shorter than this counts as not set.
constexpr float kMinAnisotropy = 0.1f;
}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseResources();
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(dynamicFriction, "dynamicFriction");
    transfer.Transfer(staticFriction, "staticFriction");
    transfer.Transfer(bounciness, "bounciness");
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}

ORVEX_IMPLEMENT_CLASS(PhysicMaterial)

void PhysicMaterial::InitializeClass()
{
    // Data saved with the old spelling of the field still loads into bounciness.
    RegisterFieldRenaming("PhysicMaterial", "bouncyness", "bounciness");
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    frictionDirection2 = Vector3f();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
}

platform::physics::MaterialDesc PhysicMaterial::MakeKitDesc() const
{
    platform::physics::MaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // Only the kit's copy is limited: a bounciness of 1.5 stays in the field and reaches the kit
    // as 1.
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.dirOfAnisotropy = {1.0f, 0.0f, 0.0f};
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    const float length = Magnitude(frictionDirection2);
    // The threshold also keeps a zero vector away from the division below. A direction of (0, 0,
    // 2) has length 2 and becomes (0, 0, 1) with the anisotropic flag set.
    if (length < kMinAnisotropy)
    {
        desc.dirOfAnisotropy = {0.0f, 0.0f, 0.0f};
    }
    else
    {
        desc.dirOfAnisotropy = ToKit(frictionDirection2 / length);
        desc.flags |= platform::physics::kMaterialAnisotropic;
    }
    return desc;
}

void PhysicMaterial::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    platform::physics::Scene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    const platform::physics::MaterialDesc desc = MakeKitDesc();
    // Updating in place keeps the index, so colliders already using it see the new settings. A new
    // material is made when the scene doesn't know the index.
    if (m_HasKitMaterial && scene->HasMaterial(m_MaterialIndex))
    {
        scene->LoadMaterial(m_MaterialIndex, desc);
    }
    else
    {
        const int index = scene->CreateMaterial(desc);
        m_HasKitMaterial = index >= 0;
        m_MaterialIndex = index;
    }
    const PhysicsManager* manager = GetPhysicsManager();
    // Material 0 holds a copy, so it has to be refreshed whenever the default material changes.
    if (manager != nullptr && manager->GetCachedDefaultMaterial() == this)
        ApplyAsDefaultMaterial();
}

// Returns true only if there was a kit material to give up. The index and flag are cleared even
// without a scene, so a second call, such as the destructor's, does nothing.
bool PhysicMaterial::ReleaseResources()
{
    if (!m_HasKitMaterial)
        return false;
    if (platform::physics::Scene* scene = GetMainScene())
        scene->ReleaseMaterial(m_MaterialIndex);
    m_HasKitMaterial = false;
    m_MaterialIndex = -1;
    return true;
}

void PhysicMaterial::ApplyAsDefaultMaterial()
{
    platform::physics::Scene* scene = GetMainScene();
    if (scene == nullptr || !m_HasKitMaterial)
        return;
    // Copies what the kit holds, not the fields, so the settings must have been pushed first.
    scene->LoadMaterial(0, scene->SaveMaterial(m_MaterialIndex));
}

void PhysicMaterial::SetKitMaterial(int index, bool exists)
{
    m_MaterialIndex = index;
    m_HasKitMaterial = exists;
}

} // namespace Orvex
