#pragma once

// Script components with OnGUI as GUI receivers, and the hooks that begin and
// end their OnGUI calls.

#include <vector>

namespace Orvex
{
struct GUIReceiver;

// Appends the listed behaviours that are enabled, in registration order.
void CollectScriptGUIReceivers(std::vector<GUIReceiver>& out);
void InstallScriptGUIHooks();
void RemoveScriptGUIHooks();

} // namespace Orvex
