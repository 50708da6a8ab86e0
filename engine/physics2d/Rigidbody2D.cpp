/*
 * Ties a component to a Box2D body that exists while the rigidbody is in use: it is made on
 * awakening and destroyed on deactivation. The serialized fields are the lasting state; the
 * setters store a value and pass it on to the body if there is one. Movement runs both ways: the
 * manager writes stepped poses to the transform, and OnTransformChanged carries other transform
 * changes back to the body. An angle drive replaces the spin for one step and is undone after it.
 * Mass data is computed here from the fixtures, so it has to be renewed whenever the library
 * resets its own.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/base/math/QuaternionMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"
#include "engine/player/TimeManager.h"

#include <cmath>

namespace Orvex
{
// Only the ratio of z to w counts, so the length of q cancels out. With z = w = 0.7071 the
// arctangent is pi/4 and the result pi/2. The negated quaternion, though the same rotation, gives
// -3pi/2, a full turn less, so differences of such angles need wrapping.
float AngleAboutZ(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_BucketNode(this), m_InterpolationNode(this)
{
}

Rigidbody2D::~Rigidbody2D()
{
    // The manager keeps a list of rigidbody pointers between steps and lists them anew only when
    // the buckets have changed. Without this notice it could go on using a pointer to this object.
    if (m_BucketNode.IsInList())
        Physics2DManager::BucketsChanged();
    m_BucketNode.RemoveFromList();
    m_InterpolationNode.RemoveFromList();
}

template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(Rigidbody2D)

void Rigidbody2D::InitializeClass()
{
    RegisterMessageHandler<Rigidbody2D, &Rigidbody2D::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<Rigidbody2D, &Rigidbody2D::OnAnimatorMove>(kAnimatorMoveBuiltin, kMessageAnimatorMove);
    // A component added beside the rigidbody may take the contact messages of its colliders.
    RegisterMessageHandler<Rigidbody2D, &Rigidbody2D::OnDidAddComponent>(kDidAddComponent);
}

void Rigidbody2D::OnDidAddComponent()
{
    CollisionListener2D::ReceiversMayHaveChanged();
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampRange(m_Mass, 0.0001f, 1000000.0f);
    m_LinearDrag = ClampRange(m_LinearDrag, 0.0f, 1000000.0f);
    m_AngularDrag = ClampRange(m_AngularDrag, 0.0f, 1000000.0f);
    m_GravityScale = ClampRange(m_GravityScale, -1000000.0f, 1000000.0f);
    // An unknown mode falls back to the default rather than to the nearest valid one: a collision
    // detection of 5 becomes 0, not 1.
    if (m_Interpolate > kExtrapolate)
        m_Interpolate = kInterpolateNone;
    if (m_SleepingMode > kStartAsleep)
        m_SleepingMode = kStartAwake;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kInterpolateNone;
    m_SleepingMode = kStartAwake;
    m_CollisionDetection = 0;
}

// Builds the body from the current fields; does nothing if a body exists or there is no world.
// Without an active object and a transform the body starts at the origin with angle 0.
void Rigidbody2D::CreateBody()
{
    b2World* world = GetPhysics2DWorld();
    if (m_Body != nullptr || world == nullptr)
        return;
    b2BodyDef definition;
    definition.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    definition.userData.pointer = UserPointer(this);
    definition.bullet = m_CollisionDetection == 1;
    definition.linearDamping = m_LinearDrag;
    definition.angularDamping = m_AngularDrag;
    definition.gravityScale = m_GravityScale;
    definition.fixedRotation = m_FixedAngle;
    definition.allowSleep = m_SleepingMode != kNeverSleep;
    definition.awake = m_SleepingMode != kStartAsleep;
    Transform* transform = QueryTransform();
    if (IsActiveInHierarchy() && transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        definition.position.Set(position.x, position.y);
        definition.angle = AngleAboutZ(rotation);
        m_LastWrittenPose = Pose2D{position, rotation};
    }
    m_Body = world->CreateBody(&definition);
    // The new body has no fixtures yet, so this gives it m_Mass, a centre at its origin and
    // inertia 1, or 0 with a fixed angle.
    RecomputeMassData();
    // Until the next FixedUpdate stores a pose, DynamicUpdate leaves this rigidbody alone.
    m_PreviousPoseValid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
}

// A body made here has already read the fields. In modes other than loading and creation the body
// may be older than the field values, so each of them is limited again where needed and pushed
// onto it.
void Rigidbody2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (IsActiveInHierarchy() && m_Body == nullptr)
        CreateBody();
    if ((mode & (kAwakeFromFile | kAwakeCreatedOrCloned)) == 0)
    {
        SetMass(m_Mass);
        m_LinearDrag = ClampRange(m_LinearDrag, 0.0f, 1000000.0f);
        m_AngularDrag = ClampRange(m_AngularDrag, 0.0f, 1000000.0f);
        if (m_Body != nullptr)
        {
            m_Body->SetLinearDamping(m_LinearDrag);
            // During an angle drive the damping has to stay 0; RestoreAngularOverride sets it from
            // m_AngularDrag afterwards, so a new value is not lost.
            if (!m_AngularOverride)
                m_Body->SetAngularDamping(m_AngularDrag);
        }
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        if (m_Body != nullptr)
        {
            SetFixedAngle(m_FixedAngle);
            m_Body->SetBullet(m_CollisionDetection == 1);
        }
        m_PreviousPoseValid = false;
        SetSleepingMode(m_SleepingMode);
    }
    // Components are added to live game objects with the activation mode here:
    // colliders already there move onto the new body either way.
    if ((mode & (kAwakeCreatedOrCloned | kAwakeActivated)) != 0)
        RecreateColliders();
}

void Rigidbody2D::RecreateColliders()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    std::vector<Component*> colliders;
    CollectComponentsInChildren(*gameObject, false, kCollider2DClassID, colliders);
    for (Component* component : colliders)
    {
        auto* collider = static_cast<Collider2D*>(component);
        if (collider->GetEnabled())
            collider->RecreateShapes(false, nullptr);
    }
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    DestroyBody(operation);
    Super::Deactivate(operation);
}

// Takes the body apart in a fixed order: colliders, contacts and joints let go of it first, then
// the world destroys it. Does nothing without a body.
void Rigidbody2D::DestroyBody(DeactivateOperation operation)
{
    if (m_Body == nullptr)
        return;
    // Collected before acting on them, because rebuilding or destroying shapes changes the fixture
    // list being walked.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        if (Collider2D* collider = ColliderOf(fixture))
            colliders.push_back(collider);
    }
    const bool stillActive = IsActiveInHierarchy();
    for (Collider2D* collider : colliders)
    {
        // If the object stays active, only the rigidbody is going: its colliders are rebuilt with
        // this one passed over, so they do not attach to the dying body again. Otherwise their
        // shapes go too.
        if (stillActive)
            collider->RecreateShapes(false, this);
        else
            collider->DestroyShapes(false);
    }
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr)
        manager->RemoveRigidbodyContacts(*this);
    // The library deletes a body's joints along with the body, so each Joint2D has to give up its
    // joint before that happens.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
    {
        if (Joint2D* joint = JointOf(edge->joint))
            joints.push_back(joint);
    }
    const bool forget = operation == 2 || operation == kDeactivateDestroyingGameObject;
    for (Joint2D* joint : joints)
        joint->DestroyJoint(forget);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (manager != nullptr)
        manager->RemoveRigidbody(*this);
    // Comes last, as the world can only be empty once this body is gone.
    RenewPhysics2DWorldIfEmpty();
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = ClampRange(mass, 0.0001f, 1000000.0f);
    RecomputeMassData();
}

// Gives the body the mass m_Mass, with centre and inertia taken from its solid fixtures; the
// fixtures' own masses serve only as weights. Triggers and fixtures of density 0 do not count. Has
// to run again after library calls that reset mass data.
void Rigidbody2D::RecomputeMassData()
{
    if (m_Body == nullptr)
        return;
    if (m_Body->GetType() != b2_dynamicBody)
    {
        m_Body->ResetMassData();
        return;
    }
    float total = 0.0f, inertia = 0.0f;
    Vector2f centre;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        const Collider2D* collider = ColliderOf(fixture);
        if (fixture->GetDensity() == 0.0f || (collider != nullptr && collider->GetIsTrigger()))
            continue;
        b2MassData data;
        fixture->GetMassData(&data);
        total += data.mass;
        // Sums mass times centre, divided by the total below: mass 1 at x = 0 and mass 3 at x = 2
        // give 6 / 4 = 1.5.
        centre += data.mass * FromB2(data.center);
        inertia += data.I;
    }
    if (total > 0.0f)
        centre = centre * (1.0f / total);
    else
    {
        // Without a solid fixture there is nothing to weigh; the total of 1 is only a stand-by
        // value and the centre is the body's origin.
        total = 1.0f;
        centre = Vector2f();
    }
    if (m_FixedAngle)
    {
        SetBodyMassData(*m_Body, m_Mass, centre, 0.0f);
        return;
    }
    float bodyInertia = 1.0f;
    if (inertia > 0.0f)
    {
        // Fixture inertias are about the body origin, so the sum is moved to the centre of mass,
        // then scaled to m_Mass. With total 4, centre 1.5 and a sum of 12.4 this leaves 12.4 - 4 *
        // 2.25 = 3.4, and a mass of 2 makes it 1.7. The centre override comes afterwards, so the
        // move uses the fixtures' own centre.
        inertia -= total * SqrMagnitude(centre);
        bodyInertia = m_InertiaOverride ? m_Inertia : inertia * m_Mass / total;
        if (m_CentreOfMassOverride)
            centre = m_CentreOfMass;
    }
    SetBodyMassData(*m_Body, m_Mass, centre, bodyInertia);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampRange(scale, -1000000.0f, 1000000.0f);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body would not feel the new gravity; with scale 0 there is nothing to feel, so it
    // may sleep on.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // SetType makes the library recompute the mass from densities, which would replace m_Mass.
    RecomputeMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    // During an angle drive the body's present velocities stay for the step, and only the saved
    // spin is cleared, so the restore afterwards stops the rotation.
    if (m_AngularOverride)
        m_SavedAngularVelocity = 0.0f;
    else
    {
        m_Body->SetLinearVelocity(b2Vec2_zero);
        m_Body->SetAngularVelocity(0.0f);
    }
}

// On an existing body kStartAwake and kStartAsleep act alike, both allowing sleep; the difference
// between them matters only in CreateBody.
void Rigidbody2D::SetSleepingMode(int mode)
{
    m_SleepingMode = static_cast<std::uint8_t>(mode);
    if (m_Body == nullptr)
        return;
    m_Body->SetSleepingAllowed(mode != kNeverSleep);
    if (mode == kNeverSleep)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    m_FixedAngle = fixed;
    if (m_Body == nullptr)
        return;
    m_Body->SetFixedRotation(fixed);
    // Changing the flag makes the library reset its mass data, so ours has to be set again.
    RecomputeMassData();
}

Vector2f Rigidbody2D::GetVelocity() const
{
    return m_Body != nullptr ? FromB2(m_Body->GetLinearVelocity()) : Vector2f();
}

// In degrees per second, 0 without a body. During an angle drive the saved spin is reported, so
// callers do not see the drive's temporary velocity.
float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    return (m_AngularOverride ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * kRadiansToDegrees;
}

// Mode 0 is a force acting over the next step, any other mode an impulse acting at once. On mass 1
// with a step of 0.02, a force of 10 adds 0.2 to the velocity, an impulse of 10 adds 10. Bodies
// that are not dynamic ignore both.
void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    if (mode == 0)
        m_Body->ApplyForceToCenter(ToB2(force), true);
    else
        m_Body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

bool Rigidbody2D::IsBodyActive() const
{
    return m_Body != nullptr && m_Body->IsEnabled();
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body != nullptr && !m_Body->IsAwake();
}

// Has to run before the world steps: the last stepped pose becomes the start of the blend whose
// end the coming write-back stores.
void Rigidbody2D::StorePreviousPose()
{
    m_PreviousPose = m_SteppedPose;
    m_PreviousPoseValid = true;
}

// Turns the body to an angle through the solver rather than by placing it: it gets the spin that
// covers the difference in one fixed step. FixedUpdate undoes this through RestoreAngularOverride
// once the step is done.
void Rigidbody2D::DriveAngleTo(float radians)
{
    if (m_Body == nullptr)
        return;
    const float difference = radians - m_Body->GetAngle();
    // Wraps the difference to the shorter way round. From -3.0 to 3.0 it is 6.0, which becomes
    // -0.283; over a step of 0.02 that is about -14.2 radians per second.
    const float d = std::atan2(std::sin(difference), std::cos(difference));
    // Saved on the first drive only; a second one before the step would otherwise save the first
    // drive's velocity as the real spin.
    if (!m_AngularOverride)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody)
    {
        const TimeManager* time = GetTimeManager();
        const float omega = d / (time != nullptr ? time->GetFixedDeltaTime() : 0.02f);
        m_Body->SetAngularVelocity(omega);
        if (omega != 0.0f)
            m_Body->SetAwake(true);
    }
    // Damping would slow the spin within the step and leave the body short of its target.
    m_Body->SetAngularDamping(0.0f);
    m_AngularOverride = true;
}

void Rigidbody2D::RestoreAngularOverride()
{
    if (!m_AngularOverride || m_Body == nullptr)
        return;
    m_AngularOverride = false;
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetAngularVelocity(m_SavedAngularVelocity);
        if (m_SavedAngularVelocity != 0.0f)
            m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

// Called by the write-back when the step left a position or angle that is not finite. The body
// returns to the origin at rest, which gives the caller a usable pose to read.
void Rigidbody2D::ResetBody()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2_zero, 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2_zero);
        m_Body->SetAngularVelocity(0.0f);
    }
    RecreateAttachedJoints();
}

void Rigidbody2D::RecreateAttachedJoints()
{
    if (m_Body == nullptr)
        return;
    // Gathered first, because recreating a joint changes the edge list being walked.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
    {
        if (Joint2D* joint = JointOf(edge->joint))
            joints.push_back(joint);
    }
    for (Joint2D* joint : joints)
        joint->ReCreate();
}

void Rigidbody2D::OnTransformChanged(MessageData& data)
{
    if (m_Body == nullptr)
        return;
    const int mask = data.GetInt();
    const Physics2DManager* manager = GetPhysics2DManager();
    const bool managerWriting = manager != nullptr && !manager->GetColliderTransformMessages();
    // While the manager writes poses, its own write to this rigidbody must not come back as a
    // move. An awake dynamic body also ignores a parent's write, since it gets its own pose; a
    // sleeping or kinematic one goes on and follows the parent.
    if (managerWriting && (m_WritingTransform || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    if ((mask & kParentChanged) != 0 && manager != nullptr)
        GetPhysics2DManager()->AddRigidbody(*this);
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return;
    const bool positionChanged = (mask & kPositionChanged) != 0;
    const bool rotationChanged = (mask & kRotationChanged) != 0;
    if (positionChanged || rotationChanged)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        // An interpolated transform trails its body, so a position message that leaves x and y
        // where they were last written is no real move. If x was written as 1.0 while the body is
        // at 1.2, a change in z alone must not pull the body back to 1.0.
        bool realMove = positionChanged;
        if (positionChanged && m_Interpolate == kInterpolate && m_PreviousPoseValid &&
            std::fabs(position.x - m_LastWrittenPose.position.x) <= 0.0001f &&
            std::fabs(position.y - m_LastWrittenPose.position.y) <= 0.0001f)
            realMove = false;
        m_SteppedPose = Pose2D{position, rotation};
        m_LastWrittenPose = m_SteppedPose;
        // If only the rotation changed, the body keeps its own position, as the transform may hold
        // an interpolated one.
        const b2Vec2 target = positionChanged ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
        if (rotationChanged)
        {
            m_Body->SetTransform(target, AngleAboutZ(rotation));
            m_Body->SetAwake(true);
        }
        else if (realMove)
        {
            m_Body->SetTransform(target, m_Body->GetAngle());
            m_Body->SetAwake(true);
        }
        // A move from outside the manager is a jump: blending from the old pose would smear it
        // over frames, and a rotation set directly ends a running angle drive.
        if (!managerWriting)
        {
            if (realMove)
                m_PreviousPoseValid = false;
            if (rotationChanged)
                RestoreAngularOverride();
        }
    }
    if ((mask & kPositionRotationScaleChanged) != 0)
        RecreateAttachedJoints();
}

// Moves the body by an animation's root motion unless another handler has taken the record. A
// kinematic body is placed directly; any other gets a velocity and an angle drive, so that the
// solver still handles collisions on the way.
void Rigidbody2D::OnAnimatorMove(MessageData& data)
{
    auto* record = data.GetObject<AnimatorMoveInfo>();
    if (m_Body == nullptr || record == nullptr || record->handled)
        return;
    if (m_Body->GetType() == b2_kinematicBody)
    {
        const b2Vec2 position = m_Body->GetPosition() + b2Vec2(record->deltaPosition.x, record->deltaPosition.y);
        m_Body->SetTransform(position, AngleAboutZ(record->rotation));
    }
    else if (Transform* transform = QueryTransform())
    {
        Matrix3x3f r;
        QuaternionToMatrix3x3(transform->GetRotation(), r);
        const TimeManager* time = GetTimeManager();
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 1.0f;
        const Vector2f velocity = GetVelocity();
        const Vector3f u = record->deltaPosition * inverseDelta;
        Matrix3x3f rt = r;
        // The transpose of a rotation matrix is its inverse, so it takes world velocities into the
        // object's own axes.
        rt.Transpose();
        const Vector3f local = rt.MultiplyVector3(u);
        const Vector3f current = rt.MultiplyVector3(Vector3f(velocity.x, velocity.y, 0.0f));
        const float w = record->gravityWeight;
        // Along the object's own y axis the weight mixes the body's velocity with the animated
        // one: with w = 0.25, a current -4 and an animated 2 give -1 + 1.5 = 0.5. The other axes
        // follow the animation alone.
        const Vector3f blended(local.x, w * current.y + (1.0f - w) * local.y, local.z);
        if (m_GravityScale > 0.0f)
        {
            const Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f gravity = settings != nullptr ? settings->GetGravity() : Vector2f(0.0f, -9.81f);
            // Cancels the share of gravity that the animation takes over. With w = 0.25, mass 2,
            // scale 1 and gravity -9.81 the force is about 14.7 upwards, three quarters of the
            // weight.
            AddForce(gravity * (-(1.0f - w) * m_Mass * m_GravityScale), 0);
        }
        if (m_Body->GetType() != b2_staticBody)
        {
            const Vector3f world = r.MultiplyVector3(blended);
            m_Body->SetLinearVelocity(b2Vec2(world.x, world.y));
            if (world.x != 0.0f || world.y != 0.0f)
                m_Body->SetAwake(true);
        }
        DriveAngleTo(AngleAboutZ(record->rotation));
    }
    m_Body->SetAwake(true);
    record->handled = true;
}

// Returns the nearest active rigidbody, starting with the object itself and going up its parents,
// or null. One that is inactive or equal to skip does not end the search; it goes on above it.
Rigidbody2D* FindAttachedRigidbody2D(GameObject& gameObject, const Rigidbody2D* skip)
{
    auto qualifies = [skip](GameObject& candidate) -> Rigidbody2D*
    {
        auto* rigidbody = static_cast<Rigidbody2D*>(candidate.QueryComponentExactClassID(kRigidbody2DClassID));
        if (rigidbody == nullptr || rigidbody == skip || !candidate.IsActiveInHierarchy())
            return nullptr;
        return rigidbody;
    };
    if (Rigidbody2D* own = qualifies(gameObject))
        return own;
    Transform* transform = gameObject.QueryTransform();
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        if (GameObject* owner = parent->GetGameObjectPtr())
        {
            if (Rigidbody2D* found = qualifies(*owner))
                return found;
        }
    }
    return nullptr;
}

} // namespace Orvex
