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

// The fields compared exactly come first, four or eight bytes each and without padding, so that
// two keys compare them as a few words.
struct DrawStateKey
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    Vector4f lightmapTilingOffset{1, 1, 0, 0}; // bit for bit
    int32_t valid = false;                     // a reset key equals no other
    int32_t rendererKind = 0;
    int32_t transformType = 0;
    int32_t subShader = -1;
    int32_t passType = 0;
    int32_t passIndex = 0;
    int32_t inShadowRange = false;
    int32_t shadowCascade = 0; // the main light's cascade a receiver reads
    int32_t lightmapIndex = 255;
    uint32_t customPropertiesHash = 0;
    // Compared within a tolerance.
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
bool DrawStateEqualsVertexLit(const DrawStateKey& a, const DrawStateKey& b);

} // namespace Orvex
