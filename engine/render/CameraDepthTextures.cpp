/*
 * Draws the culled nodes with a replacement shader into temporary render textures and publishes
 * them as global texture properties for later shaders. UpdateDepthTextures decides which textures
 * are needed, sets the soft particle keyword and calls RenderDepthTexture for each. The camera
 * keeps instance IDs instead of pointers, and an ID of 0 means no texture.
 * ReleaseTemporaryTextures gives the textures back to the pool, so it has to run after the last
 * draw that samples them.
 */
#include "engine/render/CameraDepthTextures.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderReplacement.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"

namespace Orvex
{
namespace
{
constexpr const char* kReplacementTag = "RenderType";
constexpr int kRenderingPathPrePass = 2;
constexpr int kReadWriteLinear = 1;

// Render textures keep their depth in a renderbuffer here (see
// RenderTexture::Create), so no depth buffer can be sampled afterwards.
constexpr bool kDeviceHasSampledDepthBuffer = false;

// Null covers three cases alike: no script mapper, no shader of that name, and a shader that is
// not supported here. Callers skip the texture on null.
Shader* FindSupportedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

// An ID that resolves to no object gives null. The class check comes before the static_cast
// because an ID alone does not prove that the object is a render texture.
RenderTexture* TemporaryByID(int instanceID)
{
    Object* object = instanceID != 0 ? InstanceIDToObjectNoLoad(instanceID) : nullptr;
    return object != nullptr && object->IsDerivedFrom(kRenderTextureClassID) ? static_cast<RenderTexture*>(object)
                                                                             : nullptr;
}

// Zeroes the caller's ID even when the texture or the pool is gone, so a second call releases
// nothing and the getters return null afterwards.
void ReleaseTemporary(int& instanceID)
{
    RenderTexture* rt = TemporaryByID(instanceID);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (rt != nullptr && pool != nullptr)
        pool->Release(rt);
    instanceID = 0;
}

bool SoftParticlesEnabled()
{
    const QualitySettings* quality = GetQualitySettings();
    if (quality == nullptr || quality->GetCurrentIndex() < 0 || quality->GetCurrentIndex() >= quality->GetLevelCount())
        return false;
    return quality->GetCurrent().softParticles;
}

void SetGlobalTexture(RenderTexture& rt, const char* name)
{
    const Veltrace::TextureDesc desc = DescribeTexture(rt);
    Veltrace::GetGlobalPropertySheet().SetTextureByHandle(FastPropertyName(name).id, desc.id, desc.width, desc.height,
                                                          desc.texelWidth, desc.texelHeight, desc.uScale, desc.vScale);
}

// The texture's colour with the depth of the camera's target, so that what
// the camera already drew hides what lies behind it.
void BindWithCameraDepth(Camera& camera, RenderTexture& rt)
{
    GfxDevice& device = *GetGfxDevice();
    if (!rt.IsCreated())
        rt.Create();
    RenderTexture* target = camera.GetTargetTexture();
    RenderSurfaceBase* depth = target != nullptr && target->GetDepthSurface() != nullptr
                                   ? target->GetDepthSurface()
                                   : device.GetBackBufferDepthSurface();
    RenderSurfaceBase* color = rt.GetColorSurface();
    device.SetRenderTargets(1, &color, depth);
    device.SetViewport(0, 0, rt.GetWidth(), rt.GetHeight());
}
} // namespace

Shader* GetCameraDepthTextureShader()
{
    return FindSupportedShader("Hidden/Camera-DepthTexture");
}

Shader* GetCameraDepthNormalsTextureShader()
{
    return FindSupportedShader("Hidden/Camera-DepthNormalTexture");
}

RenderTexture* Camera::GetDepthTexture() const
{
    return TemporaryByID(m_DepthTextureID);
}

RenderTexture* Camera::GetDepthNormalsTexture() const
{
    return TemporaryByID(m_DepthNormalsTextureID);
}

void Camera::UpdateDepthTextures(CullResults& results)
{
    const int softParticlesKeyword = GetShaderKeywordIndex("SOFTPARTICLES_ON");
    ShaderKeywordSet& keywords = GlobalShaderKeywords();
    // The keyword set is global, so a value left by the camera rendered before is cleared first.
    // The early returns below then leave the keyword off unless it was enabled for this camera.
    keywords.Disable(softParticlesKeyword);
    const bool softParticles = SoftParticlesEnabled();
    const bool prePass = results.parameters.renderingPath == kRenderingPathPrePass;
    if (softParticles && prePass)
        keywords.Enable(softParticlesKeyword);

    const GraphicsCaps& caps = GetGraphicsCaps();
    int mode = m_DepthTextureMode;
    // Example: a pre-pass camera asking for depth-normals on a device without depth render
    // textures ends with the depth bit alone. With them, both bits are cleared and a mode of 0
    // returns below.
    if (prePass)
    {
        // The pre-pass loop makes both textures itself where it can.
        if (caps.hasDepthRenderTexture)
            mode &= ~kDepthTextureModeDepth;
        else
            mode |= kDepthTextureModeDepth;
        mode &= ~kDepthTextureModeDepthNormals;
    }
    if (mode == 0 || caps.shaderLevel < 20)
        return;
    if (!caps.hasRenderToTexture || !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    if (softParticles && (mode & kDepthTextureModeDepth) != 0)
        keywords.Enable(softParticlesKeyword);
    if (!IsValidToRender())
        return;

    bool rendered = false;
    if ((mode & kDepthTextureModeDepth) != 0)
    {
        if (Shader* shader = GetCameraDepthTextureShader())
        {
            RenderDepthTexture(results, m_DepthTextureID, *shader, kRTFormatDepth, ColorRGBAf{1, 1, 1, 1},
                               "_CameraDepthTexture");
            rendered = true;
        }
    }
    if ((mode & kDepthTextureModeDepthNormals) != 0)
    {
        if (Shader* shader = GetCameraDepthNormalsTextureShader())
        {
            RenderDepthTexture(results, m_DepthNormalsTextureID, *shader, kRTFormatARGB32, ColorRGBAf{0.5f, 0.5f, 1, 1},
                               "_CameraDepthNormalsTexture");
            rendered = true;
        }
    }
    // RenderDepthTexture leaves its own texture active. On the GLES renderers the camera's target
    // is bound again here; on others the texture stays active until the next target is set.
    const int renderer = GetGfxDevice()->GetRenderer();
    if (rendered && (renderer == kRendererGLES20 || renderer == kRendererGLES20Desktop || renderer == kRendererGLES30))
        RenderTexture::SetActive(GetTargetTexture());
}

// textureID is the camera's own field, so the texture of an earlier render is released before the
// ID is overwritten. If the pool gives nothing, the ID stays 0 and the global property is not
// touched.
void Camera::RenderDepthTexture(CullResults& results, int& textureID, Shader& shader, int format,
                                const ColorRGBAf& clearColor, const char* globalName)
{
    ReleaseTemporary(textureID);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* rt =
        pool != nullptr ? pool->GetTemporary(-1, -1, kDepthFormat24, format, 0, kReadWriteLinear, 1) : nullptr;
    if (rt == nullptr)
        return;
    textureID = rt->GetInstanceID();
    // Nearest filtering, since blending neighbouring depths would give a depth that lies on no
    // surface.
    rt->GetSettings().filterMode = kTexFilterNearest;
    rt->ApplySettings();
    RenderTexture::SetActive(rt);
    GfxDevice& device = *GetGfxDevice();
    device.Clear(kGfxClearAll, clearColor, 1.0f, 0);
    // No flags: the matrices and shader parameters are set, but the texture just activated stays
    // bound and the image filters are not prepared. With kRenderFlagSetRenderTarget the nodes
    // would be drawn into the camera's target instead.
    SetupRender(0);
    RenderNodesWithReplacement(results.nodes, shader, kReplacementTag);
    device.SetNormalizationBackface(0, false);
    SetGlobalTexture(*rt, globalName);
}

void Camera::ReleaseTemporaryTextures()
{
    ReleaseTemporary(m_DepthTextureID);
    ReleaseTemporary(m_DepthNormalsTextureID);
}

void RenderAddedDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                              const std::vector<QueuedRenderObject>& objects, bool madeDepthTexture, bool leftoverCall,
                              bool setupFlag)
{
    // A null depthTexture or an empty list ends the call even when a depth-normals texture was
    // passed.
    if (depthTexture == nullptr || objects.empty())
        return;
    const int mode = camera.GetDepthTextureMode();
    const int setupFlags =
        setupFlag ? kRenderFlagSetRenderTarget : kRenderFlagSetRenderTarget | kRenderFlagSecondIntermediate;
    if (kDeviceHasSampledDepthBuffer && !leftoverCall && (mode & kDepthTextureModeDepth) != 0)
    {
        if (Shader* shader = GetCameraDepthTextureShader())
        {
            if (madeDepthTexture)
                RenderTexture::SetActive(depthTexture);
            else
                BindWithCameraDepth(camera, *depthTexture);
            RenderWithReplacement(objects, *shader, kReplacementTag);
            camera.SetupRender(setupFlags);
        }
    }
    if (depthNormalsTexture != nullptr && (mode & kDepthTextureModeDepthNormals) != 0)
    {
        if (Shader* shader = GetCameraDepthNormalsTextureShader())
        {
            // The texture is not cleared, so the normals drawn before the scene stay where these
            // objects do not cover them.
            BindWithCameraDepth(camera, *depthNormalsTexture);
            RenderWithReplacement(objects, *shader, kReplacementTag);
            // The binding above replaced the camera's target, so it is bound again before the
            // caller goes on drawing. kRenderFlagPrepareImageFilters is left out because the
            // filters must not be prepared twice in one render.
            camera.SetupRender(setupFlags);
        }
    }
}

} // namespace Orvex
