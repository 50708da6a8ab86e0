#pragma once

// The draw state a render loop compares between consecutive passes: while it
// stays equal the device is not set up again and the draws join one batch.

#include "engine/base/math/Vector4.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Material;
class Shader;
struct ActiveLight;
struct ForwardLightsBlock;

struct DrawStateKey
{
    bool valid = false; // a reset key equals no other
    int rendererKind = 0;
    int transformType = 0;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int passType = 0;
    int passIndex = 0;
    const ForwardLightsBlock* lights = nullptr;                    // forward loop
    const std::vector<const ActiveLight*>* vertexLights = nullptr; // vertex-lit loop
    bool inShadowRange = false;
    int shadowCascade = 0; // the main light's cascade a receiver reads
    int lightmapIndex = 255;
    Vector4f lightmapTilingOffset{1, 1, 0, 0};
    uint32_t customPropertiesHash = 0;
};

struct QueuedRenderObject;

// The state every loop compares for a queued object drawn with `passIndex`
// of `subShader`; the loop adds its own (lights, pass type).
DrawStateKey MakeDrawStateKey(const QueuedRenderObject& object, int subShader, int passIndex);

// Same lights (pointers, counts, blends within 1e-6, spherical harmonics bit for bit).
bool DrawStateEqualsForward(const DrawStateKey& a, const DrawStateKey& b);
bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b);

} // namespace Orvex
