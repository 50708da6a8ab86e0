#include "engine/render/internal/DrawStateKey.h"

#include "engine/render/BaseRenderer.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/lighting/ForwardLights.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr float kScaleEpsilon = 1e-6f;
constexpr float kLODFadeEpsilon = 0.0625f;

// Bit for bit, a float at a time: a key just written read back wider than its stores waits for them.
bool SameBits(const Vector4f& a, const Vector4f& b)
{
    uint32_t x[4], y[4];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// A static batch's vertices already carry their lightmap coordinates.
const Vector4f& LightmapTilingOf(const QueuedRenderObject& object)
{
    static const Vector4f kNoTiling(1, 1, 0, 0);
    return object.staticBatchKey != 0 ? kNoTiling : object.node->lightmapTilingOffset;
}

// Field by field, each as wide as it was written; the float tolerances after every exact field.
bool SameCommonState(const DrawStateKey& a, const DrawStateKey& b)
{
    return a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.passIndex == b.passIndex && a.passType == b.passType && a.rendererKind == b.rendererKind &&
           a.transformType == b.transformType && a.lightmapIndex == b.lightmapIndex &&
           a.customPropertiesHash == b.customPropertiesHash && a.inShadowRange == b.inShadowRange &&
           a.shadowCascade == b.shadowCascade && SameBits(a.lightmapTilingOffset, b.lightmapTilingOffset) &&
           std::fabs(a.invScale - b.invScale) <= kScaleEpsilon && std::fabs(a.lodFade - b.lodFade) < kLODFadeEpsilon;
}

bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    // Unlit draws all share one block.
    if (&a == &b)
        return true;
    return a.mainLight == b.mainLight && a.addLightCount == b.addLightCount &&
           a.vertexLightCount == b.vertexLightCount && a.lights == b.lights &&
           std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0 &&
           std::fabs(a.lastAddLightBlend - b.lastAddLightBlend) <= kScaleEpsilon &&
           std::fabs(a.lastVertexLightBlend - b.lastVertexLightBlend) <= kScaleEpsilon;
}
} // namespace

DrawStateKey MakeDrawStateKey(const QueuedRenderObject& object, int subShader, int passIndex)
{
    const VisibleNode& node = *object.node;
    const TransformInfo& info = node.transformInfo;
    DrawStateKey key;
    key.valid = true;
    key.rendererKind = node.rendererKind;
    key.transformType = info.transformType;
    key.invScale = info.invScale;
    key.lodFade = node.lodFade;
    key.material = object.material;
    key.shader = object.shader;
    key.subShader = subShader;
    key.passIndex = passIndex;
    key.lightmapIndex = object.lightmapIndex;
    key.lightmapTilingOffset = LightmapTilingOf(object);
    key.customPropertiesHash = node.customPropertiesHash;
    return key;
}

bool DrawStateEqualsForward(const DrawStateKey& a, const DrawStateKey& b)
{
    if (&a == &b)
        return true;
    if (!a.valid || !b.valid || a.lights == nullptr || b.lights == nullptr)
        return false;
    return SameCommonState(a, b) && SameLights(*a.lights, *b.lights);
}

bool DrawStateMatchesForward(const DrawStateKey& key, const QueuedRenderObject& object, int subShader, int passIndex,
                             int passType, const ForwardLightsBlock& lights, bool inShadowRange, int shadowCascade)
{
    if (!key.valid || key.lights == nullptr)
        return false;
    const VisibleNode& node = *object.node;
    const TransformInfo& info = node.transformInfo;
    const Vector4f& tiling = LightmapTilingOf(object);
    return key.material == object.material && key.shader == object.shader && key.subShader == subShader &&
           key.passIndex == passIndex && key.passType == passType && key.rendererKind == node.rendererKind &&
           key.transformType == info.transformType && key.lightmapIndex == object.lightmapIndex &&
           key.customPropertiesHash == node.customPropertiesHash && key.inShadowRange == inShadowRange &&
           key.shadowCascade == shadowCascade && SameBits(key.lightmapTilingOffset, tiling) &&
           std::fabs(key.invScale - info.invScale) <= kScaleEpsilon &&
           std::fabs(key.lodFade - node.lodFade) < kLODFadeEpsilon && SameLights(*key.lights, lights);
}

bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b)
{
    if (&a == &b)
        return true;
    if (!a.valid || !b.valid || a.vertexLights == nullptr || b.vertexLights == nullptr)
        return false;
    return SameCommonState(a, b) && *a.vertexLights == *b.vertexLights;
}

} // namespace Orvex
