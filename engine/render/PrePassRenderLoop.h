#pragma once

// The pre-pass lighting path of a camera's opaque part, in three stages:
// a base pass writes world normals into a screen-size buffer and classifies
// each pixel in the stencil buffer, the lighting stage adds every light into
// a light buffer (each light as a full-screen quad reading the normals and
// a depth texture the loop draws), and a final pass
// draws the objects again reading the light buffer. Objects whose shader has
// no pre-pass subshader come back as leftovers for the forward loop.
// Every texture made here is a pool temporary, released after the camera.

#include <cstdint>
#include <vector>

namespace Orvex
{
class RenderTexture;
struct LoopContext;
struct QueuedRenderObject;

struct PrePassOutput
{
    std::vector<QueuedRenderObject> leftovers;
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* mainShadowTexture = nullptr;
    bool madeDepthTexture = false;
    // Pool textures to hand back once the camera is drawn.
    std::vector<RenderTexture*> temporaries;
};

// Stencil bits of the base pass: 128 drawn, 64 neither lightmapped nor lit
// by probes, 32 beyond the shadow distance, 16 left to the lighting stage.
enum PrePassStencil
{
    kPrePassStencilDrawn = 128,
    kPrePassStencilUnlightmapped = 64,
    kPrePassStencilBeyondShadows = 32,
    kPrePassStencilLightVolume = 16,
};

// Layers some light excludes get stencil bits 3, 2, 1, 0 in layer order;
// later excluded layers get none (-1) and are lit by every light.
struct LayerStencilBits
{
    int bits[32];
    int excludedLayerCount = 0;
};
// From the culling masks of the scene's lights (0 masks are ignored).
LayerStencilBits BuildLayerStencilBits(const std::vector<uint32_t>& lightCullingMasks);
// The stencil bits of the layers a light with this culling mask leaves out.
int LayerExclusionBits(const LayerStencilBits& table, uint32_t cullingMask);

// Sorting layer, sorting order, queue, lightmap index ascending; static-batch
// key descending; material ascending; near objects first.
bool ComparePrePassObjects(const QueuedRenderObject& a, const QueuedRenderObject& b);

void RunPrePassRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool linearColorSpace,
                          PrePassOutput& out);

} // namespace Orvex
