#pragma once

// The native record of one running script coroutine, shared between the
// owning script component, every wait that will resume it and the managed
// OrvexEngine.Coroutine handle. Reference counted: each holder keeps one
// reference; at zero the record is cleaned and freed (or, while a managed
// handle still points at it, freed when the handle is finalised).

#include "engine/core/object/IntrusiveList.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Orvex
{
class MonoBehaviour;
class Object;
struct ScriptingMethod;

struct Coroutine
{
    Coroutine() : listNode(this) {}
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    bool IsInList() const { return listNode.IsInList(); }
    void RemoveFromList() { listNode.RemoveFromList(); }

    ListNode<Coroutine> listNode;            // place in the owner's list
    ScriptingObjectPtr enumerator = nullptr; // the script enumerator being stepped
    std::uint32_t enumeratorHandle = 0;      // pinned collector handle: the address above stays
    ScriptingMethod* method = nullptr;       // set when started by name
    ScriptingMethod* moveNext = nullptr;     // the enumerator's MoveNext
    ScriptingMethod* current = nullptr;      // the enumerator's get_Current
    MonoBehaviour* owner = nullptr;          // cleared when stopped
    int referenceCount = 1;
    bool hasHandle = false; // a managed handle points at this record
    bool done = false;
    Coroutine* waiter = nullptr;     // the coroutine waiting for this one
    Coroutine* waitingFor = nullptr; // the coroutine this one waits for
    void* asyncOperation = nullptr;  // the operation this one waits for (one reference held)
};

// Runs the coroutine's next step when object is still its owner; the
// delayed-call and completion callback.
void ContinueCoroutine(Object* object, void* coroutine);
// Drops one reference; the clean-up of every queued wait.
void ReleaseCoroutineRecord(void* coroutine);
// The managed handle was finalised.
void ReleaseCoroutineFromHandle(Coroutine* coroutine);
// The managed handle of the record (null for null); marks the record as handled.
ScriptingObjectPtr WrapCoroutine(Coroutine* coroutine);
// The record a managed handle refers to, or null.
Coroutine* CoroutineFromHandle(ScriptingObjectPtr handle);
// One MoveNext of the enumerator and the wait for what it yields.
void RunCoroutineStep(Coroutine& coroutine);

// Hooks of the asynchronous-operation side (the loading code), filled by the
// player: without them a yielded operation is waited for one frame at a time.
struct CoroutineOperationHooks
{
    // The native operation of a managed AsyncOperation, or null.
    void* (*getOperation)(ScriptingObjectPtr managed) = nullptr;
    bool (*isDone)(void* operation) = nullptr;
    bool (*hasCoroutineCallback)(void* operation) = nullptr;
    // Registers continue(object, userData) with clean-up for when the operation completes.
    void (*setCoroutineCallback)(void* operation, void (*continueCall)(Object*, void*), Object* object, void* userData,
                                 void (*cleanup)(void*)) = nullptr;
    void (*clearCoroutineCallback)(void* operation) = nullptr;
    void (*retain)(void* operation) = nullptr;
    void (*release)(void* operation) = nullptr;
};
CoroutineOperationHooks& GetCoroutineOperationHooks();

} // namespace Orvex
