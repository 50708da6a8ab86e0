/*
 * Builds the Bullet shape behind each kit shape and keeps the actor and scene in step when it
 * changes. Attach picks one of three routes: a wheel joins the scene's wheel list, a trigger gets
 * a collision object of its own, and the rest become part of the actor's body shape. Detach undoes
 * the route taken. Setters store the new value and then pass it on as far as needed: a new size
 * rebuilds the Bullet shape, a new pose moves the triggers or rebuilds the body shape, and most
 * wheel settings are simply stored.
 */
#include "platform/physics/internal/KitImpl.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>

namespace platform::physics
{
// Expects a description that has passed IsValid: the mesh and height field are used without
// further checks. It builds the Bullet shape but does not attach it.
ShapeImpl::ShapeImpl(ActorImpl& owner, const ShapeDesc& desc)
    : actor(&owner), type(desc.type), dimensions(desc.dimensions), radius(desc.radius), height(desc.height),
      localPose(desc.localPose), flags(desc.flags), group(desc.group), material(desc.materialIndex), ccd(desc.ccd),
      mesh(static_cast<CollisionMeshImpl*>(desc.mesh)), meshFlags(desc.meshFlags), capsuleFlags(desc.capsuleFlags),
      wheel(desc.wheel)
{
    userData = desc.userData;
    // The reference keeps the mesh alive while this shape uses it, even after the mesh's creator
    // has released it.
    if (mesh != nullptr)
        mesh->AddReference();
    if (type == ShapeType::kHeightField)
    {
        heightField = static_cast<HeightFieldImpl*>(desc.heightField);
        heightField->AddReference();
        placement = {desc.heightScale, desc.rowScale, desc.columnScale, desc.materialIndexHighBits, desc.holeMaterial};
    }
    // Comes last because it reads the mesh, height field and placement set above.
    RebuildCollisionShape();
}

ShapeImpl::~ShapeImpl()
{
    ReleaseSharedShape();
    // Freed by hand, before the references go: a mesh wrapper points into the mesh's search tree
    // and a height-field shape is built on the field. Left to the member's own destructor, it
    // would outlive them.
    shape.reset();
    if (mesh != nullptr)
        mesh->RemoveReference();
    if (heightField != nullptr)
        heightField->RemoveReference();
}

// Height fields have a material per face. For other types, or face -1, the answer is the shape's
// own material. The cast relies on RebuildCollisionShape having made a HeightFieldShape for this
// type.
std::uint16_t ShapeImpl::MaterialAt(int face) const
{
    if (type != ShapeType::kHeightField || face < 0)
        return material;
    return static_cast<const HeightFieldShape&>(*shape).FaceMaterial(static_cast<std::uint32_t>(face));
}

// Assigning the new shape frees the old one, so whatever in Bullet still uses the old one must let
// go first; Resize sees to that.
void ShapeImpl::RebuildCollisionShape()
{
    switch (type)
    {
    case ShapeType::kBox:
        // Bullet takes half extents: dimensions of 1, 2, 3 give a box of 2 by 4 by 6.
        shape = std::make_unique<btBoxShape>(ToBt(dimensions));
        break;
    case ShapeType::kSphere:
        shape = std::make_unique<btSphereShape>(radius);
        break;
    case ShapeType::kCapsule:
        // The height is the distance between the cap centres, along Y: radius 0.5 and height 1
        // make a capsule 2 tall.
        shape = std::make_unique<btCapsuleShape>(radius, height);
        break;
    case ShapeType::kWheel:
        // Only for bounds and ray tests: the wheel's contact is its suspension ray.
        shape = std::make_unique<btSphereShape>(radius);
        break;
    case ShapeType::kConvex:
    {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which recalcLocalAabb then does once for the
        // whole hull.
        for (int i = 0; i < mesh->GetVertexCount(); ++i)
            hull->addPoint(ToBt(mesh->GetVertex(i)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        shape = std::move(hull);
        break;
    }
    case ShapeType::kMesh:
        // A thin wrapper per shape: the mesh's search structure is shared, the user pointer is not.
        shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh->bvh.get(), btVector3(1, 1, 1));
        break;
    case ShapeType::kHeightField:
        shape = std::make_unique<HeightFieldShape>(*heightField, placement);
        break;
    }
    // A new Bullet shape starts without the owner pointer and material index, so they are set
    // again on each rebuild.
    shape->setUserPointer(this);
    shape->setUserIndex(material);
}

// Local pose first, then the actor's: with an unrotated actor at x = 10 and a local x of 2, the
// shape is at x = 12.
btTransform ShapeImpl::WorldTransform() const
{
    return actor->ActorTransform() * ToBt(localPose);
}

void ShapeImpl::Attach()
{
    if (IsWheel())
    {
        actor->scene->wheels.push_back(this);
        return;
    }
    if (IsTrigger())
    {
        triggerObject = std::make_unique<btCollisionObject>();
        triggerObject->setCollisionShape(shape.get());
        triggerObject->setUserIndex(kTriggerObject);
        actor->scene->SetDirectGroup(*triggerObject, group & 31);
        triggerObject->setUserPointer(this);
        // Overlaps are detected but push nothing. On a dynamic actor the object is kinematic,
        // since it has to follow the actor.
        int objectFlags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        objectFlags |= actor->dynamic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        triggerObject->setCollisionFlags(objectFlags);
        // Bullet skips pairs in which both objects are inactive; a trigger that never sleeps keeps
        // noticing resting bodies.
        if (actor->dynamic)
            triggerObject->forceActivationState(DISABLE_DEACTIVATION);
        triggerObject->setWorldTransform(WorldTransform());
        actor->scene->AddTriggerObject(*triggerObject);
        // The actor is listed once however many triggers it has: the first one (count 0 to 1) adds
        // it, and Detach removes it when the last one goes (1 to 0).
        if (actor->triggerCount++ == 0)
            actor->scene->triggerActors.push_back(actor);
    }
    else
    {
        // Set before the rebuild, so that the rebuild sees the new membership; Detach keeps the
        // same order.
        inBody = true;
        actor->RebuildBodyShape();
    }
    actor->UpdateCCD();
}

void ShapeImpl::Detach()
{
    if (IsWheel())
    {
        std::erase(actor->scene->wheels, this);
        return;
    }
    // Goes by what Attach actually set up, not by the flags. A shape that is not attached passes
    // through unchanged.
    if (triggerObject)
    {
        // The object leaves the scene and gives up its group before it is freed.
        actor->scene->RemoveTriggerObject(*triggerObject);
        actor->scene->SetDirectGroup(*triggerObject, -1);
        triggerObject.reset();
        if (--actor->triggerCount == 0)
            std::erase(actor->scene->triggerActors, actor);
    }
    else if (inBody)
    {
        inBody = false;
        actor->RebuildBodyShape();
    }
}

void ShapeImpl::Resize()
{
    if (triggerObject)
    {
        // Detach runs while the old shape still exists, because the trigger object points to it;
        // Attach then makes a new object around the new shape.
        Detach();
        RebuildCollisionShape();
        Attach();
        return;
    }
    // The body lets go of the old shape before it is freed.
    const std::unique_ptr<btCollisionShape> old = std::move(shape);
    RebuildCollisionShape();
    actor->RebuildBodyShape();
    actor->UpdateCCD();
    // A resting body whose shape grew into its neighbours must be pushed out of them.
    if (actor->dynamic && !actor->IsKinematic())
        actor->body->activate(true);
}

Actor& Shape::GetActor() const
{
    return *Impl(*this).actor;
}

ShapeType Shape::GetType() const
{
    return Impl(*this).type;
}

Bounds Shape::GetWorldBounds() const
{
    const ShapeImpl& self = Impl(*this);
    btVector3 min, max;
    // Worked out afresh from the current pose. The box is aligned to the world axes, so it grows
    // with rotation: a unit half-extent box turned 45 degrees about one axis reaches about 1.41
    // along the other two.
    self.shape->getAabb(self.WorldTransform(), min, max);
    return {FromBt(min), FromBt(max)};
}

void Shape::SetFlag(std::uint32_t flag, bool value)
{
    ShapeImpl& self = Impl(*this);
    const bool wasTrigger = self.IsTrigger();
    const std::uint32_t flags = value ? (self.flags | flag) : (self.flags & ~flag);
    // Just a change of the trigger bit alters the route through Attach; other flags are simply
    // stored.
    if (((flags & kShapeTrigger) != 0) != wasTrigger)
    {
        // Runs while the shape is still attached. The new flags go in between Detach and Attach,
        // since Attach reads them to pick the route.
        self.actor->scene->ForgetShape(&self);
        self.Detach();
        self.flags = flags;
        self.Attach();
    }
    self.flags = flags;
}

bool Shape::GetFlag(std::uint32_t flag) const
{
    return (Impl(*this).flags & flag) != 0;
}

std::uint32_t Shape::GetFlags() const
{
    return Impl(*this).flags;
}

void Shape::SetGroup(std::uint16_t group)
{
    ShapeImpl& self = Impl(*this);
    // Kept within 0 to 31: group 35 becomes 3.
    self.group = static_cast<std::uint16_t>(group & 31);
    // A trigger's group goes to its own object. The body takes the group when this shape is the
    // actor's direct one; otherwise the stored value is all that changes.
    if (self.triggerObject)
        self.actor->scene->SetDirectGroup(*self.triggerObject, self.group);
    else if (self.actor->direct == &self)
    {
        self.actor->scene->SetDirectGroup(*self.actor->body, self.group);
        self.actor->RekeyDirectShape();
    }
}

std::uint16_t Shape::GetGroup() const
{
    return Impl(*this).group;
}

void Shape::SetMaterial(std::uint16_t index)
{
    ShapeImpl& self = Impl(*this);
    self.material = index;
    // Mirrors the material on the Bullet shape, as RebuildCollisionShape does.
    self.shape->setUserIndex(index);
    if (self.actor->direct == &self)
        self.actor->RekeyDirectShape();
}

std::uint16_t Shape::GetMaterial() const
{
    return Impl(*this).material;
}

void Shape::SetCCD(bool enabled)
{
    ShapeImpl& self = Impl(*this);
    self.ccd = enabled;
    self.actor->UpdateCCD();
}

bool Shape::GetCCD() const
{
    return Impl(*this).ccd;
}

void Shape::SetLocalPose(const Pose& pose)
{
    ShapeImpl& self = Impl(*this);
    self.localPose = pose;
    // A trigger needs no new shape, just a move of its object.
    if (self.triggerObject)
        self.actor->MoveTriggers();
    else
        self.actor->RebuildBodyShape();
}

Pose Shape::GetLocalPose() const
{
    return Impl(*this).localPose;
}

void Shape::SetGlobalPose(const Pose& pose)
{
    ShapeImpl& self = Impl(*this);
    // The only shape of a static actor moves its actor, which keeps its bounds tight.
    if (!self.actor->dynamic && self.actor->shapes.size() == 1)
    {
        // Solves actor * local = pose for the actor: pose x = 12 and local x = 2 put an unrotated
        // actor at x = 10.
        self.actor->SetActorTransform(ToBt(pose) * ToBt(self.localPose).inverse());
        return;
    }
    // Here the actor stays and the local pose is solved instead: actor x = 10 and pose x = 12 give
    // local x = 2.
    SetLocalPose(FromBt(self.actor->ActorTransform().inverse() * ToBt(pose)));
}

Pose Shape::GetGlobalPose() const
{
    return FromBt(Impl(*this).WorldTransform());
}

void Shape::SetDimensions(const Vec3& halfExtents)
{
    ShapeImpl& self = Impl(*this);
    if (self.type != ShapeType::kBox)
        return;
    // Negative extents become 0, and so does NaN, because max keeps its first argument when the
    // comparison fails.
    self.dimensions = {std::max(0.0f, halfExtents.x), std::max(0.0f, halfExtents.y), std::max(0.0f, halfExtents.z)};
    self.Resize();
}

Vec3 Shape::GetDimensions() const
{
    return Impl(*this).dimensions;
}

void Shape::SetRadius(float radius)
{
    ShapeImpl& self = Impl(*this);
    // Other types ignore the call. A wheel is resized too, since its sphere serves bounds and ray
    // tests.
    if (self.type != ShapeType::kSphere && self.type != ShapeType::kCapsule && !self.IsWheel())
        return;
    self.radius = std::max(0.0f, radius);
    self.Resize();
}

float Shape::GetRadius() const
{
    return Impl(*this).radius;
}

void Shape::SetHeight(float height)
{
    ShapeImpl& self = Impl(*this);
    if (self.type != ShapeType::kCapsule)
        return;
    self.height = std::max(0.0f, height);
    self.Resize();
}

float Shape::GetHeight() const
{
    return Impl(*this).height;
}

void Shape::SetSuspensionTravel(float travel)
{
    // Nothing is rebuilt: the wheel's Bullet sphere depends on the radius, not on the travel.
    Impl(*this).wheel.suspensionTravel = std::max(0.0f, travel);
}

float Shape::GetSuspensionTravel() const
{
    return Impl(*this).wheel.suspensionTravel;
}

void Shape::SetSuspension(float spring, float damper, float targetValue)
{
    WheelDesc& wheel = Impl(*this).wheel;
    wheel.spring = spring;
    wheel.damper = damper;
    wheel.targetValue = targetValue;
}

void Shape::SetLongitudinalTireForceFunction(const TireFunctionDesc& function)
{
    Impl(*this).wheel.longitudinal = function;
}

void Shape::SetLateralTireForceFunction(const TireFunctionDesc& function)
{
    Impl(*this).wheel.lateral = function;
}

void Shape::SetInverseWheelMass(float inverseMass)
{
    Impl(*this).wheel.inverseWheelMass = inverseMass;
}

void Shape::SetMotorTorque(float torque)
{
    Impl(*this).wheel.motorTorque = torque;
}

void Shape::SetBrakeTorque(float torque)
{
    Impl(*this).wheel.brakeTorque = torque;
}

void Shape::SetSteerAngle(float radians)
{
    Impl(*this).wheel.steerAngle = radians;
}

// Refers to the live settings, so later setter calls show through it; it is valid as long as the
// shape exists.
const WheelDesc& Shape::GetWheel() const
{
    return Impl(*this).wheel;
}

float Shape::GetSuspensionCompression() const
{
    return Impl(*this).compression;
}

bool Shape::HasContact() const
{
    return Impl(*this).wheelContact;
}

std::uint32_t Shape::GetCapsuleFlags() const
{
    return Impl(*this).capsuleFlags;
}

CollisionMesh* Shape::GetMesh() const
{
    return Impl(*this).mesh;
}

HeightField* Shape::GetHeightField() const
{
    return Impl(*this).heightField;
}

std::uint32_t Shape::GetMeshFlags() const
{
    return Impl(*this).meshFlags;
}

} // namespace platform::physics
