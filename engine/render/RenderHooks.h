#pragma once

// What the render module asks of the renderer components above it. The
// mesh module's start fills it; while unset the step is skipped.

#include "engine/base/math/Matrix4x4.h"

namespace Orvex
{
class ChannelAssigns;
class Object;

struct RenderHooks
{
    // Brings the renderers waiting for a scene update into or out of the scene.
    void (*updateDirtyRenderers)() = nullptr;
    // Draws a mesh at once with the given matrix, one submesh or every one
    // for -1, with the vertex channels of the pass set before.
    void (*drawMeshNowWithMatrix)(Object& mesh, const ChannelAssigns& channels, const Matrix4x4f& matrix,
                                  int subset) = nullptr;
};

RenderHooks& GetRenderHooks();

} // namespace Orvex
