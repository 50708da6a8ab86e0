#pragma once

// Registration of the script component class and the hooks through which
// the component rules, the clone and destroy code and the unused-asset
// collector reach script components. StartScriptingModule records and
// installs both.

namespace Orvex
{
// Records MonoBehaviour (class ID 114) and its engine-message handler.
void RegisterScriptComponentClassCallbacks();
// Fills the behaviour entries of ScriptComponentHooks and the collector's
// ScriptBehaviourAccess.
void InstallScriptComponentHooks();
void RemoveScriptComponentHooks();

} // namespace Orvex
