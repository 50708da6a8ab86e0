/*
 * Answers questions about the scene by walking the list of tagged active game objects, the parent
 * and child links of transforms, or the engine's lookup of objects by class. The searches below a
 * game object share one pre-order walk and one component filter, and differ in the test they pass
 * in. Functions with an output vector append to it and do not clear it first. The pointers handed
 * back own nothing, so a caller that runs scripts in between should keep instance IDs instead, as
 * the broadcast here does.
 */
#include "engine/core/scene/GameObjectQueries.h"

#include "engine/base/Log.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/core/scene/Transform.h"

#include <set>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

namespace
{
// Visits the object itself, then each child's subtree in sibling order. A child transform without
// a game object is skipped together with everything below it, since there is nothing to pass to
// visit.
template <class Visit>
void VisitPreOrder(GameObject& gameObject, Visit& visit)
{
    visit(gameObject);
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return;
    // The child count is read again on each pass, so a visit that changes the list cannot leave a
    // stale bound.
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (Transform* child = transform->GetChild(i); child && child->GetGameObjectPtr())
            VisitPreOrder(child->GetGameObject(), visit);
    }
}

// Tests the class ID stored in the entry first and resolves the component reference only on a
// match. Entries whose component does not resolve are left out, so out receives no nulls.
template <class Match>
void AppendMatching(GameObject& gameObject, Match match, std::vector<Component*>& out)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (match(gameObject.GetComponentClassIDAtIndex(i)))
        {
            if (Component* component = gameObject.GetComponentAtIndex(i))
                out.push_back(component);
        }
    }
}

std::string ScriptFullClassName(ScriptClassHandle klass)
{
    // The namespace hook may be unset and may return null or an empty string; each case gives the
    // bare class name. Otherwise "Game" and "Door" give "Game.Door".
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    const char* nameSpace = hooks.getClassNamespace ? hooks.getClassNamespace(klass) : nullptr;
    const std::string name = GetScriptClassName(klass);
    return nameSpace && *nameSpace ? std::string(nameSpace) + "." + name : name;
}
} // namespace

GameObject* FindGameObjectWithTag(int tag)
{
    IntrusiveList<GameObject>& tagged = Orvex::GetTaggedActiveGameObjects();
    for (auto* node = tagged.First(); node; node = tagged.Next(*node))
    {
        if (node->GetOwner()->GetTag() == tag)
            return node->GetOwner();
    }
    return nullptr;
}

void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out)
{
    // Matches come out in list order, which is the order of activation, and FindMainCamera relies
    // on that for its choice.
    Orvex::GetTaggedActiveGameObjects().ForEach(
        [&](GameObject& gameObject)
        {
            if (gameObject.GetTag() == tag)
                out.push_back(&gameObject);
        });
}

Component* FindMainCamera()
{
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        // One camera is looked at per game object; if it is disabled, the search goes on with the
        // next tagged object. The Behaviour test has to come before the cast that reads the
        // enabled flag.
        Component* camera = gameObject->QueryComponentExactClassID(kCameraClassID);
        if (camera && camera->IsDerivedFrom(kBehaviourClassID) && static_cast<Behaviour*>(camera)->GetEnabled())
            return camera;
    }
    return nullptr;
}

Component* FindComponentInParents(GameObject& gameObject, int classID)
{
    for (Transform* transform = gameObject.QueryTransform(); transform != nullptr; transform = transform->GetParent())
    {
        // A transform without a game object is stepped over, and the climb goes on to its parent.
        if (GameObject* owner = transform->GetGameObjectPtr())
        {
            if (Component* found = owner->QueryComponentExactClassID(classID))
                return found;
        }
    }
    return nullptr;
}

void CollectComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID,
                                 std::vector<Component*>& out)
{
    // An inactive object loses only its own components here; the walk still goes down to its
    // children, each of which is tested for itself. Components of classes derived from classID are
    // collected too.
    auto visit = [&](GameObject& current)
    {
        if (includeInactive || current.IsActiveInHierarchy())
            AppendMatching(
                current, [classID](int stored) { return Object::IsDerivedFromClassID(stored, classID); }, out);
    };
    VisitPreOrder(gameObject, visit);
}

void CollectComponentsOfClassInHierarchy(GameObject& gameObject, int classID, std::vector<Component*>& out)
{
    auto visit = [&](GameObject& current)
    {
        AppendMatching(
            current, [classID](int stored) { return stored == classID; }, out);
    };
    VisitPreOrder(gameObject, visit);
}

Component* FindComponentOfClassOrScript(GameObject& gameObject, int classID, ScriptClassHandle scriptClass)
{
    // The script class matters only when exactly the script component class is asked for; other
    // IDs, even ones derived from it, take the plain class lookup.
    if (classID != kMonoBehaviourClassID)
        return gameObject.QueryComponentDerivedFrom(classID);
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), kMonoBehaviourClassID))
            continue;
        Component* component = gameObject.GetComponentAtIndex(i);
        // The managed peer is checked before the script class is asked for, so a component without
        // one is passed over and the search continues.
        if (component && component->GetCachedScriptingObject() &&
            ScriptClassIsSubclassOf(GetBehaviourScriptClass(*component), scriptClass))
            return component;
    }
    return nullptr;
}

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(kGameObjectClassID, &gameObjects, false);
    // Instance IDs are kept rather than pointers because a handler can destroy objects later in
    // the list. The set also fixes the delivery order, and objects created by a handler do not get
    // this message.
    std::set<int> active;
    for (Object* object : gameObjects)
    {
        if (static_cast<GameObject*>(object)->IsActiveInHierarchy())
            active.insert(object->GetInstanceID());
    }
    // Handlers may destroy or deactivate others: look every ID up again just before delivery.
    for (int instanceID : active)
    {
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        if (object && object->IsDerivedFrom(kGameObjectClassID) &&
            static_cast<GameObject*>(object)->IsActiveInHierarchy())
            static_cast<GameObject*>(object)->SendMessageAny(message, data);
    }
}

int StringToTagOrRaise(const std::string& name)
{
    const int tag = StringToTag(name);
    if (tag != -1)
        return tag;
    const std::string message = "Tag: " + name + " is not defined!";
    // If the hook is unset, or returns normally, control goes on to the log entry and the -1
    // result.
    if (auto raise = GetScriptComponentHooks().raiseOrvexException)
        raise(message);
    ErrorString(message.c_str());
    return -1;
}

Object* ToMonoBehaviour(Object* object)
{
    return object && object->IsDerivedFrom(kMonoBehaviourClassID) ? object : nullptr;
}

std::string GetObjectDisplayString(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string type;
    // A script component whose class cannot be found falls back to the engine class name. A game
    // object named Door gives "Door (OrvexEngine.GameObject)".
    ScriptClassHandle scriptClass = ToMonoBehaviour(object) ? GetBehaviourScriptClass(*object) : nullptr;
    if (scriptClass)
        type = ScriptFullClassName(scriptClass);
    else
        type = "OrvexEngine." + object->GetClassName();
    return std::string(object->GetName()) + " (" + type + ")";
}

} // namespace Orvex
