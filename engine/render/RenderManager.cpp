/*
 * Keeps the enabled cameras in two depth-ordered lists and renders them for each frame.
 * RenderFrameCameras is the entry: it brings the scene and the window rectangle up to date, then
 * walks both lists, and RenderCamera culls and draws one camera. During a walk
 * m_InsideRenderOrCull sends additions and removals to pending lists, which
 * ApplyPendingCameraChanges works off once the flag is down. Custom renderers are only stored
 * here; the render loops draw them.
 */
#include "engine/render/RenderManager.h"

#include "engine/player/ScreenManager.h"
#include "engine/render/CullResults.h"
#include "engine/render/IntermediateRenderer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RendererScene.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <algorithm>

namespace Orvex
{
namespace
{
void Erase(std::vector<PPtr<Camera>>& list, Camera* camera)
{
    const PPtr<Camera> reference(camera);
    list.erase(std::remove(list.begin(), list.end(), reference), list.end());
}

// Goes in before the first camera of greater depth: depth 1 put into 0, 1, 2 lands between the 1
// and the 2. References to destroyed cameras are stepped over.
void InsertByDepth(std::vector<PPtr<Camera>>& list, Camera* camera)
{
    auto it = list.begin();
    for (; it != list.end(); ++it)
    {
        Camera* other = it->Get();
        if (other != nullptr && other->GetDepth() > camera->GetDepth())
            break;
    }
    list.insert(it, PPtr<Camera>(camera));
}
} // namespace

RenderManager& GetRenderManager()
{
    static RenderManager manager;
    return manager;
}

void RenderManager::AddCamera(Camera* camera)
{
    if (m_InsideRenderOrCull)
    {
        // An addition cancels a removal queued earlier in the same walk, so the later request
        // wins.
        Erase(m_CamerasToRemove, camera);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    // Erased from every list first, so that adding a camera again cannot duplicate it and moves it
    // when its depth or target texture has changed.
    Erase(m_CamerasToAdd, camera);
    Erase(m_CamerasToRemove, camera);
    Erase(m_Cameras, camera);
    Erase(m_OffScreenCameras, camera);
    InsertByDepth(camera->HasTargetTexture() ? m_OffScreenCameras : m_Cameras, camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    Erase(m_CamerasToAdd, camera);
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
    {
        Erase(m_Cameras, camera);
        Erase(m_OffScreenCameras, camera);
    }
    if (m_CurrentCamera == PPtr<Camera>(camera))
        m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

// Needs m_InsideRenderOrCull to be false, or RemoveCamera and AddCamera would only queue
// everything again. Each pending list is swapped out before its walk because those calls edit it.
void RenderManager::ApplyPendingCameraChanges()
{
    std::vector<PPtr<Camera>> remove;
    remove.swap(m_CamerasToRemove);
    for (const PPtr<Camera>& camera : remove)
    {
        if (Camera* c = camera.Get())
            RemoveCamera(c);
        else
        {
            // A destroyed camera has no object to pass to RemoveCamera, so its reference is erased
            // by value.
            std::erase(m_Cameras, camera);
            std::erase(m_OffScreenCameras, camera);
        }
    }
    std::vector<PPtr<Camera>> add;
    add.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& camera : add)
    {
        if (Camera* c = camera.Get())
            AddCamera(c);
    }
}

RenderManager::RenderManager() = default;
RenderManager::~RenderManager() = default;

void RenderManager::RenderCamera(Camera& camera)
{
    m_CurrentCamera = &camera;
    if (!camera.GetEnabled())
        return;
    // The slot for a depth is made on first need: an outer render uses slot 0, one started from
    // inside it slot 1. The slots hold pointers, so growing the vector leaves the outer render's
    // results where they are.
    if (m_CullDepth == m_CullResults.size())
        m_CullResults.push_back(std::make_unique<CullResults>());
    CullResults& results = *m_CullResults[m_CullDepth];
    results.Reset();
    struct Depth
    {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_CullDepth);
    camera.Cull(results);
    // Culling can run scripts, which may have disabled the camera since the first test.
    if (camera.GetEnabled())
        camera.Render(results, kRenderFlagSetRenderTarget);
    // Kept for its memory only: the scene need not keep its nodes true until the next render.
    GetRendererScene().DetachView(results);
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    const RectInt savedViewPort = m_CurrentViewPort;
    // A copy: the list itself changes only after the walk.
    const std::vector<PPtr<Camera>> cameras = m_OffScreenCameras;
    for (const PPtr<Camera>& reference : cameras)
    {
        if (Camera* camera = reference.Get())
            RenderCamera(*camera);
        else
            m_CurrentCamera = PPtr<Camera>();
    }
    m_CurrentViewPort = savedViewPort;
    m_InsideRenderOrCull = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RenderScreenCameras()
{
    m_InsideRenderOrCull = true;
    const std::vector<PPtr<Camera>> cameras = m_Cameras;
    for (const PPtr<Camera>& reference : cameras)
    {
        if (Camera* camera = reference.Get())
        {
            if (camera->GetEnabled() && camera->IsStereoEnabled())
            {
                m_CurrentCamera = camera;
                camera->StereoRender(kRenderFlagSetRenderTarget);
            }
            else
                RenderCamera(*camera);
        }
        else
            m_CurrentCamera = PPtr<Camera>();
        GetRendererScene().ApplyPendingRemovals();
    }
    m_InsideRenderOrCull = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RemoveCustomRenderer(Renderable* renderer)
{
    for (auto it = m_CustomRenderers.begin(); it != m_CustomRenderers.end();)
        it = it->second == renderer ? m_CustomRenderers.erase(it) : std::next(it);
}

void RenderManager::InvokeOnRenderObject()
{
    IntrusiveList<Behaviour>& list = GetScriptRenderObjectBehaviours();
    IntrusiveList<Behaviour> walking;
    // The whole list moves to a local one and each PushBack takes a node out of it, so the loop
    // ends even when a behaviour adds others: those land in the real list and wait for the next
    // call.
    walking.Append(list);
    // Back into the list before each call: a behaviour removed meanwhile is simply gone.
    while (ListNode<Behaviour>* node = walking.First())
    {
        list.PushBack(*node);
        Behaviour& behaviour = *node->GetOwner();
        if (behaviour.GetEnabled())
            static_cast<MonoBehaviour&>(behaviour).CallOnRenderObject();
    }
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (const PPtr<Camera>& reference : m_Cameras)
    {
        Camera* camera = reference.Get();
        if (camera != nullptr && camera->IsImplicitAspect())
            camera->ResetAspect();
    }
}

void RenderFrameCameras()
{
    if (auto update = GetRenderHooks().updateDirtyRenderers)
        update();
    GetRendererScene().BeginFrameVisibility();
    RenderManager& manager = GetRenderManager();
    // The window follows the screen; cameras with an implicit aspect follow it.
    const ScreenManager& screen = GetScreenManager();
    const Rectf window{0, 0, float(screen.GetWidth()), float(screen.GetHeight())};
    const Rectf& current = manager.GetWindowRect();
    // A window of zero size leaves the last rectangle in place, and an unchanged size skips the
    // aspect resets.
    if (window.width > 0 && window.height > 0 && (window.width != current.width || window.height != current.height))
        manager.SetWindowRect(window);
    manager.RenderOffscreenCameras();
    manager.RenderScreenCameras();
    // Emptied only after both walks, since cameras of either list may draw them.
    GetSceneIntermediateRenderers().Resize(0);
}

} // namespace Orvex
