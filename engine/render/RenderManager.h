#pragma once

// The registry of enabled cameras and each frame's rendering entry: cameras
// with a target texture render first, then screen cameras, each list in
// ascending depth (equal depths in the order they were enabled). Cameras
// enabled or disabled while the lists are walked change them afterwards.

#include "engine/render/Camera.h"

#include <vector>

namespace Orvex
{
class RenderManager
{
public:
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void ApplyPendingCameraChanges();

    void RenderOffscreenCameras();
    void RenderScreenCameras();

    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const RectInt& GetCurrentViewPort() const { return m_CurrentViewPort; }
    void SetCurrentViewPort(const RectInt& rect) { m_CurrentViewPort = rect; }
    Camera* GetCurrentCamera() const { return m_CurrentCamera.Get(); }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }
    bool IsRendering() const { return m_InsideRenderOrCull; }

    const std::vector<PPtr<Camera>>& GetScreenCameras() const { return m_Cameras; }
    const std::vector<PPtr<Camera>>& GetOffscreenCameras() const { return m_OffScreenCameras; }

private:
    void RenderCamera(Camera& camera);

    PPtr<Camera> m_CurrentCamera;
    std::vector<PPtr<Camera>> m_Cameras;
    std::vector<PPtr<Camera>> m_OffScreenCameras;
    std::vector<PPtr<Camera>> m_CamerasToAdd;
    std::vector<PPtr<Camera>> m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Rectf m_WindowRect{0, 0, 128, 128};
    RectInt m_CurrentViewPort{0, 0, 128, 128};
};

RenderManager& GetRenderManager();

// Renders every camera of the frame: brings waiting renderers into the
// scene, moves last frame's visibility, then offscreen and screen cameras.
void RenderFrameCameras();

} // namespace Orvex
