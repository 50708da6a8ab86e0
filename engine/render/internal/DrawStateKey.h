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

// The fields compared exactly first, then those compared within a tolerance, then the lights,
// which the loops compare their own way.
struct DrawStateKey
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    Vector4f lightmapTilingOffset{1, 1, 0, 0}; // bit for bit
    bool valid = false;                        // a reset key equals no other
    int rendererKind = 0;
    int transformType = 0;
    int subShader = -1;
    int passType = 0;
    int passIndex = 0;
    bool inShadowRange = false;
    int shadowCascade = 0; // the main light's cascade a receiver reads
    int lightmapIndex = 255;
    uint32_t customPropertiesHash = 0;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    const ForwardLightsBlock* lights = nullptr;                    // forward loop
    const std::vector<const ActiveLight*>* vertexLights = nullptr; // vertex-lit loop
};

struct QueuedRenderObject;

// The state every loop compares for a queued object drawn with `passIndex`
// of `subShader`; the loop adds its own (lights, pass type).
DrawStateKey MakeDrawStateKey(const QueuedRenderObject& object, int subShader, int passIndex);

// Same lights (pointers, counts, blends within 1e-6, spherical harmonics bit for bit).
bool DrawStateEqualsForward(const DrawStateKey& a, const DrawStateKey& b);
// DrawStateEqualsForward of `key` and the key the forward loop would make for the object's pass,
// without making it.
bool DrawStateMatchesForward(const DrawStateKey& key, const QueuedRenderObject& object, int subShader, int passIndex,
                             int passType, const ForwardLightsBlock& lights, bool inShadowRange, int shadowCascade);
bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b);

} // namespace Orvex
