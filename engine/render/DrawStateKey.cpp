/*
 * Describes the state a draw needs as a key and tells whether two keys match closely enough to
 * count as the same. MakeDrawStateKey fills the part that comes from the queued object and its
 * visible node; the lighting pointers, the pass type and the shadow range are left for the caller
 * to set. Forward and vertex-lit comparisons share one test of the common fields and then compare
 * their own kind of lights.
 */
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
using namespace draw_state;

// Field by field, each as wide as it was written; the float tolerances after every exact field.
bool SameCommonState(const DrawStateKey& a, const DrawStateKey& b)
{
    // Because scale and fade match within a tolerance, equality does not carry over: a may match b
    // and b match c while a and c differ.
    return a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.passIndex == b.passIndex && a.passType == b.passType && a.rendererKind == b.rendererKind &&
           a.transformType == b.transformType && a.lightmapIndex == b.lightmapIndex &&
           a.customPropertiesHash == b.customPropertiesHash && a.inShadowRange == b.inShadowRange &&
           SameBits(a.lightmapTilingOffset, b.lightmapTilingOffset) &&
           std::fabs(a.invScale - b.invScale) <= kScaleEpsilon && std::fabs(a.lodFade - b.lodFade) < kLODFadeEpsilon;
}

} // namespace

bool SameForwardLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    // Unlit draws all share one block.
    if (&a == &b)
        return true;
    // The spherical harmonics are compared byte for byte, so 0 and -0 count as different; only the
    // two blend factors have a tolerance.
    return a.mainLight == b.mainLight && a.addLightCount == b.addLightCount &&
           a.vertexLightCount == b.vertexLightCount && a.lights == b.lights &&
           std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0 &&
           std::fabs(a.lastAddLightBlend - b.lastAddLightBlend) <= kScaleEpsilon &&
           std::fabs(a.lastVertexLightBlend - b.lastVertexLightBlend) <= kScaleEpsilon;
}

DrawStateKey MakeDrawStateKey(const QueuedRenderObject& object, int subShader, int passIndex)
{
    // The node must already have its draw state, from CopyDrawState or TakeDrawState; otherwise
    // the renderer kind and properties hash read here are still defaults.
    const VisibleNode& node = *object.node;
    const TransformInfo& info = *node.transformInfo;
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
    // A key equals itself even when it is invalid or has no lights.
    if (&a == &b)
        return true;
    // Missing lights make the keys differ, which also protects the dereferences below.
    if (!a.valid || !b.valid || a.lights == nullptr || b.lights == nullptr)
        return false;
    return SameCommonState(a, b) && SameForwardLights(*a.lights, *b.lights);
}

bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b)
{
    if (&a == &b)
        return true;
    // Tests the vertex light block, so a key given only forward lights never matches another key
    // here.
    if (!a.valid || !b.valid || a.vertexLights == nullptr || b.vertexLights == nullptr)
        return false;
    return SameCommonState(a, b) && *a.vertexLights == *b.vertexLights;
}

} // namespace Orvex
