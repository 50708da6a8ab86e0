#pragma once

// The canvas steps of the frame, filled into the player loop's hook table by
// the module start: refitting root canvases early in the frame; placing
// camera canvases, letting scripts rebuild ("SendWillRenderCanvases") and
// handing world and camera canvases to the cameras late in the frame; and
// drawing overlay canvases after the cameras.

namespace Orvex
{
namespace UI
{
void InstallCanvasFrameHooks();
void RemoveCanvasFrameHooks();

void UpdateCanvasRects();
void PlaceCameraCanvases();
void SendWillRenderCanvases();
void EmitWorldCanvases();
void EmitCameraCanvases();
void DrawOverlayCanvases();

} // namespace UI

} // namespace Orvex
