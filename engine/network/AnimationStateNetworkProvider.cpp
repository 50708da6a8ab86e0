/*
 * Copies the enabled flag, weight and time of an animation's states to and from plain records, so
 * that a network view can send them. SerializeObservedAnimation drives both directions: it sizes
 * the records from the local animation, fills them when writing, runs them through the packer and
 * applies them after a good read. States are matched by index alone.
 */
#include "engine/network/AnimationStateNetworkProvider.h"
#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/AnimationState.h"
#include "engine/player/InstalledInterfaces.h"

#include <vector>

namespace Orvex
{
namespace
{
// The cast is unchecked. SerializeObservedAnimation tests the class before it calls the provider,
// and other callers must do the same.
Animation& AsAnimation(Component& component)
{
    return static_cast<Animation&>(component);
}
} // namespace

int AnimationStateNetworkProvider::GetNetworkStateCount(Component& animation)
{
    return AsAnimation(animation).GetStateCount();
}

// A missing state is skipped and leaves its record as the caller passed it, so later records keep
// their index.
void AnimationStateNetworkProvider::GetNetworkStates(Component& animation, AnimationStateRecord* records, int count)
{
    for (int i = 0; i < count; ++i)
        if (AnimationState* state = AsAnimation(animation).GetStateAt(i))
            records[i] = {state->IsEnabled(), state->GetWeight(), static_cast<float>(state->GetTime())};
}

void AnimationStateNetworkProvider::SetNetworkStates(Component& animation, const AnimationStateRecord* records,
                                                     int count)
{
    for (int i = 0; i < count; ++i)
        if (AnimationState* state = AsAnimation(animation).GetStateAt(i))
        {
            state->SetEnabled(records[i].enabled);
            state->SetWeightDirect(records[i].weight);
            state->SetTime(records[i].time);
        }
}

void CreateAnimationStateNetworkProvider()
{
    // A provider that is already installed stays, so a second call does not leak one.
    if (GetIAnimationStateNetworkProvider() == nullptr)
        SetIAnimationStateNetworkProvider(new AnimationStateNetworkProvider());
}

void DestroyAnimationStateNetworkProvider()
{
    delete GetIAnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(nullptr);
}

bool SerializeObservedAnimation(Component& animation, StatePacker& packer)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    if (provider == nullptr || !animation.IsDerivedFrom(kAnimationClassID))
        return false;
    std::vector<AnimationStateRecord> records(static_cast<size_t>(provider->GetNetworkStateCount(animation)));
    const int count = static_cast<int>(records.size());
    if (packer.IsWriting())
        provider->GetNetworkStates(animation, records.data(), count);
    SerializeAnimationStates(packer, records);
    // After a failed read nothing is applied, so the animation keeps its current states.
    if (packer.IsReading() && packer.ReadOK())
        provider->SetNetworkStates(animation, records.data(), count);
    return true;
}

} // namespace Orvex
