#pragma once

// The material pass a script applied last (Material.SetPass): its shader, by
// instance ID (0 before any), and the channel assignment the pass returned.
// Immediate mesh drawing reads it. Main thread only.

namespace Orvex
{
class ChannelAssigns;

struct ScriptSetPassState
{
    int shaderInstanceID = 0;
    const ChannelAssigns* channels = nullptr;
};

ScriptSetPassState& GetScriptSetPassState();

} // namespace Orvex
