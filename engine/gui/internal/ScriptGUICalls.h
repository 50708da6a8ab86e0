#pragma once

namespace Orvex
{
// Fills GUIScriptHooks with the managed entry points (master event, window
// functions, held script objects) and the player loop's step of the scripts'
// mouse messages; removes them again.
void InstallScriptGUICalls();
void RemoveScriptGUICalls();

} // namespace Orvex
