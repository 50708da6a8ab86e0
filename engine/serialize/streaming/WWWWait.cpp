/*
 * Runs a continuation once a request is done, by polling through the delayed call manager.
 * CallWhenDone retains the request and wraps everything in a heap record, PollWait tests it, and
 * CleanupWait frees it.
 */
#include "engine/serialize/streaming/WWW.h"

#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/object/Object.h"

namespace Orvex
{
namespace
{
struct WaitRecord
{
    WWW* request;
    WWW::Continuation continuation;
    Object* context;
    void* userData;
    void (*cleanup)(void*);
};

void CleanupWait(void* data)
{
    WaitRecord* record = static_cast<WaitRecord*>(data);
    record->request->Release();
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    delete record;
}

bool IsThisRecord(void* userData, void* cancelData)
{
    // Matching on the record's address keeps other waits on the same object alive.
    return userData == cancelData;
}

void PollWait(Object* object, void* data)
{
    WaitRecord* record = static_cast<WaitRecord*>(data);
    if (!record->request->IsDone())
        return;
    record->continuation(object, record->userData);
    // Comes last because cancelling can lead to CleanupWait, which deletes the record.
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->CancelCallDelayed(object->GetInstanceID(), &PollWait, &IsThisRecord, record);
}
} // namespace

void WWW::CallWhenDone(WWW* request, Continuation continuation, Object* context, void* userData,
                       void (*cleanup)(void* userData))
{
    request->Retain();
    WaitRecord* record = new WaitRecord{request, continuation, context, userData, cleanup};
    if (GetDelayedCallManager() == nullptr || context == nullptr)
    {
        // Nothing can poll here, so the continuation never runs, but the reference and the user
        // data are still given up.
        CleanupWait(record);
        return;
    }
    CallDelayed(&PollWait, context, 0.0f, record, -1.0f, &CleanupWait, kRunDynamicFrameRate | kWaitForNextFrame);
}

} // namespace Orvex
