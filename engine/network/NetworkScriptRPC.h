#pragma once

// Script RPCs: the arguments of a script's RPC call written by their
// runtime types, and an arriving RPC run on the first script of the view's
// game object whose method of that name carries the RPC attribute, with the
// arguments decoded by the method's declared parameter types.

#include "engine/network/NetworkManager.h"
#include "engine/scripting/ScriptingTypes.h"

#include <string>

namespace Orvex
{
class GameObject;
class MonoBehaviour;
struct ScriptingMethod;

// False, with the reason, when an argument's type cannot travel.
bool EncodeScriptRPCArguments(ScriptingArrayPtr arguments, BitStream& out, std::string& error);

// The manager's ScriptRPCInvoker: runs the RPC on the view's game object.
void InvokeScriptRPC(void* user, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info);

// Calls the script's method with its arguments decoded from the stream and the
// message info; a returned enumerator runs as a coroutine. False when the
// arguments don't match or the method threw (both logged).
bool InvokeRPCMethod(MonoBehaviour& script, ScriptingMethod& method, BitStream& arguments,
                     const NetworkMessageInfo& info);

// Runs the RPC on the game object's scripts; false when none ran it.
bool InvokeRPC(GameObject& gameObject, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info);

} // namespace Orvex
