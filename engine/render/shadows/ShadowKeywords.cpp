/*
 * Translates a light's type and shadow type into the global keywords that select how shaders read
 * shadows. The state is shared by all that is drawn afterwards, so both setters write all seven
 * keywords and leave nothing over from the light before. The two queries at the end report what
 * the device and the quality level permit and change nothing.
 */
#include "engine/render/shadows/ShadowKeywords.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/ShaderKeywords.h"

namespace Orvex
{
namespace
{
struct ShadowKeywordIndices
{
    int off = kKeywordShadowsOff;
    int depth = kKeywordShadowsDepth;
    int screen = kKeywordShadowsScreen;
    int cube = kKeywordShadowsCube;
    int soft = kKeywordShadowsSoft;
    int splitSpheres = kKeywordShadowsSplitSpheres;
    int native = kKeywordShadowsNative;
};

// Fixed keywords keep their indices when the registry is made again.
const ShadowKeywordIndices& Keywords()
{
    static const ShadowKeywordIndices indices;
    return indices;
}

void Set(int index, bool on)
{
    if (on)
        GlobalShaderKeywords().Enable(index);
    else
        GlobalShaderKeywords().Disable(index);
}

bool UsesStableFit()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrent().shadowProjection == 1;
}
} // namespace

// Switches on exactly one of the screen, depth and cube keywords, even for a shadow type of none;
// SetNoShadowKeywords is the call that selects the unshadowed variant.
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed)
{
    const ShadowKeywordIndices& k = Keywords();
    Set(k.off, false);
    // Cleared up front because the point light branch does not set it again.
    Set(k.native, false);
    Set(k.soft, shadowType == kShadowsSoft && softAllowed);
    Set(k.splitSpheres, shadowType != kShadowsNone && lightType == kLightDirectional && UsesStableFit());
    const bool nativeCompare = GetGraphicsCaps().hasShadowSamplers;
    // Tested before the light type, so a screen-space term wins whatever light it came from.
    if (screenSpace)
    {
        Set(k.screen, true);
        Set(k.depth, false);
        Set(k.cube, false);
        Set(k.native, nativeCompare);
    }
    else if (lightType == kLightPoint)
    {
        Set(k.cube, true);
        Set(k.depth, false);
        Set(k.screen, false);
    }
    else
    {
        Set(k.depth, true);
        Set(k.cube, false);
        Set(k.screen, false);
        Set(k.native, nativeCompare);
    }
}

void SetNoShadowKeywords()
{
    const ShadowKeywordIndices& k = Keywords();
    Set(k.off, true);
    for (int index : {k.depth, k.screen, k.cube, k.soft, k.splitSpheres, k.native})
        Set(index, false);
}

bool DeviceSupportsShadows()
{
    // The capabilities are read only once a device exists.
    if (!IsGfxDevice())
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.shaderLevel >= 20 && caps.hasRenderToTexture && caps.hasRenderToCubemap &&
           caps.npotRenderTextureLevel >= 1;
}

bool AreSoftShadowsEnabled()
{
    // The order matters: the device is dereferenced only after the check that there is one.
    if (!IsGfxDevice() || GetGfxDevice()->GetRenderer() == kRendererGLES20)
        return false;
    const QualitySettings* quality = GetQualitySettings();
    // A shadows level of 1 is not enough for soft shadows, and missing quality settings count as
    // none.
    return quality != nullptr && quality->GetCurrent().shadows > 1 && quality->GetCurrent().shadowDistance > 0.0f;
}

} // namespace Orvex
