/*
 * Checks joint descriptions, keeps a copy in each joint and runs the joint's life in its scene,
 * from creation to break report and release. The Create, Load and Save templates serve all three
 * joint types: a member pointer picks the description inside JointImpl, and its type selects the
 * IsValid overload. Build takes no arguments and works from the joint's members, so a new
 * description is stored first and built afterwards. The scene's joints and brokenJoints lists hold
 * raw pointers, which is why ReleaseJoint clears a joint from both before deleting it.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/internal/JointImpl.h"

#include <algorithm>
#include <cmath>

namespace platform::physics
{
namespace
{
constexpr float kPi = 3.14159265f;

bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares the squared length, so a vector must be longer than about 1e-6 to count.
bool NonZero(const Vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z > 1e-12f;
}

// NaN fails both comparisons and is refused.
bool InUnit(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

bool IsValidCommon(const JointDesc& desc)
{
    const Actor* a = desc.actors[0];
    const Actor* b = desc.actors[1];
    // Equal pointers cover two cases at once: an actor joined to itself, and two nulls, which
    // would join the world to the world.
    if (a == b)
        return false;
    // At least one side must move, and both live in one scene.
    if (!((a != nullptr && a->IsDynamic()) || (b != nullptr && b->IsDynamic())))
        return false;
    if (a != nullptr && b != nullptr && &a->GetScene() != &b->GetScene())
        return false;
    // Negated so that NaN, for which the comparison is false, is refused along with 0 and negative
    // values. The default FLT_MAX passes.
    if (!(desc.maxForce > 0) || !(desc.maxTorque > 0))
        return false;
    for (int i = 0; i < 2; ++i)
        if (!Finite(desc.localAnchor[i]) || !Finite(desc.localAxis[i]) || !Finite(desc.localNormal[i]) ||
            !NonZero(desc.localAxis[i]) || !NonZero(desc.localNormal[i]))
            return false;
    return true;
}

bool IsValidDrive(const DriveDesc& drive)
{
    return drive.spring >= 0 && drive.damping >= 0 && drive.forceLimit >= 0;
}

bool IsValidSoftLimit(const SoftLimitDesc& limit)
{
    return std::isfinite(limit.value) && InUnit(limit.restitution) && limit.spring >= 0 && limit.damping >= 0;
}

bool IsMotion(int motion)
{
    return motion >= kMotionLocked && motion <= kMotionFree;
}

// Null actors stand for the world and name no scene; IsValidCommon has already made sure that at
// least one actor is there.
void NoteScene(JointImpl& joint)
{
    for (Actor* actor : joint.Common().actors)
        if (actor != nullptr)
            joint.scene = &Impl(actor->GetScene());
}

template <class Desc>
bool Load(Joint& joint, JointType type, Desc JointImpl::*field, const Desc& desc)
{
    JointImpl& self = Impl(joint);
    if (self.type != type || !IsValid(desc))
        return false;
    // A joint stays in the list of the scene it was made in, so new actors must belong to that
    // scene too.
    if ((desc.actors[0] != nullptr && &desc.actors[0]->GetScene() != self.scene) ||
        (desc.actors[1] != nullptr && &desc.actors[1]->GetScene() != self.scene))
        return false;
    self.*field = desc;
    self.userData = desc.userData;
    self.Build();
    return true;
}

template <class Desc>
bool Save(const Joint& joint, JointType type, const Desc JointImpl::*field, Desc& desc)
{
    const JointImpl& self = Impl(joint);
    if (self.type != type)
        return false;
    desc = self.*field;
    // The joint's userData is public and may have changed since the description was stored, so the
    // present value replaces the stored one.
    desc.userData = self.userData;
    return true;
}

template <class Desc>
Joint* Create(Scene& scene, JointType type, Desc JointImpl::*field, const Desc& desc)
{
    SceneImpl& self = Impl(scene);
    if (!IsValid(desc))
        return nullptr;
    // IsValid compares the actors only with each other; two actors that share some other scene
    // pass there and are refused here.
    for (Actor* actor : desc.actors)
        if (actor != nullptr && &actor->GetScene() != &scene)
            return nullptr;
    auto* joint = new JointImpl(self, type);
    joint->*field = desc;
    joint->userData = desc.userData;
    NoteScene(*joint);
    joint->Build();
    self.joints.push_back(joint);
    return joint;
}
} // namespace

bool IsValid(const RevoluteJointDesc& desc)
{
    if (!IsValidCommon(desc))
        return false;
    // Limits count only with their flag set and reach one full turn either way; the 1e-4 lets a 2
    // pi that was rounded upwards pass. The negated <= also refuses NaN in either limit.
    if ((desc.flags & kRevoluteLimitEnabled) != 0 &&
        (!(desc.limitLow.value <= desc.limitHigh.value) || desc.limitLow.value < -2 * kPi - 1e-4f ||
         desc.limitHigh.value > 2 * kPi + 1e-4f || !InUnit(desc.limitLow.restitution) ||
         !InUnit(desc.limitHigh.restitution)))
        return false;
    // Motor and spring values are checked whether or not their flags are set. An infinite
    // velTarget passes; NaN does not.
    if (!(desc.motor.maxForce >= 0) || std::isnan(desc.motor.velTarget))
        return false;
    return desc.spring.spring >= 0 && desc.spring.damper >= 0 && std::isfinite(desc.spring.targetValue);
}

bool IsValid(const D6JointDesc& desc)
{
    if (!IsValidCommon(desc))
        return false;
    for (int motion :
         {desc.xMotion, desc.yMotion, desc.zMotion, desc.swing1Motion, desc.swing2Motion, desc.twistMotion})
        if (!IsMotion(motion))
            return false;
    // Soft limits must be well formed even for locked or free motions, while the angle ranges
    // further down apply to limited motions alone.
    for (const SoftLimitDesc* limit :
         {&desc.linearLimit, &desc.swing1Limit, &desc.swing2Limit, &desc.twistLimitLow, &desc.twistLimitHigh})
        if (!IsValidSoftLimit(*limit))
            return false;
    if (desc.linearLimit.value < 0)
        return false;
    if (desc.swing1Motion == kMotionLimited && (desc.swing1Limit.value < 0 || desc.swing1Limit.value > kPi + 1e-4f))
        return false;
    if (desc.swing2Motion == kMotionLimited && (desc.swing2Limit.value < 0 || desc.swing2Limit.value > kPi + 1e-4f))
        return false;
    // Twist has separate low and high ends, each within half a turn of zero, where a swing has a
    // single value from 0 to pi.
    if (desc.twistMotion == kMotionLimited &&
        (desc.twistLimitLow.value < -kPi - 1e-4f || desc.twistLimitHigh.value > kPi + 1e-4f ||
         desc.twistLimitLow.value > desc.twistLimitHigh.value))
        return false;
    for (const DriveDesc* drive :
         {&desc.xDrive, &desc.yDrive, &desc.zDrive, &desc.swingDrive, &desc.twistDrive, &desc.slerpDrive})
        if (!IsValidDrive(*drive))
            return false;
    return Finite(desc.drivePosition) && Finite(desc.driveLinearVelocity) && Finite(desc.driveAngularVelocity);
}

bool IsValid(const DistanceJointDesc& desc)
{
    if (!IsValidCommon(desc))
        return false;
    if (!(desc.minDistance >= 0) || !(desc.maxDistance >= 0))
        return false;
    // The order of the distances matters only when both ends are enabled: minimum 3 with maximum 0
    // passes with the minimum flag alone and fails with both flags.
    if ((desc.flags & kDistanceMinEnabled) != 0 && (desc.flags & kDistanceMaxEnabled) != 0 &&
        desc.minDistance > desc.maxDistance)
        return false;
    return desc.spring.spring >= 0 && desc.spring.damper >= 0;
}

JointImpl::JointImpl(SceneImpl& owner, JointType kind) : scene(&owner), type(kind)
{
}

JointImpl::~JointImpl()
{
    Unbuild();
}

// The type decides which of the three stored descriptions is in use; this gives the base part of
// that one.
const JointDesc& JointImpl::Common() const
{
    switch (type)
    {
    case JointType::kRevolute:
        return revolute;
    case JointType::kD6:
        return d6;
    case JointType::kDistance:
        break;
    }
    return distance;
}

JointDesc& JointImpl::Common()
{
    return const_cast<JointDesc&>(static_cast<const JointImpl*>(this)->Common());
}

JointType Joint::GetType() const
{
    return Impl(*this).type;
}

JointState Joint::GetState() const
{
    return Impl(*this).state;
}

Scene& Joint::GetScene() const
{
    return *Impl(*this).scene;
}

// Null has two meanings: that side is the world, or the index is neither 0 nor 1.
Actor* Joint::GetActor(int index) const
{
    return index == 0 || index == 1 ? Impl(*this).Common().actors[index] : nullptr;
}

bool Joint::LoadFromDesc(const RevoluteJointDesc& desc)
{
    return Load(*this, JointType::kRevolute, &JointImpl::revolute, desc);
}

bool Joint::LoadFromDesc(const D6JointDesc& desc)
{
    return Load(*this, JointType::kD6, &JointImpl::d6, desc);
}

bool Joint::LoadFromDesc(const DistanceJointDesc& desc)
{
    return Load(*this, JointType::kDistance, &JointImpl::distance, desc);
}

bool Joint::SaveToDesc(RevoluteJointDesc& desc) const
{
    return Save(*this, JointType::kRevolute, &JointImpl::revolute, desc);
}

bool Joint::SaveToDesc(D6JointDesc& desc) const
{
    return Save(*this, JointType::kD6, &JointImpl::d6, desc);
}

bool Joint::SaveToDesc(DistanceJointDesc& desc) const
{
    return Save(*this, JointType::kDistance, &JointImpl::distance, desc);
}

void Joint::SetDriveOrientation(const Quat& orientation)
{
    JointImpl& self = Impl(*this);
    if (self.type != JointType::kD6)
        return;
    // Stored in any state, so SaveToDesc gives it back, but only a simulating joint is rebuilt;
    // the call does not build a broken or unbound one.
    self.d6.driveOrientation = orientation;
    if (self.state == kJointSimulating)
        self.Build();
}

Vec3 Joint::GetForce() const
{
    return Impl(*this).force;
}

Vec3 Joint::GetTorque() const
{
    return Impl(*this).torque;
}

Joint* Scene::CreateJoint(const RevoluteJointDesc& desc)
{
    return Create(*this, JointType::kRevolute, &JointImpl::revolute, desc);
}

Joint* Scene::CreateJoint(const D6JointDesc& desc)
{
    return Create(*this, JointType::kD6, &JointImpl::d6, desc);
}

Joint* Scene::CreateJoint(const DistanceJointDesc& desc)
{
    return Create(*this, JointType::kDistance, &JointImpl::distance, desc);
}

void Scene::ReleaseJoint(Joint& joint)
{
    SceneImpl& self = Impl(*this);
    JointImpl* impl = &Impl(joint);
    std::erase(self.joints, impl);
    // A joint may be released after it broke but before its report; an entry left behind would
    // point to a deleted joint.
    std::erase_if(self.brokenJoints, [impl](const auto& entry) { return entry.first == impl; });
    delete impl;
}

int Scene::GetJointCount() const
{
    return static_cast<int>(Impl(*this).joints.size());
}

void Scene::SetJointBreakReport(JointBreakReport* report)
{
    Impl(*this).jointBreakReport = report;
}

JointBreakReport* Scene::GetJointBreakReport() const
{
    return Impl(*this).jointBreakReport;
}

void SceneImpl::ForgetActorJoints(const ActorImpl* actor)
{
    for (JointImpl* joint : joints)
        joint->ForgetActor(actor);
}

void SceneImpl::ReportBrokenJoints()
{
    std::vector<std::pair<JointImpl*, float>> broken;
    // Takes the entries away before any report runs: a report may release joints, and ReleaseJoint
    // erases from brokenJoints, which would upset a loop over that list.
    broken.swap(brokenJoints);
    for (auto& [joint, breakingForce] : broken)
    {
        // An earlier report in this loop may have released this joint, and the local list still
        // has it. The search compares addresses without reading the joint.
        if (std::find(joints.begin(), joints.end(), joint) == joints.end())
            continue;
        // With no report set, or when it answers false, the joint stays in the scene's list until
        // someone releases it.
        if (jointBreakReport != nullptr && jointBreakReport->OnJointBreak(breakingForce, *joint))
            ReleaseJoint(*joint);
    }
}

} // namespace platform::physics
