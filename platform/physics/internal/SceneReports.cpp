/*
 * Turns the contacts Bullet holds after a step into contact and trigger callbacks. CollectReports
 * first asks ReportsPossible whether any pair can matter, then walks the dispatcher's manifolds
 * and sorts them into trigger pairs and actor pairs. It compares what touches now with
 * touchingActors and touchingTriggers, which carry the last pass's state, to tell starts from
 * stays and ends. Events gather in local lists and go out after that state is brought up to date.
 * ForgetShape and ForgetActor take dying objects out of the two containers, whose keys are raw
 * pointers.
 */
#include "platform/physics/internal/KitImpl.h"

#include <algorithm>
#include <tuple>

namespace platform::physics
{
namespace
{
using ShapePair = std::pair<const ShapeImpl*, const ShapeImpl*>;

// One reported actor pair while its manifolds are gathered; several manifolds may add to the same
// entry.
struct PairContacts
{
    ContactPair pair;
    bool swapped = false; // actor 0 of the pair is the manifold's second body
};

// Bullet keeps points a little apart from the surfaces; closer than this counts as touching.
constexpr float kTouchDistance = 0.005f;

// One close point is enough; a manifold whose points are all further apart counts as no touch,
// although Bullet still keeps it.
bool Touching(const btPersistentManifold& manifold)
{
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= kTouchDistance)
            return true;
    return false;
}

// Appends every point of the manifold, also those beyond kTouchDistance, and adds their impulses
// to the pair's sums. Shapes, normals and forces are all turned to the pair's own side order.
void AddPoints(const btPersistentManifold& manifold, PairContacts& contacts, float elapsed)
{
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    // Bullet's normal on B points towards body 0. When body 1 is side 0 of the pair, the flipped
    // sign makes it point towards side 0 again.
    const float sign = contacts.swapped ? -1.0f : 1.0f;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ContactPoint out;
        ShapeImpl* shape0 = ShapeAtPart(body0, point.m_partId0, point.m_index0);
        ShapeImpl* shape1 = ShapeAtPart(body1, point.m_partId1, point.m_index1);
        out.shapes[0] = contacts.swapped ? shape1 : shape0;
        out.shapes[1] = contacts.swapped ? shape0 : shape1;
        // Halfway between the two surface points: with a gap of 0.004 the reported point lies
        // 0.002 from each.
        out.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        out.normal = FromBt(point.m_normalWorldOnB * sign);
        contacts.pair.points.push_back(out);
        // Impulse over time gives force: an impulse of 2 in a step of 0.02 adds 100. With no time
        // elapsed the points are still listed and the sums stay as they were.
        if (elapsed > 0)
        {
            const btVector3 normal = point.m_normalWorldOnB * (point.m_appliedImpulse / elapsed) * sign;
            const btVector3 friction = (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                        point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                       (sign / elapsed);
            contacts.pair.sumNormalForce = FromBt(ToBt(contacts.pair.sumNormalForce) + normal);
            contacts.pair.sumFrictionForce = FromBt(ToBt(contacts.pair.sumFrictionForce) + friction);
        }
    }
}

// Lists each trigger and other shape once, however many points or manifolds they share, so a pair
// gives one event per pass. If both bodies are triggers, body 0 takes the trigger side.
void AddTriggerPairs(const btPersistentManifold& manifold, std::vector<ShapePair>& pairs)
{
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    const bool triggerFirst = TriggerShapeOf(body0) != nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Stricter than for contacts: the shapes must really meet, so a point 0.003 apart touches
        // for actors but not for a trigger.
        if (point.getDistance() > 0)
            continue;
        const ShapeImpl* trigger = triggerFirst ? TriggerShapeOf(body0) : TriggerShapeOf(body1);
        const ShapeImpl* other = triggerFirst ? ShapeAtPart(body1, point.m_partId1, point.m_index1)
                                              : ShapeAtPart(body0, point.m_partId0, point.m_index0);
        if (trigger == nullptr || other == nullptr)
            continue;
        ShapePair key{trigger, other};
        if (std::find(pairs.begin(), pairs.end(), key) == pairs.end())
            pairs.push_back(key);
    }
}
} // namespace

bool SceneImpl::ReportsPossible() const
{
    // Remembered touches keep the pass running even when no pair could start a new one; otherwise
    // their end or leave would never be noticed.
    if (!triggerActors.empty() || !touchingActors.empty() || !touchingTriggers.empty())
        return true;
    for (int a = 0; a < kGroupCount; ++a)
    {
        if (groupActorCounts[a] == 0)
            continue;
        // Reads only the half with b >= a, so it relies on the flags being the same both ways
        // round. Within one group a pair needs two actors, hence the count above 1 there.
        for (int b = a; b < kGroupCount; ++b)
            if (groupActorCounts[b] > (a == b ? 1 : 0) && actorGroupPairFlags[a][b] != 0)
                return true;
    }
    return false;
}

void SceneImpl::CollectReports(float elapsed)
{
    // A world where no pair can report costs nothing here, however many bodies touch.
    if (!ReportsPossible())
        return;
    // Pairs touching now, with their events; points only for the pairs whose events someone wants.
    std::vector<PairContacts> reported;
    std::vector<std::uint32_t> reportedEvents;
    std::vector<ShapePair> triggers;
    // Each pair seen is stamped with this number. After the walk, an entry with an older stamp is
    // a pair that no longer touches.
    const std::uint64_t pass = ++reportPasses;

    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m)
    {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0)
            continue;
        const btCollisionObject* body0 = manifold.getBody0();
        const btCollisionObject* body1 = manifold.getBody1();
        const int kind0 = body0->getUserIndex();
        const int kind1 = body1->getUserIndex();
        // Trigger manifolds leave the loop here, so they never reach the actor path and its group
        // flags.
        if (kind0 == kTriggerObject || kind1 == kTriggerObject)
        {
            AddTriggerPairs(manifold, triggers);
            continue;
        }
        if (kind0 != kActorObject || kind1 != kActorObject)
            continue;
        // Only pairs whose groups want an event are followed; the groups ride on the bodies.
        const std::uint32_t wanted = actorGroupPairFlags[body0->getUserIndex3() & 31][body1->getUserIndex3() & 31];
        // The flags are tested first because Touching has to walk the points.
        if (wanted == 0 || !Touching(manifold))
            continue;
        // The user pointer is read as an actor only after both kinds were checked above.
        const auto* actor0 = static_cast<const ActorImpl*>(body0->getUserPointer());
        const auto* actor1 = static_cast<const ActorImpl*>(body1->getUserPointer());
        // The older actor is side 0, whatever order Bullet keeps the pair in.
        const bool swapped = actor1->serial < actor0->serial;
        const ActorPair key = swapped ? ActorPair{actor1, actor0} : ActorPair{actor0, actor1};
        auto [entry, inserted] = touchingActors.try_emplace(key);
        TouchRecord& record = entry->second;
        // A pair can own several manifolds. The first one decides the event and whether there is a
        // report; later ones only add points to it.
        if (record.pass != pass)
        {
            // First manifold of the pair in this pass.
            const std::uint32_t events = !inserted && record.pass + 1 == pass ? kContactTouch : kContactStartTouch;
            record.pass = pass;
            // Stays -1 when nobody wants this event, which makes the pair's later manifolds skip
            // at the test below.
            record.report = -1;
            if ((events & wanted) == 0)
                continue;
            // An index and not a pointer, since reported may reallocate as it grows. The same
            // index is used in reportedEvents, so both must be pushed together.
            record.report = static_cast<int>(reported.size());
            PairContacts& contacts = reported.emplace_back();
            contacts.pair.actors[0] = const_cast<ActorImpl*>(key.first);
            contacts.pair.actors[1] = const_cast<ActorImpl*>(key.second);
            reportedEvents.push_back(events & wanted);
        }
        if (record.report < 0)
            continue;
        const int report = record.report;
        // Set again for each manifold, as Bullet may order the same two bodies differently in
        // another one.
        reported[report].swapped = swapped;
        AddPoints(manifold, reported[report], elapsed);
    }

    // Contacts: new pairs start, kept pairs touch, vanished pairs end (in the order the actors were made).
    std::vector<std::pair<ContactPair, std::uint32_t>> contactEvents;
    contactEvents.reserve(reported.size());
    for (std::size_t i = 0; i < reported.size(); ++i)
        contactEvents.emplace_back(std::move(reported[i].pair), reportedEvents[i]);
    std::vector<ActorPair> ended;
    for (auto it = touchingActors.begin(); it != touchingActors.end();)
    {
        if (it->second.pass == pass)
        {
            ++it;
            continue;
        }
        // This refers into the map entry, so the key has to be copied to ended before the erase.
        // Reading the groups needs both actors alive.
        const ActorPair& key = it->first;
        const std::uint32_t wanted = actorGroupPairFlags[key.first->group & 31][key.second->group & 31];
        if ((wanted & kContactEndTouch) != 0)
            ended.push_back(key);
        it = touchingActors.erase(it);
    }
    // Sorting by serial keeps the order of events free of the container's own order: serials (2,
    // 9) come before (3, 4).
    std::sort(ended.begin(), ended.end(),
              [](const ActorPair& a, const ActorPair& b)
              {
                  return std::pair(a.first->serial, a.second->serial) < std::pair(b.first->serial, b.second->serial);
              });
    for (const ActorPair& key : ended)
    {
        // An ended pair carries only its actors; no points are filled in.
        ContactPair pair;
        pair.actors[0] = const_cast<ActorImpl*>(key.first);
        pair.actors[1] = const_cast<ActorImpl*>(key.second);
        contactEvents.emplace_back(std::move(pair), kContactEndTouch);
    }

    // Triggers: enter, stay and leave as far as the trigger shape asks for them.
    std::vector<std::tuple<ShapeImpl*, ShapeImpl*, std::uint32_t>> triggerEvents;
    std::set<ShapePair> nowInside(triggers.begin(), triggers.end());
    for (const ShapePair& key : triggers)
    {
        // touchingTriggers still holds the last pass here and must not be replaced before the
        // leave loop below has read it too.
        const std::uint32_t status = touchingTriggers.count(key) ? kTriggerStatusStay : kTriggerStatusEnter;
        if ((key.first->flags & status) != 0)
            triggerEvents.emplace_back(const_cast<ShapeImpl*>(key.first), const_cast<ShapeImpl*>(key.second), status);
    }
    for (const ShapePair& key : touchingTriggers)
        if (!nowInside.count(key) && (key.first->flags & kTriggerStatusLeave) != 0)
            triggerEvents.emplace_back(const_cast<ShapeImpl*>(key.first), const_cast<ShapeImpl*>(key.second),
                                       kTriggerStatusLeave);
    touchingTriggers = std::move(nowInside);

    // Callbacks come last and walk local lists, with the member containers already updated.
    // Without a receiver the events are dropped, but the state has still moved on.
    if (triggerReport != nullptr)
        for (auto& [trigger, other, status] : triggerEvents)
            triggerReport->OnTrigger(*trigger, *other, status);
    if (contactReport != nullptr)
        for (auto& [pair, events] : contactEvents)
            contactReport->OnContactNotify(pair, events);
}

// Drops the pairs without a leave event. A key left behind would be dereferenced by the next pass
// when it reads the trigger's flags.
void SceneImpl::ForgetShape(const ShapeImpl* shape)
{
    std::erase_if(touchingTriggers,
                  [shape](const ShapePair& key) { return key.first == shape || key.second == shape; });
}

// Sends no end or leave event. It reads the actor through the shapes in the keys, so those shapes
// must still exist when this is called.
void SceneImpl::ForgetActor(const ActorImpl* actor)
{
    std::erase_if(touchingActors,
                  [actor](const auto& entry) { return entry.first.first == actor || entry.first.second == actor; });
    std::erase_if(touchingTriggers,
                  [actor](const ShapePair& key) { return key.first->actor == actor || key.second->actor == actor; });
}

} // namespace platform::physics
