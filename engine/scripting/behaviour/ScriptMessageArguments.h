#pragma once

// How engine messages with collision data reach script message methods: the
// physics modules fill these converters when they start (and clear them at
// shutdown). Without a converter such a message is not delivered to scripts.
//
// The other parameter kinds are converted by the script component itself:
// int (MessageData::data), bool (non-zero data), float (the float's bits in
// the low 32 bits of data), a managed object (data holds the object) and
// native objects (data holds the object, passed as its managed wrapper).

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
struct MessageData;

struct ScriptMessageArgumentHooks
{
    // The managed Collision of a 3D collision message, or null.
    ScriptingObjectPtr (*collision)(const MessageData& data) = nullptr;
    // The managed Collision2D of a 2D collision message, or null.
    ScriptingObjectPtr (*collision2D)(const MessageData& data) = nullptr;
};

ScriptMessageArgumentHooks& GetScriptMessageArgumentHooks();

} // namespace Orvex
