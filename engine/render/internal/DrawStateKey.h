#pragma once

// The draw state a render loop compares between consecutive passes: while it
// stays equal the device is not set up again and the draws join one batch.

#include "engine/base/math/Vector4.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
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
    int lightmapIndex = 255;
    uint32_t customPropertiesHash = 0;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    const ForwardLightsBlock* lights = nullptr;                    // forward loop
    const std::vector<const ActiveLight*>* vertexLights = nullptr; // vertex-lit loop
};

// The state every loop compares for a queued object drawn with `passIndex`
// of `subShader`; the loop adds its own (lights, pass type).
DrawStateKey MakeDrawStateKey(const QueuedRenderObject& object, int subShader, int passIndex);

// Same lights (pointers, counts, blends within 1e-6, spherical harmonics bit for bit).
bool DrawStateEqualsForward(const DrawStateKey& a, const DrawStateKey& b);
// Two blocks' lights are the same (the same block always is).
bool SameForwardLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b);

namespace draw_state
{
constexpr float kScaleEpsilon = 1e-6f;
constexpr float kLODFadeEpsilon = 0.0625f;

// Bit for bit, a float at a time: a key just written read back wider than its stores waits for them.
inline bool SameBits(const Vector4f& a, const Vector4f& b)
{
    uint32_t x[4], y[4];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// A static batch's vertices already carry their lightmap coordinates.
inline const Vector4f& LightmapTilingOf(const QueuedRenderObject& object)
{
    static const Vector4f kNoTiling(1, 1, 0, 0);
    return object.staticBatchKey != 0 ? kNoTiling : object.node->lightmapTilingOffset;
}
} // namespace draw_state

// DrawStateEqualsForward of `key` and the key the forward loop would make for the object's pass,
// without making it. Inline: the loop asks it for every pass.
inline bool DrawStateMatchesForward(const DrawStateKey& key, const QueuedRenderObject& object, int subShader,
                                    int passIndex, int passType, const ForwardLightsBlock& lights, bool inShadowRange)
{
    using namespace draw_state;
    if (!key.valid || key.lights == nullptr)
        return false;
    const VisibleNode& node = *object.node;
    const TransformInfo& info = *node.transformInfo;
    return key.material == object.material && key.shader == object.shader && key.subShader == subShader &&
           key.passIndex == passIndex && key.passType == passType && key.rendererKind == node.rendererKind &&
           key.transformType == info.transformType && key.lightmapIndex == object.lightmapIndex &&
           key.customPropertiesHash == node.customPropertiesHash && key.inShadowRange == inShadowRange &&
           SameBits(key.lightmapTilingOffset, LightmapTilingOf(object)) &&
           std::fabs(key.invScale - info.invScale) <= kScaleEpsilon &&
           std::fabs(key.lodFade - node.lodFade) < kLODFadeEpsilon &&
           (key.lights == &lights || SameForwardLights(*key.lights, lights));
}
bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b);

} // namespace Orvex
