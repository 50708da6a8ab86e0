#pragma once

// Managed peers of native engine objects: the two fields every managed
// engine object carries behind the runtime's header (instance ID, cached
// native pointer), wrapper creation and binding, liveness and equality.

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
class Object;

// Field offsets of OrvexEngine.Object, read from the runtime once the engine
// assembly is loaded (InitializeScriptingObjectLayout).
void InitializeScriptingObjectLayout(ScriptingClassPtr engineObjectClass);

int ScriptingObjectGetInstanceID(ScriptingObjectPtr object);
void ScriptingObjectSetInstanceID(ScriptingObjectPtr object, int instanceID);
Object* ScriptingObjectGetCachedPtr(ScriptingObjectPtr object);
void ScriptingObjectSetCachedPtr(ScriptingObjectPtr object, Object* native);

// New managed object of the class, no constructor run; null for a null class.
ScriptingObjectPtr ScriptingInstantiateObject(ScriptingClassPtr klass);
// The same for a peer whose address the native side keeps: made where the
// collector never moves it (a young object would move at the next young
// collection, and pinning it there makes every young collection scan it).
ScriptingObjectPtr ScriptingInstantiateUnmovedObject(ScriptingClassPtr klass);

// The managed wrapper of a native object (created and bound on first use);
// null for null, for script components and for classes without a managed type.
ScriptingObjectPtr ScriptingWrapperFor(Object* object);
// Binds a new wrapper to the native object unless another one won the race;
// returns the wrapper that ends up bound.
ScriptingObjectPtr ConnectScriptingWrapper(ScriptingObjectPtr wrapper, Object* object);

// A record that is not an engine object and keeps its managed peer in its
// first word, as a collector handle.
struct TrackedReferenceRecord
{
    std::uint32_t handle = 0;
};
ScriptingObjectPtr GetOrCreateTrackedScriptingObject(TrackedReferenceRecord* record, ScriptingClassPtr klass);

bool IsScriptingObjectAlive(ScriptingObjectPtr object);
// The engine's equality of two managed engine objects: a dead reference equals null.
bool CompareBaseObjects(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs);

// Fills the object model's hooks into the script bridge (handles, peers).
void InstallScriptBridgeHooks();

} // namespace Orvex
