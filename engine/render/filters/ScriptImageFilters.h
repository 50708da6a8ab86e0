#pragma once

// Script components whose script has "OnRenderImage" as image filters of
// the camera on their game object (exactly a `Camera`, no derived class):
// added when the component joins its managers, removed when it leaves them.
// The render module's start installs this into the script bridge's hooks.

namespace Orvex
{
void InstallScriptImageFilterHooks();
void RemoveScriptImageFilterHooks();

} // namespace Orvex
