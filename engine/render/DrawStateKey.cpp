#include "engine/render/internal/DrawStateKey.h"

#include "engine/render/BaseRenderer.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/lighting/ForwardLights.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr float kScaleEpsilon = 1e-6f;
constexpr float kLODFadeEpsilon = 0.0625f;

// The exact fields from the material to the custom properties' hash, as words.
constexpr size_t kExactBytes = offsetof(DrawStateKey, invScale);
static_assert(kExactBytes % 8 == 0 && offsetof(DrawStateKey, material) == 0, "the exact fields are whole words");
static_assert(offsetof(DrawStateKey, customPropertiesHash) + sizeof(uint32_t) == kExactBytes, "no padding");

bool SameCommonState(const DrawStateKey& a, const DrawStateKey& b)
{
    uint64_t x[kExactBytes / 8], y[kExactBytes / 8];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    uint64_t differ = 0;
    for (size_t i = 0; i < kExactBytes / 8; ++i)
        differ |= x[i] ^ y[i];
    return differ == 0 && std::fabs(a.invScale - b.invScale) <= kScaleEpsilon &&
           std::fabs(a.lodFade - b.lodFade) < kLODFadeEpsilon;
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
    return SameCommonState(a, b) && SameLights(*a.lights, *b.lights);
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
