/*
 * Advances the main scene by one fixed step and carries the outcome to the game objects. While the
 * kit runs, report objects only record triggers, contacts and broken joints in the manager's
 * lists; after the results are fetched, the poses of awake bodies are written to their transforms
 * and then the records go out as messages. Between steps, Interpolate shows in-between or
 * predicted poses, and RestoreInterpolatedPoses puts the kit's poses back. Transform-change
 * messages are switched off around physics' own writes, so that these are not taken for moves made
 * by the game.
 */
#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/InterpolationMath.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr int kWantsVelocityChange = 0x20;

// The cast from userData makes no check, so whoever creates a shape must store a Collider pointer
// there, or null.
Collider* ColliderOf(Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

// A contact pair names actors, not shapes, so the collider of the first shape stands for the whole
// actor. An actor without shapes gives null.
Collider* FirstCollider(Actor* actor)
{
    return actor != nullptr && actor->GetShapeCount() > 0 ? ColliderOf(actor->GetShape(0)) : nullptr;
}

// The game object that answers for a collider: its rigidbody's, else its own.
GameObject* BodyObjectOf(Collider& collider)
{
    if (Rigidbody* body = collider.GetRigidbody())
        return body->GetGameObjectPtr();
    return collider.GetGameObjectPtr();
}

void Send(GameObject* receiver, const MessageIdentifier& message, MessageData& data)
{
    if (receiver != nullptr)
        receiver->SendMessageAny(message, data);
}

MessageData ColliderData(Collider* collider)
{
    return MessageData::ObjectOf(collider, kColliderClassID);
}
} // namespace

// Only stores each event. Game code hears of it in ProcessMessages, once the step is finished and
// its results can be read.
class PhysicsManager::TriggerMessage final : public TriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& events) : m_Events(events) {}
    void OnTrigger(Shape& triggerShape, Shape& otherShape, std::uint32_t status) override
    {
        m_Events.push_back({status, ColliderOf(&triggerShape), ColliderOf(&otherShape)});
    }

private:
    std::vector<TriggerRecord>& m_Events;
};

// Copies what a contact notification says into a record of its own, so that ProcessMessages does
// not depend on the kit's pair later on.
class PhysicsManager::ContactMessage final : public ContactReport
{
public:
    explicit ContactMessage(std::vector<CollisionRecord>& events) : m_Events(events) {}
    void OnContactNotify(const ContactPair& pair, std::uint32_t events) override
    {
        CollisionRecord& record = m_Events.emplace_back();
        record.events = events;
        Vector3f velocity[2];
        for (int side = 0; side < 2; ++side)
        {
            Actor* actor = pair.actors[side];
            record.rigidbodies[side] = actor != nullptr ? static_cast<Rigidbody*>(actor->userData) : nullptr;
            record.colliders[side] = FirstCollider(actor);
            // Only dynamic actors are asked for a velocity; a static or missing one leaves its
            // side at the default vector.
            if (actor != nullptr && actor->IsDynamic())
                velocity[side] = FromKit(actor->GetLinearVelocity());
        }
        record.sumNormalForce = FromKit(pair.sumNormalForce);
        record.sumFrictionForce = FromKit(pair.sumFrictionForce);
        // The velocity of side 0 as seen from side 1: 5 and -2 along x give 7.
        record.relativeVelocity = velocity[0] - velocity[1];
        record.points.reserve(pair.points.size());
        for (const ContactPoint& point : pair.points)
            record.points.push_back({ColliderOf(point.shapes[0]), ColliderOf(point.shapes[1]), FromKit(point.point),
                                     FromKit(point.normal)});
    }

private:
    std::vector<CollisionRecord>& m_Events;
};

// Records a broken joint by instance ID, not by pointer, because the joint may be destroyed before
// DeliverJointBreaks gets to it. The ID is 0 when the kit joint has no owner.
class PhysicsManager::BrokenJointMessage final : public JointBreakReport
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>& events) : m_Events(events) {}
    bool OnJointBreak(float breakingForce, platform::physics::Joint& joint) override
    {
        auto* owner = static_cast<Orvex::Joint*>(joint.userData);
        // The owner must drop its pointer now, as the kit frees the joint after this call returns.
        if (owner != nullptr)
            owner->ForgetKitJoint();
        m_Events.push_back({breakingForce, owner != nullptr ? owner->GetInstanceID() : 0});
        return true; // the kit releases the broken joint itself
    }

private:
    std::vector<JointBreakRecord>& m_Events;
};

// Creates the three reports and hands them to the current main scene. They hold references to this
// manager's event lists, so they must be removed before the manager goes away, and installed again
// whenever the main scene is replaced.
void PhysicsManager::InstallReports()
{
    Scene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    RemoveReports();
    m_TriggerReport = new TriggerMessage(m_TriggerEvents);
    m_ContactReport = new ContactMessage(m_ContactEvents);
    m_JointBreakReport = new BrokenJointMessage(m_JointBreakEvents);
    scene->SetTriggerReport(m_TriggerReport);
    scene->SetContactReport(m_ContactReport);
    scene->SetJointBreakReport(m_JointBreakReport);
}

// Takes a report off the scene only if it is still the one set there, then deletes all three. The
// deletion also runs without a scene, and a second call finds null pointers and does no harm.
void PhysicsManager::RemoveReports()
{
    if (Scene* scene = GetMainScene())
    {
        if (scene->GetTriggerReport() == m_TriggerReport)
            scene->SetTriggerReport(nullptr);
        if (scene->GetContactReport() == m_ContactReport)
            scene->SetContactReport(nullptr);
        if (scene->GetJointBreakReport() == m_JointBreakReport)
            scene->SetJointBreakReport(nullptr);
    }
    delete m_TriggerReport;
    delete m_ContactReport;
    delete m_JointBreakReport;
    m_TriggerReport = nullptr;
    m_ContactReport = nullptr;
    m_JointBreakReport = nullptr;
}

// Switches the transform-changed message for the collider classes together and records the state
// in m_ExternalTransformChanges. It is off while physics itself writes transforms and on while a
// move comes from elsewhere.
void PhysicsManager::SetTransformMessagesEnabled(bool on)
{
    MessageHandler& handler = GetMessageHandler();
    for (int classID : m_ColliderClasses)
        handler.SetSupportedMessage(classID, kTransformChanged.messageID, on);
    m_ExternalTransformChanges = on;
}

// Puts the body's node into the list for its depth and returns the depth really used, which may
// differ from the one asked for. Negative depths go to list 0, and too deep ones share the last
// list, where parents and children can no longer be told apart by depth.
int PhysicsManager::RegisterRigidbodyDepth(int depth, ListNode<Rigidbody>& node)
{
    if (depth >= kMaxDepth - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kMaxDepth - 1;
    }
    depth = std::max(depth, 0);
    m_DepthLists[depth].PushBack(node);
    return depth;
}

// The order matters: earlier poses are saved before the step, results are fetched before poses are
// read, and transforms are written before messages go out, so handlers see the new positions.
void PhysicsManager::FixedUpdate()
{
    Scene* scene = GetMainScene();
    const TimeManager* time = GetTimeManager();
    if (scene == nullptr || time == nullptr)
        return;
    m_Interpolation.ForEach(
        [](InterpolationEntry& entry)
        {
            // A teleport suppresses interpolation only until the next step, which starts here.
            // Interpolated bodies save their pose from before the step as the start of the blend;
            // extrapolated ones need only the latest pose.
            entry.teleported = false;
            if (entry.body->GetInterpolation() == kInterpolate && entry.body->GetActor() != nullptr)
            {
                entry.previousPosition = entry.body->GetPosition();
                entry.previousRotation = entry.body->GetRotation();
            }
        });
    // The persistent scene is only polled, not simulated, in this step.
    if (Scene* persistent = GetPersistentScene())
        persistent->PollForWork();
    scene->Simulate(time->GetFixedDeltaTime());
    scene->FlushStream();
    scene->FetchResults();

    SetTransformMessagesEnabled(false);
    WriteBackAwakeBodies(*scene);
    // Back on before ProcessMessages, so that objects moved by message handlers are noticed by
    // their colliders.
    SetTransformMessagesEnabled(true);
    ProcessMessages();
}

namespace
{
// The write-back walks thousands of bodies: the kit's list holds each one's
// rigidbody and pose side by side, then comes a chain of objects (rigidbody,
// game object, its components, transform) that the step has pushed out of the
// cache. Each link is asked for a few bodies ahead of its use, once the link
// before it has arrived, so the misses overlap instead of queueing; each link
// is looked up once per body.
constexpr std::size_t kAheadBody = 16;
// With these distances body 100 has its rigidbody fields requested at turn 84, its game object at
// 90, its component list at 94 and its transform at 97. Each distance must stay smaller than the
// one before it.
constexpr std::size_t kAheadObject = 10;
constexpr std::size_t kAheadComponents = 6;
constexpr std::size_t kAheadTransform = 3;
// Transforms looked up ahead wait here for their body's turn.
constexpr std::size_t kTransformRing = 4;

bool WantsVelocityChange(const GameObject& gameObject)
{
    return (gameObject.GetWantedMessages() & kWantsVelocityChange) != 0;
}

void SendVelocityChange(GameObject& gameObject, const Actor& actor)
{
    Vector3f velocity = FromKit(actor.GetLinearVelocity());
    MessageData data;
    data.type = kMessageVelocityChange;
    // The message carries the address of a local variable, so a receiver must copy the velocity if
    // it needs it after the call.
    data.data = reinterpret_cast<std::intptr_t>(&velocity);
    gameObject.SendMessageAny(kDidVelocityChange, data);
}

void WritePose(const Pose& pose, Transform& transform)
{
    // The kit's rotations come from unit ones: dividing them by their length again changes nothing that shows.
    transform.SetPositionAndUnitRotation(FromKit(pose.position), FromKit(pose.rotation));
}

// The rigidbody of an awake entry; null for a released actor or one without a body.
Rigidbody* BodyOf(const AwakeActor& entry)
{
    return static_cast<Rigidbody*>(entry.userData);
}
} // namespace

// Appends to m_WriteBack the bodies from place first onward that the kit moves, skipping released
// entries and bodies that are driven by their transform. The result tells whether any of them sits
// below another rigidbody, so the caller can skip sorting when none does.
bool PhysicsManager::GatherWriteBack(const std::vector<AwakeActor>& awake, std::size_t first)
{
    bool nested = false;
    const std::size_t count = awake.size();
    for (std::size_t i = first; i < count; ++i)
    {
        if (i + kAheadBody < count)
            if (const Rigidbody* ahead = BodyOf(awake[i + kAheadBody]))
                ahead->PrefetchWriteBackFields();
        Rigidbody* body = BodyOf(awake[i]);
        if (body == nullptr || !body->IsWrittenBack() || body->IsTransformDriven())
            continue;
        m_WriteBack.push_back(body);
        nested = nested || body->GetWriteBackDepth() > 0;
    }
    return nested;
}

// Writes the bodies in m_WriteBack in list order. Actor, game object and transform are looked up
// only at the body's turn, since a handler run for an earlier body may have changed them; a body
// that lost its actor or transform is skipped.
void PhysicsManager::WriteBackGathered()
{
    const std::size_t count = m_WriteBack.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + kAheadComponents < count)
            if (const GameObject* ahead = m_WriteBack[i + kAheadComponents]->GetGameObjectPtr())
                __builtin_prefetch(ahead);
        Rigidbody* body = m_WriteBack[i];
        Actor* actor = body->GetActor();
        GameObject* gameObject = body->GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
        if (actor == nullptr || transform == nullptr)
            continue;
        WritePose(actor->GetGlobalPose(), *transform);
        if (WantsVelocityChange(*gameObject))
            SendVelocityChange(*gameObject, *actor);
    }
}

// Nested rigidbodies are gathered, sorted and written parents first. Without nesting, one walk
// over the kit's list writes the poses directly, until the first body that wants a velocity
// message; the bodies after it then go through the gathered list.
void PhysicsManager::WriteBackAwakeBodies(const Scene& scene)
{
    // Only the bodies awake after the step can have moved; sleeping ones cost nothing here.
    m_WriteBack.clear();
    const std::vector<AwakeActor>& awake = scene.GetAwakeActors();
    bool anyChildBodies = false;
    // List 0 is left out because its bodies have no rigidbody above them; one node in any deeper
    // list is enough to need the sorted path.
    for (int depth = 1; depth < kMaxDepth && !anyChildBodies; ++depth)
        anyChildBodies = !m_DepthLists[depth].IsEmpty();
    if (anyChildBodies)
    {
        // Parents first: writing a parent moves its children, the child then lands where the kit put it.
        if (GatherWriteBack(awake, 0))
            std::stable_sort(m_WriteBack.begin(), m_WriteBack.end(),
                             [](const Rigidbody* a, const Rigidbody* b)
                             { return a->GetWriteBackDepth() < b->GetWriteBackDepth(); });
        WriteBackGathered();
        return;
    }
    // No rigidbody has a parent with one, so the bodies are written in one walk in the kit's order. A
    // rigidbody hears its own write only when kinematic (or to follow a parent's move): until the first
    // kinematic body or handler code, it would return at once for every body, so it is not called.
    MessageHandler& handler = GetMessageHandler();
    bool quiet = true;
    handler.SetSupportedMessage(kRigidbodyClassID, kTransformChanged.messageID, false);
    // Turns the rigidbodies' message back on the first time it is called and does nothing
    // afterwards. Each way out of the walk must leave the message on: through this call, or
    // through the test after the loop.
    const auto hearWrites = [&]
    {
        if (quiet)
            handler.SetSupportedMessage(kRigidbodyClassID, kTransformChanged.messageID, true);
        quiet = false;
    };
    // The walk reads each pose from the kit's list, side by side with the others, not from its body.
    // Transform handlers of the written objects run during the walk and may release actors: their
    // entries turn null and the list may end sooner, so its length is read at every turn.
    Transform* transforms[kTransformRing] = {};
    // The game object of the body at a place ahead, when there is one.
    const auto objectAhead = [&](std::size_t at) -> GameObject*
    {
        if (at >= awake.size())
            return nullptr;
        const Rigidbody* body = BodyOf(awake[at]);
        return body != nullptr ? body->GetGameObjectPtr() : nullptr;
    };
    for (std::size_t i = 0; i < awake.size(); ++i)
    {
        if (i + kAheadBody < awake.size())
            if (const Rigidbody* body = BodyOf(awake[i + kAheadBody]))
                body->PrefetchWriteBackFields();
        if (const GameObject* gameObject = objectAhead(i + kAheadObject))
            __builtin_prefetch(gameObject);
        if (const GameObject* gameObject = objectAhead(i + kAheadComponents))
            __builtin_prefetch(gameObject->GetComponentList().data());
        if (GameObject* gameObject = objectAhead(i + kAheadTransform))
            if (Transform* transform = gameObject->QueryTransform())
            {
                transform->PrefetchPose();
                // At turn 5 the transform of body 8 goes into slot 0, where turn 8 picks it up.
                // Turns i to i + 3 can all be waiting at once, so the ring needs one slot more
                // than kAheadTransform.
                transforms[(i + kAheadTransform) % kTransformRing] = transform;
            }
        // Taking the transform also empties the slot; otherwise a later body for which nothing was
        // looked up would receive the transform of the body four places before it.
        Transform* transform = std::exchange(transforms[i % kTransformRing], nullptr);
        const AwakeActor& entry = awake[i];
        Rigidbody* body = BodyOf(entry);
        if (body == nullptr || !body->IsWrittenBack() || body->IsTransformDriven())
            continue;
        GameObject* gameObject = body->GetGameObjectPtr();
        // The first three bodies have no earlier turn that could look them up, so their transforms
        // are found here, as are those of bodies whose look-up ahead found nothing.
        if (transform == nullptr && gameObject != nullptr)
            transform = gameObject->QueryTransform();
        if (transform == nullptr)
            continue;
        // Must come before the write, so that the kinematic body hears its own move. The message
        // then stays on for the rest of the walk.
        if (body->GetIsKinematic())
            hearWrites();
        Actor& actor = *entry.actor;
        WritePose(entry.pose, *transform);
        if (WantsVelocityChange(*gameObject))
        {
            // Handler code may move, pin or destroy other bodies: the rest are listed before it runs, each
            // looked up at its turn, and every later write is heard.
            GatherWriteBack(awake, i + 1);
            hearWrites();
            SendVelocityChange(*gameObject, actor);
            // m_WriteBack was cleared at the start, so it holds only the bodies after this one and
            // none is written twice.
            WriteBackGathered();
            return;
        }
    }
    if (quiet)
        handler.SetSupportedMessage(kRigidbodyClassID, kTransformChanged.messageID, true);
}

// Delivers the recorded events in a fixed order: triggers, contacts, then joint breaks. Each list
// is emptied after its delivery.
void PhysicsManager::ProcessMessages()
{
    // The records hold plain pointers to colliders and rigidbodies, so immediate destruction stays
    // off while handlers run.
    SetDisableImmediateDestruction(true);
    for (std::size_t i = 0; i < m_TriggerEvents.size(); ++i)
    {
        // A copy, so the record stays intact whatever the handlers do to the list.
        const TriggerRecord record = m_TriggerEvents[i];
        if (record.trigger == nullptr || record.other == nullptr)
            continue;
        const MessageIdentifier& message = record.status == kTriggerStatusLeave
                                               ? kTriggerExit
                                               : (record.status == kTriggerStatusEnter ? kTriggerEnter : kTriggerStay);
        // The four receivers are worked out before the first message, so a handler that changes
        // the hierarchy does not change who hears of this event. If a ball enters a trigger on a
        // child of a car, the child and the car's body are told of the ball, and the ball is told
        // of the trigger.
        GameObject* triggerObject = record.trigger->GetGameObjectPtr();
        GameObject* otherObject = record.other->GetGameObjectPtr();
        GameObject* otherBody = BodyObjectOf(*record.other);
        GameObject* triggerBody = BodyObjectOf(*record.trigger);
        MessageData toTrigger = ColliderData(record.other);
        MessageData toOther = ColliderData(record.trigger);
        Send(triggerObject, message, toTrigger);
        Send(otherBody, message, toOther);
        // The other collider's own object is told separately only when its rigidbody sits on
        // another object and it is a trigger too; for a plain collider the body's object alone
        // hears.
        if (otherBody != otherObject && record.other->GetIsTrigger())
            Send(otherObject, message, toOther);
        if (triggerBody != triggerObject)
            Send(triggerBody, message, toTrigger);
    }
    m_TriggerEvents.clear();

    for (std::size_t i = 0; i < m_ContactEvents.size(); ++i)
    {
        const std::pair<std::uint32_t, const MessageIdentifier*> kinds[] = {{kContactStartTouch, &kCollisionEnter},
                                                                            {kContactEndTouch, &kCollisionExit},
                                                                            {kContactTouch, &kCollisionStay}};
        // One record can carry several bits: a touch that starts and ends in the same step sends
        // enter to both sides, then exit to both sides.
        for (const auto& [bit, message] : kinds)
        {
            if ((m_ContactEvents[i].events & bit) == 0)
                continue;
            for (int side = 0; side < 2; ++side)
            {
                // Fetched by index for each side, so no reference is kept from before the previous
                // message.
                CollisionRecord& record = m_ContactEvents[i];
                // Tells the receiver which side it is on, as the record's values are stored once,
                // from side 0's view: relativeVelocity is side 0 minus side 1.
                record.flipped = static_cast<std::uint8_t>(side);
                GameObject* receiver = nullptr;
                if (record.rigidbodies[side] != nullptr)
                    receiver = record.rigidbodies[side]->GetGameObjectPtr();
                else if (record.colliders[side] != nullptr)
                    receiver = record.colliders[side]->GetGameObjectPtr();
                MessageData data;
                data.type = kMessageCollision;
                data.data = reinterpret_cast<std::intptr_t>(&record);
                Send(receiver, *message, data);
            }
        }
    }
    m_ContactEvents.clear();
    DeliverJointBreaks();
    SetDisableImmediateDestruction(false);
}

// Sends each break to the joint's game object if that is active, then destroys the joint. The ID
// is resolved twice, before and after the message.
void PhysicsManager::DeliverJointBreaks()
{
    for (std::size_t i = 0; i < m_JointBreakEvents.size(); ++i)
    {
        const JointBreakRecord record = m_JointBreakEvents[i];
        Object* object = InstanceIDToObject(record.jointInstanceID);
        if (object == nullptr || !object->IsDerivedFrom(kJointClassID))
            continue; // destroyed before its break was processed
        auto* joint = static_cast<Orvex::Joint*>(object);
        GameObject* gameObject = joint->GetGameObjectPtr();
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        {
            float force = record.breakingForce;
            std::int32_t bits;
            // The message's payload is an integer, so the bits of the float are copied unchanged:
            // 1.0 travels as 0x3F800000, and the type set below marks it as a float.
            std::memcpy(&bits, &force, sizeof(bits));
            MessageData data = MessageData::Int(bits);
            data.type = kMessageIntAsFloat;
            gameObject->SendMessageAny(kJointBreak, data);
        }
        // The message may have destroyed the joint or detached it.
        object = InstanceIDToObject(record.jointInstanceID);
        if (object != nullptr && object->IsDerivedFrom(kJointClassID) &&
            static_cast<Orvex::Joint*>(object)->GetGameObjectPtr() != nullptr)
        {
            // Immediate destruction is allowed just for this joint and switched off again, because
            // the remaining breaks and the caller rely on it being off.
            SetDisableImmediateDestruction(false);
            DestroyObjectHighLevel(object);
            SetDisableImmediateDestruction(true);
        }
    }
    m_JointBreakEvents.clear();
}

// Moves transforms for display only. Messages to colliders and rigidbodies are off meanwhile, so
// the shown poses do not flow back into the kit as real moves.
void PhysicsManager::Interpolate()
{
    const TimeManager* time = GetTimeManager();
    if (GetMainScene() == nullptr || time == nullptr)
        return;
    MessageHandler& handler = GetMessageHandler();
    SetTransformMessagesEnabled(false);
    handler.SetSupportedMessage(kRigidbodyClassID, kTransformChanged.messageID, false);

    // With the last step at 10.00 s and the current time at 10.015 s, elapsed is 0.015.
    // Extrapolation uses it directly; interpolation uses the factor made from it and the step
    // length.
    const float elapsed = static_cast<float>(time->GetCurTime() - time->GetFixedTime().m_CurFrameTime);
    const float t = InterpolationFactor(elapsed, time->GetFixedDeltaTime());
    m_Interpolation.ForEach(
        [elapsed, t](InterpolationEntry& entry)
        {
            Rigidbody& body = *entry.body;
            Actor* actor = body.GetActor();
            Transform* transform = body.QueryTransform();
            // A teleported body stays at its new place instead of sliding there from the old one,
            // and a sleeping body has no motion to show.
            if (entry.teleported || actor == nullptr || actor->IsSleeping() || transform == nullptr)
                return;
            Vector3f position;
            Quaternionf rotation;
            // Extrapolation runs ahead of the latest pose by the body's velocities; interpolation
            // blends from the pose before the last step to the latest one.
            if (body.GetInterpolation() == kExtrapolate)
                ExtrapolatePose(body.GetPosition(), body.GetRotation(), body.GetVelocity(), body.GetAngularVelocity(),
                                elapsed, position, rotation);
            else
                InterpolatePose(entry.previousPosition, entry.previousRotation, body.GetPosition(), body.GetRotation(),
                                t, position, rotation);
            transform->SetPositionAndRotation(position, rotation);
        });

    SetTransformMessagesEnabled(true);
    handler.SetSupportedMessage(kRigidbodyClassID, kTransformChanged.messageID, true);
}

// Undoes what Interpolate showed by writing the kit's own pose to the transforms of awake bodies,
// so that code running afterwards sees the simulated positions.
void PhysicsManager::RestoreInterpolatedPoses()
{
    if (GetMainScene() == nullptr)
        return;
    m_Interpolation.ForEach(
        [](InterpolationEntry& entry)
        {
            Actor* actor = entry.body->GetActor();
            Transform* transform = entry.body->QueryTransform();
            if (actor == nullptr || actor->IsSleeping() || transform == nullptr)
                return;
            transform->SetPositionAndRotation(FromKit(actor->GetGlobalPosition()),
                                              FromKit(actor->GetGlobalOrientation()));
        });
}

// Runs a step of zero length, so no time passes and no poses are written back, but events the kit
// reports during it are still delivered.
void PhysicsManager::StepWhilePaused()
{
    Scene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    scene->Simulate(0.0f);
    scene->PollForWork();
    scene->FlushStream();
    scene->FetchResults();
    ProcessMessages();
}

} // namespace Orvex
