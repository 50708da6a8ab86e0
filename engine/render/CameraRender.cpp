/*
 * Runs one camera's render from start to finish. Render updates the velocity, makes the depth
 * textures, calls SetupRender, runs the render loop between two messages, lets the image filters
 * carry the picture to the target and then releases the temporaries. SetupRender chooses what the
 * scene is drawn into, an intermediate texture or the camera's target, and keeps the choice in
 * m_CurrentTarget. It can run several times within one render, and its flags tell the first setup
 * from later ones. Clear and ClearWithSkybox act on the target and viewport already bound.
 */
#include "engine/render/Camera.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/render/CullResults.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/render/lighting/Skybox.h"
#include "engine/shaders/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// The sRGB curve: a straight line near black, then a power, so 0.5 gives about 0.214. Values from
// 1 up, which HDR colours can have, take the plain power; both formulas give 1 at 1, so there is
// no jump.
float GammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

void SendToCamera(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageAny(message, data);
}

int QualityAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettings();
    if (quality == nullptr || quality->GetCurrentIndex() < 0 || quality->GetCurrentIndex() >= quality->GetLevelCount())
        return 0;
    return quality->GetCurrent().antiAliasing;
}

// The back buffer is multisampled by the quality level and the device can resolve into textures.
bool MultisampledBackBuffer()
{
    return GetGraphicsCaps().msaaRenderToTexture && QualityAntiAliasing() > 1;
}
} // namespace

bool Camera::NeedsIntermediateTarget() const
{
    // The pre-pass shares the target's depth with its buffers; the back buffer's cannot be shared.
    if (GetRenderingPath() == kRenderPathPrePass)
        return true;
    // Filters on a multisampled back buffer read it back instead of losing its samples.
    if (MultisampledBackBuffer())
        return false;
    return m_ImageFilters.HasFilters();
}

int Camera::GetIntermediateSampleCount() const
{
    const RenderTexture* target = GetTargetTexture();
    if (target == nullptr || !GetGraphicsCaps().msaaRenderToTexture || GetRenderingPath() == kRenderPathPrePass)
        return 1;
    return target->GetAntiAliasing();
}

// SetupRender copies a target texture's picture into the first intermediate texture, but not the
// back buffer's. A camera that keeps what is already on the back buffer, with kClearDepthOnly for
// example, therefore draws straight onto it; in an intermediate texture that picture would be
// missing.
bool Camera::SkipsIntermediateTarget() const
{
    if (NeedsIntermediateTarget() || HasTargetTexture())
        return false;
    return MultisampledBackBuffer() || (m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor);
}

void Camera::MakeCurrent()
{
    GetRenderManager().SetCurrentCamera(this);
    SetupRender(kRenderFlagExplicit | kRenderFlagSetRenderTarget);
}

void Camera::Render(CullResults& results, int renderFlags)
{
    if (!IsValidToRender() || !results.valid)
        return;
    // Code run by the messages below can call Render on the same camera again. The inner call
    // would release textures the outer one still uses, so it is refused.
    if (m_IsRendering)
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the "
                            "camera (Camear.CopyFrom) if you wish to do this.",
                            GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    // Velocity is the movement since the last render: 0.5 units with an inverse delta of 60 gives
    // 30 units per second. It has to be computed before m_LastPosition is overwritten.
    if (TimeManager* time = GetTimeManager())
    {
        const float inverse = time->GetInvDeltaTime();
        m_Velocity = Vector3f((position.x - m_LastPosition.x) * inverse, (position.y - m_LastPosition.y) * inverse,
                              (position.z - m_LastPosition.z) * inverse);
    }
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);
    // Comes before SetupRender because drawing the depth textures binds targets of their own and
    // runs a setup without flags; the full setup has to be the last one before the scene.
    UpdateDepthTextures(results);
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);

    // An invalid camera skips the drawing, but the lines after this block still run; otherwise
    // m_IsRendering would stay set and block later renders.
    if (IsValidToRender())
    {
        const bool messages = (renderFlags & kRenderFlagReplacementShader) == 0;
        if (messages)
            SendToCamera(*this, kPreRender);
        m_RenderLoop->Run(results);
        if (messages)
            SendToCamera(*this, kPostRender);
        // The enabled state is read after the messages, so a camera they switched off skips the
        // filters and the GUI, unless the render was explicit.
        if ((renderFlags & kRenderFlagExplicit) != 0 || GetEnabled())
        {
            if (results.replacementShader == nullptr)
                RenderPostSceneObjects();
            // Replacement renders too: a scene drawn into an intermediate texture only reaches the target here.
            if (m_ImageFilters.HasFilters() || m_ImageFilters.GetFirstTexture() != nullptr)
                m_ImageFilters.Run(GetTargetTexture(), NeedsIntermediateTarget(), false, false, m_HDR);
            if (const auto guiLayer = GetRenderHooks().renderGUILayer;
                guiLayer != nullptr && (renderFlags & kRenderFlagReplacementShader) == 0)
                guiLayer(*this);
        }
        GetGfxDevice()->SetNormalizationBackface(0, false);
    }
    m_CurrentTarget = GetTargetTexture();
    m_IsRendering = false;
    // The first eye of a stereo pair keeps them for the second.
    if ((renderFlags & kRenderFlagKeepIntermediates) == 0)
        m_IntermediateRenderers.Resize(0);
    m_RenderLoop->ReleaseTemporaries();
    // Comes last because the scene and the filters may sample the depth textures through their
    // global names.
    ReleaseTemporaryTextures();
}

void Camera::RenderPostSceneObjects()
{
    // Flares (for a camera with a flare layer) first: "OnRenderObject" behaviours draw over them.
    GetFlareManager().RenderFlares();
    GetRenderManager().InvokeOnRenderObject();
}

void Camera::SetupRender(int renderFlags)
{
    GfxDevice& device = *GetGfxDevice();
    RenderManager& manager = GetRenderManager();
    const RectInt pixelRect = RectfToRectInt(GetPixelRect());
    manager.SetCurrentViewPort(pixelRect);
    const bool needsIntermediate = NeedsIntermediateTarget();
    // Preparing comes before the textures are fetched below. A later setup in the same render
    // leaves the flag out, so that it finds the textures the scene was drawn into.
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0)
        m_ImageFilters.Prepare(needsIntermediate, m_HDR, GetIntermediateSampleCount());
    m_CurrentTarget = nullptr;
    if (!SkipsIntermediateTarget())
    {
        // The scene starts in the first texture: filters marked opaque read it and write the second, which
        // the rest of the scene and the other filters then use.
        if ((renderFlags & kRenderFlagSecondIntermediate) != 0)
            m_CurrentTarget = m_ImageFilters.GetSecondTexture();
        else
        {
            m_CurrentTarget = m_ImageFilters.GetFirstTexture();
            // A camera that keeps (part of) its target's picture must find it in the texture it draws into.
            // Only when the filters were just prepared: later setups of the same render must not copy over it.
            RenderTexture* target = GetTargetTexture();
            if ((renderFlags & kRenderFlagPrepareImageFilters) != 0 && m_CurrentTarget != nullptr && target != nullptr &&
                (m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing))
                Graphics::Blit(target, m_CurrentTarget);
        }
    }
    if (m_CurrentTarget == nullptr)
        m_CurrentTarget = GetTargetTexture();
    if ((renderFlags & kRenderFlagSetRenderTarget) != 0)
    {
        RenderTexture* target = m_CurrentTarget;
        RenderTexture::SetActive(target, 0, -1, kRTActivateKeepViewport);
        if (target != nullptr && RenderTexture::GetActive() == target)
            device.SetViewport(pixelRect.x, pixelRect.y, pixelRect.width, pixelRect.height);
        else if (m_TargetDisplay == 0)
        {
            RectInt rect = pixelRect;
            if (!device.UsesOpenGLTextureCoords() || device.GetInvertProjectionMatrix())
            {
                // The rows are counted from the other edge of the window here. With a window
                // height of 600, y 100 and height 200, y becomes 300 and the height stays 200.
                // With y 500 the start would be -100, so it is clamped to 0 and the height shrinks
                // to 100.
                const int screenHeight = static_cast<int>(manager.GetWindowRect().height);
                const int y = std::max(0, screenHeight - rect.y - rect.height);
                rect.height = screenHeight - rect.y - y;
                rect.y = y;
            }
            device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        }
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    SetCameraShaderParams();
}

void Camera::Clear(bool colorOnly)
{
    uint32_t flags;
    switch (m_ClearFlags)
    {
    case kClearDepthOnly:
        flags = kGfxClearDepth | kGfxClearStencil;
        break;
    case kClearNothing:
        flags = 0;
        break;
    default:
        flags = kGfxClearAll;
        break;
    }
    // With colorOnly, a depth-only camera is left with no flags, so the method returns without
    // touching the target.
    if (colorOnly)
        flags &= kGfxClearColor;
    if (flags == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // A clear does not go through a shader, so the colour is converted here; alpha is coverage
    // rather than colour and stays as it is.
    if (GetActiveColorSpace() == kColorSpaceLinear)
        color = ColorRGBAf{GammaToLinear(color.r), GammaToLinear(color.g), GammaToLinear(color.b), color.a};
    GfxDevice& device = *GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    // A clear obeys the scissor rectangle but not the viewport, so the scissor is set to match it.
    // Without this, a camera covering half the window would wipe the other half too.
    device.SetScissorRect(viewport[0], viewport[1], viewport[2], viewport[3]);
    device.Clear(flags, color, 1.0f, 0);
    device.DisableScissor();
    // The sky goes over the ordinary clear, so without render settings the background colour
    // remains.
    if (m_ClearFlags == kClearSkybox && !colorOnly)
    {
        if (const RenderSettings* settings = GetRenderSettings())
            RenderSkybox(settings->GetSkyboxMaterial(), *this);
    }
}

void Camera::ClearWithSkybox(bool clearDepth)
{
    const RenderSettings* settings = GetRenderSettings();
    Material* sky = settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
    // Without a sky material nothing happens at all, and the depth clear is skipped as well.
    if (sky == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(GetWorldToCameraMatrix());
    if (clearDepth)
        device.Clear(kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    RenderSkybox(sky, *this);
}

} // namespace Orvex
