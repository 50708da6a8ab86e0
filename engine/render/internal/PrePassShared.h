#pragma once

// What the pre-pass base, lighting and final stages share: the buffers and
// depth surface of one camera render and small device helpers.

#include "engine/gfx/GfxDeviceTypes.h"

namespace Orvex
{
struct RenderSurfaceBase;
class RenderTexture;
class Texture;
struct LayerStencilBits;
struct LoopContext;
struct PrePassOutput;

struct PrePassTargets
{
    RenderTexture* normals = nullptr;
    RenderSurfaceBase* depth = nullptr; // the depth and stencil every stage draws with
    bool sharedDepth = false;           // the camera target's own depth
};

// Both faces alike.
GfxStencilState MakeStencilState(int readMask, int writeMask, int compare, int passOp, int otherOps);
// The texture's colour with the pre-pass depth and stencil, full viewport.
void BindWithPrePassDepth(RenderTexture& colour, const PrePassTargets& targets);
void BindPrePassTexture(const char* name, Texture& texture);
// A point-filtered, created screen-size ARGB temporary, registered with the output.
RenderTexture* GetPrePassTemporary(int depthFormat, PrePassOutput& out);

// Adds every light the pre-pass draws into a light buffer (registered with
// the output's temporaries); without any light a 16 x 16 buffer of "no light".
RenderTexture* RenderPrePassLighting(LoopContext& context, const PrePassTargets& targets,
                                     const LayerStencilBits& layers, PrePassOutput& out);

} // namespace Orvex
