#pragma once

// Calling script methods by name: delayed calls ("Invoke"), messages to the
// script components of a game object, of its descendants or of its
// ancestors, and the one-argument call with its argument coercion that every
// call by name uses.

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
class GameObject;
class MonoBehaviour;
class Object;
struct ScriptingMethod;

// Queues name on the behaviour after time seconds, every repeatRate seconds
// while repeatRate is not 0. Raises the engine's script exception for a
// repeat rate that is neither 0 nor above 0.00001.
void InvokeDelayed(MonoBehaviour& behaviour, ScriptingStringPtr methodName, float time, float repeatRate);
void InvokeByNameCallback(Object* behaviour, void* name);

// True when at least one script component received the message.
bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
bool BroadcastMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
bool SendMessageUpwardsFromGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);

// Calls method on the behaviour's instance with at most one argument; the
// managed result, or null (with *exceptionOut set after an exception).
ScriptingObjectPtr InvokeScriptMethod(MonoBehaviour& behaviour, ScriptingMethod& method, ScriptingObjectPtr argument,
                                      ScriptingExceptionPtr* exceptionOut);

} // namespace Orvex
