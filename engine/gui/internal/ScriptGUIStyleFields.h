#pragma once

// Lets script fields of type GUIStyle be serialized: the script bridge
// copies the GUI module's style records in and out through these.

namespace Orvex
{
void InstallScriptGUIStyleFields();
void RemoveScriptGUIStyleFields();
} // namespace Orvex
