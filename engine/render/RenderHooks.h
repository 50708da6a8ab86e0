#pragma once

// What the render module asks of the modules above it. The mesh module's
// start fills the renderer step, the GUI module's the GUI layer,
// the terrain module's the terrain culling; while unset
// a step is skipped.

#include "engine/base/math/Matrix4x4.h"

namespace Orvex
{
class ChannelAssigns;
class Object;
class Camera;
struct CullNodeSet;

struct RenderHooks
{
    // Brings the renderers waiting for a scene update into or out of the scene.
    void (*updateDirtyRenderers)() = nullptr;
    // Draws a mesh at once with the given matrix, one submesh or every one
    // for -1, with the vertex channels of the pass set before.
    void (*drawMeshNowWithMatrix)(Object& mesh, const ChannelAssigns& channels, const Matrix4x4f& matrix,
                                  int subset) = nullptr;
    // Draws the GUI elements of the camera's GUI layer, after its scene and image effects.
    void (*renderGUILayer)(Camera& camera) = nullptr;
    // Chooses the terrains' patches for the camera and adds their renderers to
    // its list; called after "OnPreCull" when the camera's culling mask is not 0.
    void (*cullTerrains)(Camera& camera) = nullptr;
    // The terrains' mesh-tree renderers the camera culls with the scene; the
    // arrays stay valid until the camera's next terrain culling.
    void (*collectTerrainRenderers)(Camera& camera, CullNodeSet& out) = nullptr;
    // Whether the screen shows a separate picture to each eye; unset: it does not.
    bool (*isStereoscopicScreen)() = nullptr;
};

RenderHooks& GetRenderHooks();

} // namespace Orvex
