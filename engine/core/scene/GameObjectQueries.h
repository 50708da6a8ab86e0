#pragma once

// Engine-wide queries over game objects: by tag, the main camera, components
// through a hierarchy, broadcasts to every active game object, display strings.

#include "engine/core/hooks/ScriptComponentHooks.h"

#include <string>
#include <vector>

namespace Orvex
{
class Object;
class MessageIdentifier;
struct MessageData;
class GameObject;
class Component;

// Walks the tagged active list from its first element; tag 0 finds nothing.
Orvex::GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<Orvex::GameObject*>& out);
// The enabled camera of the first game object tagged "MainCamera" that has one.
Orvex::Component* FindMainCamera();

// The first component of exactly classID on the game object or its ancestors, nearest first.
Orvex::Component* FindComponentInParents(Orvex::GameObject& gameObject, int classID);
// Pre-order; a game object's components count when it is active in hierarchy or includeInactive is set.
void CollectComponentsInChildren(Orvex::GameObject& gameObject, bool includeInactive, int classID,
                                 std::vector<Orvex::Component*>& out);
// Pre-order over the whole hierarchy, active or not, exact class ID.
void CollectComponentsOfClassInHierarchy(Orvex::GameObject& gameObject, int classID,
                                         std::vector<Orvex::Component*>& out);
// For script components: the first one with a managed peer whose class is or derives from scriptClass.
Orvex::Component* FindComponentOfClassOrScript(Orvex::GameObject& gameObject, int classID,
                                               ScriptClassHandle scriptClass);

// Delivers the message to each game object active in hierarchy, in instance-ID order; objects
// destroyed or deactivated by earlier handlers are skipped.
void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data);

// The tag number of a name from scripts; an unknown name raises the engine's script exception
// (without a script bridge it is logged and -1 returned).
int StringToTagOrRaise(const std::string& name);

// The object when its class derives from the script component class, else null.
Object* ToMonoBehaviour(Object* object);
// "null", or "name (type)" with the script's full class name or "OrvexEngine." and the class name.
std::string GetObjectDisplayString(Object* object);

} // namespace Orvex
