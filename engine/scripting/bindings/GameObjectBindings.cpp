// Internal calls of OrvexEngine.GameObject, OrvexEngine.Component and
// OrvexEngine.Behaviour: creation, finding by name and tag, components by
// type and by name, activation, layers and tags, and messages by name.

#include "engine/base/Log.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/core/scene/PrimitiveObjects.h"
#include "engine/core/scene/TagManager.h"
#include "engine/core/scene/Transform.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/behaviour/CallByName.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/SampleAnimationHook.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// Resolves the component and then its owner, raising at whichever step fails. Callers therefore
// get a usable reference and need no null check, but must call it before creating C++ objects
// whose destructors have to run.
GameObject& ComponentGameObject(ScriptingObjectPtr self)
{
    auto& component = ScriptingObjectToObjectOrRaise<Component>(self);
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseOrvexException("The component is not attached to any game object!");
    return *gameObject;
}

// The GameObject counterpart of ComponentGameObject: an invalid receiver raises here, before the
// calling binding has done anything.
GameObject& Receiver(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<GameObject>(self);
}

// Goes through the instance ID to reach the managed object. Null passes through as null, so the
// bindings below can hand over the result of a failed query directly.
ScriptingObjectPtr WrapperOf(Object* object)
{
    return object != nullptr ? InstanceIDToScriptingObject(object->GetInstanceID()) : nullptr;
}

// Returns by value. The callers take c_str() of the temporary inside the call that sends the
// message, where it stays valid until that call has returned.
std::string MessageName(ScriptingStringPtr name)
{
    return ScriptingStringToStdString(name);
}

// Null for a null type, for a missing manager and for a type the registry does not know. It does
// not raise, so each caller decides what an unresolved type means.
ScriptingClassPtr ClassOfType(ScriptingObjectPtr systemType)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && systemType != nullptr ? manager->GetTypeRegistry().GetTypeFromSystemType(systemType)
                                                       : nullptr;
}

// The tag number of a name; raising unwinds past this frame, so the text is
// copied into a buffer and the string released first.
int TagOrRaise(ScriptingStringPtr name)
{
    // Longer names are cut to 1023 characters plus the terminator. That affects only the error
    // message, since the lookup uses the full text.
    char unknown[1024];
    int tag;
    {
        const std::string text = ScriptingStringToStdString(name);
        tag = StringToTag(text);
        if (tag < 0)
            std::snprintf(unknown, sizeof(unknown), "%s", text.c_str());
    }
    // The inner scope has ended, so the string is already destroyed when the raise leaves this
    // function.
    if (tag < 0)
        RaiseOrvexException("Tag: %s is not defined!", unknown);
    return tag;
}

ScriptingStringPtr TagNameOrRaise(const GameObject& gameObject)
{
    // An empty name stands for a tag number that no tag is defined for; it raises instead of
    // reaching the script as an empty string.
    const std::string name = TagToString(gameObject.GetTag());
    if (name.empty())
        RaiseOrvexException("GameObject has undefined tag!");
    return CreateScriptingStringFromStdString(name);
}

void SetTagOrRaise(GameObject& gameObject, ScriptingStringPtr name)
{
    // TagOrRaise does not return a negative number, so the cast to an unsigned type cannot turn
    // "not found" into a large tag.
    gameObject.SetTag(static_cast<std::uint16_t>(TagOrRaise(name)));
}

// The instance ID ties the log entry to the game object that refused the component. The script
// sees no exception, only the null its caller returns.
void ReportAddFailure(const std::string& error, const GameObject& gameObject)
{
    ReportLogEntry(error.c_str(), 0, "", __LINE__, kLogModeInfo, gameObject.GetInstanceID());
}

// Adds either a script component or an engine component, depending on whether the class derives
// from the common MonoBehaviour class. Null comes back for an unresolved type, for a managed type
// without an engine class and for a refused addition; of these, the refusal alone is logged.
ScriptingObjectPtr AddComponentWithType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = ClassOfType(systemType);
    if (klass == nullptr)
        return nullptr;
    std::string error;
    Component* added = nullptr;
    // The manager needs no null check here: without one ClassOfType has already given null and the
    // function has returned.
    CommonScriptingClasses& common = manager->GetCommonClasses();
    if (ScriptingClassIsSubclassOf(klass, common.Class(kCommonMonoBehaviour)))
    {
        // A script class may have no MonoScript yet, for example when no asset describes it. One
        // is created before the component is added, so the addition does not run for a class
        // without a script.
        if (manager->FindScriptByClass(klass) == nullptr)
            CreateMonoScriptForClass(klass);
        // Script components share one native class ID, so the managed class is passed along to say
        // which script is meant. The engine branch below passes null instead.
        added = AddComponent(gameObject, kMonoBehaviourClassID, klass, &error);
    }
    else
    {
        // A managed type the engine has no class for is not a refusal: null, nothing logged.
        const int classID = Object::StringToClassID(ScriptingClassGetName(klass));
        if (classID < 0)
            return nullptr;
        // The class ID was found through the bare class name, without its namespace, so a managed
        // class is matched to an engine class by name alone.
        added = AddComponent(gameObject, classID, nullptr, &error);
    }
    // Here the addition itself was refused; the reason was written to error by AddComponent.
    if (added == nullptr)
    {
        ReportAddFailure(error, gameObject);
        return nullptr;
    }
    return WrapperOf(added);
}

// An engine component class first, else a script component whose class has the name.
ScriptingObjectPtr GetComponentByName(GameObject& gameObject, const std::string& name)
{
    // The name of an engine class that is not a component goes on to the script search. The name
    // of an engine component class ends here, even when the object has none attached: the result
    // is then null and a script class of the same name is not looked at.
    const int classID = Object::StringToClassID(name);
    if (classID >= 0 && Object::IsDerivedFromClassID(classID, kComponentClassID))
        return WrapperOf(gameObject.QueryComponentDerivedFrom(classID));
    // Walks the components in their stored order, so with two scripts of the same class the first
    // one is returned.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // The derived-from test must come before the cast below, which is unchecked. Empty slots
        // are skipped.
        if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        auto* script = static_cast<MonoBehaviour*>(component);
        ScriptingClassPtr klass = script->GetScriptClass();
        // The match is on the exact, unqualified class name. A component of class Boss derived
        // from Enemy is not found by "Enemy". A script without a managed instance is passed over,
        // since the instance is what is returned.
        if (klass != nullptr && script->GetInstance() != nullptr && name == ScriptingClassGetName(klass))
            return script->GetInstance();
    }
    return nullptr;
}

// The fields a list of results is filled through.
struct ListFields
{
    // These pointers belong to one List<T> instantiation, so they are fetched for the class at
    // hand and not kept. Null means the field was not found: without items or size the list cannot
    // be filled, while version may be missing.
    MonoClassField* items = nullptr;
    MonoClassField* size = nullptr;
    MonoClassField* version = nullptr;
};

// The core library's List<T> fields by their metadata tokens: a token is the same in every
// instantiation, and the core library lives as long as the process, so it stays valid where a
// field pointer (owned by one instantiation's class) would not. Looked up by name once.
struct ListFieldTokens
{
    // Zero marks a field that was not found.
    std::uint32_t items = 0;
    std::uint32_t size = 0;
    std::uint32_t version = 0;
};

// Shared by every list that is filled. The values hold for List<int> as well as for a list of
// components, because they come from the generic definition.
const ListFieldTokens& CoreListFieldTokens()
{
    // A function-local static is initialised once, even with several threads calling. A failed
    // lookup is kept as well: its zeros send later calls to the search by name in FieldsOfList.
    static const ListFieldTokens tokens = [] {
        ListFieldTokens found;
        MonoClass* definition = mono_class_from_name(mono_get_corlib(), "System.Collections.Generic", "List`1");
        if (definition == nullptr)
            return found;
        const auto token = [definition](const char* name) {
            MonoClassField* field = mono_class_get_field_from_name(definition, name);
            // A missing field gives token 0 and does not stop the other lookups.
            return field != nullptr ? mono_class_get_field_token(field) : 0u;
        };
        found.items = token("_items");
        found.size = token("_size");
        found.version = token("_version");
        return found;
    }();
    return tokens;
}

// Chooses between two ways to the same three fields: by token for the core library's own list, by
// name for other classes. Both give pointers that suit the class passed in.
ListFields FieldsOfList(ScriptingClassPtr listClass)
{
    ListFields fields;
    const ListFieldTokens& tokens = CoreListFieldTokens();
    // Only the core library's own List<T>: a type derived from it has field tokens of its own image.
    const bool coreList = tokens.items != 0 && tokens.size != 0 && mono_class_get_image(listClass) == mono_get_corlib() &&
                          std::strcmp(mono_class_get_name(listClass), "List`1") == 0 &&
                          std::strcmp(mono_class_get_namespace(listClass), "System.Collections.Generic") == 0;
    if (coreList)
    {
        // The token is resolved against the instantiation's own class, which gives the field
        // pointer that belongs to it.
        fields.items = mono_class_get_field(listClass, tokens.items);
        fields.size = mono_class_get_field(listClass, tokens.size);
        // The version token is not part of the coreList test, so its absence costs the version
        // bump and not the fast path.
        fields.version = tokens.version != 0 ? mono_class_get_field(listClass, tokens.version) : nullptr;
        return fields;
    }
    // Mono's lookup by name also searches parent classes, so a type derived from List<T> still
    // finds the inherited fields here.
    fields.items = mono_class_get_field_from_name(listClass, "_items");
    fields.size = mono_class_get_field_from_name(listClass, "_size");
    fields.version = mono_class_get_field_from_name(listClass, "_version");
    return fields;
}

// Fills a managed List<T> in place: its item array is replaced when too
// small, the count set and the version bumped; old entries are cleared.
void FillList(ScriptingObjectPtr list, ScriptingClassPtr elementClass, const std::vector<Component*>& found)
{
    const ListFields fields = FieldsOfList(mono_object_get_class(list));
    MonoClassField* itemsField = fields.items;
    MonoClassField* sizeField = fields.size;
    MonoClassField* versionField = fields.version;
    // A class without these fields is not a list this code understands; it is left untouched.
    if (itemsField == nullptr || sizeField == nullptr)
        return;
    ScriptingArrayPtr items = nullptr;
    mono_field_get_value(list, itemsField, &items);
    std::int32_t oldSize = 0;
    mono_field_get_value(list, sizeField, &oldSize);
    const int count = static_cast<int>(found.size());
    // The array grows but does not shrink. With capacity 8 and three results it is kept; with
    // capacity 2 and five results a new one of exactly five is made. A null array is replaced even
    // for zero results, so the list is left with a valid array.
    if (items == nullptr || GetScriptingArrayLength(items) < count)
    {
        items = mono_array_new(mono_domain_get(), elementClass, static_cast<uintptr_t>(count));
        // The array is a reference and is passed as it is, whereas the integer fields below are
        // passed by address.
        mono_field_set_value(list, itemsField, items);
    }
    // Writes over the old entries from index 0; results are not appended to what the list held.
    for (int i = 0; i < count; ++i)
        SetScriptingArrayObjectElement(items, i, WrapperOf(found[static_cast<std::size_t>(i)]));
    // Drops references the shorter result no longer covers, which would otherwise keep those
    // objects from being collected. With an old size of 5 and two results, entries 2 to 4 are
    // cleared. The length test guards against a size field larger than the array, and after a
    // replacement the loop has nothing to do.
    for (int i = count; i < oldSize && i < GetScriptingArrayLength(items); ++i)
        SetScriptingArrayObjectElement(items, i, nullptr);
    std::int32_t size = count;
    // The count is set once the entries are in place, so it does not cover slots that are still
    // unfilled.
    mono_field_set_value(list, sizeField, &size);
    if (versionField != nullptr)
    {
        // List<T> enumerators compare this number, so a script that is in the middle of a foreach
        // over the list gets an exception at its next step instead of mixed old and new entries.
        std::int32_t version = 0;
        mono_field_get_value(list, versionField, &version);
        ++version;
        mono_field_set_value(list, versionField, &version);
    }
}

// Shared by the Component and GameObject list calls. The two null checks raise before the vector
// exists, because raising unwinds past this frame.
void GetComponentsIntoList(GameObject& gameObject, ScriptingObjectPtr searchType, ScriptingObjectPtr elementType,
                           const ComponentSearch& search, ScriptingObjectPtr list)
{
    if (searchType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    ScriptingClassPtr searchClass = ClassOfType(searchType);
    ScriptingClassPtr elementClass = ClassOfType(elementType);
    std::vector<Component*> found;
    // An unresolved search type leaves found empty, and the list is still processed below. The
    // script thus gets an emptied list, not the results of an earlier call.
    if (searchClass != nullptr)
        GetComponentsImplementation(gameObject, searchClass, search, found);
    // The element class matters when FillList has to make a new array; a large enough array keeps
    // the element type it has.
    FillList(list, elementClass != nullptr ? elementClass : mono_get_object_class(), found);
}

// Turns Mono's byte-sized booleans into real ones, where any nonzero value counts as true.
ComponentSearch MakeSearch(MonoBoolean recursive, MonoBoolean includeInactive, MonoBoolean parents)
{
    ComponentSearch search;
    search.recursive = recursive != 0;
    search.includeInactive = includeInactive != 0;
    search.parents = parents != 0;
    return search;
}

// Classes of the 3D physics module, which this one does not link.
constexpr int kShortcutHingeJointClassID = 59;
constexpr int kShortcutConstantForceClassID = 75;

// The game objects of tag into the process-wide buffer, emptied first.
std::vector<GameObject*>& TaggedGameObjects(int tag)
{
    // One buffer serves all tag searches and keeps its capacity between them. The returned
    // reference shows the latest search only, so a caller must finish reading before another
    // search starts, and searches must not run on two threads at once.
    static std::vector<GameObject*> buffer;
    buffer.clear();
    FindGameObjectsWithTag(tag, buffer);
    return buffer;
}
} // namespace

// --- OrvexEngine.Component

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_InternalGetTransform(ScriptingObjectPtr self)
{
    // The transform is queried on the owning game object, so an unattached component raises
    // instead of giving null.
    return WrapperOf(ComponentGameObject(self).QueryTransform());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_InternalGetGameObject(ScriptingObjectPtr self)
{
    // Deliberately skips ComponentGameObject's attachment check: a component without a game object
    // gives null here and does not raise.
    return WrapperOf(ScriptingObjectToObjectOrRaise<Component>(self).GetGameObjectPtr());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_camera(ScriptingObjectPtr self)
{
    // The camera is matched by its exact class, unlike the renderer and the other shortcuts of
    // Component that follow, which also accept derived classes.
    return WrapperOf(ComponentGameObject(self).QueryComponentExactClassID(kCameraClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_renderer(ScriptingObjectPtr self)
{
    // The derived-from query lets a concrete renderer answer for the renderer base class.
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kRendererClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_light(ScriptingObjectPtr self)
{
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kLightClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_rigidbody(ScriptingObjectPtr self)
{
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kRigidbodyClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_collider(ScriptingObjectPtr self)
{
    // As with the renderer, a component of a class derived from the collider class is accepted. No
    // match gives null through WrapperOf.
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kColliderClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_audio(ScriptingObjectPtr self)
{
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kAudioSourceClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_animation(ScriptingObjectPtr self)
{
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kAnimationClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_particleSystem(ScriptingObjectPtr self)
{
    // The shortcuts here read the game object on each call and store nothing, so a component added
    // or removed in between is seen by the next call.
    return WrapperOf(ComponentGameObject(self).QueryComponentDerivedFrom(kParticleSystemClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_GetComponent(ScriptingObjectPtr self,
                                                                          ScriptingObjectPtr type)
{
    // The component merely leads to its game object; the search covers that object's components,
    // which include the caller itself.
    return GetComponentByType(ComponentGameObject(self), type);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self,
                                                                                               ScriptingObjectPtr type)
{
    // The fixed true stands where the GameObject version passes useSearchType, and the search
    // flags stay at the defaults of ComponentSearch.
    return GetComponentsAsArray(ComponentGameObject(self), type, true, ComponentSearch{});
}

ORVEX_INTERNAL_CALL void
OrvexEngine_Component_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                                   ScriptingObjectPtr elementType, MonoBoolean recursive,
                                                   MonoBoolean includeInactive, ScriptingObjectPtr list)
{
    // This call has no parents argument, so that flag is always off; the GameObject version can
    // set it.
    GetComponentsIntoList(ComponentGameObject(self), searchType, elementType, MakeSearch(recursive, includeInactive, 0),
                          list);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_set_active(ScriptingObjectPtr self, MonoBoolean value)
{
    // Switches the whole game object, not just this component. Behaviour.enabled is the switch for
    // a single component.
    ComponentGameObject(self).SetActive(value != 0);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Component_get_tag(ScriptingObjectPtr self)
{
    return TagNameOrRaise(ComponentGameObject(self));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_set_tag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    // The owner is resolved and the name looked up before anything is written, so an undefined tag
    // raises and leaves the old tag in place.
    SetTagOrRaise(ComponentGameObject(self), tag);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Component_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    GameObject& gameObject = ComponentGameObject(self);
    // Compares tag numbers, not text. A name that is not a defined tag raises instead of comparing
    // as false.
    return TagOrRaise(tag) == gameObject.GetTag() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                           ScriptingObjectPtr value, int)
{
    // Resolved in a statement of its own, before the name string exists: this call can raise, and
    // raising unwinds past C++ objects without regard for them. The unnamed last argument is not
    // used.
    GameObject& gameObject = ComponentGameObject(self);
    SendMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ComponentGameObject(self);
    // Differs from SendMessage only in the native function called; here too the last argument has
    // no effect.
    BroadcastMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

// --- OrvexEngine.GameObject: creation and finding

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_Internal_CreateGameObject(ScriptingObjectPtr self,
                                                                          ScriptingStringPtr name)
{
    // The default applies to a null name. An empty name from the script is not replaced.
    const std::string text = name != nullptr ? ScriptingStringToStdString(name) : "New Game Object";
    GameObject& gameObject = CreateGameObject(text.c_str(), "Transform", nullptr);
    // Runs for a managed object that exists already, so the native object is connected to self.
    // WrapperOf is not used, as there is no wrapper to look up yet.
    ConnectScriptingWrapper(self, &gameObject);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_Find(ScriptingStringPtr name)
{
    // The converted text is kept in a local because the search receives a plain pointer into it.
    const std::string path = ScriptingStringToStdString(name);
    return WrapperOf(FindActiveGameObjectByPath(path.c_str()));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_FindGameObjectWithTag(ScriptingStringPtr tag)
{
    // Two kinds of "nothing": an undefined tag raises, while a defined tag that no found object
    // carries gives null.
    return WrapperOf(FindGameObjectWithTag(TagOrRaise(tag)));
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_GameObject_FindGameObjectsWithTag(ScriptingStringPtr tag)
{
    // The tag is resolved before TaggedGameObjects is entered, so a raise leaves the shared buffer
    // as it was. The reference points into that buffer and is read to the end before this call
    // returns.
    const std::vector<GameObject*>& found = TaggedGameObjects(TagOrRaise(tag));
    MonoManager* manager = GetMonoManagerPtr();
    // Without a manager or a known class the array is made with System.Object elements, so the
    // call still returns an array.
    ScriptingClassPtr klass = manager != nullptr ? manager->ClassIDToScriptingClass(kGameObjectClassID) : nullptr;
    ScriptingArrayPtr array =
        mono_array_new(mono_domain_get(), klass != nullptr ? klass : mono_get_object_class(), found.size());
    // The array was made with exactly one slot per object found; no objects give an empty array,
    // not null.
    for (std::size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayObjectElement(array, static_cast<int>(i), WrapperOf(found[i]));
    return array;
}

// --- OrvexEngine.GameObject: primitives

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_CreatePrimitive(std::int32_t type)
{
    // The number from the script goes on without a range check here; a null result becomes a null
    // wrapper.
    return WrapperOf(CreatePrimitive(type));
}

// --- OrvexEngine.GameObject: components

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_transform(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryTransform());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_camera(ScriptingObjectPtr self)
{
    // Exact class match, the same rule as for Component's camera.
    return WrapperOf(Receiver(self).QueryComponentExactClassID(kCameraClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_renderer(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kRendererClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_light(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kLightClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_rigidbody(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kRigidbodyClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_collider(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kColliderClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_audio(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kAudioSourceClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_animation(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kAnimationClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_rigidbody2D(ScriptingObjectPtr self)
{
    // The 2D body is matched by exact class, whereas the 3D rigidbody above and the 2D collider
    // below accept derived classes.
    return WrapperOf(Receiver(self).QueryComponentExactClassID(kRigidbody2DClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_constantForce(ScriptingObjectPtr self)
{
    // Uses the ID defined in this file, which must stay equal to the one the class is registered
    // under; the same holds for the hinge joint.
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kShortcutConstantForceClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_networkView(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kNetworkViewClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_guiElement(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kGUIElementClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_guiTexture(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kGUITextureClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_collider2D(ScriptingObjectPtr self)
{
    // Accepts derived classes, so a concrete 2D collider shape answers for the base class.
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kCollider2DClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_hingeJoint(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kShortcutHingeJointClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_get_particleSystem(ScriptingObjectPtr self)
{
    return WrapperOf(Receiver(self).QueryComponentDerivedFrom(kParticleSystemClassID));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_GetComponent(ScriptingObjectPtr self,
                                                                           ScriptingObjectPtr type)
{
    return GetComponentByType(Receiver(self), type);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_GetComponentByName(ScriptingObjectPtr self,
                                                                                 ScriptingStringPtr name)
{
    // The receiver is resolved first, so an invalid one raises before the name is converted to a
    // C++ string.
    GameObject& gameObject = Receiver(self);
    return GetComponentByName(gameObject, ScriptingStringToStdString(name));
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_GameObject_GetComponentsInternal(
    ScriptingObjectPtr self, ScriptingObjectPtr type, MonoBoolean useSearchType, MonoBoolean recursive,
    MonoBoolean includeInactive, MonoBoolean parents)
{
    // The flag useSearchType and the search options come from the script, where the Component
    // version fixes them.
    return GetComponentsAsArray(Receiver(self), type, useSearchType != 0,
                                MakeSearch(recursive, includeInactive, parents));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_GetComponentsForListInternal(
    ScriptingObjectPtr self, ScriptingObjectPtr searchType, ScriptingObjectPtr elementType, MonoBoolean recursive,
    MonoBoolean includeInactive, MonoBoolean parents, ScriptingObjectPtr list)
{
    // Same path as the Component version, with the parents flag passed on. The results go into the
    // caller's list and nothing is returned.
    GetComponentsIntoList(Receiver(self), searchType, elementType, MakeSearch(recursive, includeInactive, parents),
                          list);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self,
                                                                                            ScriptingObjectPtr type)
{
    return AddComponentWithType(Receiver(self), type);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_AddComponent(ScriptingObjectPtr self,
                                                                           ScriptingStringPtr className)
{
    GameObject& gameObject = Receiver(self);
    std::string error;
    // The lookup by name is left to AddComponentByName. Unlike the version taking a type, every
    // null result is reported here, whatever the reason.
    Component* added = AddComponentByName(gameObject, ScriptingStringToStdString(className).c_str(), &error);
    if (added == nullptr)
        ReportAddFailure(error, gameObject);
    // Also reached after a failure, where WrapperOf turns null into null.
    return WrapperOf(added);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_PlayAnimation(ScriptingObjectPtr, ScriptingObjectPtr)
{
    ErrorString("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();");
}

// Logs and does nothing else. The receiver is not resolved, so even a destroyed object gets the
// log entry and no exception.
ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_StopAnimation(ScriptingObjectPtr)
{
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

// --- OrvexEngine.GameObject: state

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GameObject_get_layer(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Receiver(self).GetLayer());
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_set_layer(ScriptingObjectPtr self, std::int32_t layer)
{
    // A negative layer wraps to a large unsigned value, which the setter refuses.
    Receiver(self).SetLayer(static_cast<unsigned>(layer));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_get_active(ScriptingObjectPtr self)
{
    // Gives the same answer as activeInHierarchy, so it can read false right after
    // set_active(true) when a parent is inactive.
    return Receiver(self).IsActiveInHierarchy() ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_get_activeInHierarchy(ScriptingObjectPtr self)
{
    return Receiver(self).IsActiveInHierarchy() ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_get_activeSelf(ScriptingObjectPtr self)
{
    // The object's own flag, apart from its parents: an active child under an inactive parent has
    // activeSelf true and activeInHierarchy false.
    return Receiver(self).IsActive() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SetActive(ScriptingObjectPtr self, MonoBoolean value)
{
    Receiver(self).SetActive(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_set_active(ScriptingObjectPtr self, MonoBoolean value)
{
    // Same effect as SetActive: it writes the object's own flag, although the matching getter
    // reads the state in the hierarchy.
    Receiver(self).SetActive(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SetActiveRecursively(ScriptingObjectPtr self, MonoBoolean value)
{
    // Handed to a separate native function, since SetActive changes one object's flag.
    Receiver(self).SetActiveRecursively(value != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_get_isStatic(ScriptingObjectPtr self)
{
    return Receiver(self).IsStatic() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_set_isStatic(ScriptingObjectPtr self, MonoBoolean value)
{
    Receiver(self).SetIsStatic(value != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_get_isStaticBatchable(ScriptingObjectPtr self)
{
    // Asked separately from IsStatic, so the two answers need not be the same.
    return Receiver(self).IsStaticBatchable() ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GameObject_get_tag(ScriptingObjectPtr self)
{
    // Raises for a tag number without a name, just as the Component version does, since both share
    // TagNameOrRaise.
    return TagNameOrRaise(Receiver(self));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_set_tag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    SetTagOrRaise(Receiver(self), tag);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GameObject_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    GameObject& gameObject = Receiver(self);
    // Follows the Component version: numbers are compared, and an undefined name raises.
    return TagOrRaise(tag) == gameObject.GetTag() ? 1 : 0;
}

// --- OrvexEngine.GameObject: messages by name

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                            ScriptingObjectPtr value, int)
{
    // The same order as in the Component calls: the step that can raise comes before the temporary
    // name string.
    GameObject& gameObject = Receiver(self);
    SendMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SendMessageUpwards(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                   ScriptingObjectPtr value, int)
{
    GameObject& gameObject = Receiver(self);
    // The upward variant exists for GameObject only in these bindings; it takes the same name and
    // value and likewise ignores the last argument.
    SendMessageUpwardsFromGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                 ScriptingObjectPtr value, int)
{
    GameObject& gameObject = Receiver(self);
    BroadcastMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

// --- OrvexEngine.Behaviour

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Behaviour_get_enabled(ScriptingObjectPtr self)
{
    // Resolves self as a Behaviour directly, without ComponentGameObject, so a missing game object
    // does not raise here.
    return ScriptingObjectToObjectOrRaise<Behaviour>(self).GetEnabled() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Behaviour_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    // Affects this component alone; the game object's active state is not written.
    ScriptingObjectToObjectOrRaise<Behaviour>(self).SetEnabled(value != 0);
}

namespace
{
// Null until SetSampleAnimationHook is called. It is a plain global without a lock, so it should
// be set before scripts can run SampleAnimation on another thread.
SampleAnimationFunction g_SampleAnimation = nullptr;
} // namespace

// Replaces the earlier function; passing null removes it and turns SampleAnimation back into a
// call without effect.
void SetSampleAnimationHook(SampleAnimationFunction function)
{
    g_SampleAnimation = function;
}

// Null means no function is installed, so a caller has to test the result before using it.
SampleAnimationFunction GetSampleAnimationHook()
{
    return g_SampleAnimation;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SampleAnimation(ScriptingObjectPtr self, ScriptingObjectPtr clip,
                                                               float time)
{
    GameObject& gameObject = Receiver(self);
    // This conversion is used without the raising variant, because a null clip and an object of
    // the wrong class are to end in the same exception below.
    Object* native = ScriptingObjectToObject(clip);
    if (native == nullptr || !native->IsDerivedFrom(kAnimationClipClassID))
        RaiseNullExceptionForObject();
    // The arguments have been checked by now, so a bad clip raises whether or not a hook is
    // installed. Without a hook a valid call simply does nothing.
    if (g_SampleAnimation != nullptr)
        g_SampleAnimation(gameObject, *native, time);
}

} // namespace Orvex
