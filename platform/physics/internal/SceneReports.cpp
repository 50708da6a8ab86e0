#include "platform/physics/internal/KitImpl.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace platform::physics
{
namespace
{
using ActorPair = std::pair<const ActorImpl*, const ActorImpl*>;
using ShapePair = std::pair<const ShapeImpl*, const ShapeImpl*>;

struct PairContacts
{
    ContactPair pair;
    bool swapped = false; // actor 0 of the pair is the manifold's second body
};

// Bullet keeps points a little apart from the surfaces; closer than this counts as touching.
constexpr float kTouchDistance = 0.005f;

bool Touching(const btPersistentManifold& manifold)
{
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= kTouchDistance)
            return true;
    return false;
}

void AddPoints(const btPersistentManifold& manifold, PairContacts& contacts, float elapsed)
{
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    const float sign = contacts.swapped ? -1.0f : 1.0f;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ContactPoint out;
        ShapeImpl* shape0 = ShapeAtPart(body0, point.m_partId0, point.m_index0);
        ShapeImpl* shape1 = ShapeAtPart(body1, point.m_partId1, point.m_index1);
        out.shapes[0] = contacts.swapped ? shape1 : shape0;
        out.shapes[1] = contacts.swapped ? shape0 : shape1;
        out.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        out.normal = FromBt(point.m_normalWorldOnB * sign);
        contacts.pair.points.push_back(out);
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

void AddTriggerPairs(const btPersistentManifold& manifold, std::vector<ShapePair>& pairs)
{
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    const bool triggerFirst = TriggerShapeOf(body0) != nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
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

void SceneImpl::CollectReports(float elapsed)
{
    std::vector<ActorPair> order;
    std::map<ActorPair, PairContacts> touching;
    std::vector<ShapePair> triggers;

    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m)
    {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0)
            continue;
        if (TriggerShapeOf(manifold.getBody0()) != nullptr || TriggerShapeOf(manifold.getBody1()) != nullptr)
        {
            AddTriggerPairs(manifold, triggers);
            continue;
        }
        if (!Touching(manifold))
            continue;
        const ActorImpl* actor0 = ActorOf(manifold.getBody0());
        const ActorImpl* actor1 = ActorOf(manifold.getBody1());
        if (actor0 == nullptr || actor1 == nullptr)
            continue;
        // The older actor is side 0, whatever order Bullet keeps the pair in.
        const bool swapped = actor1->serial < actor0->serial;
        const ActorPair key = swapped ? ActorPair{actor1, actor0} : ActorPair{actor0, actor1};
        auto [entry, inserted] = touching.try_emplace(key);
        if (inserted)
        {
            order.push_back(key);
            entry->second.pair.actors[0] = const_cast<ActorImpl*>(key.first);
            entry->second.pair.actors[1] = const_cast<ActorImpl*>(key.second);
        }
        entry->second.swapped = swapped;
        AddPoints(manifold, entry->second, elapsed);
    }

    // Contacts: new pairs start, kept pairs touch, vanished pairs end.
    std::vector<std::pair<ContactPair, std::uint32_t>> contactEvents;
    std::set<ActorPair> nowTouching;
    for (const ActorPair& key : order)
    {
        nowTouching.insert(key);
        const std::uint32_t events = touchingActors.count(key) ? kContactTouch : kContactStartTouch;
        const std::uint32_t wanted = actorGroupPairFlags[key.first->group & 31][key.second->group & 31];
        if ((events & wanted) != 0)
            contactEvents.emplace_back(touching[key].pair, events & wanted);
    }
    for (const ActorPair& key : touchingActors)
    {
        if (nowTouching.count(key))
            continue;
        const std::uint32_t wanted = actorGroupPairFlags[key.first->group & 31][key.second->group & 31];
        if ((wanted & kContactEndTouch) == 0)
            continue;
        ContactPair ended;
        ended.actors[0] = const_cast<ActorImpl*>(key.first);
        ended.actors[1] = const_cast<ActorImpl*>(key.second);
        contactEvents.emplace_back(ended, kContactEndTouch);
    }
    touchingActors = std::move(nowTouching);

    // Triggers: enter, stay and leave as far as the trigger shape asks for them.
    std::vector<std::tuple<ShapeImpl*, ShapeImpl*, std::uint32_t>> triggerEvents;
    std::set<ShapePair> nowInside(triggers.begin(), triggers.end());
    for (const ShapePair& key : triggers)
    {
        const std::uint32_t status = touchingTriggers.count(key) ? kTriggerStatusStay : kTriggerStatusEnter;
        if ((key.first->flags & status) != 0)
            triggerEvents.emplace_back(const_cast<ShapeImpl*>(key.first), const_cast<ShapeImpl*>(key.second), status);
    }
    for (const ShapePair& key : touchingTriggers)
        if (!nowInside.count(key) && (key.first->flags & kTriggerStatusLeave) != 0)
            triggerEvents.emplace_back(const_cast<ShapeImpl*>(key.first), const_cast<ShapeImpl*>(key.second),
                                       kTriggerStatusLeave);
    touchingTriggers = std::move(nowInside);

    if (triggerReport != nullptr)
        for (auto& [trigger, other, status] : triggerEvents)
            triggerReport->OnTrigger(*trigger, *other, status);
    if (contactReport != nullptr)
        for (auto& [pair, events] : contactEvents)
            contactReport->OnContactNotify(pair, events);
}

void SceneImpl::ForgetShape(const ShapeImpl* shape)
{
    std::erase_if(touchingTriggers,
                  [shape](const ShapePair& key) { return key.first == shape || key.second == shape; });
}

void SceneImpl::ForgetActor(const ActorImpl* actor)
{
    std::erase_if(touchingActors, [actor](const ActorPair& key) { return key.first == actor || key.second == actor; });
    std::erase_if(touchingTriggers,
                  [actor](const ShapePair& key) { return key.first->actor == actor || key.second->actor == actor; });
}

} // namespace platform::physics
