#pragma once

namespace Orvex
{
// Fills the engine's GUI-manager hooks, the player loop's GUI steps, the
// emulated-mouse event sink and the script components' OnGUI hooks.
void StartGUIModule();
void ShutdownGUIModule();

} // namespace Orvex
