/*
 * Ranks the lights that reach a renderer and deals them out to the shading paths.
 * SelectForwardLights scores them through SortLightsByImportance, walks the list from the top to
 * fill the main, additive and vertex lights, and lets AddLightToSH fold others into coefficients
 * that already hold the ambient; the probes are added last. SelectVertexLights uses the same
 * ranking without the split. The results point into the ActiveLights passed in, so they hold only
 * while its array stays unchanged.
 */
#include "engine/render/lighting/ForwardLights.h"

#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/shaders/ColorSpace.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// The bias puts important lights above automatic ones and unimportant ones below, as long as the
// plain scores stay well under 1000. Gaps of 1000 or more are read below as a change of mode.
float RenderModeBias(int mode)
{
    return mode == kLightRenderImportant ? 1000.0f : mode == kLightRenderNotImportant ? -1000.0f : 0.0f;
}

float Blend(const std::vector<LightImportance>& pairs, int k)
{
    const float before = pairs[k - 1].importance, at = pairs[k].importance, after = pairs[k + 1].importance;
    if (before - after >= 1000.0f)
        return 1.0f;
    return std::clamp((at - after) / (before - after + 0.001f), 0.0f, 1.0f);
}

void ShBasis(const Vector3f& d, float y[9])
{
    y[0] = 0.2820948f;
    y[1] = -0.4886025f * d.y;
    y[2] = 0.4886025f * d.z;
    y[3] = -0.4886025f * d.x;
    y[4] = 1.0925485f * d.x * d.y;
    y[5] = -1.0925485f * d.y * d.z;
    y[6] = 0.9461747f * (d.z * d.z - 1.0f / 3.0f);
    y[7] = -1.0925485f * d.x * d.z;
    y[8] = 0.5462742f * (d.x * d.x - d.y * d.y);
}
} // namespace

// At the range itself this is still 1/26, about 0.04, not 0. The range must not be 0.
float LightAttenuation(float range, float squaredDistance)
{
    return 1.0f / (1.0f + squaredDistance * 25.0f / (range * range));
}

void SortLightsByImportance(std::vector<LightImportance>& out, const int* indices, int count,
                            const ActiveLights& lights, const Vector3f& center)
{
    out.clear();
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = lights.lights[indices[i]];
        const Light& light = *record.light;
        const ColorRGBAf& c = light.GetColor();
        // The score is weighted brightness times intensity. A white directional light of intensity
        // 1 scores 1, or 16 with shadows, while a point light of that colour scores about 0.04 at
        // the edge of its range.
        float importance = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * light.GetIntensity();
        if (light.GetType() == kLightDirectional)
            importance *= light.GetShadows() != kShadowsNone ? 16.0f : 1.0f;
        else
            importance *= LightAttenuation(light.GetRange(), SqrMagnitude(light.GetWorldPosition() - center));
        importance += RenderModeBias(record.renderMode);
        out.push_back({indices[i], importance});
    }
    // Lights with equal scores may come out in either order, since std::sort is not stable.
    std::sort(out.begin(), out.end(),
              [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
}

void AddLightToSH(const LitRendererInfo& renderer, const ActiveLight& record, float sh[9][3], float weight)
{
    const Light& light = *record.light;
    Vector3f direction;
    float strength = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
        direction = -light.GetForward();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - renderer.center;
        const float length = Magnitude(toLight);
        direction = length > 0.00001f ? toLight / length : Vector3f(0, 0, 0);
        const float range = light.GetRange();
        // For an object larger than the light's range the strength shrinks by the ratio of the
        // squares: range 2 and sizeSqr 16 give 4 / 16 = 0.25. The attenuation then uses at least
        // 16 as the squared distance, here 1 / (1 + 100), so a light close to the centre does not
        // flare up.
        const float sizeSqr = SqrMagnitude(renderer.localExtents) / renderer.invScale;
        if (sizeSqr > range * range)
            strength *= range * range / sizeSqr;
        strength *= LightAttenuation(range, std::max(SqrMagnitude(toLight), sizeSqr));
    }
    ColorRGBAf color = light.GetColor();
    // The ambient in the coefficients is already linear, so the light's colour has to be converted
    // before it is added.
    if (GetActiveColorSpace() == kColorSpaceLinear)
        color =
            ColorRGBAf{GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a};
    float y[9];
    // A zero direction still leaves y[6] at about -0.315, which is why the terms after the first
    // are cleared by hand.
    ShBasis(direction, y);
    // Without a direction (the object sits on the light) the light is all around: the constant term only.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)
        std::fill(y + 1, y + 9, 0.0f);
    const float channels[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < 3; ++c)
            sh[i][c] += channels[c] * strength * 2.0f * weight * 2.9567931f * y[i];
}

void SelectForwardLights(const int* indices, int count, const ActiveLights& lights, const LitRendererInfo& renderer,
                         const ForwardLightsParams& params, ForwardLightsBlock& out)
{
    out = ForwardLightsBlock{};
    int considered = count;
    if (!params.vertexLitPath)
    {
        // Everything from the first offscreen light on is dropped, so the caller has to list
        // offscreen lights last.
        for (int i = 0; i < count; ++i)
        {
            if (lights.lights[indices[i]].isOffscreen)
            {
                considered = i;
                break;
            }
        }
    }
    std::vector<LightImportance> pairs;
    SortLightsByImportance(pairs, indices, considered, lights, renderer.center);
    const int n = static_cast<int>(pairs.size());

    if (params.vertexLitPath)
    {
        // This path fills vertex lights only: there is no main light and sh stays zero.
        const int vertexCount = std::min({params.maxVertexLights, 8, n});
        out.vertexLightCount = vertexCount;
        for (int i = 0; i < vertexCount; ++i)
            out.lights.push_back(&lights.lights[pairs[i].index]);
        return;
    }

    // Shifting by 32 or more is undefined. A bit of 0 fails the mask test instead.
    const uint32_t layerBit = renderer.layer < 32 ? 1u << renderer.layer : 0u;
    if (lights.hasMainLight && !lights.lights.empty())
    {
        const ActiveLight& first = lights.lights[0];
        if ((first.cullingMask & layerBit) != 0 && !first.hasCookie &&
            !(renderer.lightProbes && !params.dualLightmaps && first.lightmappingForRender == kLightmappingAuto))
            out.mainLight = &first;
    }
    // Ambient light has no direction, so it touches the constant term alone; 3.5449078 is the
    // inverse of that term's 0.2820948.
    out.sh[0][0] = params.ambient.r * 3.5449078f;
    out.sh[0][1] = params.ambient.g * 3.5449078f;
    out.sh[0][2] = params.ambient.b * 3.5449078f;

    std::vector<const ActiveLight*> additive, vertex;
    int lastAdd = -1;
    for (int j = 0; j < n; ++j)
    {
        const ActiveLight& record = lights.lights[pairs[j].index];
        const int mode = record.renderMode;
        const bool skip = renderer.lightmapped && record.lightmappingForRender == kLightmappingRealtimeOnly;
        if (pairs[j].index == 0 && lights.hasMainLight && out.mainLight != nullptr && !skip)
            continue;
        // The list is sorted, so the first directional light to qualify is also the most important
        // one that does.
        if (out.mainLight == nullptr && record.lightType == kLightDirectional && mode != kLightRenderNotImportant &&
            !record.hasCookie && !skip)
        {
            out.mainLight = &record;
            continue;
        }
        const int addCount = static_cast<int>(additive.size());
        // Important lights are added even past the limit, but count towards it. With a limit of 2,
        // an important light followed by two automatic point lights fills it at j = 1, which
        // becomes lastAdd; the third light moves on to the branch below.
        if ((mode == kLightRenderImportant || (mode == kLightRenderAuto && addCount < params.pixelLightLimit)) &&
            !params.noAddPass)
        {
            additive.push_back(&record);
            if (static_cast<int>(additive.size()) == params.pixelLightLimit && mode != kLightRenderImportant)
                lastAdd = j;
        }
        else if (!renderer.lightmapped)
        {
            // Directional lights and those after the fourth vertex light go into the coefficients.
            // A lightmapped renderer gets neither.
            if (record.lightType == kLightDirectional || vertex.size() > 3)
                AddLightToSH(renderer, record, out.sh, 1.0f);
            else
                vertex.push_back(&record);
        }
    }

    int k = static_cast<int>(additive.size() + vertex.size()) - 1;
    // Fading needs a neighbour on both sides: with no light ranked after it, there is none to swap
    // with.
    if (lastAdd >= 1 && lastAdd < n - 1 && pairs[lastAdd - 1].importance - pairs[lastAdd + 1].importance < 1000.0f)
    {
        out.lastAddLightBlend = Blend(pairs, lastAdd);
        if (!renderer.lightmapped)
        {
            const ActiveLight& faded = lights.lights[pairs[lastAdd].index];
            // What the additive light loses comes back here: at a blend of 0.7 the coefficients
            // receive the remaining 0.3.
            if (faded.lightType == kLightDirectional)
                AddLightToSH(renderer, faded, out.sh, 1.0f - out.lastAddLightBlend);
            else
            {
                const int before = static_cast<int>(additive.size() + vertex.size());
                // The fading light is now listed twice, as an additive and as the first vertex
                // light. Entering at the front leaves the least important one at the back, where
                // it gives way if the list would exceed four.
                vertex.insert(vertex.begin(), &faded);
                if (vertex.size() == 5)
                {
                    vertex.pop_back();
                    k = before - 2;
                }
                else
                    k = before - 1;
            }
        }
    }
    if (!vertex.empty())
    {
        out.lastVertexLightBlend = 1.0f;
        if (k >= 1 && k < n - 1 && pairs[k - 1].importance - pairs[k + 1].importance < 1000.0f)
            out.lastVertexLightBlend = Blend(pairs, k);
    }
    // The probes' light around the renderer joins the ambient and the folded lights.
    if (renderer.lightProbes && params.lightProbes != nullptr && !params.lightProbes->tetrahedra.empty())
    {
        float probe[27], weights[4];
        int hint = -1, steps = 0;
        // probe holds nine colour triples in the order of sh: green of coefficient 2 is probe[7].
        // The weights and steps are not used afterwards.
        InterpolateLightProbes(*params.lightProbes, renderer.center, renderer.probeHint, probe, hint, weights, steps);
        for (int i = 0; i < 9; ++i)
            for (int c = 0; c < 3; ++c)
                out.sh[i][c] += probe[i * 3 + c];
    }
    out.addLightCount = static_cast<int>(additive.size());
    out.vertexLightCount = static_cast<int>(vertex.size());
    // addLightCount marks the split: with 2 additive and 3 vertex lights, entries 0 and 1 are
    // additive and 2 to 4 are vertex lights.
    out.lights = additive;
    out.lights.insert(out.lights.end(), vertex.begin(), vertex.end());
}

void SelectVertexLights(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                        int maxVertexLights, std::vector<const ActiveLight*>& out)
{
    std::vector<LightImportance> pairs;
    SortLightsByImportance(pairs, indices, count, lights, center);
    // Offscreen lights take part here, unlike in the forward selection.
    const int n = std::min({maxVertexLights, 8, count});
    out.clear();
    for (int i = 0; i < n; ++i)
        out.push_back(&lights.lights[pairs[i].index]);
}

} // namespace Orvex
