#pragma once

// Destroying objects under the engine's rules: hierarchies go children first
// and components before their game object; refusals are logged and change nothing.

#include <string>
#include <vector>

namespace Orvex
{
class Object;
class GameObject;
class Component;

// Does nothing for null. force skips only the dependency check of components.
void DestroyObjectHighLevel(Object* object, bool force = false);
// True when no other component on the game object depends on this one; otherwise the reason in error.
bool CanRemoveComponent(Orvex::Component& component, std::string* error);
// Destroys the game object, its descendants and all their components, without the refusal checks.
void DestroyGameObjectHierarchy(Orvex::GameObject& gameObject);

// A component just read whose game object cannot be loaded is destroyed before
// any repair or awake sees it, its transform links cleared; true when it was.
bool DestroyIfGameObjectLost(Object& object);

// Objects deleted in one locked batch; null entries are skipped.
using DestructionList = std::vector<Object*>;
void DestroyObjectList(DestructionList& list);
// Deletes the live objects of the IDs; IDs that are not loaded are skipped.
void DestroyObjectsByInstanceID(const int* instanceIDs, int count);

// The class name, or for a script component its script class name followed by " (Script)".
std::string GetComponentDisplayName(Orvex::Component& component);

// Destroys the object (force off) at the next delayed-call pass after fixed update or update once
// delay seconds have passed; a delay of exactly 0 is due at once.
void ScheduleDestroyObject(Object* object, float delay);
// The script-facing destroy: with a delay of 0 or less the object's behaviours (or those of a game
// object and its direct children) are disabled at once.
void DestroyObjectDelayed(Object* object, float delay);

// Called for each game object of a hierarchy about to be destroyed; another subsystem may install it.
using WillDestroyGameObjectHook = void (*)(Orvex::GameObject& gameObject);
void SetWillDestroyGameObjectHook(WillDestroyGameObjectHook hook);

} // namespace Orvex
