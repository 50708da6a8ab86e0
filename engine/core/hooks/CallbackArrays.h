#pragma once

// A fixed table of callback arrays through which modules hook engine-wide
// events without depending on each other: 8 arrays of 6 slots, each slot a
// plain function or empty. It sits in the object model so that the lowest
// module raising one of the events (level loading) can invoke it. Main
// thread only.

namespace Orvex
{
using EngineCallback = void (*)();

enum GlobalCallbackIndex
{
    kCallbackAfterLevelLoaded = 0,    // after "OnLevelWasLoaded" was sent (player's level switch)
    kCallbackDuringLevelLoad = 2,     // the previous level's objects are gone (streaming's unload)
    kCallbackGraphicsInitialized = 5, // end of the engine's graphics initialisation (player)
    kGlobalCallbackArrayCount = 8,
};

class CallbackArray
{
public:
    static constexpr int kSlotCount = 6;

    // Takes the first free slot. A full array keeps its callbacks, logs an
    // error and answers false: a hook that silently never runs is worse.
    bool Register(EngineCallback callback);
    // Clears every slot holding the callback.
    void Unregister(EngineCallback callback);
    // Calls the filled slots in slot order.
    void Invoke() const;
    void Clear();
    int Count() const;

private:
    EngineCallback m_Slots[kSlotCount] = {};
};

CallbackArray* GetGlobalCallbackArrays();
void ClearGlobalCallbackArrays();

} // namespace Orvex
