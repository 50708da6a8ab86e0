/*
 * Connects managed classes and objects with their engine counterparts: creates scriptable objects,
 * maps managed classes to engine class IDs, and searches components and loaded objects by managed
 * type. A System.Type is resolved to a scripting class first, then to an engine class ID or a
 * script class to compare with. Component searches gather native pointers and convert them to
 * managed objects at the end, while the search over all objects filters natively before it asks
 * for wrappers. Creation sets the script class first, then resets and awakens the object, checking
 * between these steps that it still exists.
 */
#include "engine/scripting/behaviour/ScriptObjects.h"

#include "engine/base/Log.h"
#include "engine/base/OpenAddressedMap.h"
#include "engine/core/object/Object.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
// Null without a MonoManager, so callers treat absent scripting just like a type the registry
// cannot resolve.
ScriptingClassPtr ClassOfSystemType(ScriptingObjectPtr systemType)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->GetTypeRegistry().GetTypeFromSystemType(systemType) : nullptr;
}

// A scriptable object uses the same engine class as a script component; here it is produced
// without being put on a game object.
MonoBehaviour* NewScriptableObjectPeer()
{
    return ProduceObject<MonoBehaviour>();
}

// Both creation paths call this after SetScriptClass, once they have confirmed that the object is
// still registered. Reset precedes the awake call, so awake code meets values that are already
// reset.
void FinishScriptableObject(MonoBehaviour& behaviour)
{
    behaviour.Reset();
    behaviour.AwakeAfterLoad(kAwakeCreatedOrCloned);
}

// Search by engine class ID (>= 0) or by script class.
struct SearchType
{
    // At most one of the two fields is set. With -1 here and a null script class the search
    // matches nothing.
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;
};

// An engine class ID takes precedence; only a managed class without one is searched as a script
// class.
SearchType ClassifyComponentSearchType(ScriptingClassPtr klass)
{
    SearchType type;
    MonoManager* manager = GetMonoManagerPtr();
    if (klass == nullptr || manager == nullptr)
        return type;
    const int classID = manager->ScriptingClassToClassID(klass);
    if (classID >= 0)
        type.classID = classID;
    else
        type.scriptClass = klass;
    return type;
}

bool Matches(GameObject& gameObject, int index, const SearchType& type)
{
    const int entryClassID = gameObject.GetComponentClassIDAtIndex(index);
    if (type.classID >= 0)
    {
        if (entryClassID == type.classID)
            return true;
        // Cameras and animations match by exact ID only. Other engine classes also accept derived
        // entries, so a search for the component base class finds components of many kinds.
        return type.classID != kCameraClassID && type.classID != kAnimationClassID &&
               Object::IsDerivedFromClassID(entryClassID, type.classID);
    }
    // Script classes are compared only on entries whose ID is exactly kMonoBehaviourClassID, which
    // is also what makes the cast below valid.
    if (type.scriptClass == nullptr || entryClassID != kMonoBehaviourClassID)
        return false;
    auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(index));
    return behaviour != nullptr && ScriptingClassIsSubclassOf(behaviour->GetScriptClass(), type.scriptClass);
}

// Appends to the list without clearing it, which lets the hierarchy walks gather their results in
// one vector.
void CollectFrom(GameObject& gameObject, const SearchType& type, bool includeInactive, bool firstOnly,
                 std::vector<Component*>& out)
{
    // Activity is judged in the hierarchy, so an object under an inactive parent is left out even
    // if it is active itself.
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Matches(gameObject, i, type))
            continue;
        out.push_back(gameObject.GetComponentAtIndex(i));
        if (firstOnly)
            return;
    }
}

// Lists the object's own components, then each child's whole subtree in child order. An inactive
// object adds nothing when inactive ones are excluded, but the walk still goes through its
// children.
void CollectDescendants(GameObject& gameObject, const SearchType& type, bool includeInactive,
                        std::vector<Component*>& out)
{
    CollectFrom(gameObject, type, includeInactive, false, out);
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
            CollectDescendants(*childObject, type, includeInactive, out);
    }
}

bool KeepFoundObject(Object& object, int mode)
{
    // Only mode 2 returns objects that carry the DontUnload flag; for mode 0 this is the sole
    // test.
    if (mode != 2 && (object.GetHideFlags() & kHideFlagDontUnload) != 0)
        return false;
    if (mode != 1)
        return true;
    // Mode 1 from here on: persistent objects are dropped, and game objects and components must be
    // active in the hierarchy.
    if (object.IsPersistent())
        return false;
    if (object.IsDerivedFrom(kGameObjectClassID))
        return static_cast<GameObject&>(object).IsActiveInHierarchy();
    if (object.IsDerivedFrom(kComponentClassID))
    {
        auto& component = static_cast<Component&>(object);
        // Scriptable objects are components by class but have no game object, so they are accepted
        // before the test below would reject them.
        if (object.GetCachedClassID() == kMonoBehaviourClassID &&
            static_cast<MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObjectDerived)
            return true;
        return component.GetGameObjectPtr() != nullptr && component.IsActiveInHierarchy();
    }
    return true;
}
} // namespace

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = ClassOfSystemType(systemType);
    if (klass == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = NewScriptableObjectPeer();
    // The ID is taken before any script code can run. Later checks look it up instead of touching
    // the pointer, which may be stale if the object was destroyed meanwhile.
    const int instanceID = behaviour->GetInstanceID();
    behaviour->SetScriptClass(klass, nullptr);
    if (InstanceIDToObjectNoLoad(instanceID) != behaviour)
        return nullptr;
    FinishScriptableObject(*behaviour);
    // Checked again because Reset and awake can also end in the object's destruction; GetInstance
    // must not run on a dead pointer.
    if (InstanceIDToObjectNoLoad(instanceID) != behaviour)
        return nullptr;
    return behaviour->GetInstance();
}

void CreateScriptableObjectFromNew(ScriptingObjectPtr self)
{
    // A non-zero instance ID means the managed object already has a native peer, and making a
    // second one would break that pairing.
    if (self == nullptr || ScriptingObjectGetInstanceID(self) != 0)
        return;
    ScriptingClassPtr klass = mono_object_get_class(self);
    const std::string nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    WarningStringFormat(
        "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
        nameSpace.c_str(), nameSpace.empty() ? "" : ".", name, name);
    MonoBehaviour* behaviour = NewScriptableObjectPeer();
    const int instanceID = behaviour->GetInstanceID();
    // Passing self attaches the managed object that "new" has already made, where creation from a
    // type passes null. The warning above does not stop the creation.
    behaviour->SetScriptClass(klass, self);
    if (InstanceIDToObjectNoLoad(instanceID) == behaviour)
        FinishScriptableObject(*behaviour);
}

int ClassIDForScriptClass(ScriptingClassPtr klass)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (common == nullptr || klass == nullptr)
        return -1;
    ScriptingClassPtr engineObject = common->Class(kCommonEngineObject);
    ScriptingClassPtr managedBehaviour = common->Class(kCommonMonoBehaviour);
    // Decides whether the walk may stop at a class that merely shares its name with an engine
    // class.
    const bool isBehaviourScript = ScriptingClassIsSubclassOf(klass, managedBehaviour);
    for (ScriptingClassPtr current = klass; current != nullptr && ScriptingClassIsSubclassOf(current, engineObject);
         current = mono_class_get_parent(current))
    {
        const char* name = ScriptingClassGetName(current);
        // The engine has no class of its own for ScriptableObject, so its name is swapped for
        // MonoBehaviour. The namespace test keeps a user class of the same name out of this.
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(ScriptingClassGetNamespace(current), "OrvexEngine") == 0)
            name = "MonoBehaviour";
        const int classID = Object::StringToClassID(name);
        if (classID < 0)
            continue;
        // For example, a script component named "Camera" resolves to the camera's ID by name; that
        // ID is not derived from MonoBehaviour, so the walk goes on to the base class and ends at
        // 114.
        if (isBehaviourScript && !Object::IsDerivedFromClassID(classID, kMonoBehaviourClassID))
            continue;
        return classID;
    }
    return -1;
}

ScriptingObjectPtr InstanceIDToScriptingObject(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = InstanceIDToObject(instanceID);
    // Scripts hand out their own managed instance; other objects, and a null result, go through
    // the general wrapper lookup.
    if (object != nullptr && object->GetCachedClassID() == kMonoBehaviourClassID)
        return static_cast<MonoBehaviour*>(object)->GetInstance();
    return ScriptingWrapperFor(object);
}

void GetComponentsImplementation(GameObject& gameObject, ScriptingClassPtr klass, const ComponentSearch& search,
                                 std::vector<Component*>& out)
{
    const SearchType type = ClassifyComponentSearchType(klass);
    // A type that resolves to nothing leaves the output list as it was.
    if (type.classID < 0 && type.scriptClass == nullptr)
        return;
    // The parents flag counts only together with recursive; without recursive just this one game
    // object is searched.
    if (!search.recursive)
    {
        CollectFrom(gameObject, type, search.includeInactive, false, out);
        return;
    }
    if (!search.parents)
    {
        CollectDescendants(gameObject, type, search.includeInactive, out);
        return;
    }
    // Starts at the object itself and climbs to the root, so nearer components come first. A
    // missing transform or parent ends the walk.
    for (GameObject* current = &gameObject; current != nullptr;)
    {
        CollectFrom(*current, type, search.includeInactive, false, out);
        Transform* transform = current->QueryTransform();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    }
}

ScriptingArrayPtr GetComponentsAsArray(GameObject& gameObject, ScriptingObjectPtr systemType,
                                       bool useSearchTypeAsElementType, const ComponentSearch& search)
{
    ScriptingClassPtr klass = ClassOfSystemType(systemType);
    std::vector<Component*> found;
    GetComponentsImplementation(gameObject, klass, search, found);
    MonoManager* manager = GetMonoManagerPtr();
    // The array is typed either by the searched class or by the general component class, as the
    // caller needs for its cast. Plain object is the fallback when neither can be resolved.
    ScriptingClassPtr elementClass =
        useSearchTypeAsElementType || manager == nullptr ? klass : manager->ClassIDToScriptingClass(kComponentClassID);
    if (elementClass == nullptr)
        elementClass = mono_get_object_class();
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), elementClass, found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayObjectElement(array, static_cast<int>(i),
                                       InstanceIDToScriptingObject(found[i]->GetInstanceID()));
    return array;
}

ScriptingObjectPtr GetComponentByType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const SearchType type = ClassifyComponentSearchType(ClassOfSystemType(systemType));
    std::vector<Component*> found;
    // Inactive objects are included and the search stops at the first match in component order. An
    // unresolved type yields null, while a null type has already raised.
    if (type.classID >= 0 || type.scriptClass != nullptr)
        CollectFrom(gameObject, type, true, true, found);
    return found.empty() ? nullptr : InstanceIDToScriptingObject(found.front()->GetInstanceID());
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode)
{
    ScriptingClassPtr klass = ClassOfSystemType(systemType);
    if (klass == nullptr)
    {
        ReportLogEntry("FindAllObjectsOfType: Invalid Type", 0, "", 664, kLogModeError);
        return nullptr;
    }
    const int classID = ClassIDForScriptClass(klass);
    // The nearest engine class only narrows the native search; the exact script class is tested
    // per object further down.
    if (classID < 0 || Object::ClassIDToRTTI(classID) == nullptr)
    {
        ReportLogEntry(
            LogFormat("FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is %s.",
                      ScriptingClassGetName(klass))
                .c_str(),
            0, "", 672, kLogModeError);
        return nullptr;
    }
    // Scripts ask this every frame over every behaviour: the lists are kept
    // between calls (scripts call it on the main thread) and each script class
    // is asked once.
    thread_local std::vector<Object*> objects;
    thread_local OpenAddressedMap<ScriptingClassPtr, bool> derivesFromClass;
    objects.clear();
    Object::FindAllDerivedObjectPointers(classID, &objects, true);
    // The answers hold for one searched class only, so those of the previous call must be dropped
    // before the first lookup.
    derivesFromClass.Clear();
    // Asks the runtime once per script class: with 500 behaviours of 3 classes there are 3
    // subclass tests, and the rest are map lookups.
    const auto derives = [&](ScriptingClassPtr candidate)
    {
        auto [answer, added] = derivesFromClass.FindOrAdd(candidate);
        if (added)
            *answer = ScriptingClassIsSubclassOf(candidate, klass);
        return *answer;
    };
    thread_local std::vector<ScriptingObjectPtr> kept;
    kept.clear();
    for (Object* object : objects)
    {
        const bool isScript = object->GetCachedClassID() == kMonoBehaviourClassID;
        // A script of another class is passed over before a wrapper is made for it.
        if (isScript)
            if (ScriptingClassPtr script = static_cast<MonoBehaviour*>(object)->GetScriptClass();
                script != nullptr && !derives(script))
                continue;
        if (!KeepFoundObject(*object, mode))
            continue;
        ScriptingObjectPtr wrapper =
            isScript ? static_cast<MonoBehaviour*>(object)->GetInstance() : ScriptingWrapperFor(object);
        if (wrapper == nullptr)
            continue;
        // Catches what the early test let through: behaviours without a script class, and
        // cubemaps, whose managed class is known only from the wrapper.
        if ((object->IsDerivedFrom(kMonoBehaviourClassID) || object->IsDerivedFrom(kCubemapClassID)) &&
            !derives(mono_object_get_class(wrapper)))
            continue;
        kept.push_back(wrapper);
    }
    // Sized from the kept wrappers rather than the objects found, so the array has no gaps. No
    // match gives an empty array, not null.
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), klass, kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        SetScriptingArrayObjectElement(array, static_cast<int>(i), kept[i]);
    return array;
}

} // namespace Orvex
