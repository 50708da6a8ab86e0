/*
 * Keeps behaviours in lists by execution-order key and calls one per-frame operation on each.
 * AddBehaviour puts a node on a pending list, and the next walk joins it to the active list before
 * calling anything. The four managers share this walk and differ in the operation and in their own
 * lists. They exist between Behaviour::InitializeClass and Behaviour::CleanupClass.
 */
#include "engine/core/managers/BehaviourManager.h"

#include "engine/base/MemoryManager.h"
#include "engine/core/scene/Behaviour.h"

namespace Orvex
{
namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;
} // namespace

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int key)
{
    // The map makes a null entry for a new key, so the lists are created on first use.
    std::unique_ptr<Lists>& lists = m_Lists[key];
    if (!lists)
        lists = std::make_unique<Lists>();
    node.RemoveFromList();
    lists->pending.PushBack(node);
}

void BaseBehaviourManager::IntegratePendingLists()
{
    for (auto& [key, lists] : m_Lists)
        lists->active.Append(lists->pending);
}

// Nodes move one by one from walking back to active, each before its call, so a behaviour may
// remove or re-add itself there and its node is not touched afterwards. With A, B and C active, if
// A's call removes B, C comes next. One added during the walk stays pending until the next. The
// template is defined here, so managers that use it need their Update in this file.
template <class Call>
void BaseBehaviourManager::Walk(Call call)
{
    IntegratePendingLists();
    for (auto& [key, lists] : m_Lists)
    {
        IntrusiveList<Behaviour> walking;
        walking.Append(lists->active);
        // Always take the current first node: a behaviour removed meanwhile is simply gone.
        while (BehaviourListNode* node = walking.First())
        {
            lists->active.PushBack(*node);
            call(*node->GetOwner());
        }
    }
}

void BehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.Update(); });
}

void FixedBehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void UpdateManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.Update(); });
}

// This and the getters below dereference without a check, so they may be called only while the
// managers exist.
BehaviourManager& GetBehaviourManager()
{
    return *gBehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *gFixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *gLateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *gUpdateManager;
}

void Behaviour::InitializeClass()
{
    gBehaviourManager = NewWithLabel<BehaviourManager>(kMemBaseObject);
    gFixedBehaviourManager = NewWithLabel<FixedBehaviourManager>(kMemBaseObject);
    gLateBehaviourManager = NewWithLabel<LateBehaviourManager>(kMemBaseObject);
    gUpdateManager = NewWithLabel<UpdateManager>(kMemBaseObject);
}

void Behaviour::CleanupClass()
{
    DeleteWithLabel(gBehaviourManager, kMemBaseObject);
    DeleteWithLabel(gFixedBehaviourManager, kMemBaseObject);
    DeleteWithLabel(gLateBehaviourManager, kMemBaseObject);
    DeleteWithLabel(gUpdateManager, kMemBaseObject);
    gBehaviourManager = nullptr;
    gFixedBehaviourManager = nullptr;
    gLateBehaviourManager = nullptr;
    gUpdateManager = nullptr;
}

} // namespace Orvex
