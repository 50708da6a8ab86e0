/*
 * Six free functions carry the canvas steps of a frame; InstallCanvasFrameHooks puts their
 * addresses into the player loop's hook table, and the loop calls them from there. They share no
 * state of their own: each step that walks canvases takes a fresh copy of the manager's list and
 * picks canvases by render mode. The emit and overlay steps also set a global depth test value
 * before any canvas draws, so each must set its own value and not rely on the one left behind.
 */
#include "engine/ui/CanvasFrameHooks.h"

#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/scripting/MonoManager.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace UI
{
namespace
{
// Depth comparison of the UI shaders: less or equal among the scene, always over it.
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

void SetUIZTestMode(float mode)
{
    static const FastPropertyName kZTestMode("orvex_GUIZTestMode");
    Veltrace::GetGlobalPropertySheet().SetFloat(kZTestMode.id, mode);
}

// A copy: the steps may add or remove canvases.
std::vector<Canvas*> ListedCanvases()
{
    // With no canvas manager the list is empty, so the steps built on it loop over nothing.
    CanvasManager* manager = GetCanvasManagerPtr();
    return manager ? manager->canvases : std::vector<Canvas*>{};
}

void EmitCanvases(int mode, bool withCamera)
{
    SetUIZTestMode(kZTestLessEqual);
    // One counter runs through all canvases of a call, so submeshes of later canvases get higher
    // numbers than those of earlier ones. It restarts at 0 with each call.
    std::uint16_t counter = 0;
    for (Canvas* canvas : ListedCanvases())
    {
        if (canvas->GetRenderMode() == mode)
            canvas->EmitRenderers(withCamera ? canvas->GetWorldCamera() : nullptr, counter, false);
    }
}
} // namespace

void UpdateCanvasRects()
{
    for (Canvas* canvas : ListedCanvases())
        canvas->UpdateCanvasRectTransform(false);
}

void PlaceCameraCanvases()
{
    for (Canvas* canvas : ListedCanvases())
    {
        if (canvas->GetRenderMode() != kRenderModeCamera)
            continue;
        // Stays 0 unless the placement reports a change, so an unmoved canvas sends no transform
        // message.
        int change = 0;
        canvas->PlaceInFrontOfCamera(change);
        if (change != 0)
            canvas->GetGameObject().QueryTransform()->SendTransformChanged(change);
    }
}

void SendWillRenderCanvases()
{
    if (GetMonoManagerPtr() == nullptr)
        return;
    if (ScriptingClassPtr klass = GetBuiltinScriptingClass("Canvas", true))
        CallStaticScriptMethod(klass, "SendWillRenderCanvases", nullptr);
}

void EmitWorldCanvases()
{
    EmitCanvases(kRenderModeWorld, false);
}

void EmitCameraCanvases()
{
    EmitCanvases(kRenderModeCamera, true);
}

void DrawOverlayCanvases()
{
    if (!IsGfxDevice())
        return;
    const Rectf window = GetRenderManager().GetWindowRect();
    // Both edges are rounded and the size is their difference, so windows that share an edge
    // neither overlap nor leave a gap. With x 10.4 and width 100.3 the left edge is 10, the right
    // edge 111 and the width 101.
    const int x0 = static_cast<int>(std::floor(window.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(window.y + 0.5f));
    const int width = static_cast<int>(std::lround(window.x + window.width)) - x0;
    const int height = static_cast<int>(std::lround(window.y + window.height)) - y0;
    GetGfxDevice()->SetViewport(x0, y0, width, height);
    SetUIZTestMode(kZTestAlways);
    for (Canvas* canvas : ListedCanvases())
    {
        if (canvas->GetRenderMode() == kRenderModeOverlay)
            canvas->DrawOverlay();
    }
}

void InstallCanvasFrameHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasFrameStart = &UpdateCanvasRects;
    hooks.canvasPlaceCameraCanvases = &PlaceCameraCanvases;
    hooks.canvasSendWillRender = &SendWillRenderCanvases;
    hooks.canvasBatchWorldCanvases = &EmitWorldCanvases;
    hooks.canvasBatchCameraCanvases = &EmitCameraCanvases;
    hooks.canvasRenderOverlay = &DrawOverlayCanvases;
}

void RemoveCanvasFrameHooks()
{
    // Must clear the same entries that the install function fills.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasFrameStart = nullptr;
    hooks.canvasPlaceCameraCanvases = nullptr;
    hooks.canvasSendWillRender = nullptr;
    hooks.canvasBatchWorldCanvases = nullptr;
    hooks.canvasBatchCameraCanvases = nullptr;
    hooks.canvasRenderOverlay = nullptr;
}

} // namespace UI

} // namespace Orvex
