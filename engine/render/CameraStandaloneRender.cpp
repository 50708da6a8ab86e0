// A camera render outside the frame loop (scripts, imposters): culls and
// renders one camera on request, optionally drawing every object with a
// replacement shader, and puts the device state back afterwards unless told
// not to.

#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"

namespace Orvex
{
namespace
{
// Holds what a standalone render disturbs, so RestoreState can put it back. It is filled only when
// the caller wants the state kept.
struct CameraRenderState
{
    int viewport[4] = {};
    RenderTexture* activeTexture = nullptr;
    // Resolved through Get() when the state is restored, where a null camera is accepted and its
    // setup skipped.
    PPtr<Camera> currentCamera;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
};

CameraRenderState SaveState(GfxDevice& device)
{
    CameraRenderState state;
    device.GetViewport(state.viewport);
    state.activeTexture = RenderTexture::GetActive();
    state.currentCamera = GetRenderManager().GetCurrentCamera();
    state.world = device.GetWorldMatrix();
    state.view = device.GetViewMatrix();
    state.projection = device.GetProjectionMatrix();
    return state;
}

void RestoreState(GfxDevice& device, const CameraRenderState& state)
{
    Camera* camera = state.currentCamera.Get();
    GetRenderManager().SetCurrentCamera(camera);
    // The camera's setup comes before the texture, viewport and matrices below, so the exact saved
    // values win over whatever it sets.
    if (camera != nullptr)
        camera->SetupRender(0);
    RenderTexture::SetActive(state.activeTexture);
    device.SetViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    device.SetWorldMatrix(state.world);
    device.SetViewMatrix(state.view);
    device.SetProjectionMatrix(state.projection);
    // Works from the device's current view and projection, so it must follow both.
    UpdateWorldClipPlaneParams();
}
} // namespace

void Camera::StandaloneRender(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    // Pending renderer changes are applied before culling reads the scene.
    if (auto update = GetRenderHooks().updateDirtyRenderers)
        update();
    GfxDevice& device = *GetGfxDevice();
    // The standalone flag means the caller accepts changed state, so both the save and the restore
    // are skipped.
    const bool keepState = (renderFlags & kRenderFlagStandalone) == 0;
    CameraRenderState saved;
    if (keepState)
        saved = SaveState(device);

    GetRenderManager().SetCurrentCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    CullResults results;
    results.replacementShader = replacementShader;
    results.replacementTag = replacementTag;
    CustomCull(results);

    // Only the call that opened the frame closes it, so a request made inside a running frame
    // leaves that frame open. EndFrame follows the restore, which keeps the restore's device calls
    // inside the frame.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    if (device.IsValidState())
    {
        int flags = renderFlags | kRenderFlagExplicit;
        if (replacementShader != nullptr)
            flags |= kRenderFlagReplacementShader;
        Render(results, flags);
    }
    if (keepState)
        RestoreState(device, saved);
    if (beganFrame)
        device.EndFrame();
}

} // namespace Orvex
