/*
 * Holds callbacks in a multimap sorted by due time and runs the due ones when Update is called
 * with a matching mode. Records refer to their object by instance ID, so a call whose object has
 * gone is dropped. Callbacks and clean-ups may add or cancel calls during a pass; m_Next, which
 * Update and Remove share, keeps the walk on a valid record. Time and frame come from the clock
 * that is set from outside.
 */
#include "engine/core/managers/DelayedCallManager.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
namespace
{
// Either function may be null. Time then stays 0, so a call without delay still falls due, at -1,
// while one with a positive delay waits.
DelayedCallClock g_Clock;

double CurrentTime()
{
    return g_Clock.currentTime ? g_Clock.currentTime() : 0.0;
}
int FrameCount()
{
    return g_Clock.frameCount ? g_Clock.frameCount() : 0;
}
} // namespace

void SetDelayedCallClock(const DelayedCallClock& clock)
{
    g_Clock = clock;
}

ORVEX_TRANSFER_BASE_FIELDS_ONLY(DelayedCallManager)
ORVEX_IMPLEMENT_CLASS(DelayedCallManager)

DelayedCallManager::~DelayedCallManager()
{
    // Removes the records one by one so that their clean-ups run.
    ClearAll();
}

DelayedCallManager* GetDelayedCallManager()
{
    return GetManager<DelayedCallManager>(kDelayedCallManager);
}

void CallDelayed(DelayedCall callback, Object* object, float delay, void* userData, float repeatRate,
                 CleanupDelayedCall cleanup, int mode)
{
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->Add(callback, object != nullptr ? object->GetInstanceID() : 0, delay, userData, repeatRate, cleanup,
                     mode);
}

void DelayedCallManager::Add(DelayedCall callback, int instanceID, float delay, void* userData, float repeatRate,
                             CleanupDelayedCall cleanup, int mode)
{
    Call call;
    // No delay is stored as one second ago, so the call is due at the next pass and sorts ahead of
    // calls falling due now. At time 10 it is keyed 9, and a delay of 0.5 is keyed 10.5.
    const double offset = delay == 0.0f ? -1.0 : static_cast<double>(delay);
    const float dueTime = static_cast<float>(offset + CurrentTime());
    call.earliestFrame = (mode & kWaitForNextFrame) ? FrameCount() + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeating = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.instanceID = instanceID;
    call.mode = mode;
    // Keeps a call added by a callback out of the pass that is running. Added during pass 7 it is
    // skipped there; added between passes 7 and 8 it also carries 7, and can run in 8.
    call.passAdded = m_PassCounter;
    // A multimap inserts after the records of an equal key.
    m_Calls.emplace(dueTime, call);
}

DelayedCallManager::Calls::iterator DelayedCallManager::Remove(Calls::iterator record)
{
    // Update continues from m_Next, so it must move on before its record is erased.
    if (record == m_Next)
        ++m_Next;
    // Copied because erase destroys the record. The clean-up runs after that, so it no longer
    // finds this call in the map.
    const Call call = record->second;
    auto following = m_Calls.erase(record);
    if (call.cleanup != nullptr && call.userData != nullptr)
        call.cleanup(call.userData);
    return following;
}

template <class Predicate>
void DelayedCallManager::RemoveMatching(Predicate predicate)
{
    for (auto record = m_Calls.begin(); record != m_Calls.end();)
        record = predicate(record->second) ? Remove(record) : std::next(record);
}

void DelayedCallManager::CancelCallDelayed(int instanceID, DelayedCall callback, ShouldCancelCall shouldCancel,
                                           void* cancelData)
{
    RemoveMatching(
        [&](const Call& call)
        {
            // Without a shouldCancel function, each call of this object with this callback goes.
            return call.instanceID == instanceID && call.callback == callback &&
                   (shouldCancel == nullptr || shouldCancel(call.userData, cancelData));
        });
}

void DelayedCallManager::CancelCallDelayedEither(int instanceID, DelayedCall callbackA, DelayedCall callbackB)
{
    RemoveMatching(
        [&](const Call& call)
        { return call.instanceID == instanceID && (call.callback == callbackA || call.callback == callbackB); });
}

void DelayedCallManager::ClearAll()
{
    // Takes the first record afresh each time, as a clean-up may change the map. During a pass,
    // setting m_Next to the end stops the walk.
    while (!m_Calls.empty())
        Remove(m_Calls.begin());
    m_Next = m_Calls.end();
}

void DelayedCallManager::Update(int mode)
{
    const float now = static_cast<float>(CurrentTime());
    const int frame = FrameCount();
    ++m_PassCounter;
    auto record = m_Calls.begin();
    // The map is sorted by due time, so the first record not yet due ends the pass.
    while (record != m_Calls.end() && record->first <= now)
    {
        m_Next = std::next(record);
        Call& call = record->second;
        // A due record that fails one of these tests stays in the map for a later pass.
        const bool runsNow = (call.mode & mode) != 0 && call.passAdded != m_PassCounter && call.earliestFrame <= frame;
        if (runsNow)
        {
            Object* object = InstanceIDToObjectNoLoad(call.instanceID);
            if (object == nullptr)
            {
                Remove(record);
            }
            else if (!call.repeating)
            {
                // Erased before the callback, so a cancel from inside it cannot find this call and
                // clean up its data early. The clean-up follows once the callback is done with the
                // data.
                const Call single = call;
                m_Calls.erase(record);
                single.callback(object, single.userData);
                if (single.cleanup != nullptr && single.userData != nullptr)
                    single.cleanup(single.userData);
            }
            else
            {
                Call repeated = call;
                // Counted from the time this call was due, not from now, so a late pass does not
                // shift the rhythm: due at 10 with a rate of 0.5 and run at 10.2, it is next due
                // at 10.5.
                const float dueTime = record->first + repeated.repeatRate;
                if (repeated.mode & kWaitForNextFrame)
                    repeated.earliestFrame = frame + 1;
                // Put back before the callback, so that the callback can cancel its own
                // repetition.
                m_Calls.emplace(dueTime, repeated);
                m_Calls.erase(record);
                repeated.callback(object, repeated.userData);
            }
        }
        record = m_Next;
    }
    m_Next = m_Calls.end();
}

} // namespace Orvex
