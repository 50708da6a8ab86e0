/*
 * Adds engine and script components to game objects, and creates game objects with a list of named
 * components. Adding runs in two phases: a recursive check first collects the requested component
 * and what it requires, and only if all of it passes are the components produced, requirements
 * first. Everything about script classes goes through one shared table of hooks, each of which is
 * tested before it is called, so the code also runs with no hooks installed. Names are resolved to
 * an engine class first and to a script second.
 */
#include "engine/core/scene/AddComponent.h"

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/core/internal/ComponentRequirements.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"

#include <cstdarg>
#include <cstring>
#include <vector>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

namespace
{
constexpr int kHideFlagGeneratedPrefab = 8;

// One planned component. The script class is null for an engine class that is added as a
// requirement or by name.
struct ComponentToAdd
{
    int classID;
    ScriptClassHandle scriptClass;
};
using AddList = std::vector<ComponentToAdd>;

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

const char* ClassName(int classID)
{
    return Object::ClassIDToString(classID).c_str();
}

// A class ID without type information counts as not abstract.
bool IsAbstractClass(int classID)
{
    const ClassRTTI* rtti = Object::ClassIDToRTTI(classID);
    return rtti && rtti->isAbstract;
}

// Gives an engine component a script class too, so that a script's requirement can be compared
// with either kind of entry. A null result matches no requirement.
ScriptClassHandle ScriptClassOfEntry(const ComponentToAdd& entry)
{
    if (entry.scriptClass)
        return entry.scriptClass;
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.getClassForClassID ? hooks.getClassForClassID(entry.classID) : nullptr;
}

// An abstract required class cannot be added for the user: name the concrete choices.
bool CheckRequiredComponentClass(GameObject& gameObject, int required, std::string* error)
{
    // Runs before the general check in AddRequired, so the user gets the list of choices, such as
    // 'A' or 'B', and not the plain message about an abstract class.
    if (!IsAbstractClass(required))
        return true;
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(required, concrete, true);
    std::string choices;
    for (int classID : concrete)
    {
        if (!choices.empty())
            choices += " or ";
        choices += "'" + Object::ClassIDToString(classID) + "'";
    }
    SetError(error,
             LogFormat("Adding component failed. Add required component of type %s to the game object '%s' first.",
                       choices.c_str(), gameObject.GetName()));
    return false;
}

// Picks a format string with a single %s, which the caller fills with the script's name. The order
// decides between overlapping cases: -3 wins over the editor-script test, and that test wins over
// the remaining codes. A code not listed ends at the last message.
const char* ScriptTypeMessage(Object& script, int code)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    if (code == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in "
               "the script!";
    if (hooks.isEditorScript && hooks.isEditorScript(script))
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be "
               "outside the 'Editor' folder.";
    if (code == -5)
        return "Can't add script behaviour %s. The script can't be an interface!";
    if (code == -4)
        return "Can't add script behaviour %s. The script class can't be abstract!";
    if (code == -1)
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has finished "
               "and try again.";
    if (code == -6)
        return "Can't add script behaviour %s. Generic MonoBehaviours are not supported!";
    return "Can't add script behaviour %s. The script needs to derive from MonoBehaviour!";
}

Object* FindScriptByClass(ScriptClassHandle klass)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.findScriptByClass && klass ? hooks.findScriptByClass(klass) : nullptr;
}

// Declared early because the checks are mutually recursive: CanAddComponent calls
// CheckScriptComponent, and both come back to it through AddRequired.
bool CanAddComponent(GameObject& gameObject, int classID, ScriptClassHandle scriptClass, AddList& creation,
                     AddList& pending, std::string* error);

bool AddRequired(GameObject& gameObject, int classID, ScriptClassHandle scriptClass, AddList& creation,
                 AddList& pending, std::string* error)
{
    return CheckRequiredComponentClass(gameObject, classID, error) &&
           CanAddComponent(gameObject, classID, scriptClass, creation, pending, error);
}

// Looks at components accepted earlier in the same request, which are not on the game object yet
// and so can't be found there.
bool PendingDerivesFrom(const AddList& pending, int classID)
{
    for (const ComponentToAdd& entry : pending)
    {
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            return true;
    }
    return false;
}

// The first script component whose class is or derives from klass.
Component* FindScriptComponentOfClass(GameObject& gameObject, ScriptClassHandle klass, ScriptClassHandle* found)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // Engine components are skipped here; only behaviours carry a script class of their own.
        // The class handed back through found may be more derived than klass.
        if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        ScriptClassHandle own = GetBehaviourScriptClass(*component);
        if (own && ScriptClassIsSubclassOf(own, klass))
        {
            *found = own;
            return component;
        }
    }
    return nullptr;
}

// The part of the check that applies only to scripts: whether the script can be attached, whether
// an existing component rules it out, and which classes it requires. The caller has already put
// this script in pending.
bool CheckScriptComponent(GameObject& gameObject, ScriptClassHandle scriptClass, AddList& creation, AddList& pending,
                          std::string* error)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    // A class for which no script object is found skips the type code test and goes on to the
    // other checks.
    if (Object* script = FindScriptByClass(scriptClass))
    {
        const int code = hooks.getScriptTypeCode ? hooks.getScriptTypeCode(*script) : 0;
        if (code != 0)
        {
            SetError(error, LogFormat(ScriptTypeMessage(*script, code), script->GetName()));
            return false;
        }
    }

    if (ScriptClassHandle disallowing =
            hooks.getDisallowingScriptClass ? hooks.getDisallowingScriptClass(scriptClass) : nullptr)
    {
        ScriptClassHandle existing = nullptr;
        if (FindScriptComponentOfClass(gameObject, disallowing, &existing))
        {
            const std::string adding = GetScriptClassName(scriptClass);
            const std::string existingName = GetScriptClassName(existing);
            // If the existing component is of a class derived from the disallowing one, its name
            // alone would not explain the refusal, so the longer message also names the
            // disallowing class.
            if (existing == disallowing)
                SetError(error, LogFormat("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                          adding.c_str(), gameObject.GetName(), existingName.c_str()));
            else
                SetError(error, LogFormat("Can't add '%s' to %s because a '%s' is already added to the game object!\n"
                                          "A GameObject can only contain one '%s' component",
                                          adding.c_str(), gameObject.GetName(), existingName.c_str(),
                                          GetScriptClassName(disallowing).c_str()));
            return false;
        }
    }

    std::vector<ScriptClassHandle> required;
    if (hooks.getRequiredScriptClasses)
        hooks.getRequiredScriptClasses(scriptClass, required);
    for (ScriptClassHandle requiredClass : required)
    {
        if (requiredClass == nullptr)
            continue;
        bool satisfied = false;
        // Pending includes the script being checked, so a requirement for its own class or a base
        // of it is met at once, and two scripts that require each other do not recurse without
        // end.
        for (const ComponentToAdd& entry : pending)
            satisfied = satisfied || ScriptClassIsSubclassOf(ScriptClassOfEntry(entry), requiredClass);
        for (int i = 0; !satisfied && i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            satisfied = component && ComponentMatchesScriptingClass(*component, requiredClass);
        }
        if (satisfied)
            continue;

        const char* nameSpace = hooks.getClassNamespace ? hooks.getClassNamespace(requiredClass) : "";
        const int engineClass = Object::StringToClassID(GetScriptClassName(requiredClass));
        // All three conditions must hold for the requirement to be added as an engine component. A
        // class that fails one of them is looked up as a script instead.
        if (StrICmp(nameSpace ? nameSpace : "", "OrvexEngine") == 0 && engineClass != kUndefinedClassID &&
            Object::IsDerivedFromClassID(engineClass, kComponentClassID))
        {
            if (!AddRequired(gameObject, engineClass, nullptr, creation, pending, error))
                return false;
            continue;
        }
        Object* script = FindScriptByClass(requiredClass);
        // A required class that has no script object is passed over without an error.
        if (script == nullptr)
            continue;
        ScriptClassHandle scriptOwnClass = hooks.getScriptClass ? hooks.getScriptClass(*script) : requiredClass;
        if (!AddRequired(gameObject, kMonoBehaviourClassID, scriptOwnClass, creation, pending, error))
            return false;
    }
    // Added after its requirements, so they are created before it.
    creation.push_back({kMonoBehaviourClassID, scriptClass});
    return true;
}

// Checks one component and, through recursion, all that it requires. Pending holds what has been
// accepted for checking, creation holds what to produce and in which order. On failure both lists
// may be partly filled, so the caller must drop them.
bool CanAddComponent(GameObject& gameObject, int classID, ScriptClassHandle scriptClass, AddList& creation,
                     AddList& pending, std::string* error)
{
    const char* name = ClassName(classID);
    if (!Object::IsDerivedFromClassID(classID, kComponentClassID))
    {
        SetError(error, LogFormat("Can't add component because '%s' is not derived from Component.", name));
        return false;
    }
    if (Component* conflicting = FindConflictingComponent(gameObject, classID))
    {
        SetError(
            error,
            LogFormat("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                      name, gameObject.GetName(), ClassName(conflicting->GetClassID())));
        return false;
    }
    // FindConflictingComponent is given only the game object, so conflicts with components planned
    // in this request are looked for separately.
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    for (const ComponentToAdd& entry : pending)
    {
        for (int conflict : conflicts)
        {
            if (Object::IsDerivedFromClassID(entry.classID, conflict))
            {
                SetError(
                    error,
                    LogFormat("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                              name, gameObject.GetName(), ClassName(conflict)));
                return false;
            }
        }
    }
    if (!CanAddComponentOfClass(gameObject, classID))
    {
        SetError(
            error,
            LogFormat("Can't add component '%s' to %s because such a component is already added to the game object!",
                      name, gameObject.GetName()));
        return false;
    }
    // Both conditions are needed: the flag alone does not block an object that is not persistent.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagGeneratedPrefab) != 0)
    {
        SetError(error,
                 LogFormat("Can't add component '%s' to %s because the game object is a generated prefab and can "
                           "only be modified through an AssetPostprocessor.",
                           name, gameObject.GetName()));
        return false;
    }
    if (IsAbstractClass(classID))
    {
        SetError(error,
                 LogFormat("Cannot add component of type '%s' because it is abstract. Add component of type that "
                           "is derived from '%s' instead.",
                           name, name));
        return false;
    }

    // Entered before the requirements are checked, while creation is filled after them. If A
    // requires B and B requires A, pending becomes A, B; B then finds A pending and stops, and
    // creation becomes B, A.
    pending.push_back({classID, scriptClass});
    for (int required : GetRequiredComponentClasses(classID))
    {
        // A derived component is enough, whether it is already attached or only planned.
        if (gameObject.CountDerivedComponents(required) > 0 || PendingDerivesFrom(pending, required))
            continue;
        if (!AddRequired(gameObject, required, nullptr, creation, pending, error))
            return false;
    }
    if (classID != kMonoBehaviourClassID)
    {
        creation.push_back({classID, scriptClass});
        return true;
    }
    return CheckScriptComponent(gameObject, scriptClass, creation, pending, error);
}

// Produces, attaches, sets up and awakes one component without the requirement and conflict
// checks. Returns null if it can't be produced or does not survive having its script set.
Component* AddComponentUncheckedInternal(GameObject& gameObject, int classID, ScriptClassHandle scriptClass,
                                         Object* script, std::string* error)
{
    if (classID == kTransformClassID && gameObject.QueryComponentExactClassID(kTransformClassID))
    {
        SetError(error,
                 LogFormat("Can't add a %s component because one is already added.", ClassName(kTransformClassID)));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        SetError(error,
                 LogFormat("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    auto* component = static_cast<Component*>(produced);
    // Reset runs here before the component is attached, and again below once it has its owner and
    // its script.
    component->Reset();
    gameObject.AddComponentInternal(*component);

    if (component->IsDerivedFrom(kMonoBehaviourClassID))
    {
        // Kept before the hooks run, because the component pointer may not be read afterwards
        // until the lookup shows that this ID still belongs to it.
        const int instanceID = component->GetInstanceID();
        const ScriptComponentHooks& hooks = GetScriptComponentHooks();
        // A script object takes precedence; the bare class is used only when there is none.
        if (script && hooks.setBehaviourScript)
            hooks.setBehaviourScript(*component, *script);
        else if (!script && scriptClass && hooks.setBehaviourClass)
            hooks.setBehaviourClass(*component, scriptClass);
        // Setting the script runs script code, which may destroy the component.
        if (InstanceIDToObjectNoLoad(instanceID) != component)
            return nullptr;
    }

    component->Reset();
    component->ResetFromOwner();
    if (classID == kTransformClassID || classID == kRectTransformClassID)
        gameObject.EnsureSingleTransform(classID == kTransformClassID, true);
    // Awaking comes last, when the owner, the script and the reset state are all in place.
    component->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return component;
}

// Reads names up to a null pointer, so callers must end the variable arguments with a null const
// char*. A null first name gives an empty list. The caller keeps the va_start and va_end pair.
std::vector<const char*> CollectNames(const char* first, va_list rest)
{
    std::vector<const char*> names;
    for (const char* name = first; name != nullptr; name = va_arg(rest, const char*))
        names.push_back(name);
    return names;
}

void AddComponentList(GameObject& gameObject, const std::vector<const char*>& names)
{
    std::string error;
    // A name that can't be added is logged against the game object, and the remaining names are
    // still tried.
    for (const char* name : names)
    {
        if (AddComponentByName(gameObject, name, &error) == nullptr)
            ErrorStringObject(error.c_str(), gameObject.GetInstanceID());
    }
}

GameObject& NewGameObject(const char* name, bool activate, int hideFlags, bool setHideFlags,
                          const std::vector<const char*>& components)
{
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(kGameObjectClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (setHideFlags)
        gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // Activation comes before the components, so they are added to an object that is already
    // active when activate is set.
    if (activate)
        gameObject->Activate();
    AddComponentList(*gameObject, components);
    return *gameObject;
}
} // namespace

// Runs the full check and then creates what it planned. If the check fails, nothing has been
// added.
Component* AddComponent(GameObject& gameObject, int classID, ScriptClassHandle scriptClass, std::string* error)
{
    AddList creation;
    AddList pending;
    if (!CanAddComponent(gameObject, classID, scriptClass, creation, pending, error) || creation.empty())
        return nullptr;
    Component* last = nullptr;
    // An entry that fails does not stop the ones after it; its message is appended to error. The
    // requested component is last in the list, so last ends up as that component, or null if it
    // could not be created, even when its requirements were.
    for (const ComponentToAdd& entry : creation)
    {
        std::string entryError;
        last = AddComponentUnchecked(gameObject, entry.classID, entry.scriptClass, &entryError);
        if (error && !entryError.empty())
            *error += entryError;
    }
    return last;
}

Component* AddComponentUnchecked(GameObject& gameObject, int classID, ScriptClassHandle scriptClass, std::string* error)
{
    // Finds the script object for the class so that it can be set on the new behaviour; without
    // one the class itself is used.
    Object* script = scriptClass ? FindScriptByClass(scriptClass) : nullptr;
    return AddComponentUncheckedInternal(gameObject, classID, scriptClass, script, error);
}

Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error)
{
    static const char kEnginePrefix[] = "OrvexEngine.";
    // The array size includes the terminator, so 12 characters are compared and skipped:
    // "OrvexEngine.Light" becomes "Light".
    if (std::strncmp(name, kEnginePrefix, sizeof(kEnginePrefix) - 1) == 0)
        name += sizeof(kEnginePrefix) - 1;

    const int classID = Object::StringToClassID(name);
    // An engine component hides a script of the same name. A name of an engine class that is not a
    // component still goes on to the script lookup.
    if (classID != kUndefinedClassID && Object::IsDerivedFromClassID(classID, kComponentClassID))
        return AddComponent(gameObject, classID, nullptr, error);

    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    if (Object* script = hooks.findScriptByClassName ? hooks.findScriptByClassName(name) : nullptr)
        return AddComponent(gameObject, kMonoBehaviourClassID,
                            hooks.getScriptClass ? hooks.getScriptClass(*script) : nullptr, error);

    // Neither lookup gave a component; the message tells an unknown name from a known class of the
    // wrong kind.
    if (classID == kUndefinedClassID)
        SetError(error, LogFormat("Can't add component because class '%s' doesn't exist!", name));
    else
        SetError(error, LogFormat("Can't add component because '%s' is not derived from Component.", name));
    return nullptr;
}

void AddComponents(GameObject& gameObject, const char* firstName, ...)
{
    va_list rest;
    va_start(rest, firstName);
    const std::vector<const char*> names = CollectNames(firstName, rest);
    va_end(rest);
    AddComponentList(gameObject, names);
}

GameObject& CreateGameObject(const char* name, const char* firstComponent, ...)
{
    va_list rest;
    va_start(rest, firstComponent);
    const std::vector<const char*> names = CollectNames(firstComponent, rest);
    va_end(rest);
    // The 0 is not applied, because the flag after it leaves the hide flags as they were produced.
    return NewGameObject(name, true, 0, false, names);
}

GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags, const char* firstComponent,
                                          ...)
{
    va_list rest;
    va_start(rest, firstComponent);
    const std::vector<const char*> names = CollectNames(firstComponent, rest);
    va_end(rest);
    // Here the hide flags are set even when they are 0.
    return NewGameObject(name, activate, hideFlags, true, names);
}

// Compares a behaviour by the class of its script and any other component by the script class
// mapped to its class ID. Without a mapping there is no match.
bool ComponentMatchesScriptingClass(Component& component, ScriptClassHandle klass)
{
    ScriptClassHandle own = nullptr;
    if (component.IsDerivedFrom(kMonoBehaviourClassID))
        own = GetBehaviourScriptClass(component);
    else if (const ScriptComponentHooks& hooks = GetScriptComponentHooks(); hooks.getClassForClassID)
        own = hooks.getClassForClassID(component.GetClassID());
    return own != nullptr && ScriptClassIsSubclassOf(own, klass);
}

// Builds the table on first use and returns it by reference, so hooks installed through it are
// seen by each later call.
ScriptComponentHooks& GetScriptComponentHooks()
{
    static ScriptComponentHooks hooks;
    return hooks;
}

ScriptClassHandle GetBehaviourScriptClass(Object& behaviour)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.getBehaviourClass ? hooks.getBehaviourClass(behaviour) : nullptr;
}

bool ScriptClassIsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base)
{
    if (klass == nullptr || base == nullptr)
        return false;
    // A class counts as its own subclass, and this holds even when no hook is installed.
    if (klass == base)
        return true;
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.isSubclassOf && hooks.isSubclassOf(klass, base);
}

std::string GetScriptClassName(ScriptClassHandle klass)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    // A null class, an absent hook and a null name all end as an empty string, so callers can
    // format the result directly.
    const char* name = klass && hooks.getClassName ? hooks.getClassName(klass) : nullptr;
    return name ? name : "";
}

} // namespace Orvex
