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

// Bit for bit, as two words: a library call per draw for sixteen bytes costs more than the rest.
static_assert(sizeof(Vector4f) == 16, "four floats, no padding");
bool SameBits(const Vector4f& a, const Vector4f& b)
{
    uint64_t x[2], y[2];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

bool SameCommonState(const DrawStateKey& a, const DrawStateKey& b)
{
    // The fields that differ most often first; the float tolerances after every exact field.
    return a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.passIndex == b.passIndex && a.rendererKind == b.rendererKind && a.transformType == b.transformType &&
           a.lightmapIndex == b.lightmapIndex && a.customPropertiesHash == b.customPropertiesHash &&
           std::fabs(a.invScale - b.invScale) <= kScaleEpsilon && std::fabs(a.lodFade - b.lodFade) < kLODFadeEpsilon &&
           SameBits(a.lightmapTilingOffset, b.lightmapTilingOffset);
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
    // A static batch's vertices already carry their lightmap coordinates.
    key.lightmapTilingOffset = object.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0) : node.lightmapTilingOffset;
    key.customPropertiesHash = node.customPropertiesHash;
    return key;
}

bool DrawStateEqualsForward(const DrawStateKey& a, const DrawStateKey& b)
{
    if (&a == &b)
        return true;
    if (!a.valid || !b.valid || a.lights == nullptr || b.lights == nullptr)
        return false;
    return SameCommonState(a, b) && a.passType == b.passType && a.inShadowRange == b.inShadowRange &&
           a.shadowCascade == b.shadowCascade && SameLights(*a.lights, *b.lights);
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
