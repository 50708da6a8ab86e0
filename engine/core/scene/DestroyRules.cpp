/*
 * Checks whether an object may be destroyed now, and then takes it down in a fixed order.
 * DestroyObjectHighLevel picks the path by class: a component is checked, notified and taken off
 * its game object, while a game object goes with its whole subtree. A subtree is deactivated,
 * notified from the top down, unlinked from its parent, collected from the bottom up and finally
 * deleted as one list. Refusals on these paths are logged. Delayed requests return through the
 * same entry without force, so the rules are judged when the delay ends.
 */
#include "engine/core/scene/DestroyRules.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/core/hooks/PersistentObjectStore.h"
#include "engine/core/internal/ComponentRequirements.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <algorithm>
#include <unordered_set>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

namespace
{
const char kDestroyedMultipleTimes[] =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char kGameObjectMidActivation[] = "Cannot destroy GameObject while it is being activated or deactivated.";

// How a component being destroyed on its own is deactivated.
constexpr auto kDeactivateDestroyingComponent = static_cast<DeactivateOperation>(2);

WillDestroyGameObjectHook gWillDestroyGameObjectHook = nullptr;

// Without the hook no behaviour counts as being destroyed.
bool IsBehaviourDestroying(Object& behaviour)
{
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.isBehaviourDestroying && hooks.isBehaviourDestroying(behaviour);
}

// All refusals come before the first notification, so a refused component has not been deactivated
// or told anything. The force argument skips just CanRemoveComponent; the checks for activation,
// ongoing destruction and RectTransform still hold.
void DestroyComponentHighLevel(Component& component, bool force)
{
    if (component.IsDerivedFrom(kMonoBehaviourClassID) && IsBehaviourDestroying(component))
    {
        ErrorString(kDestroyedMultipleTimes);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    // With no game object there is nothing to detach from and no dependents to ask, so the
    // remaining checks do not apply.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroySingleObject(&component);
        return;
    }
    if (GetDisableImmediateDestruction())
    {
        ErrorStringObject(
            "Destroying components immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            component.GetInstanceID());
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyedMultipleTimes);
        return;
    }
    if (gameObject->IsActivating())
    {
        ErrorStringObject("Cannot destroy Component while GameObject is being activated or deactivated.",
                          gameObject->GetInstanceID());
        return;
    }
    std::string error;
    if (!force && !CanRemoveComponent(component, &error))
    {
        ErrorStringObject(error.c_str(), component.GetInstanceID());
        return;
    }
    // CanRemoveComponent compares with the exact Transform class ID, so a RectTransform needs this
    // test of its own.
    if (component.GetClassID() == kRectTransformClassID)
    {
        ErrorStringObject(LogFormat("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                                    "object, please call 'Destroy' on the game object instead. Destroying the "
                                    "RectTransform component is not allowed.",
                                    gameObject->GetName())
                              .c_str(),
                          component.GetInstanceID());
        return;
    }

    // Script code run by the notifications below may destroy the component itself.
    const int instanceID = component.GetInstanceID();
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(kDeactivateDestroyingComponent);
        // Looks the ID up again and compares addresses without touching the component, whose
        // memory may already be freed. If it is gone, the nested destruction has done the work.
        if (InstanceIDToObjectNoLoad(instanceID) != &component)
            return;
    }
    component.WillDestroyComponent();
    if (InstanceIDToObjectNoLoad(instanceID) != &component)
        return;

    // Looked up after the notifications, because script code run by them may have changed the
    // component list.
    const int index = gameObject->GetComponentIndex(&component);
    if (index == -1)
        ErrorString("Component Removing internal failure");
    else
        component.GetGameObject().RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}

// Returns false when destruction was refused. The parent's activation matters too, because
// destroying this game object takes it out of the parent's child list.
bool DestroyGameObjectHighLevel(GameObject& gameObject)
{
    if (GetDisableImmediateDestruction())
    {
        ErrorStringObject(
            "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            gameObject.GetInstanceID());
        return false;
    }
    if (gameObject.IsDestroying())
    {
        ErrorString(kDestroyedMultipleTimes);
        return false;
    }
    const Transform* transform = gameObject.QueryTransform();
    const Transform* parent = transform ? transform->GetParent() : nullptr;
    if (gameObject.IsActivating() || (parent && parent->GetGameObjectPtr() && parent->GetGameObject().IsActivating()))
    {
        ErrorStringObject(kGameObjectMidActivation, gameObject.GetInstanceID());
        return false;
    }
    DestroyGameObjectHierarchy(gameObject);
    return true;
}

template <class Visit>
void ForEachChild(GameObject& gameObject, Visit visit)
{
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (Transform* child = transform->GetChild(i); child && child->GetGameObjectPtr())
            visit(child->GetGameObject());
    }
}

// What one hierarchy's destruction has reached. Damaged data can list a
// component twice or link transforms in a loop: every object is visited and
// collected once.
struct HierarchyWalk
{
    // Two sets, because both walks start at the same root: with a single one, the marks of the
    // first walk would end the second at once.
    std::unordered_set<const Object*> prepared;
    std::unordered_set<const Object*> collected;
    DestructionList list;
    std::size_t count = 0;
};

// Pre-order: tells every game object and component that it is about to go; counts the objects.
void PrepareHierarchyForDestruction(GameObject& gameObject, HierarchyWalk& walk)
{
    // A game object met again, as in a transform loop, ends the recursion here and is neither
    // notified nor counted twice.
    if (!walk.prepared.insert(&gameObject).second)
        return;
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectMidActivation, gameObject.GetInstanceID());
        return;
    }
    if (gWillDestroyGameObjectHook)
        gWillDestroyGameObjectHook(gameObject);
    gameObject.WillDestroyGameObject();
    // One for the game object itself: with three components it adds 4. The sum is just the
    // capacity reserved for the list.
    walk.count += gameObject.GetComponentCount() + 1;
    ForEachChild(gameObject, [&walk](GameObject& child) { PrepareHierarchyForDestruction(child, walk); });
}

void AppendForDestruction(Object& object, HierarchyWalk& walk)
{
    // A component listed twice is put on the list once; a second entry would be deleted twice.
    if (!walk.collected.insert(&object).second)
        return;
    if (object.IsPersistent())
    {
        // The store is told while the object still exists and can give its instance ID.
        if (PersistentObjectStore* store = GetPersistentObjectStore())
            store->ForgetObject(object.GetInstanceID(), true);
    }
    // The list grows past the counted capacity when a skipped game object's descendants are collected.
    walk.list.push_back(&object);
}

// Post-order: children before parents, components before their game object.
void CollectHierarchyForDestruction(GameObject& gameObject, HierarchyWalk& walk)
{
    if (walk.collected.count(&gameObject) != 0)
        return;
    // Marked before the children: a loop back to this game object ends here.
    walk.collected.insert(&gameObject);
    ForEachChild(gameObject, [&walk](GameObject& child) { CollectHierarchyForDestruction(child, walk); });
    // The mark served just the recursion. It has to go again, or AppendForDestruction below would
    // take the game object for collected and leave it off the list.
    walk.collected.erase(&gameObject);
    if (gameObject.IsActivating())
    {
        // It survives as a root: no links may be left to its deleted parent or collected children.
        if (Transform* transform = gameObject.QueryTransform())
        {
            transform->RemoveFromParent(true);
            transform->SetParentInternal(nullptr);
            transform->GetChildrenInternal().clear();
        }
        ErrorStringObject(kGameObjectMidActivation, gameObject.GetInstanceID());
        return;
    }
    // For a parent P with components a and b and a child C with component c, the list becomes c,
    // C, a, b, P.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            AppendForDestruction(*component, walk);
    }
    AppendForDestruction(gameObject, walk);
}

// By now the object may have gained dependents or begun activating, so it passes through the full
// checks again.
void DelayedDestroyCallback(Object* object, void*)
{
    DestroyObjectHighLevel(object, false);
}

void DisableBehaviours(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component && component->IsDerivedFrom(kBehaviourClassID))
            static_cast<Behaviour*>(component)->SetEnabled(false);
    }
}
} // namespace

// Null is accepted and ignored. Objects that are not components, game objects or asset bundles
// have no rules here and are destroyed directly.
void DestroyObjectHighLevel(Object* object, bool force)
{
    if (object == nullptr)
        return;
    if (object->IsDerivedFrom(kComponentClassID))
    {
        DestroyComponentHighLevel(*static_cast<Component*>(object), force);
        return;
    }
    if (object->IsDerivedFrom(kGameObjectClassID))
    {
        DestroyGameObjectHighLevel(*static_cast<GameObject*>(object));
        return;
    }
    if (object->IsDerivedFrom(kAssetBundleClassID))
    {
        ErrorStringObject(
            "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
            "asset bundle.",
            object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    // Comes first, while the hierarchy is still linked and every object exists.
    gameObject.Deactivate(kDeactivateDestroyingGameObject);
    HierarchyWalk walk;
    PrepareHierarchyForDestruction(gameObject, walk);
    // The Transform is queried after the preparation, which runs outside code through the hook.
    // Only the root is unlinked from its parent; links inside the subtree must last until the
    // collection has followed them.
    if (Transform* transform = gameObject.QueryTransform())
        transform->RemoveFromParent(true);
    walk.list.reserve(walk.count);
    CollectHierarchyForDestruction(gameObject, walk);
    DestroyObjectList(walk.list);
}

// True means the object has been deleted and the caller must drop its pointer.
bool DestroyIfGameObjectLost(Object& object)
{
    if (!object.IsDerivedFrom(kComponentClassID))
        return false;
    auto& component = static_cast<Component&>(object);
    if (!component.HasLostGameObject())
        return false;
    ErrorStringObject(LogFormat("Component %s could not be loaded with its game object. Cleaning up!",
                                component.GetClassName().c_str())
                          .c_str(),
                      component.GetInstanceID());
    // Has to happen while the Transform is still alive; the deletion below frees it.
    if (component.IsDerivedFrom(kTransformClassID))
        static_cast<Transform&>(component).DetachFromHierarchy();
    DestroySingleObject(&component);
    return true;
}

// Deletes in list order without rule checks or notifications, which the caller must have dealt
// with. Null entries are skipped.
void DestroyObjectList(DestructionList& list)
{
    {
        // Held across the whole list, so a thread that needs this mutex waits until every object
        // is gone.
        Mutex::AutoLock lock(GetGlobalObjectMutex());
        for (Object* object : list)
        {
            if (object == nullptr)
                continue;
            object->PrepareDeletion();
            DeleteObjectMemory(object);
        }
    }
    // Swapping with an empty list also releases the storage, which clear() would keep, and leaves
    // the caller no pointers to deleted objects.
    DestructionList().swap(list);
}

void DestroyObjectsByInstanceID(const int* instanceIDs, int count)
{
    // A negative count gives an empty list, and the loop does not run. IDs without a loaded object
    // stay null and are skipped later. The IDs must be distinct, as all are resolved before the
    // first deletion.
    DestructionList list(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    for (int i = 0; i < count; ++i)
        list[i] = InstanceIDToObjectNoLoad(instanceIDs[i]);
    DestroyObjectList(list);
}

// Goes through the game object's components, gathering the names of those that need this one and
// counting those of its own kind. Removal is refused when there are dependents and no second one
// of the kind. A component that its game object does not list is refused with error left
// untouched.
bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    const int classID = component.GetClassID();
    if (classID == kTransformClassID)
    {
        if (error)
            *error = LogFormat("Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                               "please call 'Destroy' on the game object instead. Destroying the transform component "
                               "is not allowed.",
                               gameObject->GetName());
        return false;
    }

    const bool isScript = component.IsDerivedFrom(kMonoBehaviourClassID);
    const ScriptClassHandle ownScript = isScript ? GetBehaviourScriptClass(component) : nullptr;
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    std::string dependents;
    auto addDependent = [&dependents](const std::string& name)
    {
        if (!dependents.empty())
            dependents += ", ";
        dependents += name;
    };
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int storedClassID = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = GetRequiredComponentClasses(storedClassID);
        // The binary search relies on the required IDs being sorted. It matches the exact class
        // ID, not base classes.
        if (std::binary_search(required.begin(), required.end(), classID))
            addDependent(Object::ClassIDToString(storedClassID));
        if (storedClassID != kMonoBehaviourClassID)
        {
            // The component counts itself, so 2 means that one of its kind remains after the
            // removal.
            sameKind += storedClassID == classID ? 1 : 0;
            continue;
        }
        Component* script = gameObject->GetComponentAtIndex(i);
        const ScriptClassHandle scriptClass = script ? GetBehaviourScriptClass(*script) : nullptr;
        if (scriptClass == nullptr)
            continue;
        std::vector<ScriptClassHandle> requiredClasses;
        if (hooks.getRequiredScriptClasses)
            hooks.getRequiredScriptClasses(scriptClass, requiredClasses);
        for (ScriptClassHandle requiredClass : requiredClasses)
        {
            if (requiredClass == nullptr || !ComponentMatchesScriptingClass(component, requiredClass))
                continue;
            // Requirements of scripts are matched by class or base class, so a component of
            // another kind may meet them. Neither the one being removed nor the requiring script
            // itself counts as a substitute.
            bool metByAnother = false;
            for (int j = 0; j < gameObject->GetComponentCount() && !metByAnother; ++j)
            {
                Component* other = gameObject->GetComponentAtIndex(j);
                metByAnother = other && other != &component && other != script &&
                               ComponentMatchesScriptingClass(*other, requiredClass);
            }
            if (!metByAnother)
                addDependent(GetScriptClassName(scriptClass) + " (Script)");
        }
        // Scripts share one engine class ID, so their kind is decided by script class instead.
        sameKind += isScript && scriptClass == ownScript ? 1 : 0;
    }
    // With two components of the kind and one dependent, sameKind is 2 and either may go; once a
    // single one is left, it is refused.
    if (sameKind < 2 && !dependents.empty())
    {
        if (error)
            *error = LogFormat("Can't remove %s because %s depends on it", GetComponentDisplayName(component).c_str(),
                               dependents.c_str());
        return false;
    }
    // Clears text left from an earlier call, so an empty error goes with success.
    if (error)
        error->clear();
    return true;
}

std::string GetComponentDisplayName(Component& component)
{
    if (component.IsDerivedFrom(kMonoBehaviourClassID))
    {
        // A script without a script class falls back to its engine class name.
        if (ScriptClassHandle scriptClass = GetBehaviourScriptClass(component))
            return GetScriptClassName(scriptClass) + " (Script)";
    }
    return component.GetClassName();
}

void ScheduleDestroyObject(Object* object, float delay)
{
    CallDelayed(&DelayedDestroyCallback, object, delay, nullptr, 0.0f, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    // With no delay asked for, behaviours are switched off at once, so they leave their managers
    // even before the scheduled call destroys them. For a game object this covers its own
    // behaviours and those of its direct children. A positive delay leaves them running until it
    // ends.
    if (object && delay <= 0.0f)
    {
        if (object->IsDerivedFrom(kBehaviourClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (object->IsDerivedFrom(kGameObjectClassID))
        {
            auto& gameObject = *static_cast<GameObject*>(object);
            DisableBehaviours(gameObject);
            ForEachChild(gameObject, [](GameObject& child) { DisableBehaviours(child); });
        }
    }
    // The delayed-call manager makes a delay of exactly 0 due at once.
    ScheduleDestroyObject(object, delay);
}

void SetWillDestroyGameObjectHook(WillDestroyGameObjectHook hook)
{
    // There is one slot: a new hook replaces the former, and null switches the notification off.
    gWillDestroyGameObjectHook = hook;
}

} // namespace Orvex
