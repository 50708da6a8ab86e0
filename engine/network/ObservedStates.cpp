/*
 * Passes each animation state's flag, weight and time through the packer in one fixed order for
 * both sending and receiving.
 */
#include "engine/network/ObservedStates.h"

namespace Orvex
{
void SerializeAnimationStates(StatePacker& packer, std::vector<AnimationStateRecord>& states)
{
    // Read into a scratch copy, kept only when whole.
    std::vector<AnimationStateRecord> read;
    // The number of states is not sent; the copy supplies it, so both ends need equally many.
    if (packer.IsReading())
        read = states;
    for (AnimationStateRecord& s : packer.IsReading() ? read : states)
    {
        packer.Serialize(s.enabled);
        packer.Serialize(s.weight, observed_state::kAnimationThreshold);
        packer.Serialize(s.time, observed_state::kAnimationThreshold);
    }
    if (packer.IsReading() && packer.ReadOK())
        states.swap(read);
}

} // namespace Orvex
