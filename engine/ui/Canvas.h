#pragma once

// The behaviour that turns a UI subtree into something drawn. A root canvas
// decides how its subtree reaches the screen (overlay after the cameras,
// in front of one camera, or placed in the world); nested canvases inherit
// that, keep their own render list and may keep their own sorting. The
// canvas fits a root's rect transform to the screen or camera, keeps the
// tree of canvases and the engine-wide canvas list in step, and owns its
// render list and batches.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/ui/CanvasBatching.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
class Camera;

namespace UI
{
class Canvas;
class CanvasRenderer;
class CanvasRenderList;
class RectTransform;

enum RenderMode : int
{
    kRenderModeOverlay = 0,
    kRenderModeCamera = 1,
    kRenderModeWorld = 2,
};

// A renderer's registration of one element in a render list.
struct RenderListHandle
{
    CanvasRenderList* list = nullptr; // null = not registered
    int elementIndex = -1;
    int slotIndex = -1;
    int absoluteDepth = -1;

    bool IsRegistered() const { return list != nullptr; }
    void Unregister() { *this = RenderListHandle{}; }
};

// The drawable elements of one canvas and the handles that own them.
class CanvasRenderList
{
public:
    void AddElement(RenderListHandle& handle);
    void RemoveHandle(RenderListHandle& handle);
    void ResetRegistrations();
    void Release();
    void SetChanged() { elementsChanged = recollect = true; }

    Matrix4x4f worldToCanvas = IdentityMatrix();
    std::vector<RenderListHandle*> handles;
    std::vector<CanvasRenderElement> elements;
    bool elementsChanged = false;
    bool recollect = false;
};

// Canvas renderers with pending changes, by canvas.
class CanvasDirtyRegistry
{
public:
    void MarkDirty(Canvas* canvas, CanvasRenderer* renderer);
    void Forget(Canvas* canvas, CanvasRenderer* renderer);
    void FlushCanvas(Canvas* canvas);
    void Erase(Canvas* canvas) { m_Pending.erase(canvas); }
    bool IsPending(Canvas* canvas, CanvasRenderer* renderer) const;

private:
    std::map<Canvas*, std::set<CanvasRenderer*>> m_Pending;
};

// The one engine-wide list of drawn canvases (enabled roots and nested
// canvases that sort on their own) and the dirty registry.
struct CanvasManager
{
    std::vector<Canvas*> canvases;
    CanvasDirtyRegistry registry;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Sort();
    // The canvas's index in the list; the list length when it is not listed.
    int GetRenderOrder(const Canvas* canvas) const;
};

// Destroys the meshes of a canvas's batches.
void DestroyBatchMeshes(CanvasBatchMap& batches);

// Null before the canvas class is initialised and after its clean-up.
CanvasManager* GetCanvasManagerPtr();

class Canvas : public Behaviour
{
    ORVEX_OBJECT_CLASS(Canvas, Behaviour, kCanvasClassID)
public:
    Canvas(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Canvas() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Queries; the placement settings are the root's.
    Canvas& GetRootCanvas();
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    int GetRenderMode();
    Camera* GetWorldCamera();
    float GetScaleFactor() { return GetRootCanvas().m_ScaleFactor; }
    float GetReferencePixelsPerUnit() { return GetRootCanvas().m_ReferencePixelsPerUnit; }
    bool GetPixelPerfect();
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    int GetSortingOrder() const { return m_SortingOrder; }
    std::uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    int GetSortingLayerValue() const { return m_SortingLayerValue; }
    std::string GetSortingLayerName() const;
    Rectf GetPixelRect();
    const std::vector<Canvas*>& GetChildCanvases() const { return m_ChildCanvases; }

    void SetRenderMode(int mode);
    void SetWorldCamera(Camera* camera);
    void SetScaleFactor(float value);
    void SetReferencePixelsPerUnit(float value);
    void SetPixelPerfect(bool value);
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    void SetPlaneDistance(float value);
    void SetOverrideSorting(bool value);
    void SetSortingLayerID(std::uint32_t id);
    void SetSortingLayerName(const std::string& name);
    void SetSortingOrder(int order);

    void UpdateParentCanvas();
    void UpdateCanvasRectTransform(bool placement);
    void PlaceInFrontOfCamera(int& change);
    void UpdateWorldToCanvasMatrix();

    // Frame work (CanvasRendering.cpp).
    void CollectRenderers();
    void AssignAbsoluteDepths();
    // Render list and batches brought up to date; true when there is a submesh to draw.
    bool Prepare();
    void DrawOverlay();
    void EmitRenderers(Camera* camera, std::uint16_t& counter, bool refit);
    void GetCanvasBounds(Vector3f& center, Vector3f& extents);
    float CalculateInheritedCanvasAlpha();
    const Matrix4x4f& GetOverlayProjection() const { return m_OverlayProjection; }

    CanvasRenderList& GetRenderList() { return m_RenderList; }
    CanvasBatchMap& GetBatches() { return m_Batches; }

private:
    void OnTransformChanged(MessageData& data);
    void BroadcastDimensionsChange();
    void RecomputeSortingLayerValue();
    void MarkBoundsDirtyUpwards();
    RectTransform* GetRectTransform() const;
    bool IsCameraLive() const;
    void AppendPlaceholder(Canvas& nested);
    void SortChildCanvases();
    void NumberHandles(int& counter);

    int m_RenderMode = kRenderModeWorld;
    PPtr<Camera> m_Camera;
    CanvasRenderList m_RenderList;
    CanvasBatchMap m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_PlaceholderRank = 0.0f;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100.0f;
    std::uint32_t m_SortingLayerID = 0;
    std::int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    bool m_BoundsDirty = true;
    CanvasBounds m_Bounds;
    Matrix4x4f m_OverlayProjection = IdentityMatrix();
    std::int16_t m_SortingLayerValue = 0;
    std::vector<Canvas*> m_ChildCanvases;
};

} // namespace UI

} // namespace Orvex
