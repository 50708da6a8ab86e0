#pragma once

// Which lights light one renderer in the forward loop, and how: one main
// directional light, up to the pixel-light limit of additive lights (the
// last one faded out against the next), up to four vertex lights, the rest
// folded into nine spherical-harmonics coefficients with the ambient colour.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector3.h"

#include <vector>

namespace Orvex
{
struct LightProbeData;
struct ActiveLight;
struct ActiveLights;

struct ForwardLightsBlock
{
    float sh[9][3] = {};
    const ActiveLight* mainLight = nullptr;
    int addLightCount = 0;
    int vertexLightCount = 0; // 0 to 4
    float lastAddLightBlend = 1.0f;
    float lastVertexLightBlend = 1.0f;
    // The additive lights, then the vertex lights, in selection order.
    std::vector<const ActiveLight*> lights;
};

// What the selection reads of the renderer.
struct LitRendererInfo
{
    Vector3f center; // world bounds centre
    Vector3f localExtents{0.5f, 0.5f, 0.5f};
    float invScale = 1.0f;
    int layer = 0;
    bool lightmapped = false;
    bool lightProbes = false; // lit by the scene's light probes
    int* probeHint = nullptr; // the renderer's last probe cell, or null
};

struct ForwardLightsParams
{
    bool dualLightmaps = false;
    bool vertexLitPath = false;
    int pixelLightLimit = 0;
    bool noAddPass = false;
    ColorRGBAf ambient{0, 0, 0, 0}; // already linearised for the active colour space
    int maxVertexLights = 8;        // the device's fixed-function light count
    const LightProbeData* lightProbes = nullptr; // the scene's probes; null without any
};

struct LightImportance
{
    int index;
    float importance;
};

// 1 / (1 + 25 d^2 / range^2).
float LightAttenuation(float range, float squaredDistance);
// Sorted highest first.
void SortLightsByImportance(std::vector<LightImportance>& out, const int* indices, int count,
                            const ActiveLights& lights, const Vector3f& center);
void AddLightToSH(const LitRendererInfo& renderer, const ActiveLight& light, float sh[9][3], float weight);
void SelectForwardLights(const int* indices, int count, const ActiveLights& lights, const LitRendererInfo& renderer,
                         const ForwardLightsParams& params, ForwardLightsBlock& out);
// The fixed-function path: the most important lights, at most the device's count and 8.
void SelectVertexLights(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                        int maxVertexLights, std::vector<const ActiveLight*>& out);

} // namespace Orvex
