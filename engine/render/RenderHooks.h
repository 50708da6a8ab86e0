#pragma once

// What the render module asks of the renderer components above it. The
// mesh module's start fills it; while unset the step is skipped.

namespace Orvex
{
struct RenderHooks
{
    // Brings the renderers waiting for a scene update into or out of the scene.
    void (*updateDirtyRenderers)() = nullptr;
};

RenderHooks& GetRenderHooks();

} // namespace Orvex
