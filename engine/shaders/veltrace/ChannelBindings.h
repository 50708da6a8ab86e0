#pragma once

// Channel bindings of BindChannels blocks and sub-programs: which shader
// channel feeds which program input, with the rule of valid pairs.

#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

namespace Orvex::Veltrace
{
// Targets: 1 vertex, 2 color, 3 normal, 4 texcoord, 5-12 texcoord0-7,
// 13-28 attr0-15. Adds "Invalid channel binding (%d to %d)" when false.
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors);
void BindChannel(ChannelBindingMap& map, int source, int target, bool validate, ShaderErrors* errors);
void MergeChannelBindings(ChannelBindingMap& destination, const ChannelBindingMap& source);

} // namespace Orvex::Veltrace
