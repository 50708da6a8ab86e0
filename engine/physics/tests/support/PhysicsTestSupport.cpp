/*
 * Sets up and tears down the physics world that the tests step by hand, and implements the
 * components that listen to its messages. Each component's InitializeClass registers plain
 * callbacks that cast the receiver back to its own type and record what arrived. Contact, trigger
 * and joint-break messages go into one list of text lines shared by all ContactRecorders, which
 * SetUp clears and LinesOf filters. Some listeners can also act once from inside a message, to
 * test handlers that change the world during a step.
 */
#include "engine/physics/tests/support/PhysicsTestSupport.h"

#include "engine/physics/tests/support/StandInMesh.h"

#include <cstring>
#include <utility>

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/player/TimeManager.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex
{
namespace physics_test
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(ContactRecorder)
ORVEX_IMPLEMENT_CLASS(ContactRecorder)
ORVEX_TRANSFER_BASE_FIELDS_ONLY(ControllerHitRecorder)
ORVEX_IMPLEMENT_CLASS(ControllerHitRecorder)
ORVEX_TRANSFER_BASE_FIELDS_ONLY(VelocityRecorder)
ORVEX_IMPLEMENT_CLASS(VelocityRecorder)
ORVEX_TRANSFER_BASE_FIELDS_ONLY(DestroyerOnMove)
ORVEX_IMPLEMENT_CLASS(DestroyerOnMove)

namespace
{
// One callback serves each group; the message ID it receives tells enter, stay and exit apart.
const MessageIdentifier* const kCollisionMessages[] = {&kCollisionEnter, &kCollisionStay, &kCollisionExit};
const MessageIdentifier* const kTriggerMessages[] = {&kTriggerEnter, &kTriggerStay, &kTriggerExit};
} // namespace

void ContactRecorder::InitializeClass()
{
    for (const MessageIdentifier* message : kCollisionMessages)
        RegisterMessageCallback(
            kClassID, *message,
            [](Object* receiver, int id, MessageData& data)
            { static_cast<ContactRecorder*>(receiver)->OnCollision(id, data); },
            kMessageCollision);
    RegisterMessageCallback(
        kClassID, kJointBreak,
        [](Object* receiver, int, MessageData& data)
        {
            float force;
            // The message carries the float's bits in an integer, so they are copied, not
            // converted. A force of 1.0f arrives as 1065353216, and a cast to float would give
            // that huge number instead of 1.
            const auto bits = static_cast<std::int32_t>(data.data);
            std::memcpy(&force, &bits, sizeof(force));
            static_cast<ContactRecorder*>(receiver)->OnJointBreak(force);
        },
        kMessageIntAsFloat);
    for (const MessageIdentifier* message : kTriggerMessages)
        RegisterMessageCallback(
            kClassID, *message,
            [](Object* receiver, int id, MessageData& data)
            { static_cast<ContactRecorder*>(receiver)->OnTrigger(id, data); },
            kColliderClassID);
}

void ControllerHitRecorder::InitializeClass()
{
    RegisterMessageCallback(
        kClassID, kControllerColliderHit,
        [](Object* receiver, int, MessageData&)
        {
            auto* self = static_cast<ControllerHitRecorder*>(receiver);
            ++self->hits;
            // The pointer is cleared before the collider is disabled, so later hits, or hits
            // raised by the disabling itself, only count.
            if (Collider* victim = std::exchange(self->disableOnHit, nullptr))
                victim->SetEnabled(false);
        },
        kMessageScriptObject);
}

int VelocityRecorder::QueryWantedMessages()
{
    return 32; // the velocity-change bit of the wanted-message mask
}

void VelocityRecorder::InitializeClass()
{
    RegisterMessageCallback(
        kClassID, kDidVelocityChange,
        [](Object* receiver, int, MessageData& data)
        {
            auto* self = static_cast<VelocityRecorder*>(receiver);
            ++self->messages;
            // The velocity is copied out, and the count raised, before the other transform moves,
            // so the record is complete whatever that move sets off.
            self->velocity = *data.GetObject<Vector3f>();
            if (Transform* moved = std::exchange(self->moveOnFirst, nullptr))
                moved->SetPosition(self->moveTo);
        },
        kMessageVelocityChange);
}

int DestroyerOnMove::QueryWantedMessages()
{
    return kWantsTransformChanged;
}

void DestroyerOnMove::InitializeClass()
{
    RegisterMessageCallback(kClassID, kTransformChanged,
                            [](Object* receiver, int, MessageData&)
                            {
                                // The target is cleared before it is destroyed. A transform change
                                // during the destruction then finds null, and no pointer to the
                                // dead object remains.
                                if (Object* target = std::exchange(static_cast<DestroyerOnMove*>(receiver)->target,
                                                                   nullptr))
                                    DestroyObjectHighLevel(target);
                            },
                            kMessageInt);
}

// A function-local static, built on first use. All recorders append to it, so the lines show the
// order of messages across objects.
std::vector<std::string>& ContactRecorder::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void ContactRecorder::OnCollision(int messageID, MessageData& data)
{
    const auto* record = data.GetObject<CollisionRecord>();
    Lines().push_back(std::string(GetGameObject().GetName()) + " " + GetMessageHandler().GetMessageName(messageID) +
                      " side " + std::to_string(record->flipped));
}

// The line leaves out the force, which goes into this recorder's own breakForces.
void ContactRecorder::OnJointBreak(float force)
{
    Lines().push_back(std::string(GetGameObject().GetName()) + " OnJointBreak");
    breakForces.push_back(force);
}

void ContactRecorder::OnTrigger(int messageID, MessageData& data)
{
    const auto* other = data.GetObject<Collider>();
    Lines().push_back(std::string(GetGameObject().GetName()) + " " + GetMessageHandler().GetMessageName(messageID) +
                      " " + other->GetGameObject().GetName());
}

void RegisterTestClasses()
{
    RegisterPhysicsClassCallbacks();
    RegisterClassWithCallbacks<ContactRecorder>(&ContactRecorder::InitializeClass);
    RegisterClassWithCallbacks<ControllerHitRecorder>(&ControllerHitRecorder::InitializeClass);
    RegisterClassWithCallbacks<VelocityRecorder>(&VelocityRecorder::InitializeClass);
    RegisterClassWithCallbacks<DestroyerOnMove>(&DestroyerOnMove::InitializeClass);
    RegisterClassWithCallbacks<StandInMesh>();
}

// Physics is started before the managers are created, and the time manager is in its slot with its
// step set before the physics manager awakes.
void PhysicsWorld::SetUp()
{
    ContactRecorder::Lines().clear();
    InitializePhysics();
    auto* time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
    SetManagerPtrInContext(kTimeManager, time);
    time->SetFixedDeltaTime(0.02f);
    m_Manager = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
    SetManagerPtrInContext(kPhysicsManager, m_Manager);
    m_Manager->AwakeAfterLoad(kAwakeDefault);
}

void PhysicsWorld::TearDown()
{
    // Only roots are destroyed, as each takes its children along. Going backwards matters: a child
    // made after its parent is looked at, and skipped, while it is still alive. Going forwards
    // would read it after its parent had destroyed it.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if ((*it)->QueryTransform()->GetParent() == nullptr)
            engine_test::DestroyHierarchy(**it);
    m_Objects.clear();
    // The managers go after the objects, and the physics library is closed last, in the reverse of
    // SetUp.
    DestroySingleObject(m_Manager);
    DestroySingleObject(GetGameManagerByIndex(kTimeManager));
    CleanupPhysics();
}

GameObject& PhysicsWorld::NewObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject& object = engine_test::NewGameObject(name, parent);
    // Set after parenting, and in world space: a child asked for at (3, 8, 0) below an unrotated,
    // unscaled parent at (0, 6, 0) gets the local position (3, 2, 0).
    object.QueryTransform()->SetPosition(position);
    m_Objects.push_back(&object);
    return object;
}

// Calls the physics manager directly and does not advance the time manager. A count of zero or
// less does nothing.
void PhysicsWorld::Step(int count)
{
    for (int i = 0; i < count; ++i)
        m_Manager->FixedUpdate();
}

std::vector<std::string> PhysicsWorld::LinesOf(const std::string& prefix) const
{
    std::vector<std::string> out;
    // Matches at the start of the line only. "box" also finds lines of "box1", so end the prefix
    // with a space to pick one object; an empty prefix returns every line.
    for (const std::string& line : ContactRecorder::Lines())
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

} // namespace physics_test

} // namespace Orvex
