#pragma once

// Lets script fields of type GUIStyle be serialized: the script bridge
// copies the GUI module's style records in and out through these. The GUI
// module's start installs them; a tool that writes script data without the
// rest of the GUI installs them too, so what it writes is what the player reads.

namespace Orvex
{
void InstallScriptGUIStyleFields();
void RemoveScriptGUIStyleFields();
} // namespace Orvex
