#pragma once

// How a network view reaches the states of an observed Animation without
// knowing the animation classes: one process-wide provider, installed with
// the network module (null: observed animations are not synchronised).

#include "engine/network/ObservedStates.h"

namespace Orvex
{
class Component;

class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = default;
    // The number of states, queued clones included (states built when needed).
    virtual int GetNetworkStateCount(Component& animation) = 0;
    virtual void GetNetworkStates(Component& animation, AnimationStateRecord* records, int count) = 0;
    // Weights are set directly: no fade starts or stops.
    virtual void SetNetworkStates(Component& animation, const AnimationStateRecord* records, int count) = 0;
};

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
public:
    int GetNetworkStateCount(Component& animation) override;
    void GetNetworkStates(Component& animation, AnimationStateRecord* records, int count) override;
    void SetNetworkStates(Component& animation, const AnimationStateRecord* records, int count) override;
};

void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();

// Packs or unpacks the observed Animation's states through the installed
// provider; false when there is none.
bool SerializeObservedAnimation(Component& animation, StatePacker& packer);

} // namespace Orvex
