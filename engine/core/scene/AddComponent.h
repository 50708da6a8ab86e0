#pragma once

// The one way components are added: rule checks first, then the missing
// required companions and the requested component, created in dependency order.

#include "engine/core/hooks/ScriptComponentHooks.h"

#include <string>

namespace Orvex
{
class GameObject;
class Component;

// The created component of classID, or null with the reason in error (when given). Logs nothing.
Orvex::Component* AddComponent(Orvex::GameObject& gameObject, int classID, ScriptClassHandle scriptClass = nullptr,
                               std::string* error = nullptr);
// An engine class name (an "OrvexEngine." prefix is dropped) or a script class name.
Orvex::Component* AddComponentByName(Orvex::GameObject& gameObject, const char* name, std::string* error = nullptr);
// Adds each named component in turn (list ends with null); each failure is logged as an error.
void AddComponents(Orvex::GameObject& gameObject, const char* firstName, ...);
// Creates one component without rule checks: produce, reset, attach, bind script, reset, awake.
Orvex::Component* AddComponentUnchecked(Orvex::GameObject& gameObject, int classID, ScriptClassHandle scriptClass,
                                        std::string* error);

// A new active game object with the named components (list ends with null).
Orvex::GameObject& CreateGameObject(const char* name, const char* firstComponent, ...);
Orvex::GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags,
                                                 const char* firstComponent, ...);

// True when script component of scriptClass, or the component's class otherwise, is or derives from klass.
bool ComponentMatchesScriptingClass(Orvex::Component& component, ScriptClassHandle klass);

} // namespace Orvex
