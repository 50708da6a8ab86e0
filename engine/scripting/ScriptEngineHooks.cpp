/*
 * Connects the engine core to scripting by filling two tables of function pointers: the rules for
 * script components, and the script side of unused-asset collection. The rule functions mostly
 * turn engine handles into Mono classes and ask the manager or a managed attribute helper. In a
 * collection, MarkScriptStatics starts a fresh liveness walk, MarkBehaviourReferences carries it
 * on for each behaviour, and EndScriptWalk drops it. These steps share one walk in file-level
 * state, so they must not run at the same time. The behaviour accessors arrive separately through
 * SetScriptBehaviourAccess, before or after the hooks are installed.
 */
#include "engine/scripting/ScriptEngineHooks.h"

#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/internal/ScriptLivenessWalk.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"

#include <memory>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>

namespace Orvex
{
namespace
{

// Null when the object is some other kind of asset, which the callers below treat as a script
// without a class.
MonoScript* AsScript(Object& script)
{
    return dynamic_cast<MonoScript*>(&script);
}

// ---------------------------------------------------------------------------
// Component rules

Object* FindScriptByClass(ScriptClassHandle klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->FindScriptByClass(static_cast<ScriptingClassPtr>(klass)) : nullptr;
}

Object* FindScriptByClassName(const char* name)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && name != nullptr ? manager->FindRuntimeScript(name) : nullptr;
}

ScriptClassHandle GetScriptClass(Object& script)
{
    MonoScript* monoScript = AsScript(script);
    return monoScript != nullptr ? monoScript->GetClass() : nullptr;
}

int GetScriptTypeCode(Object& script)
{
    MonoScript* monoScript = AsScript(script);
    // A cache without a class also ends here, so a missing script (-7) is reported as not
    // initialized (-1).
    if (monoScript == nullptr || monoScript->GetClass() == nullptr)
        return kScriptTypeClassNotInitialized;
    // Behaviours (0) and the error codes pass through unchanged. A scriptable object script (1)
    // becomes -2, since it cannot be added to a game object.
    const int type = monoScript->GetScriptType();
    // A script whose class derives from something else is not a component script.
    return type == kScriptTypeMonoBehaviourDerived || type < 0 ? type : kScriptTypeNotDerived;
}

// Turns a managed System.Type object back into its Mono class. Null stands for no type and is
// passed on as null.
ScriptingClassPtr TypeObjectToClass(ScriptingObjectPtr typeObject)
{
    if (typeObject == nullptr)
        return nullptr;
    return mono_class_from_mono_type(mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(typeObject)));
}

// Calls one of the engine's attribute helpers with the class's System.Type.
ScriptingObjectPtr CallAttributeHelper(CommonScriptingSlot slot, ScriptClassHandle klass)
{
    // The helper may be unresolved and the class unknown, as for a script whose class was not
    // found. Both give null, which the callers read as the attribute being absent.
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* method = common != nullptr ? common->Method(slot) : nullptr;
    if (method == nullptr || klass == nullptr)
        return nullptr;
    void* arguments[] = {ScriptingClassToTypeObject(static_cast<ScriptingClassPtr>(klass))};
    return InvokeScriptMethodLogged(method->monoMethod, arguments, nullptr);
}

bool IsEditorScript(Object& script)
{
    return ScriptingObjectIsBoxedTrue(CallAttributeHelper(kCommonCheckIsEditorScript, GetScriptClass(script)));
}

ScriptClassHandle GetDisallowingScriptClass(ScriptClassHandle klass)
{
    return TypeObjectToClass(CallAttributeHelper(kCommonGetParentTypeDisallowingMultipleInclusion, klass));
}

// Appends to the list without clearing it, so results for several classes can be gathered in one
// vector. Array elements that yield no class are left out.
void GetRequiredScriptClasses(ScriptClassHandle klass, std::vector<ScriptClassHandle>& out)
{
    ScriptingArrayPtr types =
        reinterpret_cast<ScriptingArrayPtr>(CallAttributeHelper(kCommonGetRequiredComponents, klass));
    for (int i = 0; i < GetScriptingArrayLength(types); ++i)
    {
        if (ScriptingClassPtr required = TypeObjectToClass(GetScriptingArrayObjectElement(types, i)))
            out.push_back(required);
    }
}

bool IsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base)
{
    return ScriptingClassIsSubclassOf(static_cast<ScriptingClassPtr>(klass), static_cast<ScriptingClassPtr>(base));
}

const char* GetClassName(ScriptClassHandle klass)
{
    return ScriptingClassGetName(static_cast<ScriptingClassPtr>(klass));
}

const char* GetClassNamespace(ScriptClassHandle klass)
{
    return ScriptingClassGetNamespace(static_cast<ScriptingClassPtr>(klass));
}

ScriptClassHandle GetClassForClassID(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

void RaiseOrvexExceptionWithMessage(const std::string& message)
{
    // The text goes in as an argument and not as the format, so a percent sign in it, as in "50%
    // done", is printed as it is.
    RaiseOrvexException("%s", message.c_str());
}

// ---------------------------------------------------------------------------
// Unused-asset collection

void MarkReported(ScriptingObjectPtr const* objects, int count, void* userData)
{
    // userData is the functor that CollectionWalk gave to the walk when it was created, so that
    // functor has to outlive the walk.
    GenerateIDFunctor& mark = *static_cast<GenerateIDFunctor*>(userData);
    for (int i = 0; i < count; ++i)
        mark.GenerateInstanceID(ScriptingObjectGetInstanceID(objects[i]), 0);
}

ScriptingClassPtr EngineObjectClass()
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? common->Class(kCommonEngineObject) : nullptr;
}

// Shared by the walks of every collection: each class's fields are read once
// while the script images stay the same (the statics' walk starts it afresh
// when they change, so no class from before a script reload is looked up).
ScriptLivenessWalk::ClassCache s_CollectionClasses;

// One walk per collection, from the statics to the last behaviour: what one
// behaviour's objects reach is not walked again for the next. Each report is
// handed over before its marking returns, so the collector traverses it.
std::unique_ptr<ScriptLivenessWalk> s_CollectionWalk;
// Not owned. It only tells for which functor the current walk was made, and is null while there is
// no walk.
GenerateIDFunctor* s_CollectionWalkMark = nullptr;

// Returns the running walk, or makes one. The walk keeps a pointer to the functor it reports to,
// so a call with another functor must start a new walk instead of reporting to the old one.
ScriptLivenessWalk& CollectionWalk(GenerateIDFunctor& mark)
{
    if (s_CollectionWalkMark != &mark)
        s_CollectionWalk.reset();
    s_CollectionWalkMark = &mark;
    if (!s_CollectionWalk)
        s_CollectionWalk =
            std::make_unique<ScriptLivenessWalk>(EngineObjectClass(), MarkReported, &mark, &s_CollectionClasses);
    return *s_CollectionWalk;
}

// Clears both together, so that a later functor that happens to lie at the same address is not
// taken for the old one. The class cache stays for the next collection.
void EndScriptWalk()
{
    s_CollectionWalk.reset();
    s_CollectionWalkMark = nullptr;
}

void MarkScriptStatics(GenerateIDFunctor& mark)
{
    // What an earlier collection had already visited must not carry over, or objects reached then
    // would be passed over now. This comes before the manager check, so an old walk is dropped
    // even when there are no script images.
    EndScriptWalk();
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    std::vector<ScriptingImagePtr> images;
    for (int index = 0; index < static_cast<int>(manager->GetAssemblyNames().size()); ++index)
        images.push_back(manager->GetAssemblyImage(index));
    ScriptLivenessWalk& walk = CollectionWalk(mark);
    walk.RunOverStatics(images);
    walk.Flush();
}

// Marks what a live behaviour keeps alive: its game object, its script asset, and the engine
// objects reached from its managed instance and coroutines. The object must be a Component, as the
// cast is not checked. Accessors that were not supplied are skipped.
void MarkBehaviourReferences(Object& behaviour, GenerateIDFunctor& mark)
{
    const ScriptBehaviourAccess& access = GetScriptBehaviourAccess();
    if (Orvex::GameObject* gameObject = static_cast<Orvex::Component&>(behaviour).GetGameObjectPtr())
        mark.GenerateInstanceID(gameObject->GetInstanceID(), 0);
    if (access.getScriptInstanceID)
        mark.GenerateInstanceID(access.getScriptInstanceID(behaviour), 0);

    ScriptLivenessWalk& walk = CollectionWalk(mark);
    if (access.getInstance)
        walk.AddObject(access.getInstance(behaviour));
    if (access.getCoroutineObjects)
    {
        // Kept between behaviours: most have no coroutine, a new list each would still cost its allocation.
        static std::vector<ScriptingObjectPtr> coroutines;
        // Drops the previous behaviour's coroutines but keeps the vector's storage. Because the
        // list is static, this function must run on one thread at a time and must not be entered
        // again from the accessor.
        coroutines.clear();
        access.getCoroutineObjects(behaviour, coroutines);
        for (ScriptingObjectPtr coroutine : coroutines)
            walk.AddObject(coroutine);
    }
    // Hands over the reports still pending, so that the collector has this behaviour's objects
    // before the hook returns.
    walk.Flush();
}

// Takes the domain of the calling thread, so it has to run on a thread already attached to the
// script domain. The result is what EnterWalkThread needs as its argument.
void* WalkThreadContext()
{
    return mono_domain_get();
}

// Attached for one collection and detached after it: a thread left in the
// script domain would hold up its unloading.
void* EnterWalkThread(void* domain)
{
    return mono_thread_attach(static_cast<MonoDomain*>(domain));
}

// Takes the value EnterWalkThread returned, on that same thread. Meant for threads attached just
// for the walk: Mono returns the existing thread when one is already attached, and detaching would
// then cut off its other script work.
void LeaveWalkThread(void* thread)
{
    if (thread != nullptr)
        mono_thread_detach(static_cast<MonoThread*>(thread));
}

// Does nothing when the class lacks the method or its signature was refused. The context is an
// instance ID that ties a logged exception to the object.
void CallCachedMethod(const MonoScriptCache& cache, int slot, ScriptingObjectPtr instance, int context)
{
    if (ScriptingMethod* method = cache.GetMethod(slot))
    {
        ScriptingInvocationNoArgs invocation(method);
        invocation.object = instance;
        invocation.logContext = context;
        invocation.Invoke();
    }
}

// Only scriptable objects get here in practice: a component on a game
// object that is still referenced is marked with it.
void WillFreeBehaviour(Object& behaviour)
{
    const ScriptBehaviourAccess& access = GetScriptBehaviourAccess();
    if (!access.getInstance || !access.getScriptInstanceID)
        return;
    // Looks the script up without loading it, so freeing an object does not bring an asset back
    // into memory. If the script is already gone, no callback runs.
    MonoScript* script = dynamic_cast<MonoScript*>(InstanceIDToObjectNoLoad(access.getScriptInstanceID(behaviour)));
    ScriptingObjectPtr instance = access.getInstance(behaviour);
    if (script == nullptr || instance == nullptr || script->GetScriptCache() == nullptr)
        return;
    // Type 0, a behaviour on a game object, and the error codes stop here; only types 1 and 2 get
    // the disable calls.
    const int type = script->GetScriptType();
    if (type != kScriptTypeScriptableObjectDerived && type != kScriptTypeEditorScriptableObjectDerived)
        return;
    const MonoScriptCache& cache = *script->GetScriptCache();
    CallCachedMethod(cache, kScriptRemoveFromManager, instance, behaviour.GetInstanceID());
    // "OnDisable" may have let go of the managed object.
    if (ScriptingObjectPtr stillBound = access.getInstance(behaviour))
        CallCachedMethod(cache, kScriptRemoveFromManagerInternal, stillBound, behaviour.GetInstanceID());
}

} // namespace

namespace
{
// Holds no usable accessors until SetScriptBehaviourAccess is called, which is why each user tests
// an accessor before calling it.
ScriptBehaviourAccess s_BehaviourAccess;

// Called by both setup functions, so their order does not matter: whichever comes last leaves the
// hook in line with the accessors.
void InstallBehaviourMarking()
{
    // Without the component's own accessors its serialized references are the better answer.
    GetUnusedAssetScriptHooks().markBehaviourReferences =
        s_BehaviourAccess.getInstance ? MarkBehaviourReferences : nullptr;
}
} // namespace

const ScriptBehaviourAccess& GetScriptBehaviourAccess()
{
    return s_BehaviourAccess;
}

// Replaces the whole set with a copy, so an accessor left out is cleared. Passing a set without
// getInstance also takes the behaviour marking hook away again.
void SetScriptBehaviourAccess(const ScriptBehaviourAccess& access)
{
    s_BehaviourAccess = access;
    InstallBehaviourMarking();
}

// Only writes function pointers, so it can run before the manager exists; the functions look the
// manager up at each call.
void InstallScriptingEngineHooks()
{
    ScriptComponentHooks& rules = GetScriptComponentHooks();
    rules.findScriptByClass = FindScriptByClass;
    rules.findScriptByClassName = FindScriptByClassName;
    rules.getScriptClass = GetScriptClass;
    rules.getScriptTypeCode = GetScriptTypeCode;
    rules.isEditorScript = IsEditorScript;
    rules.getDisallowingScriptClass = GetDisallowingScriptClass;
    rules.getRequiredScriptClasses = GetRequiredScriptClasses;
    rules.isSubclassOf = IsSubclassOf;
    rules.getClassName = GetClassName;
    rules.getClassNamespace = GetClassNamespace;
    rules.getClassForClassID = GetClassForClassID;
    rules.raiseOrvexException = RaiseOrvexExceptionWithMessage;

    UnusedAssetScriptHooks& collection = GetUnusedAssetScriptHooks();
    collection.markScriptStatics = MarkScriptStatics;
    collection.endScriptWalk = EndScriptWalk;
    collection.willFreeBehaviour = WillFreeBehaviour;
    collection.walkThreadContext = WalkThreadContext;
    collection.enterWalkThread = EnterWalkThread;
    collection.leaveWalkThread = LeaveWalkThread;
    InstallBehaviourMarking();
}

} // namespace Orvex
