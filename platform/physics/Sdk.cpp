/*
 * Checks material, shape and body descriptions, and manages the life of the kit's root object, its
 * parameters and its scenes. The IsValid methods just answer; they correct nothing. Create
 * installs the Bullet callbacks before it builds the object and sets its starting parameters.
 * Scenes are kept in a list that CreateScene and ReleaseScene maintain and that Release empties
 * before the object deletes itself.
 */
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/internal/KitImpl.h"

#include <cmath>

namespace platform::physics
{
namespace
{
bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Tests for finite numbers, not for a rotation of unit length.
bool Finite(const Pose& p)
{
    return Finite(p.position) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}
} // namespace

bool MaterialDesc::IsValid() const
{
    // Comparisons with NaN are false, so the negated form refuses NaN along with negative values.
    if (!(dynamicFriction >= 0 && staticFriction >= 0 && dynamicFrictionV >= 0 && staticFrictionV >= 0))
        return false;
    if (!(restitution >= 0 && restitution <= 1))
        return false;
    if (frictionCombineMode < kCombineAverage || frictionCombineMode > kCombineMax)
        return false;
    if (restitutionCombineMode < kCombineAverage || restitutionCombineMode > kCombineMax)
        return false;
    return Finite(dirOfAnisotropy);
}

bool ShapeDesc::IsValid() const
{
    // These conditions hold for all types; the switch then checks the fields that the given type
    // uses.
    if (group >= kGroupCount || materialIndex == kInvalidMaterialIndex || !Finite(localPose))
        return false;
    switch (type)
    {
    case ShapeType::kBox:
        return Finite(dimensions) && dimensions.x >= 0 && dimensions.y >= 0 && dimensions.z >= 0;
    case ShapeType::kSphere:
        return std::isfinite(radius) && radius >= 0;
    case ShapeType::kCapsule:
        // A zero height is accepted and leaves a sphere, but the radius must be positive.
        return std::isfinite(radius) && std::isfinite(height) && radius > 0 && height >= 0;
    case ShapeType::kWheel:
        return std::isfinite(radius) && radius > 0 && std::isfinite(wheel.suspensionTravel) &&
               wheel.suspensionTravel >= 0 && std::isfinite(wheel.inverseWheelMass);
    // The mesh kind must match the type, because ShapeImpl builds a convex shape from the mesh's
    // vertices and a triangle shape from its search tree.
    case ShapeType::kConvex:
        return mesh != nullptr && mesh->IsConvex();
    case ShapeType::kMesh:
        return mesh != nullptr && !mesh->IsConvex();
    case ShapeType::kHeightField:
        // Row and column spacing must be positive; the height scale may be zero or negative.
        return heightField != nullptr && std::isfinite(heightScale) && std::isfinite(rowScale) &&
               std::isfinite(columnScale) && rowScale > 0 && columnScale > 0;
    }
    return false;
}

bool BodyDesc::IsValid() const
{
    return std::isfinite(mass) && mass >= 0 && linearDamping >= 0 && angularDamping >= 0 && Finite(linearVelocity) &&
           Finite(angularVelocity) && Finite(massLocalPose) && Finite(massSpaceInertia);
}

Sdk* Sdk::Create(OutputStream* output)
{
    InstallBulletCallbacks();
    auto* sdk = new SdkImpl();
    sdk->output = output;
    sdk->parameters[kParamMinPenetration] = 0.025f;
    // The sleep limits are stored squared: a speed of 0.15 is held as 0.0225, and SetParameter
    // expects the same form.
    sdk->parameters[kParamSleepLinearVelocitySquared] = 0.15f * 0.15f;
    sdk->parameters[kParamSleepAngularVelocitySquared] = 0.14f * 0.14f;
    sdk->parameters[kParamBounceThreshold] = -2.0f;
    sdk->parameters[kParamMaxAngularVelocity] = 7.0f;
    return sdk;
}

void Sdk::Release()
{
    SdkImpl& self = Impl(*this);
    // ReleaseScene takes the scene off the list, which is what ends this loop. The newest scene
    // goes first.
    while (!self.scenes.empty())
        ReleaseScene(*self.scenes.back());
    delete &self;
}

void Sdk::SetParameter(int parameter, float value)
{
    SdkImpl& self = Impl(*this);
    if (parameter < 0 || parameter >= kParameterCount)
    {
        // The output may be null; the bad index is then ignored silently.
        if (self.output)
            self.output->ReportError(1, "Sdk::SetParameter: unknown parameter", __FILE__, __LINE__);
        return;
    }
    self.parameters[parameter] = value;
}

float Sdk::GetParameter(int parameter) const
{
    // An unknown index reads as 0 and, unlike in SetParameter, is not reported.
    if (parameter < 0 || parameter >= kParameterCount)
        return 0.0f;
    return Impl(*this).parameters[parameter];
}

Scene* Sdk::CreateScene(const SceneDesc& desc)
{
    SdkImpl& self = Impl(*this);
    auto* scene = new SceneImpl(self, desc);
    self.scenes.push_back(scene);
    return scene;
}

void Sdk::ReleaseScene(Scene& scene)
{
    SdkImpl& self = Impl(*this);
    // Off the list before the delete, so Release cannot meet the scene a second time.
    std::erase(self.scenes, &Impl(scene));
    delete &Impl(scene);
}

} // namespace platform::physics
