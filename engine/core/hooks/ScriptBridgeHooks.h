#pragma once

// What the object model needs of the script runtime bridge, which lives in a
// later module and fills these in at start-up. Null entries mean "no scripts".

#include <cstdint>

namespace Orvex
{
class Object;

struct ScriptBridgeHooks
{
    // A strong garbage-collector handle keeping a managed peer alive.
    std::uint32_t (*createStrongHandle)(void* managedObject) = nullptr;
    void (*freeHandle)(std::uint32_t handle) = nullptr;
    // Writes null into the managed peer's cached native pointer.
    void (*clearNativePointer)(void* managedObject) = nullptr;
    // The execution order of a script behaviour's script; 0 when it has none.
    int (*getScriptExecutionOrder)(Object& behaviour) = nullptr;
};

ScriptBridgeHooks& GetScriptBridgeHooks();

} // namespace Orvex
