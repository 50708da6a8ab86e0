/*
 * Keeps the global table of callback arrays and the slot handling behind it. Registering fills
 * gaps, unregistering leaves them, and invoking skips them.
 */
#include "engine/core/hooks/CallbackArrays.h"

#include "engine/base/Log.h"

namespace Orvex
{
namespace
{
CallbackArray g_Arrays[kGlobalCallbackArrayCount];
} // namespace

bool CallbackArray::Register(EngineCallback callback)
{
    // Duplicates are not looked for: a callback registered twice takes two slots and runs twice.
    for (EngineCallback& slot : m_Slots)
    {
        if (slot == nullptr)
        {
            slot = callback;
            return true;
        }
    }
    ErrorString("Callback array is full: all 6 slots are taken, the callback was not registered");
    return false;
}

void CallbackArray::Unregister(EngineCallback callback)
{
    // Later slots do not move up. After A, B, C lose A, a new D lands in slot 0 and runs before B.
    for (EngineCallback& slot : m_Slots)
    {
        if (slot == callback)
            slot = nullptr;
    }
}

void CallbackArray::Invoke() const
{
    for (EngineCallback slot : m_Slots)
    {
        if (slot != nullptr)
            slot();
    }
}

void CallbackArray::Clear()
{
    for (EngineCallback& slot : m_Slots)
        slot = nullptr;
}

int CallbackArray::Count() const
{
    int count = 0;
    for (EngineCallback slot : m_Slots)
        count += slot != nullptr ? 1 : 0;
    return count;
}

CallbackArray* GetGlobalCallbackArrays()
{
    return g_Arrays;
}

void ClearGlobalCallbackArrays()
{
    for (CallbackArray& array : g_Arrays)
        array.Clear();
}

} // namespace Orvex
