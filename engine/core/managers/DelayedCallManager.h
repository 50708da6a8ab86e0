#pragma once

// Calls made later on behalf of an object, once or repeatedly, in chosen
// passes of the frame. A call whose object is gone is dropped.

#include "engine/core/managers/GameManager.h"

#include <map>

namespace Orvex
{
class Object;

// Passes of the player loop a call may run in (bits of its mode).
enum DelayedCallMode : int
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    kWaitForNextFrame = 8, // not a pass: the call may not run before the next frame
    kAfterLoadingCompleted = 16,
    kEndOfFrame = 32,
};

using DelayedCall = void (*)(Object* object, void* userData);
using CleanupDelayedCall = void (*)(void* userData);
using ShouldCancelCall = bool (*)(void* userData, void* cancelData);

// The clock calls are timed by; the time manager installs it.
struct DelayedCallClock
{
    double (*currentTime)() = nullptr; // frame time, or the fixed time inside a fixed step
    int (*frameCount)() = nullptr;
};
void SetDelayedCallClock(const DelayedCallClock& clock);

class DelayedCallManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, kDelayedCallManagerClassID)
public:
    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~DelayedCallManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Runs the calls due in the pass with this mode bit.
    virtual void Update(int mode);

    void Add(DelayedCall callback, int instanceID, float delay, void* userData, float repeatRate,
             CleanupDelayedCall cleanup, int mode);
    // Removes the object's calls of callback for which shouldCancel answers true (all without one).
    void CancelCallDelayed(int instanceID, DelayedCall callback, ShouldCancelCall shouldCancel, void* cancelData);
    void CancelCallDelayedEither(int instanceID, DelayedCall callbackA, DelayedCall callbackB);
    void ClearAll();
    std::size_t GetCallCount() const { return m_Calls.size(); }

private:
    struct Call
    {
        int earliestFrame = -1;
        float repeatRate = 0;
        bool repeating = false;
        void* userData = nullptr;
        DelayedCall callback = nullptr;
        CleanupDelayedCall cleanup = nullptr;
        int instanceID = 0;
        int mode = 0;
        int passAdded = 0;
    };
    using Calls = std::multimap<float, Call>;

    // Removes a record, first moving the walk position past it.
    Calls::iterator Remove(Calls::iterator record);
    template <class Predicate>
    void RemoveMatching(Predicate predicate);

    Calls m_Calls;
    Calls::iterator m_Next = m_Calls.end();
    int m_PassCounter = 0;
};

DelayedCallManager* GetDelayedCallManager();

// Adds a call on the delayed-call manager; nothing when there is none.
void CallDelayed(DelayedCall callback, Object* object, float delay = 0.0f, void* userData = nullptr,
                 float repeatRate = 0.0f, CleanupDelayedCall cleanup = nullptr,
                 int mode = kRunFixedFrameRate | kRunDynamicFrameRate);

} // namespace Orvex
