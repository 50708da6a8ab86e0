#pragma once

// Which components need, exclude or may repeat others on one game object.
// The tables are built from class names on first use, when every class is registered.

#include <vector>

namespace Orvex
{
class GameObject;
class Component;

// Sorted class IDs; empty when the class has no rule.
const std::vector<int>& GetRequiredComponentClasses(int classID);
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Exact class ID, not derived classes.
bool AllowsMultipleComponents(int classID);

// The first component of the game object whose class derives from a class that classID conflicts with.
Orvex::Component* FindConflictingComponent(const Orvex::GameObject& gameObject, int classID);
// Not when a component of the class (or a derived one) is present and the class may appear only once,
// nor when a conflicting component is present.
bool CanAddComponentOfClass(const Orvex::GameObject& gameObject, int classID);

// The run-time initialise and clean-up pair; the clean-up also forgets the filled rules.
void CreateComponentRequirementTables();
void DestroyComponentRequirementTables();

} // namespace Orvex
