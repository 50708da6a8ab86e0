#pragma once

// The script component: binds a game object (or, for scriptable objects,
// nothing) to one instance of a script class, and turns the engine's
// lifecycle, per-frame calls and messages into calls of the script's own
// methods through the class's shared method cache. It also owns the
// script's running coroutines.

#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingTypes.h"

#include <string>

namespace Orvex
{
class MonoScript;
struct Coroutine;
struct MessageData;

class MonoBehaviour : public Behaviour
{
    ORVEX_OBJECT_CLASS(MonoBehaviour, Behaviour, kMonoBehaviourClassID)
public:
    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // The script's fields make each instance's layout its own.
    bool HasPerInstanceTypeTree() const override { return true; }

    // Lifecycle.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void WillDestroyComponent() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    int QueryWantedMessages() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Script binding.
    void SetScript(MonoScript* script);
    void SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void SetScriptFrom(MonoBehaviour& other);
    void RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    int GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    MonoScript* GetScript() const;
    // Drops the managed instance and the class's method cache (an assembly reload).
    void ReleaseScriptInstance();

    // The managed instance while it is bound and carries this native object.
    ScriptingObjectPtr GetInstance() const;
    bool IsInstanceAlive() const { return GetInstance() != nullptr; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingClassPtr GetScriptClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }
    int GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    std::string GetScriptFullClassName() const;
    ScriptingMethod* GetCachedMethod(int slot) const;
    // The script class's method of this exact name, or null.
    ScriptingMethod* FindMethod(const char* name) const;

    // Calls.
    bool CallMethod(ScriptingMethod* method);
    bool CallMethodInactive(const char* name);
    // Runs Main and Start once, before the first per-frame call of any kind.
    void CallStartOnce();
    void CallOnRenderObject();
    // The script's "OnRenderImage" with the managed wrappers of the two render
    // textures (null stays null: the screen).
    void CallOnRenderImage(Object* source, Object* destination);
    bool WillUnloadScriptObject();
    bool GetDidAwake() const { return m_DidAwake; }
    bool IsDestroying() const { return m_IsDestroying; }

    // Immediate-mode GUI and engine messages.
    bool DoGUI(int layoutMode, int skinMode);
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void HandleMessage(int messageIndex, MessageData& data);
    bool CanHandleMessage(int messageIndex) const;

    // Coroutines.
    ScriptingObjectPtr StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator);
    ScriptingObjectPtr StartCoroutineByName(const char* name, ScriptingObjectPtr argument);
    // Calls the method with at most one argument; an enumerator result runs as a coroutine.
    Coroutine* InvokeMethodOrCoroutine(ScriptingMethod* method, ScriptingObjectPtr argument);
    Coroutine* CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethod* method);
    void StopCoroutineByName(const char* name);
    void StopCoroutineByEnumerator(ScriptingObjectPtr enumerator);
    void StopCoroutine(Coroutine* coroutine);
    void StopAllCoroutines();
    IntrusiveList<Coroutine>& GetActiveCoroutines() { return m_ActiveCoroutines; }

    ListNode<Behaviour>& GetGUINode() { return m_GUINode; }
    // The immediate-mode GUI's record of this behaviour (its control IDs); it creates and frees it.
    void*& GetGUIObjectState() { return m_GUIObjectState; }
    ListNode<Behaviour>& GetRenderObjectNode() { return m_RenderObjectNode; }

private:
    void RebindKeepingManagers(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void CallUpdateMethod(int slot);
    // Sets m_DidAwake and calls Awake; an exception disables the behaviour.
    void CallAwake();
    void StopCoroutineRecord(Coroutine& coroutine);
    int GetExecutionOrder() const;

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
    IntrusiveList<Coroutine> m_ActiveCoroutines;
    ListNode<Behaviour> m_UpdateNode;
    ListNode<Behaviour> m_FixedUpdateNode;
    ListNode<Behaviour> m_LateUpdateNode;
    ListNode<Behaviour> m_GUINode;
    ListNode<Behaviour> m_RenderObjectNode;
    void* m_GUIObjectState = nullptr; // owned by the immediate-mode GUI once it exists
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
};

// What the immediate-mode GUI does around a script's OnGUI; its module fills
// these at start. Without them OnGUI runs bare and never reports a used event.
struct MonoBehaviourGUIHooks
{
    // Before the managed begin: the clip stack and the GUI state start the
    // call with the behaviour's record (made on first use in the slot).
    void (*beginOnGUI)(void*& objectState) = nullptr;
    // After the managed end; threw: the script raised (no balance check).
    void (*endOnGUI)(bool threw) = nullptr;
    // Whether the current event ended as used.
    bool (*eventUsed)() = nullptr;
    // Frees a behaviour's record when the behaviour goes.
    void (*releaseObjectState)(void* objectState) = nullptr;
};
MonoBehaviourGUIHooks& GetMonoBehaviourGUIHooks();

// The behaviours with OnGUI and with OnRenderObject, for the GUI manager and
// the render manager to walk.
IntrusiveList<Behaviour>& GetScriptGUIBehaviours();
IntrusiveList<Behaviour>& GetScriptRenderObjectBehaviours();

// The delayed start: runs the start step of a behaviour that has not run it yet.
void DelayedStartCall(Object* object, void* userData);

} // namespace Orvex
