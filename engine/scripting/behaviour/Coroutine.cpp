/*
 * Steps script enumerators and turns what they yield into waits. RunCoroutineStep calls MoveNext;
 * while that returns true, ProcessCurrent reads the yielded value and registers a matching wait. A
 * registered wait takes a reference on the record and later comes back through ContinueCoroutine,
 * which runs the next step if the owner is still the same. When an enumerator ends, the coroutine
 * waiting for it is stepped. At reference zero ReleaseCoroutineRecord undoes links and handles,
 * under a lock shared with the finaliser side.
 */
#include "engine/scripting/behaviour/Coroutine.h"

#include "engine/base/Log.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/serialize/streaming/WWW.h"

#include <mutex>

namespace Orvex
{
namespace
{
constexpr int kWaitNextFrame = kRunDynamicFrameRate | kWaitForNextFrame; // 10

// The managed handle is finalised on the runtime's finaliser thread: its
// release and the last release on the main thread must not interleave.
std::recursive_mutex& RecordMutex()
{
    // Recursive because ReleaseCoroutineRecord calls itself for the waiter while it still holds
    // the lock.
    static std::recursive_mutex mutex;
    return mutex;
}

CoroutineOperationHooks s_OperationHooks;

int OwnerInstanceID(const Coroutine& coroutine)
{
    return coroutine.owner != nullptr ? coroutine.owner->GetInstanceID() : 0;
}

// Queues the next step; the queued call holds one reference.
void QueueContinue(Coroutine& coroutine, float delay, int mode)
{
    // Counted before the test, so both paths have a reference to give back: the early exit returns
    // it at once, the queued call through its clean-up.
    ++coroutine.referenceCount;
    if (GetDelayedCallManager() == nullptr || coroutine.owner == nullptr)
    {
        ReleaseCoroutineRecord(&coroutine);
        return;
    }
    CallDelayed(ContinueCoroutine, coroutine.owner, delay, &coroutine, 0.0f, ReleaseCoroutineRecord, mode);
}

// Derived classes match too. A class that was not found matches nothing, so the value falls
// through to the next-frame wait.
bool IsOfClass(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingClassPtr base = common != nullptr ? common->Class(slot) : nullptr;
    return base != nullptr && klass != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

float ReadWaitSeconds(ScriptingObjectPtr wait)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(wait), "m_Seconds");
    float seconds = 0.0f;
    if (field != nullptr)
        mono_field_get_value(wait, field, &seconds);
    return seconds;
}

void WaitForCoroutine(Coroutine& coroutine, Coroutine* other)
{
    if (other == nullptr || other->done)
    {
        // Nothing to wait for: the next step runs at once, nested in the current one, without a
        // frame in between.
        ContinueCoroutine(coroutine.owner, &coroutine);
        return;
    }
    if (other->waiter != nullptr)
    {
        LogString("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                  "for another coroutine!");
        return;
    }
    // The reference belongs to other->waiter. It is returned when other ends, in RunCoroutineStep,
    // or when other's record is cleaned. waitingFor is the uncounted way back, used to clear
    // other->waiter if this record goes first.
    ++coroutine.referenceCount;
    other->waiter = &coroutine;
    coroutine.waitingFor = other;
}

// A completed operation is let go before the next step, which may wait for
// another one: the record holds at most one operation at a time.
void ContinueAfterOperation(Object* object, void* record)
{
    Coroutine& coroutine = *static_cast<Coroutine*>(record);
    if (void* operation = coroutine.asyncOperation)
    {
        // Cleared before the release, so that a later clean-up of the record does not release the
        // same operation again.
        coroutine.asyncOperation = nullptr;
        if (s_OperationHooks.release)
            s_OperationHooks.release(operation);
    }
    ContinueCoroutine(object, record);
}

void WaitForOperation(Coroutine& coroutine, ScriptingObjectPtr value)
{
    CoroutineOperationHooks& hooks = s_OperationHooks;
    void* operation = hooks.getOperation ? hooks.getOperation(value) : nullptr;
    if (operation == nullptr || !hooks.isDone || !hooks.setCoroutineCallback)
    {
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
        return;
    }
    if (hooks.isDone(operation))
    {
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
        return;
    }
    if (hooks.hasCoroutineCallback && hooks.hasCoroutineCallback(operation))
    {
        ErrorStringObject("This asynchronous operation is already being yielded from another coroutine. An "
                          "asynchronous operation can only be yielded once.",
                          OwnerInstanceID(coroutine));
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
        return;
    }
    // Two references are taken: the callback holds the record, returned through
    // ReleaseCoroutineRecord, and the record holds the operation so that its clean-up can still
    // clear the callback.
    ++coroutine.referenceCount;
    hooks.setCoroutineCallback(operation, ContinueAfterOperation, coroutine.owner, &coroutine, ReleaseCoroutineRecord);
    coroutine.asyncOperation = operation;
    if (hooks.retain)
        hooks.retain(operation);
}

// Resumes once the request is done; the wait holds its own request reference,
// so disposing the managed WWW meanwhile does not end it early.
void WaitForWWW(Coroutine& coroutine, ScriptingObjectPtr value)
{
    WWW* request = NativeHandleField<WWW>(value);
    if (request == nullptr || coroutine.owner == nullptr)
    {
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
        return;
    }
    ++coroutine.referenceCount;
    WWW::CallWhenDone(request, ContinueCoroutine, coroutine.owner, &coroutine, ReleaseCoroutineRecord);
}

// Picks the wait by the class of the yielded value. A WaitForSeconds with 2 in m_Seconds queues
// the next step with a delay of 2; a null, or a boxed number such as 5, matches no class and waits
// for the next frame. If get_Current throws, no wait is queued.
void ProcessCurrent(Coroutine& coroutine)
{
    ScriptingInvocationNoArgs invocation(coroutine.current);
    invocation.object = coroutine.enumerator;
    invocation.logContext = OwnerInstanceID(coroutine);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr value = invocation.Invoke(&exception);
    if (exception != nullptr)
        return;
    if (value == nullptr)
    {
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
        return;
    }
    ScriptingClassPtr klass = mono_object_get_class(value);
    if (IsOfClass(klass, kCommonWaitForSeconds))
        QueueContinue(coroutine, ReadWaitSeconds(value), kWaitNextFrame);
    else if (IsOfClass(klass, kCommonWaitForFixedUpdate))
        QueueContinue(coroutine, 0.0f, kRunFixedFrameRate);
    else if (IsOfClass(klass, kCommonWaitForEndOfFrame))
        QueueContinue(coroutine, 0.0f, kEndOfFrame);
    else if (IsOfClass(klass, kCommonCoroutine))
        WaitForCoroutine(coroutine, CoroutineFromHandle(value));
    else if (IsOfClass(klass, kCommonAsyncOperation))
        WaitForOperation(coroutine, value);
    else if (IsOfClass(klass, kCommonWWW))
        WaitForWWW(coroutine, value);
    else
        QueueContinue(coroutine, 0.0f, kWaitNextFrame);
}

} // namespace

CoroutineOperationHooks& GetCoroutineOperationHooks()
{
    return s_OperationHooks;
}

Coroutine::~Coroutine()
{
    RemoveFromList();
}

void RunCoroutineStep(Coroutine& coroutine)
{
    // Keeps the record alive through MoveNext, since the script may stop this very coroutine and
    // drop the other references.
    ++coroutine.referenceCount;
    ScriptingInvocationNoArgs invocation(coroutine.moveNext);
    invocation.object = coroutine.enumerator;
    invocation.logContext = OwnerInstanceID(coroutine);
    ScriptingExceptionPtr exception = nullptr;
    const bool more = invocation.InvokeBool(&exception);

    // Read before the release, which may delete the record. With one other holder the count is 2
    // here; if that holder let go during MoveNext it is 1, the release takes it to 0 and the
    // record must not be touched again.
    const int count = coroutine.referenceCount;
    ReleaseCoroutineRecord(&coroutine);
    // An exception also ends the run here: the waiter is not stepped, and is unlinked when this
    // record is cleaned.
    if (count == 1 || exception != nullptr)
        return;
    if (more)
    {
        if (coroutine.owner != nullptr)
            ProcessCurrent(coroutine);
        return;
    }
    if (Coroutine* waiter = coroutine.waiter)
    {
        // Both links are cut before the waiter runs, because its step may set up a new wait. The
        // link's reference is dropped last and keeps the waiter alive until then.
        waiter->waitingFor = nullptr;
        coroutine.waiter = nullptr;
        if (waiter->owner != nullptr)
            RunCoroutineStep(*waiter);
        ReleaseCoroutineRecord(waiter);
    }
}

// Stopping a coroutine clears its owner, so a callback that arrives later ends in the error and
// runs no script code.
void ContinueCoroutine(Object* object, void* record)
{
    Coroutine& coroutine = *static_cast<Coroutine*>(record);
    if (object == nullptr || object != coroutine.owner)
    {
        ErrorStringObject("Coroutine continue failure", object != nullptr ? object->GetInstanceID() : 0);
        return;
    }
    RunCoroutineStep(coroutine);
}

void ReleaseCoroutineRecord(void* record)
{
    std::lock_guard<std::recursive_mutex> lock(RecordMutex());
    Coroutine& coroutine = *static_cast<Coroutine*>(record);
    if (--coroutine.referenceCount > 0)
        return;
    // Matters for a record kept by its handle: a coroutine that yields the handle later sees done
    // and goes on at once.
    coroutine.done = true;
    if (Coroutine* waiter = coroutine.waiter)
    {
        coroutine.waiter = nullptr;
        waiter->waitingFor = nullptr;
        ReleaseCoroutineRecord(waiter);
    }
    if (Coroutine* other = coroutine.waitingFor)
    {
        other->waiter = nullptr;
        coroutine.waitingFor = nullptr;
    }
    coroutine.RemoveFromList();
    if (void* operation = coroutine.asyncOperation)
    {
        coroutine.asyncOperation = nullptr;
        // The callback goes first, while the record's reference still holds the operation.
        if (s_OperationHooks.clearCoroutineCallback)
            s_OperationHooks.clearCoroutineCallback(operation);
        if (s_OperationHooks.release)
            s_OperationHooks.release(operation);
    }
    if (coroutine.enumeratorHandle != 0)
    {
        ScriptingGCHandleFree(coroutine.enumeratorHandle);
        coroutine.enumeratorHandle = 0;
        coroutine.enumerator = nullptr;
    }
    // With a handle left the record stays as an empty shell, and ReleaseCoroutineFromHandle
    // deletes it.
    if (!coroutine.hasHandle)
        delete &coroutine;
}

void ReleaseCoroutineFromHandle(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(RecordMutex());
    if (!coroutine->hasHandle)
        return;
    // Whichever side lets go last deletes the record: with references left, clearing hasHandle
    // leaves that to ReleaseCoroutineRecord.
    if (coroutine->referenceCount > 0)
    {
        coroutine->hasHandle = false;
        return;
    }
    if (coroutine->IsInList())
    {
        ErrorString("coroutine->IsInList()");
        coroutine->RemoveFromList();
    }
    delete coroutine;
}

namespace
{
MonoClassField* HandleField(ScriptingObjectPtr handle)
{
    return mono_class_get_field_from_name(mono_object_get_class(handle), "m_Ptr");
}
} // namespace

ScriptingObjectPtr WrapCoroutine(Coroutine* coroutine)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (coroutine == nullptr || common == nullptr || common->Class(kCommonCoroutine) == nullptr)
        return nullptr;
    ScriptingObjectPtr handle = ScriptingInstantiateObject(common->Class(kCommonCoroutine));
    if (handle == nullptr)
        return nullptr;
    // Set once the managed object exists; from here on reaching reference zero does not free the
    // record, which stays until the handle is finalised.
    coroutine->hasHandle = true;
    void* pointer = coroutine;
    mono_field_set_value(handle, HandleField(handle), &pointer);
    return handle;
}

Coroutine* CoroutineFromHandle(ScriptingObjectPtr handle)
{
    if (handle == nullptr)
        return nullptr;
    MonoClassField* field = HandleField(handle);
    void* pointer = nullptr;
    if (field != nullptr)
        mono_field_get_value(handle, field, &pointer);
    return static_cast<Coroutine*>(pointer);
}

} // namespace Orvex
