// The coroutine side of the script component: starting from an enumerator
// or by name, and stopping by name, enumerator, record or all at once.

#include "engine/base/Log.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/behaviour/CallByName.h"
#include "engine/scripting/behaviour/Coroutine.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <cstring>

namespace Orvex
{
namespace
{
// The three tests below share the ShouldCancelCall shape, so CancelQueued can run them on the user
// data of queued calls, which is the coroutine record. A coroutine started straight from an
// enumerator has no method and therefore never matches a name.
bool MethodNamed(void* userData, void* name)
{
    const auto* coroutine = static_cast<Coroutine*>(userData);
    return coroutine->method != nullptr &&
           std::strcmp(mono_method_get_name(coroutine->method->monoMethod), static_cast<const char*>(name)) == 0;
}

bool SameEnumerator(void* userData, void* enumerator)
{
    return static_cast<Coroutine*>(userData)->enumerator == enumerator;
}

bool SameRecord(void* userData, void* record)
{
    return userData == record;
}

// Limits the cancel to this behaviour's instance ID and to ContinueCoroutine calls, so other
// delayed calls of the same behaviour stay queued; the test then picks which coroutines are meant.
void CancelQueued(MonoBehaviour& behaviour, ShouldCancelCall test, void* data)
{
    if (DelayedCallManager* delayed = GetDelayedCallManager())
        delayed->CancelCallDelayed(behaviour.GetInstanceID(), ContinueCoroutine, test, data);
}

// A script bound to no game object, such as a scriptable object, counts as inactive, so both start
// functions refuse it with the same error.
bool GameObjectActive(MonoBehaviour& behaviour)
{
    return behaviour.GetGameObjectPtr() != nullptr && behaviour.IsActiveInHierarchy();
}
} // namespace

ScriptingObjectPtr MonoBehaviour::StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator)
{
    if (!GameObjectActive(*this))
    {
        ErrorStringObject(
            LogFormat("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()).c_str(),
            GetInstanceID());
        return nullptr;
    }
    return WrapCoroutine(CreateCoroutine(enumerator, nullptr));
}

ScriptingObjectPtr MonoBehaviour::StartCoroutineByName(const char* name, ScriptingObjectPtr argument)
{
    if (!GameObjectActive(*this))
    {
        ErrorStringObject(LogFormat("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                                    name, GetName())
                              .c_str(),
                          GetInstanceID());
        return nullptr;
    }
    // The lookup is by exact name alone. The argument plays no part in choosing the method.
    ScriptingMethod* method = FindMethod(name);
    if (method == nullptr)
    {
        ErrorStringObject(LogFormat("Coroutine '%s' couldn't be started!", name).c_str(), GetInstanceID());
        return nullptr;
    }
    return WrapCoroutine(InvokeMethodOrCoroutine(method, argument));
}

// Decides by the method's declared return type, which must be exactly the IEnumerator class. A
// method declared to return a plain object is only called, even if the object it hands back
// happens to be an enumerator. Null therefore covers an exception, an ordinary method and a
// coroutine that could not be created or kept no further reference.
Coroutine* MonoBehaviour::InvokeMethodOrCoroutine(ScriptingMethod* method, ScriptingObjectPtr argument)
{
    if (method == nullptr)
        return nullptr;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = InvokeScriptMethod(*this, *method, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptException(exception, GetInstanceID());
        return nullptr;
    }
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingClassPtr enumeratorClass = common != nullptr ? common->Class(kCommonIEnumerator) : nullptr;
    // The call ran script code, which may have ended this behaviour's instance; no coroutine may
    // be created for it then.
    if (result == nullptr || enumeratorClass == nullptr ||
        ScriptingMethodGetReturnClass(method->monoMethod) != enumeratorClass || !IsInstanceAlive())
        return nullptr;
    return CreateCoroutine(result, method);
}

// Looks up MoveNext and Current on the enumerator's own class through the interface methods,
// records them, and runs the first step before returning. The method is only a label for stopping
// by name and for the log, and is null when the coroutine came from a bare enumerator.
Coroutine* MonoBehaviour::CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethod* method)
{
    MonoManager* manager = GetMonoManagerPtr();
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* current = nullptr;
    if (manager != nullptr && common != nullptr && enumerator != nullptr)
    {
        if (ScriptingMethod* interfaceMoveNext = common->Method(kCommonIEnumeratorMoveNext))
            moveNext = ScriptingObjectGetVirtualMethod(enumerator, *interfaceMoveNext, manager->GetMethodRegistry());
        if (ScriptingMethod* interfaceCurrent = common->Method(kCommonIEnumeratorGetCurrent))
            current = ScriptingObjectGetVirtualMethod(enumerator, *interfaceCurrent, manager->GetMethodRegistry());
    }
    if (moveNext == nullptr || current == nullptr)
    {
        if (method != nullptr)
            LogStringFormat("Coroutine '%s' couldn't be started!", mono_method_get_name(method->monoMethod));
        else
            LogString("Coroutine couldn't be started!");
        return nullptr;
    }
    auto* coroutine = new Coroutine();
    coroutine->enumerator = enumerator;
    // The record is native memory, so the handle is what keeps the enumerator reachable for the
    // garbage collector between steps.
    coroutine->enumeratorHandle = ScriptingGCHandleNew(enumerator, true);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->owner = this;
    // Listed before the first step runs, so that script code inside that step can already find and
    // stop this coroutine.
    m_ActiveCoroutines.PushBack(coroutine->listNode);

    RunCoroutineStep(*coroutine);
    // The count is read before the release because the release may free the record. With a count
    // of 1 the creation's reference was the last one and the caller gets null; with 2, something
    // such as a pending wait still holds the record, one reference remains and the pointer may be
    // returned.
    const int count = coroutine->referenceCount;
    ReleaseCoroutineRecord(coroutine);
    return count < 2 ? nullptr : coroutine;
}

// Detaches the record from its owner, then gives back the reference held by whatever it was
// waiting for. A coroutine waiting for neither another coroutine nor an operation is only unlinked
// here, since its queued step is cancelled by the callers beforehand. The release may free the
// record, so nothing may touch it afterwards.
void MonoBehaviour::StopCoroutineRecord(Coroutine& coroutine)
{
    coroutine.RemoveFromList();
    coroutine.owner = nullptr;
    if (Coroutine* other = coroutine.waitingFor)
    {
        // Only the link is cut: the coroutine being waited for keeps running, but no longer has
        // anyone to resume when it ends.
        other->waiter = nullptr;
        coroutine.waitingFor = nullptr;
        ReleaseCoroutineRecord(&coroutine);
    }
    else if (void* operation = coroutine.asyncOperation)
    {
        // The operation's completion would release the same reference once more.
        CoroutineOperationHooks& hooks = GetCoroutineOperationHooks();
        coroutine.asyncOperation = nullptr;
        // The callback is cleared while this side still holds its reference to the operation;
        // after the release the operation may be gone.
        if (hooks.clearCoroutineCallback)
            hooks.clearCoroutineCallback(operation);
        if (hooks.release)
            hooks.release(operation);
        ReleaseCoroutineRecord(&coroutine);
    }
}

void MonoBehaviour::StopCoroutineByName(const char* name)
{
    if (name == nullptr)
        return;
    CancelQueued(*this, MethodNamed, const_cast<char*>(name));
    // Walking the list is needed besides the cancel, because a coroutine waiting for another one
    // or for an operation is not found through a queued step. The first match in start order is
    // stopped, and the loop leaves at once since the stopped node is unlinked and may be freed.
    for (ListNode<Coroutine>* node = m_ActiveCoroutines.First(); node != nullptr; node = m_ActiveCoroutines.Next(*node))
    {
        if (MethodNamed(node->GetOwner(), const_cast<char*>(name)))
        {
            StopCoroutineRecord(*node->GetOwner());
            return;
        }
    }
}

void MonoBehaviour::StopCoroutineByEnumerator(ScriptingObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    CancelQueued(*this, SameEnumerator, enumerator);
    for (ListNode<Coroutine>* node = m_ActiveCoroutines.First(); node != nullptr; node = m_ActiveCoroutines.Next(*node))
    {
        // Compares object identity, so two enumerators made by the same method are told apart.
        if (node->GetOwner()->enumerator == enumerator)
        {
            StopCoroutineRecord(*node->GetOwner());
            return;
        }
    }
}

void MonoBehaviour::StopCoroutine(Coroutine* coroutine)
{
    // Stopping clears the owner, so a second stop of a record that is still held does nothing, as
    // does a stop requested through a different behaviour.
    if (coroutine == nullptr || coroutine->owner != this)
        return;
    // Its queued step would otherwise come due for an owner it no longer has.
    CancelQueued(*this, SameRecord, coroutine);
    if (coroutine->owner == this)
        StopCoroutineRecord(*coroutine);
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_ActiveCoroutines.IsEmpty())
        return;
    if (DelayedCallManager* delayed = GetDelayedCallManager())
        delayed->CancelCallDelayed(GetInstanceID(), ContinueCoroutine, nullptr, nullptr);
    // Starts again from the head each time: every stop unlinks its node, so the list shrinks until
    // it is empty, and no pointer to a freed node is kept.
    while (ListNode<Coroutine>* node = m_ActiveCoroutines.First())
        StopCoroutineRecord(*node->GetOwner());
}

} // namespace Orvex
