#pragma once

namespace Orvex
{
// Fills GUIScriptHooks with the managed entry points (master event, window
// functions, held script objects); removes them again.
void InstallScriptGUICalls();
void RemoveScriptGUICalls();

} // namespace Orvex
