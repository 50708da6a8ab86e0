#pragma once

namespace Orvex
{
// Records GUIElement, GUILayer and GUITexture; fills the engine's
// GUI-manager hooks, the player loop's GUI steps, the emulated-mouse event
// sink, the script components' OnGUI hooks, the camera's GUI-layer step and
// the GUI's device drawing; registers the GUI internal calls.
void RegisterGUIClasses();
void StartGUIModule();
void ShutdownGUIModule();

} // namespace Orvex
