/*
 * Connects coroutines to asynchronous operations by filling a shared table of function pointers,
 * whose lambdas cast an opaque pointer back to AsyncOperation and forward the call, until removal
 * puts a default table back.
 */
#include "engine/player/CoroutineOperationHookFill.h"

#include "engine/scripting/behaviour/Coroutine.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"
#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
namespace
{

// The wrappers hold the operation as its AsyncOperation base.
AsyncOperation& Operation(void* operation)
{
    // A cast from void* adjusts no address, so the pointer must have been an AsyncOperation* when
    // it became void*, not a pointer to a derived type.
    return *static_cast<AsyncOperation*>(operation);
}

} // namespace

void InstallCoroutineOperationHooks()
{
    CoroutineOperationHooks& hooks = GetCoroutineOperationHooks();
    hooks.getOperation = &AsyncOperationOfWrapper;
    hooks.isDone = [](void* operation) { return Operation(operation).IsDone(); };
    hooks.hasCoroutineCallback = [](void* operation) { return Operation(operation).HasCompletionCallback(); };
    hooks.setCoroutineCallback = [](void* operation, void (*continueCall)(Object*, void*), Object* object,
                                    void* userData, void (*cleanup)(void*))
    { Operation(operation).SetCompletionCallback(continueCall, object, userData, cleanup); };
    // Without running the clean-up: the coroutine drops that reference itself.
    hooks.clearCoroutineCallback = [](void* operation)
    { Operation(operation).SetCompletionCallback(nullptr, nullptr, nullptr, nullptr); };
    hooks.retain = [](void* operation) { Operation(operation).Retain(); };
    hooks.release = [](void* operation) { Operation(operation).Release(); };
}

void RemoveCoroutineOperationHooks()
{
    // Assigning a whole new table also resets entries that the install function does not set.
    GetCoroutineOperationHooks() = CoroutineOperationHooks{};
}

} // namespace Orvex
