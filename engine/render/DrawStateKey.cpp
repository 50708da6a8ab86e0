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

bool SameCommonState(const DrawStateKey& a, const DrawStateKey& b)
{
    return a.rendererKind == b.rendererKind && a.transformType == b.transformType && a.material == b.material &&
           a.shader == b.shader && a.subShader == b.subShader && a.passIndex == b.passIndex &&
           std::fabs(a.invScale - b.invScale) <= kScaleEpsilon && std::fabs(a.lodFade - b.lodFade) < kLODFadeEpsilon &&
           a.lightmapIndex == b.lightmapIndex &&
           std::memcmp(&a.lightmapTilingOffset, &b.lightmapTilingOffset, sizeof(Vector4f)) == 0 &&
           a.customPropertiesHash == b.customPropertiesHash;
}

bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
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
