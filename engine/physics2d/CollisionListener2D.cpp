/*
 * Collects Box2D contact callbacks into one record per pair of colliders and later turns the
 * records into enter, stay and exit messages. BeginContact and EndContact count touching fixture
 * pairs and move the state, while PreSolve fills in points, normal and velocity.
 * SendContactMessages then settles the records, copies those to report into m_Pending and delivers
 * them. Colliders and rigidbodies hold the keys of their records, so Index and Unindex must stay
 * in step with the map. Whether a collider has receivers is cached on it and tied to a shared
 * epoch.
 */
#include "engine/physics2d/CollisionListener2D.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

#include <algorithm>
#include <utility>

namespace Orvex
{
namespace
{
ColliderPair PairOf(const Collider2D* a, const Collider2D* b)
{
    return MakeColliderPair(a, a->GetInstanceID(), b, b->GetInstanceID());
}

void Reinitialise(ContactRecord2D& record, b2Contact& contact, ContactState2D state, bool keepReported)
{
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    const std::uint8_t reported = keepReported ? record.reported : 0;
    // The due mark must survive the reset, since it belongs to the queue of keys to settle and not
    // to the contact itself.
    const std::uint8_t due = record.due;
    record = ContactRecord2D();
    record.due = due;
    record.rigidbodyA = a->GetAttachedRigidbody();
    record.rigidbodyB = b->GetAttachedRigidbody();
    record.colliderA = a;
    record.colliderB = b;
    record.touchCount = 1;
    record.isTrigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    record.state = state;
    record.reported = reported;
}

bool IsLive(const Collider2D* collider)
{
    return collider->GetGameObjectPtr() != nullptr && collider->IsActiveInHierarchy() && collider->GetEnabled();
}

bool BothAsleep(const ContactRecord2D& record)
{
    // A side without a rigidbody makes this false, so a sleeping body resting on plain ground
    // still gets its stay messages.
    return record.rigidbodyA != nullptr && record.rigidbodyB != nullptr && record.rigidbodyA->IsSleeping() &&
           record.rigidbodyB->IsSleeping();
}

b2Vec2 VelocityAt(const b2Body* body, const b2Vec2& point)
{
    if (body == nullptr)
        return b2Vec2_zero;
    // Adds the spin to the linear velocity: at 2 radians per second, a point 3 units right of the
    // centre gains (0, 6).
    return body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), point - body->GetWorldCenter());
}

bool TakesContactMessages(const GameObject* gameObject)
{
    static const MessageIdentifier* const kMessages[] = {&kCollisionEnter2D, &kCollisionStay2D, &kCollisionExit2D,
                                                         &kTriggerEnter2D,   &kTriggerStay2D,   &kTriggerExit2D};
    if (gameObject == nullptr)
        return false;
    const MessageHandler& handler = GetMessageHandler();
    // Handlers are looked up by component class, so one component whose class handles one of the
    // six messages is enough.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int classID = gameObject->GetComponentClassIDAtIndex(i);
        for (const MessageIdentifier* message : kMessages)
            if (handler.HasMessageCallback(classID, message->messageID))
                return true;
    }
    return false;
}

void SendTo(Object* receiver, const MessageIdentifier& message, MessageData& data)
{
    if (receiver == nullptr)
        return;
    static_cast<Component*>(receiver)->SendMessageAny(message, data);
}

} // namespace

Collision2DView ViewCollision2D(const ContactRecord2D& record)
{
    Collision2DView view;
    // Depends on receiverIsA, which Deliver sets just before each send. The view is the
    // receiver's: collider is the other party and otherCollider its own.
    const bool sideA = record.receiverIsA != 0;
    view.rigidbody = sideA ? record.rigidbodyB : record.rigidbodyA;
    view.collider = sideA ? record.colliderB : record.colliderA;
    view.otherCollider = sideA ? record.colliderA : record.colliderB;
    view.pointCount = record.pointCount;
    view.points[0] = record.points[0];
    view.points[1] = record.points[1];
    view.normal = sideA ? -record.normal : record.normal;
    // The stored value is B's velocity minus A's. If B falls at (0, -3) onto a resting A, B sees
    // (0, -3) and A sees (0, 3), so each gets its own velocity relative to the other.
    view.relativeVelocity = sideA ? -record.relativeVelocity : record.relativeVelocity;
    return view;
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    auto [it, inserted] = m_Contacts.try_emplace(PairOf(a, b));
    ContactRecord2D& record = it->second;
    // Another fixture pair of the same two colliders began to touch; it is counted and starts no
    // new contact.
    if (!inserted && (record.state == kContactEnter || record.state == kContactStay))
    {
        ++record.touchCount;
        return;
    }
    MarkDue(it->first, record);
    // The record's rigidbodies may change: it is listed again under the new ones.
    if (!inserted)
        Unindex(it->first, record);
    // A record marked changed comes from rebuilt shapes, so it resumes as a stay and remembers
    // whether it was reported. New, exited or ended records start over as an enter.
    if (!inserted && record.state == kContactChanged)
        Reinitialise(record, *contact, kContactStay, true);
    else
        Reinitialise(record, *contact, kContactEnter, false);
    Index(it->first, record);
    m_AnyHeard = m_AnyHeard || HasReceivers(record);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    auto it = m_Contacts.find(PairOf(a, b));
    if (it == m_Contacts.end())
        return;
    ContactRecord2D& record = it->second;
    // With two fixture pairs touching, the first end lowers the count from 2 to 1 and the contact
    // goes on.
    if (--record.touchCount > 0)
        return;
    if (IsLive(a) && IsLive(b))
    {
        // The shapes are being removed or rebuilt. The record waits for a new BeginContact or for
        // Settle to decide its fate.
        if (record.state == kContactNone || record.state == kContactChanged)
            return;
        // A contact that began and ended before its enter was queued vanishes without a message;
        // otherwise receivers would get an exit with no enter.
        if (record.reported)
        {
            record.state = kContactExit;
            MarkDue(it->first, record);
        }
        else
            EraseRecord(it);
        return;
    }
    // With one side inactive or disabled the contact ends silently, and Settle later erases the
    // record.
    record.state = kContactNone;
    MarkDue(it->first, record);
}

void CollisionListener2D::ReceiversMayHaveChanged()
{
    // Raising one counter makes the cached answers stale without a visit to the colliders.
    ++s_ReceiversEpoch;
}

bool CollisionListener2D::FindReceivers(Collider2D& collider)
{
    const Rigidbody2D* rigidbody = collider.GetAttachedRigidbody();
    // Both the collider's own game object and that of its rigidbody count, matching the receivers
    // that Deliver addresses.
    collider.m_HasReceivers = TakesContactMessages(collider.GetGameObjectPtr()) ||
                              (rigidbody != nullptr && TakesContactMessages(rigidbody->GetGameObjectPtr()));
    collider.m_ReceiversEpoch = s_ReceiversEpoch;
    return collider.m_HasReceivers;
}

bool CollisionListener2D::HasReceivers(const ContactRecord2D& record)
{
    return HasReceivers(*record.colliderA) || HasReceivers(*record.colliderB);
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    // Runs for touching solid contacts in each step, so unheard contacts are turned away before
    // the map lookup and the manifold work.
    if (NobodyHears())
        return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || !(HasReceivers(*a) || HasReceivers(*b)))
        return;
    auto it = m_Contacts.find(PairOf(a, b));
    if (it == m_Contacts.end())
        return;
    ContactRecord2D& record = it->second;
    if (record.state != kContactEnter && record.state != kContactStay && record.state != kContactChanged)
        return;
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    const b2Manifold* manifold = contact->GetManifold();
    // With several fixture pairs, each call overwrites the record, so the last manifold of the
    // step is the one reported.
    record.pointCount = manifold->pointCount;
    b2WorldManifold world;
    world.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                     fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    record.normal = FromB2(world.normal);
    for (int i = 0; i < 2; ++i)
    {
        record.points[i] = FromB2(world.points[i]);
        record.separations[i] = world.separations[i];
    }
    // A collider without a rigidbody stands on the ground body.
    const b2Body* bodyA = record.rigidbodyA != nullptr ? record.rigidbodyA->GetBody() : GetPhysics2DGroundBody();
    const b2Body* bodyB = record.rigidbodyB != nullptr ? record.rigidbodyB->GetBody() : GetPhysics2DGroundBody();
    // Box2D calls this before solving the contact, so these are approach velocities, not those
    // after the bounce. Both bodies are measured at the first contact point.
    record.relativeVelocity = FromB2(VelocityAt(bodyB, world.points[0]) - VelocityAt(bodyA, world.points[0]));
}

CollisionListener2D::RecordMap::iterator CollisionListener2D::Settle(RecordMap::iterator it)
{
    ContactRecord2D& record = it->second;
    record.due = 0;
    switch (record.state)
    {
    case kContactNone:
        return EraseRecord(it);
    case kContactChanged:
        // The shapes were rebuilt and no new touch followed, so the contact is reported as ended.
        record.state = kContactExit;
        [[fallthrough]];
    case kContactExit:
        // Queues a copy, since the record itself is erased on the next line.
        m_Pending.push_back(record);
        return EraseRecord(it);
    default:
        record.reported = 1;
        // An enter is queued in any case; a stay needs a receiver and at least one side that is
        // not a sleeping rigidbody.
        if (record.state != kContactStay || (HasReceivers(record) && !BothAsleep(record)))
            m_Pending.push_back(record);
        // Set after the copy, so the queued record still says enter while the stored one is a stay
        // from the next round on.
        record.state = kContactStay;
        return std::next(it);
    }
}

bool CollisionListener2D::OnlyDueRecordsNeedAVisit() const
{
    // Stays send messages without being due, so one heard record, old or newly due, calls for a
    // walk through the whole map.
    if (!NobodyHears())
        return false;
    for (const ColliderPair& key : m_Due)
    {
        const auto it = m_Contacts.find(key);
        if (it != m_Contacts.end() && HasReceivers(it->second))
            return false;
    }
    return true;
}

void CollisionListener2D::SendContactMessages()
{
    if (OnlyDueRecordsNeedAVisit())
    {
        // Nobody hears these records: only their states and the map change.
        for (const ColliderPair& key : m_Due)
            if (const auto it = m_Contacts.find(key); it != m_Contacts.end())
                Settle(it);
    }
    else
    {
        m_HeardEpoch = s_ReceiversEpoch;
        m_AnyHeard = false;
        for (auto it = m_Contacts.begin(); it != m_Contacts.end();)
        {
            // Read before Settle, which may erase the record. Contacts that are ending do not
            // count as heard for the steps to come.
            const std::int32_t state = it->second.state;
            const bool stays = state == kContactEnter || state == kContactStay;
            m_AnyHeard = m_AnyHeard || (stays && HasReceivers(it->second));
            it = Settle(it);
        }
    }
    m_Due.clear();
    // One read of the setting for the whole delivery.
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const bool changeStops = settings != nullptr && settings->GetChangeStopsCallbacks();
    // Deliveries may clear pending records; index, as the array does not grow here.
    m_Delivering = true;
    for (std::size_t i = 0; i < m_Pending.size(); ++i)
        Deliver(m_Pending[i], changeStops);
    m_Delivering = false;
    m_Gone.clear();
    // The room stays for the next step's records.
    m_Pending.clear();
}

void CollisionListener2D::ClearIfGone(ContactRecord2D& record) const
{
    if (m_Gone.empty())
        return;
    // The pointers are compared and not followed, so this works even after the object has been
    // destroyed.
    if (m_Gone.count(record.colliderA) != 0 || m_Gone.count(record.colliderB) != 0 ||
        (record.rigidbodyA != nullptr && m_Gone.count(record.rigidbodyA) != 0) ||
        (record.rigidbodyB != nullptr && m_Gone.count(record.rigidbodyB) != 0))
        record.state = kContactNone;
}

void CollisionListener2D::NoteGone(const void* owner)
{
    // Outside a delivery no queued copies are waiting, so there is nothing to guard.
    if (m_Delivering)
        m_Gone.insert(owner);
}

void CollisionListener2D::Deliver(ContactRecord2D& record, bool changeStops)
{
    ClearIfGone(record);
    const bool trigger = record.isTrigger != 0;
    // Fixed before the first send, so that a handler changing the record cannot alter the message
    // the remaining receivers get.
    const std::int32_t state = record.state;
    const MessageIdentifier& message = state == kContactEnter  ? (trigger ? kTriggerEnter2D : kCollisionEnter2D)
                                       : state == kContactExit ? (trigger ? kTriggerExit2D : kCollisionExit2D)
                                                               : (trigger ? kTriggerStay2D : kCollisionStay2D);
    // One delivery per game object and side.
    auto colliderReceiver = [](Rigidbody2D* rigidbody, Collider2D* collider) -> Object*
    {
        // The rigidbody on that game object already receives the message, and a second one would
        // repeat it. A collider on a child object gets its own.
        if (rigidbody != nullptr && rigidbody->GetGameObjectPtr() == collider->GetGameObjectPtr())
            return nullptr;
        return collider;
    };
    Object* receivers[4] = {record.rigidbodyA, colliderReceiver(record.rigidbodyA, record.colliderA), record.rigidbodyB,
                            colliderReceiver(record.rigidbodyB, record.colliderB)};
    for (int i = 0; i < 4; ++i)
    {
        if (receivers[i] == nullptr)
            continue;
        const bool sideA = i < 2;
        MessageData data;
        // Triggers carry just the other collider. Solid contacts carry the record, which
        // ViewCollision2D reads for the side marked in receiverIsA.
        if (trigger)
            data = MessageData::ObjectOf(sideA ? record.colliderB : record.colliderA, kCollider2DClassID);
        else
        {
            record.receiverIsA = sideA ? 1 : 0;
            data = MessageData::ObjectOf(&record, kMessageCollision2D);
        }
        SendTo(receivers[i], message, data);
        record.receiverIsA = 0;
        // The handler may have destroyed or rebuilt one of the parties. The check follows each
        // send, so the setting can stop delivery before the next receiver.
        ClearIfGone(record);
        if (changeStops && (record.state == kContactNone || record.state == kContactChanged))
            return;
    }
}

void CollisionListener2D::MarkColliderContacts(const Collider2D& collider, ContactState2D state)
{
    for (const ColliderPair& key : KeysOf(&collider))
    {
        const auto it = m_Contacts.find(key);
        // An ended record stays ended, so a later change mark cannot bring it back.
        if (it != m_Contacts.end() && it->second.state != kContactNone)
        {
            it->second.state = state;
            MarkDue(key, it->second);
        }
    }
    NoteGone(&collider);
}

void CollisionListener2D::RemoveColliderContacts(const Collider2D& collider)
{
    // The list is taken out first because EraseRecord removes keys from it, which would upset a
    // loop running over it. The records go without an exit message.
    for (const ColliderPair& key : std::exchange(KeysOf(&collider), {}))
    {
        const auto it = m_Contacts.find(key);
        if (it != m_Contacts.end())
            EraseRecord(it);
    }
    NoteGone(&collider);
}

void CollisionListener2D::RemoveRigidbodyContacts(const Rigidbody2D& rigidbody)
{
    for (const ColliderPair& key : std::exchange(KeysOf(&rigidbody), {}))
    {
        const auto it = m_Contacts.find(key);
        // The key names colliders alone, so the record is checked to still belong to this
        // rigidbody.
        if (it != m_Contacts.end() && (it->second.rigidbodyA == &rigidbody || it->second.rigidbodyB == &rigidbody))
            EraseRecord(it);
    }
    NoteGone(&rigidbody);
}

void CollisionListener2D::Clear()
{
    m_Contacts.clear();
    m_Pending.clear();
    m_Due.clear();
    m_Gone.clear();
}

std::vector<ColliderPair>& CollisionListener2D::KeysOf(const Collider2D* collider)
{
    return const_cast<Collider2D*>(collider)->m_ContactKeys;
}

std::vector<ColliderPair>& CollisionListener2D::KeysOf(const Rigidbody2D* rigidbody)
{
    return const_cast<Rigidbody2D*>(rigidbody)->m_ContactKeys;
}

void CollisionListener2D::Index(const ColliderPair& key, const ContactRecord2D& record)
{
    KeysOf(key.first).push_back(key);
    KeysOf(key.second).push_back(key);
    if (record.rigidbodyA != nullptr)
        KeysOf(record.rigidbodyA).push_back(key);
    // When both colliders hang on one rigidbody the key is listed once, as Unindex removes it
    // once.
    if (record.rigidbodyB != nullptr && record.rigidbodyB != record.rigidbodyA)
        KeysOf(record.rigidbodyB).push_back(key);
}

// Must see the same rigidbodies that Index saw; BeginContact therefore calls it before the record
// is filled anew.
void CollisionListener2D::Unindex(const ColliderPair& key, const ContactRecord2D& record)
{
    Unlist(KeysOf(key.first), key);
    Unlist(KeysOf(key.second), key);
    if (record.rigidbodyA != nullptr)
        Unlist(KeysOf(record.rigidbodyA), key);
    if (record.rigidbodyB != nullptr && record.rigidbodyB != record.rigidbodyA)
        Unlist(KeysOf(record.rigidbodyB), key);
}

void CollisionListener2D::Unlist(std::vector<ColliderPair>& keys, const ColliderPair& key)
{
    // The last key fills the gap, so order is not kept: removing the first of k1, k2, k3 leaves
    // k3, k2. A missing key is no error, which the emptied lists of the Remove methods rely on.
    const auto place = std::find(keys.begin(), keys.end(), key);
    if (place != keys.end())
    {
        *place = keys.back();
        keys.pop_back();
    }
}

CollisionListener2D::RecordMap::iterator CollisionListener2D::EraseRecord(RecordMap::iterator it)
{
    // Comes before the erase because key and rigidbodies are read from the entry itself.
    Unindex(it->first, it->second);
    return m_Contacts.erase(it);
}

const ContactRecord2D* CollisionListener2D::FindRecord(const Collider2D& a, const Collider2D& b) const
{
    auto it = m_Contacts.find(PairOf(&a, &b));
    return it == m_Contacts.end() ? nullptr : &it->second;
}

} // namespace Orvex
