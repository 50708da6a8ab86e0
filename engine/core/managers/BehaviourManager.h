#pragma once

// The update managers: per execution-order key, the behaviours that a walk
// calls. Behaviours added since the last walk wait in a pending list; a
// behaviour removed during a walk is simply unlinked, so it is not called if
// its turn has not come.

#include "engine/core/object/IntrusiveList.h"

#include <map>
#include <memory>

namespace Orvex
{
class Behaviour;
using BehaviourListNode = ListNode<Behaviour>;

class BaseBehaviourManager
{
public:
    virtual ~BaseBehaviourManager() = default;

    // Unlinks the node from wherever it is and appends it to the key's pending list.
    void AddBehaviour(BehaviourListNode& node, int key);
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }
    void IntegratePendingLists();
    // Calls each behaviour's per-frame operation, key by key in ascending order.
    virtual void Update() = 0;

protected:
    template <class Call>
    void Walk(Call call);

private:
    struct Lists
    {
        IntrusiveList<Behaviour> active;
        IntrusiveList<Behaviour> pending;
    };
    std::map<int, std::unique_ptr<Lists>> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Walked once per frame after the queued native-to-script messages.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

} // namespace Orvex
