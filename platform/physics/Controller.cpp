/*
 * Moves upright capsules through a physics scene by sweeping them, with a kinematic actor
 * following each one. Move splits a displacement into upward, sideways and downward passes, and
 * Slide runs each by repeated sweeps that report what they hit. The active groups and the starting
 * height of the feet are kept on the controller, so they must be set before the first sweep. A
 * manager owns its controllers, and each controller owns its actor, which it releases when
 * destroyed.
 */
#include "platform/physics/Controller.h"

#include "platform/physics/internal/KitImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::physics
{
namespace
{
// Bounds the work of one pass in a corner, where each slide may run into the next wall. Motion
// left after the last round is dropped.
constexpr int kMaxSlideIterations = 6;
// Left between the swept capsule and what it hit, so the next sweep does not start in contact.
constexpr btScalar kBackOff = 1e-4f;
// Serves as the smallest capsule dimension and, squared, as the length below which a motion counts
// as finished.
constexpr btScalar kMinSize = 1e-5f;

// Slide behaves differently for each: up and down end at the first contact, while side goes on
// along the surface.
enum class Pass
{
    kUp,
    kSide,
    kDown,
};

class ControllerManagerImpl;

class ControllerImpl final : public Controller
{
public:
    ControllerImpl(ControllerManagerImpl& owner, SceneImpl& scene, const CapsuleControllerDesc& desc);
    ~ControllerImpl();

    struct SweepHit
    {
        bool hit = false;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
        ShapeImpl* shape = nullptr;
    };

    SweepHit Sweep(const btVector3& from, const btVector3& to) const;
    btVector3 Slide(btVector3 position, btVector3 motion, Pass pass, bool& hit, bool& steep);
    // The limit is compared with the height of a unit normal, so it is the cosine of the steepest
    // angle: 0.707 allows about 45 degrees. A limit of 0 makes all ground walkable.
    bool Walkable(const btVector3& normal) const { return slopeLimit <= 0 || normal.y() >= slopeLimit; }
    void Report(const SweepHit& hit);
    // Whether a contact is the rim of walkable ground: the surface just inside it, under the capsule, is walkable.
    bool EdgeOfWalkable(const btVector3& point, const btVector3& center) const;
    void FollowWithActor();

    ControllerManagerImpl* manager;
    SceneImpl* scene;
    ActorImpl* actor = nullptr;
    // The centre of the capsule. This is the value that counts; the actor is only updated from it.
    btVector3 position;
    float radius;
    float height;
    float slopeLimit;
    float skinWidth;
    float stepOffset;
    bool collision = true;
    ControllerHitReport* hitReport;
    // Set by Move and read by the sweep filter, one bit for each shape group.
    std::uint32_t activeGroups = 0xFFFFFFFFu;
    btVector3 moveDirection{0, 0, 0};
    btScalar moveFeet = 0; // the capsule's lowest point when the move began
    float moveLength = 0;
};

class ControllerManagerImpl final : public ControllerManager
{
public:
    std::vector<ControllerImpl*> controllers;
};

ControllerImpl& Impl(Controller& controller)
{
    return static_cast<ControllerImpl&>(controller);
}
const ControllerImpl& Impl(const Controller& controller)
{
    return static_cast<const ControllerImpl&>(controller);
}
ControllerManagerImpl& Impl(ControllerManager& manager)
{
    return static_cast<ControllerManagerImpl&>(manager);
}

// The nearest hit of a swept capsule among solid shapes of the active groups,
// ignoring the controller's own actor and contacts it is leaving.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback
{
public:
    SweepCallback(const ControllerImpl& controller, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_Controller(controller), m_Direction(to - from)
    {
    }

    // Replaces Bullet's own group and mask test. Objects without an actor are skipped too, since a
    // hit could not be traced back to a shape.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ActorImpl* owner = ActorOf(object);
        return owner != nullptr && owner != m_Controller.actor && TriggerShapeOf(object) == nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_shapePart : -1;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        ShapeImpl* found = ShapeAtPart(result.m_hitCollisionObject, part, child);
        // Returning the current closest fraction drops this hit and lets the sweep go on. The mask
        // with 31 keeps the shift within the 32 bits: a shape in group 3 counts when bit 3, value
        // 8, is set.
        if (found == nullptr || found->IsTrigger() || ((m_Controller.activeGroups >> (found->group & 31)) & 1u) == 0)
            return m_closestHitFraction;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        // A contact counts only when the motion goes against its normal. Otherwise a capsule
        // touching a wall could neither slide along it nor move away. Only the sign matters, so
        // the direction needs no normalizing.
        if (normal.dot(m_Direction) >= 0)
            return m_closestHitFraction;
        // Remembers the shape of the nearest hit so far, which Sweep hands on with the fraction
        // and the normal.
        shape = found;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

    ShapeImpl* shape = nullptr;

private:
    const ControllerImpl& m_Controller;
    btVector3 m_Direction;
};

// Solid shapes other than the controller's own.
class SurfaceRay final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    SurfaceRay(const ControllerImpl& controller, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), m_Controller(controller)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ActorImpl* owner = ActorOf(object);
        return owner != nullptr && owner != m_Controller.actor && TriggerShapeOf(object) == nullptr;
    }

private:
    const ControllerImpl& m_Controller;
};

btVector3 ToBtPosition(const ExtendedVec3& p)
{
    return {static_cast<btScalar>(p.x), static_cast<btScalar>(p.y), static_cast<btScalar>(p.z)};
}

// Builds a kinematic capsule actor of the same radius and height, without the skin. The skin
// exists in the sweeps only, and so keeps the actor at a distance from what the sweeps meet.
ControllerImpl::ControllerImpl(ControllerManagerImpl& owner, SceneImpl& scene, const CapsuleControllerDesc& desc)
    : manager(&owner), scene(&scene), position(ToBtPosition(desc.position)), radius(desc.radius), height(desc.height),
      slopeLimit(desc.slopeLimit), skinWidth(desc.skinWidth), stepOffset(desc.stepOffset), hitReport(desc.hitReport)
{
    userData = desc.userData;
    BodyDesc body;
    body.flags |= kBodyKinematic | kBodyDisableGravity;
    body.mass = 1;
    ActorDesc actorDesc;
    actorDesc.body = &body;
    actorDesc.globalPose.position = FromBt(position);
    ShapeDesc shape;
    shape.type = ShapeType::kCapsule;
    shape.radius = radius;
    shape.height = height;
    actorDesc.shapes.push_back(shape);
    actor = static_cast<ActorImpl*>(static_cast<Scene&>(scene).CreateActor(actorDesc));
    // This link back is how Report tells another controller from an ordinary shape.
    actor->controllerOwner = this;
}

ControllerImpl::~ControllerImpl()
{
    // The scene must still exist at this point, so controllers have to be released before their
    // scene.
    static_cast<Scene&>(*scene).ReleaseActor(*actor);
}

ControllerImpl::SweepHit ControllerImpl::Sweep(const btVector3& from, const btVector3& to) const
{
    SweepHit out;
    // Height is the distance between the centres of the two end spheres, so the full extent is
    // height + 2 * (radius + skinWidth). A height of 0 is allowed and is raised to the minimum
    // here.
    btCapsuleShape capsule(std::max(kMinSize, radius + skinWidth), std::max(kMinSize, height));
    SweepCallback callback(*this, from, to);
    // Both ends have no rotation, so the capsule stays upright along y for the whole sweep.
    scene->world->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit() || callback.shape == nullptr)
        return out;
    out.hit = true;
    out.fraction = callback.m_closestHitFraction;
    out.normal = callback.m_hitNormalWorld.safeNormalize();
    out.point = callback.m_hitPointWorld;
    out.shape = callback.shape;
    return out;
}

bool ControllerImpl::EdgeOfWalkable(const btVector3& point, const btVector3& center) const
{
    btVector3 across(center.x() - point.x(), 0, center.z() - point.z());
    // A contact straight below the centre has no sideways direction to probe, so it cannot be
    // judged as a rim.
    if (across.length2() < kMinSize * kMinSize)
        return false;
    across = across.normalized() * 0.02f;
    // The rim's walkable side may lie toward the capsule or away from it.
    for (const btVector3& side : {across, -across})
    {
        // Each ray is vertical and 0.1 long, centred on the contact's height and 0.02 to one side
        // of it. It reads the normal of the surface next to the edge, because the sweep's normal
        // at an edge can be slanted even when the ground is flat.
        const btVector3 from = point + side + btVector3(0, 0.05f, 0);
        const btVector3 to = point + side - btVector3(0, 0.05f, 0);
        SurfaceRay ray(*this, from, to);
        scene->world->rayTest(from, to, ray);
        if (ray.hasHit() && Walkable(ray.m_hitNormalWorld.safeNormalize()))
            return true;
    }
    return false;
}

void ControllerImpl::Report(const SweepHit& hit)
{
    if (hitReport == nullptr)
        return;
    // Another controller is reported through OnControllerHit alone; the shape record below is not
    // sent for it.
    if (hit.shape->actor->controllerOwner != nullptr)
    {
        hitReport->OnControllerHit(*this, *static_cast<Controller*>(hit.shape->actor->controllerOwner));
        return;
    }
    ControllerShapeHit record;
    record.controller = this;
    record.shape = hit.shape;
    record.worldPosition = {hit.point.x(), hit.point.y(), hit.point.z()};
    record.worldNormal = FromBt(hit.normal);
    record.direction = FromBt(moveDirection);
    record.length = moveLength;
    hitReport->OnShapeHit(record);
}

// Moves as far as the sweeps allow: up stops at a ceiling, down stops on what
// it lands on, sideways slides along walls, walks up walkable slopes and
// treats steep ones as walls.
btVector3 ControllerImpl::Slide(btVector3 from, btVector3 motion, Pass pass, bool& hit, bool& steep)
{
    for (int i = 0; i < kMaxSlideIterations && motion.length2() > kMinSize * kMinSize; ++i)
    {
        const SweepHit sweep = Sweep(from, from + motion);
        if (!sweep.hit)
            return from + motion;
        const btScalar length = motion.length();
        // The distance is cut short by the back-off but never goes below zero, so a hit at the
        // very start does not push the capsule backwards. With length 1 and fraction 0.5 it
        // travels 0.4999.
        const btScalar travel = std::max<btScalar>(0, sweep.fraction * length - kBackOff);
        from += motion * (travel / length);
        hit = true;
        Report(sweep);
        btVector3 normal = sweep.normal;
        // Above the step offset nothing is walkable: the edge of a tall step is a wall.
        const bool withinStep = sweep.point.y() <= moveFeet + stepOffset + kBackOff;
        const bool walkable = Walkable(normal) && withinStep;
        // Down stops on what it meets, never sliding; a landing on steep ground
        // (not on the edge of a step) makes the caller give up the step.
        if (pass == Pass::kDown)
        {
            // Only the flag is set here; the capsule still rests where it touched, and Move
            // decides whether to use that result. The position passed on is the one after the
            // travel above.
            if (!withinStep || !(Walkable(normal) || EdgeOfWalkable(sweep.point, from)))
                steep = true;
            break;
        }
        if (pass == Pass::kUp)
            break;
        // Includes the back-off distance that was not travelled: 0.5001 in the case of 0.4999 out
        // of 1.
        btVector3 remaining = motion * ((length - travel) / length);
        if (!walkable)
        {
            steep = true;
            // Flattening the normal removes any upward part from the slide, so steep ground cannot
            // lift the capsule. A normal that is nearly vertical has no usable sideways part left,
            // and the pass ends.
            normal.setY(0);
            if (normal.length2() < kMinSize)
                break;
            normal.normalize();
        }
        // Removes the part of the motion that goes into the surface. With normal (-0.6, 0.8, 0)
        // and 1 left along x, the new motion is (0.64, 0.48, 0), which climbs the slope.
        motion = remaining - normal * remaining.dot(normal);
    }
    return from;
}

// Move and SetPosition both end here, so the actor does not lag behind the position.
void ControllerImpl::FollowWithActor()
{
    const Vec3 p = FromBt(position);
    actor->SetGlobalPosition(p);
    actor->MoveGlobalPosition(p);
}
} // namespace

bool CapsuleControllerDesc::IsValid() const
{
    // Only y is accepted as up, since the sweeps and the feet height are written for it. A NaN
    // size also fails, as comparisons with it are false.
    return radius > 0 && height >= 0 && skinWidth >= 0 && stepOffset >= 0 && slopeLimit >= 0 && upDirection == 1;
}

std::uint32_t Controller::Move(const Vec3& displacement, std::uint32_t activeGroups, float minDistance, float)
{
    ControllerImpl& self = Impl(*this);
    const btVector3 motion = ToBt(displacement);
    // A displacement that is too short is dropped, not saved up for the next call.
    if (motion.length() < minDistance)
        return 0;
    // With collision off the whole displacement is applied without a sweep, so nothing is reported
    // and no flags are returned.
    if (!self.collision)
    {
        self.position += motion;
        self.FollowWithActor();
        return 0;
    }
    self.activeGroups = activeGroups;
    self.moveLength = motion.length();
    // A zero displacement gets here when minDistance is 0, and must not be divided by its length.
    self.moveDirection = self.moveLength > 0 ? motion / self.moveLength : btVector3(0, 0, 0);

    const btVector3 side(motion.x(), 0, motion.z());
    const btScalar up = std::max<btScalar>(0, motion.y());
    const btScalar down = std::max<btScalar>(0, -motion.y());
    const btVector3 start = self.position;
    // With the centre at y = 2, height 1, radius 0.4 and skin 0.1, the feet are at 1.0. A step
    // offset of 0.3 then lets contacts up to about 1.3 count as ground.
    self.moveFeet = start.y() - self.height * 0.5f - self.radius - self.skinWidth;
    std::uint32_t flags = 0;
    btVector3 result = start;
    // A step over a steep slope would creep up it: such a move is redone without the step.
    for (btScalar step : {side.length2() > 0 ? btScalar(self.stepOffset) : btScalar(0), btScalar(0)})
    {
        // Each attempt begins from the same start with fresh flags, so nothing of an abandoned
        // step is left in the result.
        flags = 0;
        bool hit = false;
        bool steep = false;
        btVector3 p = start;
        if (up + step > 0)
        {
            p = self.Slide(p, btVector3(0, up + step, 0), Pass::kUp, hit, steep);
            // A ceiling that stops only the step, when no upward motion was asked for, is not
            // returned as a collision.
            if (hit && up > 0)
                flags |= kControllerCollisionUp;
        }
        // The part of the step that was really climbed, which the downward pass takes back. With a
        // step of 0.3 under a ceiling 0.2 away it is about 0.2. If even the requested rise was
        // blocked, the difference is negative and becomes 0.
        const btScalar gained = std::clamp<btScalar>(p.y() - start.y() - up, 0, step);
        if (side.length2() > 0)
        {
            hit = false;
            p = self.Slide(p, side, Pass::kSide, hit, steep);
            if (hit)
                flags |= kControllerCollisionSides;
        }
        // For a kerb 0.2 high and a step of 0.3, the capsule rises 0.3, crosses, and comes down
        // about 0.1 onto the kerb. Without this pass it would stay in the air.
        if (down + gained > 0)
        {
            hit = false;
            p = self.Slide(p, btVector3(0, -(down + gained), 0), Pass::kDown, hit, steep);
            if (hit)
                flags |= kControllerCollisionDown;
        }
        result = p;
        // The second attempt has step 0, so it is accepted even if it met something steep.
        if (!(steep && step > 0))
            break;
    }
    self.position = result;
    self.FollowWithActor();
    return flags;
}

// Places the capsule without a sweep, so it may end up overlapping other shapes.
void Controller::SetPosition(const ExtendedVec3& position)
{
    ControllerImpl& self = Impl(*this);
    self.position = ToBtPosition(position);
    self.FollowWithActor();
}

ExtendedVec3 Controller::GetPosition() const
{
    const btVector3& p = Impl(*this).position;
    return {p.x(), p.y(), p.z()};
}

ExtendedVec3 Controller::GetFilteredPosition() const
{
    return GetPosition();
}

// Changes the value used by the sweeps and the actor's shape together. The centre stays in place,
// so a larger radius also lowers the feet.
void Controller::SetRadius(float radius)
{
    ControllerImpl& self = Impl(*this);
    self.radius = radius;
    self.actor->GetShape(0)->SetRadius(radius);
}

float Controller::GetRadius() const
{
    return Impl(*this).radius;
}

// The capsule grows around its centre: going from height 1 to 2 lowers the feet by 0.5, so a
// caller who wants them to stay must move the position too.
void Controller::SetHeight(float height)
{
    ControllerImpl& self = Impl(*this);
    self.height = height;
    self.actor->GetShape(0)->SetHeight(height);
}

float Controller::GetHeight() const
{
    return Impl(*this).height;
}

float Controller::GetSlopeLimit() const
{
    return Impl(*this).slopeLimit;
}

float Controller::GetStepOffset() const
{
    return Impl(*this).stepOffset;
}

void Controller::SetCollision(bool enabled)
{
    Impl(*this).collision = enabled;
}

void Controller::ReportSceneChanged()
{
}

Actor& Controller::GetActor() const
{
    return *Impl(*this).actor;
}

ControllerManager* ControllerManager::Create()
{
    return new ControllerManagerImpl();
}

void ControllerManager::Release()
{
    // Must come before the delete, because the list of controllers is part of the manager.
    PurgeControllers();
    delete &Impl(*this);
}

Controller* ControllerManager::CreateController(Scene& scene, const CapsuleControllerDesc& desc)
{
    // An invalid description returns null before anything is created in the scene.
    if (!desc.IsValid())
        return nullptr;
    ControllerManagerImpl& self = Impl(*this);
    auto* controller = new ControllerImpl(self, platform::physics::Impl(scene), desc);
    self.controllers.push_back(controller);
    return controller;
}

// Takes the controller off the list before deleting it, so the list never holds a dangling
// pointer. The reference is dead after this call.
void ControllerManager::ReleaseController(Controller& controller)
{
    ControllerManagerImpl& self = Impl(*this);
    auto* impl = &Impl(controller);
    std::erase(self.controllers, impl);
    delete impl;
}

void ControllerManager::PurgeControllers()
{
    ControllerManagerImpl& self = Impl(*this);
    // Each release removes the last entry, so the loop ends. Iterating over the vector instead
    // would break, as it shrinks during the calls.
    while (!self.controllers.empty())
        ReleaseController(*self.controllers.back());
}

int ControllerManager::GetControllerCount() const
{
    return static_cast<int>(static_cast<const ControllerManagerImpl&>(*this).controllers.size());
}

} // namespace platform::physics
