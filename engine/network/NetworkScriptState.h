#pragma once

// A script observed by a network view: its "OnSerializeNetworkView" reads or
// writes the view's state through a managed BitStream over the packer.

#include "engine/network/NetworkView.h"

namespace Orvex
{
void SerializeScriptState(NetworkView& view, Component& script, StatePacker& packer, const NetworkMessageInfo& info);

} // namespace Orvex
