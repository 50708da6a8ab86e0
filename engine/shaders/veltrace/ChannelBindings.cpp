/*
 * Decides which shader channel may feed which program input and records accepted pairs in a
 * ChannelBindingMap. The map's two bit masks are updated together with its source table, and
 * merging lays one map over another.
 */
#include "engine/shaders/veltrace/ChannelBindings.h"

#include "engine/base/Log.h"

namespace Orvex::Veltrace
{
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors)
{
    // Target 0 and the attributes accept any source here, even -1, so BindChannel still needs its
    // own range check.
    if (target == 0 || (target >= 13 && target <= 28))
        return true;
    if ((source == 0 && target == 1) || (source == 1 && target == 3) || (source == 2 && target == 2))
        return true;
    if (source >= 3 && source <= 5 && target >= 4 && target <= 12)
        return true;
    if (errors)
        errors->Add(LogFormat("Invalid channel binding (%d to %d)", source, target), 0, false);
    return false;
}

void BindChannel(ChannelBindingMap& map, int source, int target, bool validate, ShaderErrors* errors)
{
    if (validate && !IsValidChannelBinding(source, target, errors))
        return;
    // An unknown channel name (-1) has no bit to set.
    if (source < 0 || source >= 32 || target < 0 || target >= kChannelTargetCount)
        return;
    // Target 0 names no input: only the source bit is kept, so the channel counts as used.
    if (target != 0)
    {
        map.source[target] = source;
        map.targetMask |= 1u << target;
    }
    map.sourceMask |= 1u << source;
}

void MergeChannelBindings(ChannelBindingMap& destination, const ChannelBindingMap& source)
{
    for (int target = 1; target < kChannelTargetCount; ++target)
    {
        // Unbound targets keep what the destination had; bound ones replace it.
        if (source.source[target] < 0)
            continue;
        destination.source[target] = source.source[target];
        destination.targetMask |= 1u << target;
        destination.sourceMask |= 1u << source.source[target];
    }
}

} // namespace Orvex::Veltrace
