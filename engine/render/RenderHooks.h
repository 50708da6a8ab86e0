#pragma once

// What the render module asks of the modules above it. The mesh module's
// start fills the renderer step, the GUI module's the GUI layer; while unset
// a step is skipped.

namespace Orvex
{
class Camera;

struct RenderHooks
{
    // Brings the renderers waiting for a scene update into or out of the scene.
    void (*updateDirtyRenderers)() = nullptr;
    // Draws the GUI elements of the camera's GUI layer, after its scene and image effects.
    void (*renderGUILayer)(Camera& camera) = nullptr;
};

RenderHooks& GetRenderHooks();

} // namespace Orvex
