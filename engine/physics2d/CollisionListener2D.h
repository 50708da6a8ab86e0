#pragma once

// The world's contact listener. While the world steps it keeps one record per
// touching collider pair; after the step SendContactMessages turns the
// records into "OnCollisionEnter2D"/"Stay"/"Exit" and, for pairs with a
// sensor, "OnTriggerEnter2D"/"Stay"/"Exit". Colliders and rigidbodies mark or
// drop their records when they are rebuilt or removed.

#include "engine/base/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/internal/ColliderPair.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Orvex
{
class Rigidbody2D;

enum ContactState2D : std::int32_t
{
    kContactNone = 0,
    kContactEnter = 1,
    kContactExit = 2,
    kContactStay = 3,
    kContactChanged = 4,
};

// One touching pair; also the argument of the collision messages (type 100007).
struct ContactRecord2D
{
    Rigidbody2D* rigidbodyA = nullptr; // null: on the ground body
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr; // the library's fixture order, not the key order
    Collider2D* colliderB = nullptr;
    std::int32_t pointCount = 0; // contact points of the last solved manifold, 0 to 2
    std::int32_t touchCount = 0; // touching fixture pairs between the two colliders
    Vector2f normal;             // world manifold: normal, 2 points, 2 separations
    Vector2f points[2];
    float separations[2] = {0.0f, 0.0f};
    Vector2f relativeVelocity; // B's velocity at point 0 minus A's
    std::int32_t state = kContactNone;
    std::uint8_t receiverIsA = 0;
    std::uint8_t isTrigger = 0;
    std::uint8_t reported = 0;
    std::uint8_t due = 0; // listed in the due keys since the last delivery
};

// What a collision message's receiver sees of the pair: the other side, the
// points with the normal towards the receiver, the receiver's velocity
// relative to the other side.
struct Collision2DView
{
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr; // the other side
    Collider2D* otherCollider = nullptr;
    int pointCount = 0;
    Vector2f points[2];
    Vector2f normal;
    Vector2f relativeVelocity;
};
Collision2DView ViewCollision2D(const ContactRecord2D& record);

class CollisionListener2D : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    void SendContactMessages();
    // A component was added or a collider moved to another body: each collider
    // asks again whether its side of a contact has anyone to tell.
    static void ReceiversMayHaveChanged();
    void MarkColliderContacts(const Collider2D& collider, ContactState2D state);
    void RemoveColliderContacts(const Collider2D& collider);
    void RemoveRigidbodyContacts(const Rigidbody2D& rigidbody);
    void Clear();

    // Live records, for tests and tools.
    const ContactRecord2D* FindRecord(const Collider2D& a, const Collider2D& b) const;
    std::size_t GetRecordCount() const { return m_Contacts.size(); }
    std::size_t GetDueCount() const { return m_Due.size(); }

private:
    using RecordMap = std::unordered_map<ColliderPair, ContactRecord2D, ColliderPairHash>;

    void Deliver(ContactRecord2D& record, bool changeStops);
    // Queues the record's message and settles its state after the step; the
    // iterator past it (erased records go).
    RecordMap::iterator Settle(RecordMap::iterator it);
    // While no live record has anyone to tell, a step visits only the records
    // that changed: the others stay touching in silence. Once a receiver
    // appears every record is visited, in the map's order, as messages go out.
    // A record is listed once until its next delivery, however often it changes.
    void MarkDue(const ColliderPair& key, ContactRecord2D& record)
    {
        if (record.due == 0)
            m_Due.push_back(key);
        record.due = 1;
    }
    // A pending record clears (state None) once a callback took away one of its
    // colliders or rigidbodies.
    void ClearIfGone(ContactRecord2D& record) const;
    void NoteGone(const void* owner);
    // No live record has a receiver: none was found at the last full visit,
    // none began since, and no receiver may have appeared.
    bool NobodyHears() const { return !m_AnyHeard && m_HeardEpoch == s_ReceiversEpoch; }
    bool OnlyDueRecordsNeedAVisit() const;
    // Whether a component on the collider's or its rigidbody's game object takes
    // 2D contact or trigger messages. Pairs without one skip the per-step work
    // of their stay messages: nobody would see it.
    static bool HasReceivers(Collider2D& collider)
    {
        return collider.m_ReceiversEpoch == s_ReceiversEpoch ? collider.m_HasReceivers : FindReceivers(collider);
    }
    static bool FindReceivers(Collider2D& collider);
    static bool HasReceivers(const ContactRecord2D& record);

    // Each collider's and rigidbody's records are listed on it, so taking one
    // away visits its own records, not every record: releasing many bodies
    // stays linear. A record is listed under its two colliders and its
    // rigidbodies while it is in the map. A listing may keep keys of records
    // dropped by Clear: each key still names a pair of the owner, and a key
    // whose record is gone is passed over.
    static void Index(const ColliderPair& key, const ContactRecord2D& record);
    static void Unindex(const ColliderPair& key, const ContactRecord2D& record);
    static void Unlist(std::vector<ColliderPair>& keys, const ColliderPair& key);
    static std::vector<ColliderPair>& KeysOf(const Collider2D* collider);
    static std::vector<ColliderPair>& KeysOf(const Rigidbody2D* rigidbody);
    // Erases a record and its listing.
    RecordMap::iterator EraseRecord(RecordMap::iterator it);

    // Starts above the colliders' initial 0, so each asks once.
    static inline std::uint32_t s_ReceiversEpoch = 1;

    RecordMap m_Contacts;
    std::vector<ContactRecord2D> m_Pending;
    // Colliders and rigidbodies that callbacks disabled, rebuilt or removed while
    // the pending records are delivered: each record checks them at its turn,
    // rather than each removal visiting every pending record.
    std::unordered_set<const void*> m_Gone;
    bool m_Delivering = false;
    // Keys of records whose state changed since the last delivery (a key comes
    // again only after its record was erased).
    std::vector<ColliderPair> m_Due;
    // Whether a record had receivers at the last full visit (or has begun with
    // one since), and the receivers' epoch at that visit.
    bool m_AnyHeard = true;
    std::uint32_t m_HeardEpoch = 0;
};

} // namespace Orvex
