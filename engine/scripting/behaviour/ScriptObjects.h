#pragma once

// The rules by which scripts create engine objects and by which managed
// classes map onto engine classes: scriptable objects made from a type or by
// "new", the engine class ID of a managed class, instance IDs to managed
// objects, and searching components and objects by managed type.

#include "engine/scripting/ScriptingTypes.h"

#include <vector>

namespace Orvex
{
class GameObject;
class Component;

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType);
void CreateScriptableObjectFromNew(ScriptingObjectPtr self);
// The nearest engine class ID up the managed base chain; -1 when there is none.
int ClassIDForScriptClass(ScriptingClassPtr klass);
ScriptingObjectPtr InstanceIDToScriptingObject(int instanceID);

// Component searches by managed type, in search order.
struct ComponentSearch
{
    bool recursive = false;
    bool includeInactive = true;
    bool parents = false;
};
void GetComponentsImplementation(GameObject& gameObject, ScriptingClassPtr type, const ComponentSearch& search,
                                 std::vector<Component*>& out);
ScriptingArrayPtr GetComponentsAsArray(GameObject& gameObject, ScriptingObjectPtr systemType,
                                       bool useSearchTypeAsElementType, const ComponentSearch& search);
// Raises an argument exception for a null type.
ScriptingObjectPtr GetComponentByType(GameObject& gameObject, ScriptingObjectPtr systemType);
// Mode 1: scene objects; 2: every object; 0: every object that is saved.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode);

} // namespace Orvex
