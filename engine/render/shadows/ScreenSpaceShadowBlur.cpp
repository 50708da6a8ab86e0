/*
 * Blurs a collected shadow texture into a fresh temporary by drawing one full-screen quad.
 * BlurScreenSpaceShadows publishes the fade parameters globally, obtains the target, chooses
 * between two blur materials, and writes the eight scaled tap offsets into the chosen one before
 * setting its pass. The input must stay alive until the quad is drawn, so on the normal path it is
 * released last.
 */
#include "engine/render/shadows/ScreenSpaceShadowBlur.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"

#include <algorithm>
#include <string>

namespace Orvex
{
// The lengths run from about 0.56 to 1.24, so the radius is a scale and not a limit: a radius of 2
// reaches about 2.5 texels.
const float kShadowBlurTaps[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f}, {0.59923f, -0.8811f},
    {-0.288248f, -0.855525f}, {0.038728f, 0.890072f},  {0.9541f, -0.130284f},  {-0.455428f, 0.317178f},
};

float ShadowBlurScreenScale(float windowWidth, float windowHeight)
{
    // The factors are 1/640 and 1/480. A window of 800 x 600 gives 1.25 * 1.25 = 1.5625; 1280 x
    // 720 gives 3, held to 2; 320 x 240 gives 0.25, raised to 1.
    const float scale = windowWidth * 0.0015625f * windowHeight * 0.0020833334f;
    return scale < 1.0f ? 1.0f : std::min(2.0f, scale);
}

RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, int, float farClip, float softness, float softnessFade)
{
    // Without a pool the input itself comes back unblurred and unreleased, so the caller has one
    // texture to release either way.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr || collected == nullptr)
        return collected;
    GfxDevice& device = *GetGfxDevice();
    static const FastPropertyName blurParams("orvex_ShadowBlurParams");
    // Both values are divided by the far distance, which must not be zero. A far distance of 100
    // and a fade of 1 give 0.002 and 0.04.
    Veltrace::GetGlobalPropertySheet().SetVector(blurParams.id,
                                                 Vector4f(0.2f / farClip, 4.0f * softnessFade / farClip, 0, 0));
    collected->SetFilterMode(0);

    RenderTexture* target = pool->GetTemporary(-1, -1, 0, 0, 0, 1, 1);
    if (target == nullptr)
    {
        // The input is given up on failure too: after a null result the caller holds no texture.
        pool->Release(collected);
        return nullptr;
    }
    RenderTexture::SetActive(target, 0, -1, 0);
    // In wireframe the quad would fill only its edges, so the mode is turned off for the draw and
    // put back at the end.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);

    const Rectf& window = GetRenderManager().GetWindowRect();
    const float scale = ShadowBlurScreenScale(window.width, window.height);
    Material* rotated = GetRenderMaterial("Hidden/Shadow-ScreenBlurRotated");
    Material* plain = GetRenderMaterial("Hidden/Shadow-ScreenBlur");
    Material* material = nullptr;
    float radius = softness;
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        // The rotated shader gets a smaller radius for the same softness: 4 becomes 3.2.
        radius = softness * 0.8f;
    }
    else
        material = plain;

    {
        DeviceMatrixScope matrices;
        device.Clear(kGfxClearColor, ColorRGBAf{1, 0, 1, 0}, 1.0f, 0);
        if (material != nullptr)
        {
            // Turns texels into texture coordinates, each axis by its own size. A radius of 3.2 at
            // scale 2 is 6.4 texels, or 0.005 across a texture 1280 wide.
            const float k = radius * scale;
            const float kx = k / float(collected->GetDataWidth());
            const float ky = k / float(collected->GetDataHeight());
            for (int i = 0; i < 8; ++i)
            {
                const FastPropertyName name(("_BlurOffsets" + std::to_string(i)).c_str());
                material->SetColor(name, ColorRGBAf{kx * kShadowBlurTaps[i][0], ky * kShadowBlurTaps[i][1], 0, 0});
            }
            static const FastPropertyName mainTex("_MainTex");
            material->SetTexture(mainTex, collected);
            // If the pass cannot be set, the target is returned holding just the clear colour.
            if (material->SetPass(0) != nullptr)
            {
                LoadFullScreenOrtho(-1.0f, 100.0f);
                device.ImmediateBegin(kPrimitiveQuads);
                device.ImmediateTexCoord(0, 0, 0, 0);
                device.ImmediateVertex(0, 0, 0);
                device.ImmediateTexCoord(0, 1, 0, 0);
                device.ImmediateVertex(1, 0, 0);
                device.ImmediateTexCoord(0, 1, 1, 0);
                device.ImmediateVertex(1, 1, 0);
                device.ImmediateTexCoord(0, 0, 1, 0);
                device.ImmediateVertex(0, 1, 0);
                device.ImmediateEnd();
            }
        }
    }
    pool->Release(collected);
    device.SetWireframe(wireframe);
    return target;
}

} // namespace Orvex
