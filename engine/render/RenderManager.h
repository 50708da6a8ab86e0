#pragma once

// The registry of enabled cameras and each frame's rendering entry: cameras
// with a target texture render first, then screen cameras, each list in
// ascending depth (equal depths in the order they were enabled). Cameras
// enabled or disabled while the lists are walked change them afterwards.

#include "engine/render/Camera.h"

#include <map>
#include <memory>
#include <vector>

namespace Orvex
{
struct CullResults;

// Something the render loops draw when they reach its render-queue number (halos, for one).
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const CullResults& results) = 0;
};

class RenderManager
{
public:
    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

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

    // Custom renderers by render-queue number; equal numbers keep the order they were added in.
    using CustomRenderers = std::multimap<int, Renderable*>;
    void AddCustomRenderer(int queue, Renderable* renderer) { m_CustomRenderers.emplace(queue, renderer); }
    // Every entry holding the renderer.
    void RemoveCustomRenderer(Renderable* renderer);
    const CustomRenderers& GetCustomRenderers() const { return m_CustomRenderers; }
    // "OnRenderObject" on every enabled script behaviour that has it; a behaviour may add or
    // remove behaviours meanwhile.
    void InvokeOnRenderObject();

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
    CustomRenderers m_CustomRenderers;
    Rectf m_WindowRect{0, 0, 128, 128};
    RectInt m_CurrentViewPort{0, 0, 128, 128};
    // One culling result per nesting depth of camera renders (a camera may render another from a
    // script), kept from frame to frame so that a steady frame's culling allocates nothing.
    std::vector<std::unique_ptr<CullResults>> m_CullResults;
    size_t m_CullDepth = 0;
};

RenderManager& GetRenderManager();

// Renders every camera of the frame: brings waiting renderers into the
// scene, moves last frame's visibility, then offscreen and screen cameras.
void RenderFrameCameras();

} // namespace Orvex
