#pragma once

// Frees every object that nothing in use refers to: a mark-and-sweep over all
// objects in memory from the scene's components, the game managers, objects
// kept with hide flag 4 and what scripts hold. Main thread only; callers keep
// the loading thread from integrating while it runs. In a large scene, when
// the script runtime lets another thread walk its objects, that thread walks
// the statics and the scene's script components and follows what they reach,
// while the main thread follows the other roots; script components only the
// main thread reached are walked once both are done. The set freed is the same.

#include "engine/transfer/GenerateIDFunctor.h"

namespace Orvex
{
class Object;

// What the collection needs of the script runtime, installed by the script bridge.
struct UnusedAssetScriptHooks
{
    // Starts the collection's walk of what scripts reach and reports every
    // engine object reachable from script statics through mark.
    void (*markScriptStatics)(GenerateIDFunctor& mark) = nullptr;
    // Marks a script component's game object, its script and what its managed object and coroutines reach.
    void (*markBehaviourReferences)(Object& behaviour, GenerateIDFunctor& mark) = nullptr;
    // Ends the collection's walk once every object is marked.
    void (*endScriptWalk)() = nullptr;
    // Called for each unreferenced script component about to be freed (its "OnDisable" calls).
    void (*willFreeBehaviour)(Object& behaviour) = nullptr;
    // Optional: a thread other than the main one joins the script runtime for
    // the walks above, in the script domain the main thread is in when the
    // collection begins (enterWalkThread's context), and leaves it once they
    // are done (with what enterWalkThread returned).
    void* (*walkThreadContext)() = nullptr;
    void* (*enterWalkThread)(void* context) = nullptr;
    void (*leaveWalkThread)(void* token) = nullptr;
};
UnusedAssetScriptHooks& GetUnusedAssetScriptHooks();

void UnloadUnusedAssets(bool searchScriptReferences);

} // namespace Orvex
