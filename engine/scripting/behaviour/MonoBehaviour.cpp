/*
 * Ties a native behaviour to a script class and its managed instance, and forwards engine events
 * to the script's methods. Setting a script, directly or while loading, leads to
 * RebuildScriptInstance, which builds the method cache and creates or adopts the instance.
 * AddToManager then uses the cached slots to decide which update lists the behaviour joins, and
 * RemoveFromManager takes it out again. m_DidAwake and m_DidStart keep awake and start from
 * running twice. Script code may destroy the behaviour during a call, so code that goes on
 * afterwards first tests IsInstanceAlive.
 */
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/scripting/serialization/ScriptFieldTypeTreeReader.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/TypeTree.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/Coroutine.h"
#include "engine/scripting/behaviour/ScriptImageFilterHooks.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

namespace Orvex
{
namespace
{
// The player never runs in edit mode.
constexpr bool kWorldPlaying = true;

IntrusiveList<Behaviour>& GUIList()
{
    static IntrusiveList<Behaviour> list;
    return list;
}

IntrusiveList<Behaviour>& RenderObjectList()
{
    static IntrusiveList<Behaviour> list;
    return list;
}

bool IsScriptTypeUsable(int type)
{
    return IsValidScriptType(type);
}

// AwakeAfterLoad sends these types their enable call, and WillUnloadScriptObject and
// WillDestroyComponent their disable calls, because without a game object they do not count as
// active there.
bool IsScriptableType(int type)
{
    return type == kScriptTypeScriptableObjectDerived || type == kScriptTypeEditorScriptableObjectDerived;
}

// The two attributes an image filter's "OnRenderImage" may carry.
bool ImageFilterMethodHas(ScriptingMethod* method, CommonScriptingSlot attribute)
{
    // An attribute class that was not found counts as an attribute the method does not carry.
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingClassPtr attributeClass = common != nullptr ? common->Class(attribute) : nullptr;
    return attributeClass != nullptr && ScriptingMethodHasAttribute(method->monoMethod, attributeClass);
}
} // namespace

ScriptImageFilterHooks& GetScriptImageFilterHooks()
{
    static ScriptImageFilterHooks hooks;
    return hooks;
}

IntrusiveList<Behaviour>& GetScriptGUIBehaviours()
{
    return GUIList();
}

IntrusiveList<Behaviour>& GetScriptRenderObjectBehaviours()
{
    return RenderObjectList();
}

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this), m_GUINode(this),
      m_RenderObjectNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    {
        // The block limits the lock to letting the instance go; coroutines and GUI state are
        // handled after it is released.
        Mutex::AutoLock lock(GetGlobalObjectMutex());
        ReleaseScriptInstance();
    }
    // Coroutines still listed here lose their owner: a wait that is still
    // queued only runs its clean-up.
    while (ListNode<Coroutine>* node = m_ActiveCoroutines.First())
        StopCoroutineRecord(*node->GetOwner());
    if (m_GUIObjectState != nullptr)
        if (const auto release = GetMonoBehaviourGUIHooks().releaseObjectState)
            release(m_GUIObjectState);
}

template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Read into a copy, because SetScript compares the new script with m_Script: with the new
    // value already stored there it would see no change and skip the rebind.
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kMetaInternalField);
    bool rebind = false;
    if constexpr (TransferFunction::kIsReading)
        rebind = true;
    else if constexpr (TransferFunction::kIsRemapping)
        rebind = transfer.IsReadingBack();
    // Must come before the script fields, which are written into the instance this call creates. A
    // remapping pass rebinds only when it is reading back.
    if (rebind && !(script == m_Script))
        SetScript(script.Get());
    // The script's own fields follow, when there is an instance to hold them.
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        // Data with its stored layout is read by field name: the script may have changed since.
        if (const TypeTree* stored = transfer.GetStoredTypeTree())
        {
            // Finds the index just after m_Name, where the script's own fields begin. With the
            // children m_Script, m_Name, speed, index is 2 at m_Name, so firstScriptField is 2 and
            // names speed. Without an m_Name child it stays 0.
            std::size_t firstScriptField = 0;
            std::size_t index = 0;
            for (const TypeTree& child : stored->m_Children)
            {
                ++index;
                if (child.m_Name == "m_Name")
                    firstScriptField = index;
            }
            ReadScriptFieldsFollowingTypeTree(transfer, *stored, firstScriptField, instance, GetScriptClass(),
                                              m_ScriptCache);
            return;
        }
    }
    TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
}

ORVEX_IMPLEMENT_CLASS(MonoBehaviour)

// ---------------------------------------------------------------------------
// Binding

MonoScript* MonoBehaviour::GetScript() const
{
    Object* object = InstanceIDToObjectThreadSafe(m_Script.GetInstanceID());
    // The class test makes the cast valid: an ID that now resolves to some other kind of object
    // gives null.
    return object != nullptr && object->IsDerivedFrom(kMonoScriptClassID) ? static_cast<MonoScript*>(object) : nullptr;
}

// Both directions must agree. A managed object that no longer points back at this behaviour counts
// as no instance, which makes the callers skip their script calls.
ScriptingObjectPtr MonoBehaviour::GetInstance() const
{
    auto* instance = static_cast<ScriptingObjectPtr>(GetCachedScriptingObject());
    return instance != nullptr && ScriptingObjectGetCachedPtr(instance) == this ? instance : nullptr;
}

ScriptingMethod* MonoBehaviour::GetCachedMethod(int slot) const
{
    // RebuildScriptInstance keeps the cache of a class with an unusable type; this test keeps its
    // methods from being called.
    return m_ScriptCache != nullptr && IsScriptTypeUsable(m_ScriptCache->scriptType) ? m_ScriptCache->GetMethod(slot)
                                                                                     : nullptr;
}

ScriptingMethod* MonoBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr || name == nullptr)
        return nullptr;
    auto found = m_ScriptCache->methodsByName.find(name);
    return found != m_ScriptCache->methodsByName.end() ? found->second : nullptr;
}

void MonoBehaviour::ReleaseScriptInstance()
{
    // Uses the raw cached object instead of GetInstance, so that an object whose back pointer no
    // longer matches is let go as well.
    if (ScriptingObjectPtr instance = static_cast<ScriptingObjectPtr>(GetCachedScriptingObject()))
    {
        ScriptingObjectSetInstanceID(instance, 0);
        SetCachedScriptingObject(nullptr);
    }
    if (m_ScriptCache != nullptr)
    {
        MonoScriptCache::Release(m_ScriptCache);
        // Cleared so that a second call, such as the one from the destructor, does not give the
        // same reference back twice.
        m_ScriptCache = nullptr;
    }
}

// Replaces cache and instance. A bound script overrides klass with its own class; if that class is
// null, the behaviour is left with neither cache nor instance. An instance passed in is adopted as
// it is, otherwise a new one is created and constructed here.
void MonoBehaviour::RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    ReleaseScriptInstance();
    if (MonoScript* script = GetScript())
        klass = script->GetClass();
    if (klass == nullptr)
        return;
    m_ScriptCache = BuildMonoScriptCache(klass, false, GetInstanceID());
    // Paired with the Release in ReleaseScriptInstance. Taken before the type test, so the cache
    // is held even when no instance follows.
    MonoScriptCache::Retain(m_ScriptCache);

    const int type = m_ScriptCache->scriptType;
    if (!IsScriptTypeUsable(type))
    {
        if (kWorldPlaying)
            WarningStringObject(ScriptTypeErrorMessage(type, ScriptingClassGetName(klass)).c_str(), GetInstanceID());
        return;
    }
    // The object already exists and its constructor is not invoked from here.
    if (instance != nullptr)
    {
        ConnectScriptingWrapper(instance, this);
        return;
    }
    ScriptingObjectPtr created = ScriptingInstantiateUnmovedObject(klass);
    if (created == nullptr)
    {
        if (kWorldPlaying)
            WarningStringObject(
                LogFormat("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str())
                    .c_str(),
                GetInstanceID());
        return;
    }
    // Connected before the constructor runs, so that GetInstance already finds the object if the
    // constructor calls back into the engine. An exception in the constructor is logged and the
    // instance stays connected.
    ConnectScriptingWrapper(created, this);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvokeDefaultConstructor(created, &exception);
    if (exception != nullptr)
        LogScriptException(exception, GetInstanceID());
}

// The lists a behaviour belongs in depend on its cached methods, so it leaves them while the old
// instance can still get its disable calls and joins again with the new cache. When a script with
// Update is replaced by one with only LateUpdate, m_UpdateNode ends up unlinked and
// m_LateUpdateNode linked.
void MonoBehaviour::RebindKeepingManagers(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    const bool registered = IsAddedToManager();
    if (registered)
        RemoveFromManager();
    RebuildScriptInstance(klass, instance);
    if (registered)
        AddToManager();
}

void MonoBehaviour::SetScript(MonoScript* script)
{
    // A null script counts as ID 0, so setting null on a behaviour without a script also ends
    // here. The existing instance is kept, together with its field values.
    if (m_Script.GetInstanceID() == (script != nullptr ? script->GetInstanceID() : 0))
    {
        if (GetScriptClass() == nullptr && kWorldPlaying)
            WarningStringObject("The referenced script on this Behaviour is missing!", GetInstanceID());
        return;
    }
    // Stored before the rebind, because RebuildScriptInstance takes the class from GetScript.
    m_Script = script;
    RebindKeepingManagers(script != nullptr ? script->GetClass() : nullptr, nullptr);
}

// Binds by class. If the manager knows a usable script for it, that script is bound, so m_Script
// refers to it. A class without a script is bound directly, and m_Script is left as it was.
void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (klass == nullptr)
    {
        if (kWorldPlaying)
            WarningStringObject("The referenced script on this Behaviour is missing!", GetInstanceID());
        return;
    }
    MonoManager* manager = GetMonoManagerPtr();
    if (MonoScript* script = manager != nullptr ? manager->FindScriptByClass(klass) : nullptr)
    {
        const char* name = ScriptingClassGetName(klass);
        if (!IsScriptTypeUsable(script->GetScriptType()))
            ErrorStringObject(LogFormat("Instance of %s couldn't be created. The the script class needs to derive from "
                                        "ScriptableObject.",
                                        name)
                                  .c_str(),
                              GetInstanceID());
        else if (script->GetClass() != nullptr)
        {
            // SetScript would create a fresh object, so it serves only when there is no instance
            // to keep.
            if (instance == nullptr)
            {
                SetScript(script);
                return;
            }
            // An object made by a script's "new" keeps that very object as its instance.
            m_Script = script;
        }
        else if (script->GetClass() == nullptr)
            ErrorStringObject(
                LogFormat("Instance of %s couldn't be created. All script needs to successfully compile first!", name)
                    .c_str(),
                GetInstanceID());
    }
    // Reached for a class without a script, for an instance to adopt, and also after the two
    // errors above, which only log.
    RebindKeepingManagers(klass, instance);
}

void MonoBehaviour::SetScriptFrom(MonoBehaviour& other)
{
    // Going through the script carries the reference over as well; the class alone is used when
    // there is no script to refer to.
    if (MonoScript* script = other.GetScript())
        SetScript(script);
    else
        SetScriptClass(other.GetScriptClass(), nullptr);
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    if (MonoScript* script = GetScript())
        return script->GetScriptFullClassName();
    ScriptingClassPtr klass = GetScriptClass();
    if (klass == nullptr)
        return std::string();
    const std::string nameSpace = ScriptingClassGetNamespace(klass);
    const std::string name = ScriptingClassGetName(klass);
    // Namespace "Game" and class "Door" give "Game.Door"; with an empty namespace the result is
    // "Door", without a leading dot.
    return nameSpace.empty() ? name : nameSpace + "." + name;
}

// On a game object the base class supplies the name; without one it is m_Name, and the returned
// pointer holds only until that string changes.
const char* MonoBehaviour::GetName() const
{
    return GetGameObjectPtr() != nullptr ? Super::GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
        Super::SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

int MonoBehaviour::GetExecutionOrder() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

// ---------------------------------------------------------------------------
// Calls

bool MonoBehaviour::CallMethod(ScriptingMethod* method)
{
    // False covers both a call that was not made and one that threw. Callers that must tell these
    // apart, such as CallAwake, test the method first.
    ScriptingObjectPtr instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return false;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.logContext = GetInstanceID();
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

// Searches the method registry by class instead of the cached slots, for methods without
// parameters. The result tells whether the method was found: it is true even if the call threw.
bool MonoBehaviour::CallMethodInactive(const char* name)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = GetScriptClass();
    if (manager == nullptr || klass == nullptr || GetInstance() == nullptr)
        return false;
    ScriptingMethod* method = manager->GetMethodRegistry().GetMethod(klass, name, kSearchNoParameters);
    if (method == nullptr)
        return false;
    CallMethod(method);
    return true;
}

void MonoBehaviour::CallAwake()
{
    // Set before the call, so that an AddToManager reached from within the script's awake does not
    // call it again.
    m_DidAwake = true;
    if (ScriptingMethod* awake = GetCachedMethod(kScriptAwake))
    {
        // An awake that threw disables the behaviour, unless the script destroyed it meanwhile.
        // AddToManager checks GetEnabled afterwards for this reason.
        if (!CallMethod(awake) && IsInstanceAlive())
            SetEnabled(false);
    }
}

// Reached from the queued DelayedStartCall and from the update and render calls; whichever comes
// first runs the start methods. The flag is set before they run, so a nested call returns at once.
// Either method may be a coroutine.
void MonoBehaviour::CallStartOnce()
{
    if (m_DidStart || GetInstance() == nullptr)
        return;
    m_DidStart = true;
    if (ScriptingMethod* main = GetCachedMethod(kScriptCoroutineMain))
        InvokeMethodOrCoroutine(main, nullptr);
    // The first method may have destroyed the behaviour, and then its cache must not be read for
    // the second.
    if (!IsInstanceAlive())
        return;
    if (ScriptingMethod* start = GetCachedMethod(kScriptCoroutineStart))
        InvokeMethodOrCoroutine(start, nullptr);
}

void DelayedStartCall(Object* object, void*)
{
    // The class ID is tested because the cast itself checks nothing.
    if (object != nullptr && object->GetCachedClassID() == kMonoBehaviourClassID)
        static_cast<MonoBehaviour*>(object)->CallStartOnce();
}

void MonoBehaviour::CallUpdateMethod(int slot)
{
    if (GetInstance() == nullptr)
        return;
    // Start comes before the first update, even if the queued start call has not run yet.
    CallStartOnce();
    if (!IsInstanceAlive())
        return;
    // Looked up after start, which may have changed the script or deactivated the game object.
    ScriptingMethod* method = GetCachedMethod(slot);
    if (method == nullptr || GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    CallMethod(method);
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kScriptUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kScriptFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kScriptLateUpdate);
}

void MonoBehaviour::CallOnRenderObject()
{
    // A behaviour that is rendered before its first update still gets its start first.
    CallStartOnce();
    ScriptingMethod* method = GetCachedMethod(kScriptRenderObject);
    if (method != nullptr && IsInstanceAlive() && GetGameObjectPtr() != nullptr && IsActiveInHierarchy())
        CallMethod(method);
}

void MonoBehaviour::CallOnRenderImage(Object* source, Object* destination)
{
    ScriptingMethod* method = GetCachedMethod(kScriptRenderImageFilter);
    ScriptingObjectPtr instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContext = GetInstanceID();
    // The order of these two calls is the order of the script method's parameters.
    invocation.Arguments().AddObject(ScriptingWrapperFor(source));
    invocation.Arguments().AddObject(ScriptingWrapperFor(destination));
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// False means that the script destroyed the object during its own disable calls. Types that are
// not scriptable objects, and objects without script or instance, give true without any call.
bool MonoBehaviour::WillUnloadScriptObject()
{
    if (GetScript() == nullptr || GetInstance() == nullptr || !IsScriptableType(GetScriptType()))
        return true;
    if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManager))
        CallMethod(disable);
    if (!IsInstanceAlive())
        return false;
    if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManagerInternal))
        CallMethod(disable);
    return IsInstanceAlive();
}

// ---------------------------------------------------------------------------
// Lifecycle

void MonoBehaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The wanted messages depend on the methods of the script just loaded, so they are gathered
    // again, even when there is no instance and the answer is 0.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->UpdateWantedMessages();
    if (GetInstance() != nullptr)
    {
        const bool active = GetGameObjectPtr() != nullptr && IsActiveInHierarchy();
        if ((mode & 0x10) != 0 && active)
        {
            if (ScriptingMethod* applied = GetCachedMethod(kScriptOnDidApplyAnimationProperties))
                CallMethod(applied);
        }
        // Decides who calls awake. Enabled and active: AddToManager does. Active but disabled: it
        // is called here. Inactive: not yet, except for scriptable objects, which have no
        // activation to wait for and get their enable call here too.
        const bool managersWillAwake = GetEnabled() && active;
        if (!managersWillAwake && !m_DidAwake)
        {
            const bool scriptable = IsScriptableType(GetScriptType());
            if (active || scriptable)
            {
                CallAwake();
                // The behaviour is gone, so the base class must not be called on it either.
                if (!IsInstanceAlive())
                    return;
                if (scriptable)
                {
                    if (ScriptingMethod* enable = GetCachedMethod(kScriptAddToManager))
                        CallMethod(enable);
                    if (!IsInstanceAlive())
                        return;
                }
            }
        }
    }
    Super::AwakeAfterLoad(mode);
}

void MonoBehaviour::AddToManager()
{
    if (GetInstance() == nullptr)
        return;
    // Start is queued and not called here, so that awake and enable below come first. A script
    // without update methods still gets its start this way.
    if (GetCachedMethod(kScriptCoroutineMain) != nullptr || GetCachedMethod(kScriptCoroutineStart) != nullptr)
        CallDelayed(DelayedStartCall, this, -10.0f, nullptr, 0.0f, nullptr,
                    kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame);
    const int order = GetExecutionOrder();
    // Only lists whose method the script has are joined, so a behaviour without Update costs
    // nothing in the update loop. The execution order is passed for the three update managers; the
    // render and GUI lists are plain appends.
    if (GetCachedMethod(kScriptUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetCachedMethod(kScriptFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetCachedMethod(kScriptLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetCachedMethod(kScriptRenderObject))
        RenderObjectList().PushBack(m_RenderObjectNode);
    if (GetCachedMethod(kScriptGUI))
        GUIList().PushBack(m_GUINode);
    if (ScriptingMethod* filter = GetCachedMethod(kScriptRenderImageFilter))
    {
        if (const ScriptImageFilterHooks& hooks = GetScriptImageFilterHooks(); hooks.add != nullptr)
            hooks.add(*this, ImageFilterMethodHas(filter, kCommonImageEffectTransformsToLDR),
                      ImageFilterMethodHas(filter, kCommonImageEffectOpaque));
    }

    if (!m_DidAwake)
    {
        CallAwake();
        // Awake may have destroyed or disabled the behaviour, and then the enable call must not
        // follow.
        if (!IsInstanceAlive() || !GetEnabled())
            return;
    }
    if (ScriptingMethod* enable = GetCachedMethod(kScriptAddToManager))
    {
        if (GetGameObjectPtr() != nullptr && IsActiveInHierarchy())
            CallMethod(enable);
    }
}

void MonoBehaviour::RemoveFromManager()
{
    // The nodes are unlinked before the instance test, so that a behaviour whose instance is gone
    // does not stay in a list.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    if (GetScriptImageFilterHooks().remove != nullptr)
        GetScriptImageFilterHooks().remove(*this);
    if (GetInstance() == nullptr)
        return;
    // A script that was not awakened gets no disable calls.
    if (m_DidAwake)
    {
        if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManager))
            CallMethod(disable);
        if (IsInstanceAlive())
        {
            if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManagerInternal))
                CallMethod(disable);
        }
    }
    if (!IsInstanceAlive())
        return;
    // Same condition as in AddToManager. Cancelling the queued call keeps a behaviour that is
    // disabled early from being started; adding it again queues a new one, and m_DidStart stops a
    // repeat.
    if (GetCachedMethod(kScriptCoroutineMain) != nullptr || GetCachedMethod(kScriptCoroutineStart) != nullptr)
    {
        if (DelayedCallManager* delayed = GetDelayedCallManager())
            delayed->CancelCallDelayed(GetInstanceID(), DelayedStartCall, nullptr, nullptr);
    }
}

void MonoBehaviour::WillDestroyComponent()
{
    // The flag is not reset here, so a second destruction, for instance from the script's own
    // disable or destroy method, is refused with the error.
    if (m_IsDestroying)
    {
        ErrorStringObject("DestroyImmediate should not be called on the same game object when destroying a "
                          "MonoBehaviour",
                          GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    if (GetInstance() == nullptr || !m_DidAwake)
        return;
    // Other types get their disable calls from RemoveFromManager, so repeating them here would
    // send them twice.
    if (IsScriptableType(GetScriptType()))
    {
        if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManager))
            CallMethod(disable);
        if (IsInstanceAlive())
        {
            if (ScriptingMethod* disable = GetCachedMethod(kScriptRemoveFromManagerInternal))
                CallMethod(disable);
        }
    }
    if (IsInstanceAlive())
    {
        if (ScriptingMethod* destroy = GetCachedMethod(kScriptOnDestroy))
            CallMethod(destroy);
    }
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // For operation 1 the coroutines keep running; for other values they are stopped before the
    // base class deactivates.
    if (operation != 1)
        StopAllCoroutines();
    Super::Deactivate(operation);
}

// Turns the message methods the script has into a bit mask. A script with OnCollisionExit and
// OnAnimatorMove gives kWantsCollisionEnterExit | kWantsAnimatorMove; one bit may stand for
// several methods.
int MonoBehaviour::QueryWantedMessages()
{
    if (GetInstance() == nullptr)
        return 0;
    const auto has = [this](const char* name)
    {
        MessageHandler& messages = GetMessageHandler();
        const int id = messages.MessageNameToID(name);
        // Message methods follow the fixed slots in the cache, so with ID 4 the slot is
        // kScriptFixedSlotCount + 4. A negative ID must be refused first, as it would land among
        // the fixed slots.
        return id >= 0 && GetCachedMethod(kScriptFixedSlotCount + id) != nullptr;
    };
    int mask = 0;
    if (has("OnCollisionStay"))
        mask |= kWantsCollisionStay;
    if (has("OnCollisionEnter") || has("OnCollisionExit"))
        mask |= kWantsCollisionEnterExit;
    if (has("OnWillRenderObject"))
        mask |= kWantsWillRender;
    if (has("OnAnimatorMove"))
        mask |= kWantsAnimatorMove;
    if (has("OnAnimatorIK"))
        mask |= kWantsAnimatorIK;
    if (has("OnCollisionEnter2D") || has("OnCollisionExit2D") || has("OnCollisionStay2D"))
        mask |= kWantsCollision2D;
    return mask;
}

} // namespace Orvex
