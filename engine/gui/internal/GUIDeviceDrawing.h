#pragma once

namespace Orvex
{
// Fills GUIClipDeviceHooks and GUIDrawingHooks with the graphics device,
// the GUI materials and the text mesh cache; removes them again.
void InstallGUIDeviceDrawing();
void RemoveGUIDeviceDrawing();

} // namespace Orvex
