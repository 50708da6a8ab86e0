#pragma once

// Surface properties of colliders: friction, bounciness, how two touching
// materials combine them, and an optional second friction pair along a
// direction. Each loaded material owns one kit material in the main scene;
// the default material of the physics settings is also copied into the
// scene's material 0.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/NamedObject.h"
#include "platform/physics/KitTypes.h"

#include <cstdint>

namespace Orvex
{
class PhysicMaterial : public NamedObject
{
    ORVEX_OBJECT_CLASS(PhysicMaterial, NamedObject, kPhysicMaterialClassID)
public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicMaterial() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Reset() override;
    // Pushes the settings into the kit material, creating it on first use.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    bool ReleaseResources() override;
    void ApplyAsDefaultMaterial();
    platform::physics::MaterialDesc MakeKitDesc() const;

    // The kit material index colliders use: -1 until it exists.
    int GetMaterialIndex() const { return m_MaterialIndex; }
    // The physics manager re-created the scene: the material's new index (or 0 and no kit material).
    void SetKitMaterial(int index, bool exists);

    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float bounciness = 0.0f;
    std::int32_t frictionCombine = 0;
    std::int32_t bounceCombine = 0;
    Vector3f frictionDirection2;
    float dynamicFriction2 = 0.0f;
    float staticFriction2 = 0.0f;

private:
    int m_MaterialIndex = -1;
    bool m_HasKitMaterial = false;
};

} // namespace Orvex
