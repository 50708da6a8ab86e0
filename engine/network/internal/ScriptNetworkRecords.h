#pragma once

// The managed NetworkViewID and NetworkMessageInfo as the runtime lays them
// out, and their conversions.

#include "engine/network/NetworkManager.h"

#include <cstdint>

namespace Orvex
{
struct ScriptViewID
{
    std::int32_t levelPrefix, id, type;
};

struct ScriptMessageInfo
{
    double timestamp; // seconds
    std::int32_t sender;
    ScriptViewID viewID;
};

inline NetworkViewID FromScript(const ScriptViewID& v)
{
    return {std::uint32_t(v.levelPrefix), std::uint32_t(v.id), std::uint32_t(v.type)};
}

inline ScriptViewID ToScript(const NetworkViewID& id)
{
    return {std::int32_t(id.levelPrefix), std::int32_t(id.id), std::int32_t(id.type)};
}

inline ScriptMessageInfo ToScript(const NetworkMessageInfo& info)
{
    return {double(info.timestamp) / 1000.0, info.senderPlayerID, ToScript(info.viewID)};
}

} // namespace Orvex
