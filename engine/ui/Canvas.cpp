/*
 * Keeps canvases in order, sizes and places them for the screen or a camera, and tracks which
 * renderers have to rebuild their elements. A canvas added to the manager is held in one of two
 * places: the manager's list if it is a root or overrides sorting, otherwise the child list of its
 * parent canvas. UpdateParentCanvas moves it between them when the hierarchy changes. Render mode,
 * camera and scale factor belong to the root, so nested canvases pass these on. Changes that
 * affect drawing are noted as flags on the render lists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessages.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace UI
{
namespace
{
CanvasManager* gCanvasManager = nullptr; // main thread only

// A canvas that is not in the list is ignored, so callers need not check first.
void EraseFirst(std::vector<Canvas*>& list, Canvas* canvas)
{
    auto it = std::find(list.begin(), list.end(), canvas);
    if (it != list.end())
        list.erase(it);
}

bool Contains(const std::vector<Canvas*>& list, const Canvas* canvas)
{
    return std::find(list.begin(), list.end(), canvas) != list.end();
}

// The nearest canvas at or above a transform, enabled or not.
Canvas* FindCanvasFrom(Transform* transform)
{
    // Starts with the given transform itself. A caller looking for a parent canvas has to pass the
    // parent transform, or it finds its own canvas.
    for (Transform* t = transform; t != nullptr; t = t->GetParent())
    {
        if (Component* c = t->GetGameObject().QueryComponentExactClassID(kCanvasClassID))
            return static_cast<Canvas*>(c);
    }
    return nullptr;
}
} // namespace

CanvasManager* GetCanvasManagerPtr()
{
    return gCanvasManager;
}

// --- Canvas manager ----------------------------------------------------------

void CanvasManager::Add(Canvas* canvas)
{
    // Adding twice has no effect, so a canvas does not appear twice in the drawing order.
    if (Contains(canvases, canvas))
        return;
    if (canvas->GetRenderMode() != kRenderModeOverlay)
    {
        canvases.push_back(canvas);
        return;
    }
    // Inserts before the first canvas with a greater order, so equal orders keep the order in
    // which they were added. Adding order 1 to 0, 1, 5 gives 0, 1, 1, 5 with the new one third.
    auto it = std::find_if(canvases.begin(), canvases.end(), [canvas](Canvas* other) {
        return static_cast<std::int16_t>(other->GetSortingOrder()) >
               static_cast<std::int16_t>(canvas->GetSortingOrder());
    });
    canvases.insert(it, canvas);
}

void CanvasManager::Remove(Canvas* canvas)
{
    // Pending renderers are dropped too, since the registry uses the canvas pointer as its key.
    EraseFirst(canvases, canvas);
    registry.Erase(canvas);
}

void CanvasManager::Sort()
{
    // Only canvases of one mode are ordered against each other; each pass draws one mode.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const int modeA = a->GetRenderMode();
        const int modeB = b->GetRenderMode();
        if (modeA != modeB)
            return false;
        // Greater distances come first: a canvas at 100 is placed before one at 10, so the nearer
        // one is drawn over it.
        if (modeA == kRenderModeCamera)
            return a->GetPlaneDistance() > b->GetPlaneDistance();
        if (modeA == kRenderModeOverlay)
            return a->GetSortingOrder() < b->GetSortingOrder();
        return false;
    });
}

// --- Render list and registry -----------------------------------------------

void CanvasRenderList::AddElement(RenderListHandle& handle)
{
    // Both indexes are read before the push, so they name the entries about to be added. The list
    // keeps the handle's address; the handle must be removed before it is destroyed or moved.
    handle.slotIndex = static_cast<int>(handles.size());
    handle.elementIndex = static_cast<int>(elements.size());
    handle.list = this;
    elements.emplace_back();
    handles.push_back(&handle);
    SetChanged();
}

void CanvasRenderList::RemoveHandle(RenderListHandle& handle)
{
    // A handle registered with another list, or with none, is left alone.
    if (handle.list == this && handle.slotIndex >= 0 && handle.slotIndex < static_cast<int>(handles.size()))
    {
        // The slot is emptied, not erased, so the slotIndex of later handles stays right. Removing
        // slot 1 of three leaves the others at 0 and 2.
        handles[handle.slotIndex] = nullptr;
        handle.Unregister();
    }
    SetChanged();
}

void CanvasRenderList::ResetRegistrations()
{
    for (RenderListHandle* handle : handles)
    {
        // Skips slots emptied by RemoveHandle, and handles that have since registered with another
        // list.
        if (handle != nullptr && handle->list == this)
            handle->Unregister();
    }
    handles.clear();
    elements.clear();
}

void CanvasRenderList::Release()
{
    // ResetRegistrations keeps the vectors' capacity for refilling; here the memory is given back
    // as well.
    ResetRegistrations();
    handles.shrink_to_fit();
    elements.shrink_to_fit();
}

void CanvasDirtyRegistry::MarkDirty(Canvas* canvas, CanvasRenderer* renderer)
{
    // The set absorbs repeated marks, so a renderer marked three times is synced once per flush. A
    // null canvas is ignored.
    if (canvas != nullptr)
        m_Pending[canvas].insert(renderer);
}

void CanvasDirtyRegistry::Forget(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas != nullptr)
        m_Pending[canvas].erase(renderer);
}

void CanvasDirtyRegistry::FlushCanvas(Canvas* canvas)
{
    auto it = m_Pending.find(canvas);
    if (it == m_Pending.end())
        return;
    // Syncing may mark other renderers; take the set first.
    std::set<CanvasRenderer*> pending;
    // Marks made during the loop go into the emptied set in the map and wait for the next flush.
    // Looping over the stored set itself would mix insertion with iteration.
    pending.swap(it->second);
    for (CanvasRenderer* renderer : pending)
        renderer->SyncElements();
}

bool CanvasDirtyRegistry::IsPending(Canvas* canvas, CanvasRenderer* renderer) const
{
    // Uses find, not the index operator, so that asking does not create an entry.
    auto it = m_Pending.find(canvas);
    return it != m_Pending.end() && it->second.count(renderer) != 0;
}

// --- Canvas ------------------------------------------------------------------

template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the data in the stream. Scale factor and sorting
    // layer value are not among them; the latter is worked out again after loading.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kMetaSettingsField);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    // The alignment follows the whole run of flags, so the layer ID starts on a multiple of 4.
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect", kMetaAlignAfter);
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaInternalField);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(Canvas)

void Canvas::InitializeClass()
{
    gCanvasManager = new CanvasManager();
    RegisterMessageHandler<Canvas, &Canvas::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void Canvas::CleanupClass()
{
    delete gCanvasManager;
    // The null pointer makes the checks in the other methods skip the manager after shutdown.
    gCanvasManager = nullptr;
}

Canvas::~Canvas()
{
    DestroyBatchMeshes(m_Batches);
    // Unregisters the renderers' handles, which would otherwise keep pointing to a destroyed list.
    m_RenderList.Release();
}

Canvas& Canvas::GetRootCanvas()
{
    // A canvas without a parent canvas is its own root, so the result is valid for a canvas
    // outside the manager too.
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

bool Canvas::IsCameraLive() const
{
    return m_Camera.Get() != nullptr;
}

int Canvas::GetRenderMode()
{
    // The mode in effect can differ from the stored one: a root in camera mode whose camera is
    // missing behaves as an overlay. Code that follows a camera result may therefore use the
    // camera without a null check.
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kRenderModeCamera && !root.IsCameraLive())
        return kRenderModeOverlay;
    return root.m_RenderMode;
}

Camera* Canvas::GetWorldCamera()
{
    return GetRootCanvas().m_Camera.Get();
}

bool Canvas::GetPixelPerfect()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr && canvas->m_OverridePixelPerfect)
        canvas = canvas->m_ParentCanvas;
    return canvas->m_PixelPerfect;
}

std::string Canvas::GetSortingLayerName() const
{
    // ID 0 is the default layer and needs no tag manager. Another ID that is no longer valid gives
    // a placeholder name, not an empty string.
    if (m_SortingLayerID == 0)
        return "Default";
    TagManager* tags = GetTagManager();
    if (tags == nullptr || !tags->IsSortingLayerUniqueIDValid(m_SortingLayerID))
        return "<unknown layer>";
    return tags->GetSortingLayerNameFromUniqueID(m_SortingLayerID);
}

Rectf Canvas::GetPixelRect()
{
    // Camera mode is reported just while the root's camera exists, so the pointer can be followed
    // here.
    if (GetRenderMode() == kRenderModeCamera)
        return GetWorldCamera()->GetPixelRect();
    const ScreenManager& screen = GetScreenManager();
    return Rectf{0, 0, static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
}

void Canvas::SetRenderMode(int mode)
{
    // Nested canvases take their mode from the root, so the change is made there.
    Canvas& root = GetRootCanvas();
    if (&root != this)
        return root.SetRenderMode(mode);
    // Compares the stored mode, not the effective one. Selecting overlay on a camera canvas
    // without a camera is still a change.
    if (mode == m_RenderMode)
        return;
    m_RenderMode = mode;
    if (mode == kRenderModeOverlay)
    {
        // SetSortingLayerID refuses changes in overlay mode, so an earlier layer has to be reset
        // here; it could not be cleared afterwards.
        TagManager* tags = GetTagManager();
        m_SortingLayerID = tags ? tags->GetSortingLayerUniqueIDFromName("Default") : 0;
        RecomputeSortingLayerValue();
    }
    UpdateCanvasRectTransform(true);
}

void Canvas::SetWorldCamera(Camera* camera)
{
    Canvas& root = GetRootCanvas();
    root.m_Camera = camera;
}

void Canvas::SetScaleFactor(float value)
{
    Canvas& root = GetRootCanvas();
    if (&root != this)
        return root.SetScaleFactor(value);
    // Without this check std::max would turn NaN into 1e-4 and shrink the canvas instead of
    // ignoring the call.
    if (std::isnan(value))
        return;
    // The factor is a divisor in UpdateCanvasRectTransform and must stay above zero. Comparing
    // after the clamp means that 0 and 1e-4 count as the same value.
    const float v = std::max(1e-4f, value);
    if (v == m_ScaleFactor)
        return;
    m_ScaleFactor = v;
    UpdateCanvasRectTransform(true);
    BroadcastDimensionsChange();
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    if (&root != this)
        return root.SetReferencePixelsPerUnit(value);
    // With the limit as first argument, std::max gives 1e-4 for NaN as well as for zero and
    // negative values.
    const float v = std::max(1e-4f, value);
    if (v == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = v;
    BroadcastDimensionsChange();
}

void Canvas::SetPixelPerfect(bool value)
{
    if (value == m_PixelPerfect)
        return;
    m_PixelPerfect = value;
    BroadcastDimensionsChange();
}

void Canvas::SetPlaneDistance(float value)
{
    m_PlaneDistance = value;
    if (IsRootCanvas())
    {
        // Camera canvases are ordered by this distance, so the list has to be sorted again.
        if (gCanvasManager)
            gCanvasManager->Sort();
        m_RenderList.SetChanged();
    }
}

void Canvas::SetOverrideSorting(bool value)
{
    // A root is in the manager's list whatever the flag says, so there is nothing to move.
    if (IsRootCanvas() || value == m_OverrideSorting)
        return;
    m_OverrideSorting = value;
    if (value)
    {
        // Leaves the parent's child list for the manager's list. The canvas must not stay in both,
        // and m_ParentCanvas remains set because the hierarchy has not changed.
        EraseFirst(m_ParentCanvas->m_ChildCanvases, this);
        if (gCanvasManager)
            gCanvasManager->Add(this);
    }
    else
    {
        m_ParentCanvas->m_ChildCanvases.push_back(this);
        // The parent has to gather its children again, now including this canvas.
        m_ParentCanvas->m_RenderList.recollect = true;
        if (gCanvasManager)
            gCanvasManager->Remove(this);
    }
}

void Canvas::SetSortingLayerID(std::uint32_t id)
{
    if (GetRenderMode() == kRenderModeOverlay)
        return;
    // Falls back before the comparison below, so an unknown ID on a canvas already at 0 changes
    // nothing.
    TagManager* tags = GetTagManager();
    if (tags == nullptr || !tags->IsSortingLayerUniqueIDValid(id))
        id = 0;
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    RecomputeSortingLayerValue();
}

void Canvas::SetSortingLayerName(const std::string& name)
{
    TagManager* tags = GetTagManager();
    // An empty name, or no tag manager, selects the default layer.
    SetSortingLayerID(tags && !name.empty() ? tags->GetSortingLayerUniqueIDFromName(name) : 0);
}

void Canvas::SetSortingOrder(int order)
{
    // Keeps the low 16 bits as a signed number: 40000 becomes -25536, and 65535 becomes -1.
    m_SortingOrder = static_cast<std::int16_t>(order & 0xFFFF);
    if (GetRenderMode() == kRenderModeOverlay && gCanvasManager)
        gCanvasManager->Sort();
}

// Caches the layer's sort value. It has to run whenever m_SortingLayerID changes, or sorting
// continues with the value of the previous layer.
void Canvas::RecomputeSortingLayerValue()
{
    TagManager* tags = GetTagManager();
    m_SortingLayerValue =
        static_cast<std::int16_t>(tags && m_SortingLayerID != 0 ? tags->GetSortingLayerValueFromUniqueID(m_SortingLayerID) : 0);
}

RectTransform* Canvas::GetRectTransform() const
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    // The query matches the exact class, which is what permits the static cast. A plain Transform
    // gives null.
    return static_cast<RectTransform*>(gameObject->QueryComponentExactClassID(kRectTransformClassID));
}

void Canvas::BroadcastDimensionsChange()
{
    if (Transform* transform = GetGameObject().QueryTransform())
    {
        MessageData empty;
        transform->BroadcastMessageToHierarchy(kRectTransformDimensionsChange, empty);
    }
}

void Canvas::MarkBoundsDirtyUpwards()
{
    // An ancestor's bounds include its nested canvases, so a change here outdates the whole chain.
    for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
        c->m_BoundsDirty = true;
}

void Canvas::UpdateParentCanvas()
{
    Transform* transform = GetGameObject().QueryTransform();
    // The search begins at the parent transform so that the canvas does not find itself.
    Canvas* newParent = transform && transform->GetParent() ? FindCanvasFrom(transform->GetParent()) : nullptr;
    Canvas* old = m_ParentCanvas;
    if (old == newParent)
        return;
    m_BoundsDirty = true;
    // Both chains are marked: the old one loses this canvas's area and the new one gains it.
    if (old)
        old->MarkBoundsDirtyUpwards();
    if (newParent)
        newParent->MarkBoundsDirtyUpwards();
    // Works out from the old parent where the canvas is listed now. AddToManager puts a new canvas
    // in the manager first, so with no old parent it is taken out there and then filed again
    // below.
    if (old == nullptr || m_OverrideSorting)
    {
        if (gCanvasManager)
            gCanvasManager->Remove(this);
    }
    else
    {
        EraseFirst(old->m_ChildCanvases, this);
        old->m_RenderList.recollect = true;
    }
    // Set between removal and adding. The removal needs the old parent, while Add asks for the
    // render mode and must already reach the new root.
    m_ParentCanvas = newParent;
    if (newParent == nullptr || m_OverrideSorting)
    {
        if (gCanvasManager)
            gCanvasManager->Add(this);
    }
    else
    {
        newParent->m_ChildCanvases.push_back(this);
        newParent->m_RenderList.recollect = true;
    }
}

void Canvas::UpdateCanvasRectTransform(bool placement)
{
    RectTransform* r = GetRectTransform();
    // Tests the stored mode, so a camera canvas without a camera is still driven, with the
    // overlay's values. Nested canvases and other modes keep their own rect.
    if (r != nullptr && (m_RenderMode == kRenderModeOverlay || m_RenderMode == kRenderModeCamera) &&
        m_ParentCanvas == nullptr)
    {
        r->SetDrivenByObject(this);
        r->SetDrivenProperties(-1);
        r->SetAnchorMin(Vector2f(0, 0));
        r->SetAnchorMax(Vector2f(0, 0));
        r->SetPivot(Vector2f(0.5f, 0.5f));

        // From here on the effective mode decides, which guarantees a live camera in the camera
        // branch.
        const int mode = GetRenderMode();
        float w = 0, h = 0, s = m_ScaleFactor;
        if (mode == kRenderModeCamera)
        {
            Camera& camera = *m_Camera.Get();
            const Rectf pixels = camera.GetPixelRect();
            w = pixels.width;
            h = pixels.height;
            // Half the field of view in radians: 60 degrees gives 0.5236, whose tangent is 0.5774.
            // At plane distance 100 the visible height is 2 * 100 * 0.5774 = 115.47.
            const float angle = camera.GetFov() * 0.5f / 360.0f * 2.0f * 3.1415927f;
            const double heightAtPlane = camera.GetOrthographic()
                                             ? 2.0 * camera.GetOrthographicSize()
                                             : 2.0 * m_PlaneDistance * static_cast<double>(std::tan(angle));
            // Makes the scaled canvas as high as the view. For 115.47 units, 1080 pixels and
            // factor 2, the height below is 540 and the scale 0.2138; their product is 115.47
            // again.
            s = static_cast<float>(heightAtPlane / h * m_ScaleFactor);
        }
        else
        {
            w = static_cast<float>(GetScreenManager().GetWidth());
            h = static_cast<float>(GetScreenManager().GetHeight());
        }
        // A greater factor means fewer canvas units, each drawn larger: 1920 x 1080 with factor 2
        // gives 960 x 540 at scale 2, which still fills the screen.
        const Vector2f size(w / m_ScaleFactor, h / m_ScaleFactor);
        if (size.x != r->GetSizeDelta().x || size.y != r->GetSizeDelta().y)
            r->SetSizeDelta(size);

        // Collects what changed, so that one message at the end reports scale, position and
        // rotation together.
        int change = 0;
        const Vector3f& scale = r->GetLocalScale();
        if (scale.x != s || scale.y != s || scale.z != s)
        {
            r->SetLocalScaleIfChanged(Vector3f(s, s, s));
            change |= kScaleChanged;
        }
        if (mode == kRenderModeCamera)
        {
            if (placement)
                PlaceInFrontOfCamera(change);
        }
        else
        {
            // Anchors at the corner and a pivot in the middle put the canvas centre at half the
            // screen size.
            r->SetAnchoredPosition(Vector2f(w * 0.5f, h * 0.5f));
            const Quaternionf rotation = r->GetRotation();
            if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0 || rotation.w != 1)
            {
                r->SetRotationSilently(Quaternionf(0, 0, 0, 1));
                change |= kRotationChanged;
            }
        }
        if (change != 0)
            r->SendTransformChanged(change);
    }
    for (Canvas* child : m_ChildCanvases)
        child->UpdateCanvasRectTransform(placement);
}

void Canvas::PlaceInFrontOfCamera(int& change)
{
    if (!IsRootCanvas() || GetRenderMode() != kRenderModeCamera)
        return;
    RectTransform* r = GetRectTransform();
    Camera* camera = m_Camera.Get();
    Transform* cameraTransform = camera->GetGameObject().QueryTransform();
    // If the camera hangs below the canvas, moving the canvas would move the camera too, and the
    // target would shift with each update.
    if (r == nullptr || cameraTransform == nullptr || cameraTransform->IsChildOf(*r))
        return;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    // The plane lies straight ahead of the camera: from (0, 1, 0) without rotation, distance 100
    // gives (0, 1, 100).
    const Vector3f target = cameraPosition + cameraTransform->TransformDirection(Vector3f(0, 0, m_PlaneDistance));
    const Vector3f position = r->GetPosition();
    // Writes and reports a position just when it differs, so a still camera causes no change
    // messages.
    if (position.x != target.x || position.y != target.y || position.z != target.z)
    {
        r->SetPositionSilently(target);
        change |= kPositionChanged;
    }
    const Quaternionf rotation = r->GetRotation();
    if (rotation.x != cameraRotation.x || rotation.y != cameraRotation.y || rotation.z != cameraRotation.z ||
        rotation.w != cameraRotation.w)
    {
        r->SetRotationSilently(cameraRotation);
        change |= kRotationChanged;
    }
}

void Canvas::UpdateWorldToCanvasMatrix()
{
    // Uses the root's transform, so nested canvases hold their elements in the same space as the
    // root.
    if (Transform* t = GetRootCanvas().GetGameObject().QueryTransform())
        m_RenderList.worldToCanvas = t->GetWorldToLocalMatrix();
}

void Canvas::OnTransformChanged(MessageData& data)
{
    // Outside the manager there is no list to keep right; AddToManager works out parent and matrix
    // when the canvas joins.
    if (!IsAddedToManager())
        return;
    const int mask = static_cast<int>(data.data);
    // Comes first, because the lines below use the parent and the root, which this may replace.
    if (mask & kParentChanged)
        UpdateParentCanvas();
    if ((mask & kSiblingOrderChanged) && m_ParentCanvas)
        m_ParentCanvas->m_RenderList.recollect = true;
    UpdateWorldToCanvasMatrix();
    if (m_ParentCanvas)
        m_ParentCanvas->m_RenderList.elementsChanged = true;
}

void Canvas::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_RenderList.SetChanged();
    // A canvas not yet in the manager is skipped, as AddToManager updates its rect transform
    // later.
    if (IsAddedToManager() && mode == kAwakeDefault)
    {
        UpdateCanvasRectTransform(true);
        BroadcastDimensionsChange();
    }
    if (mode & 0x0D)
        RecomputeSortingLayerValue();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    // The factor must be positive before it is used as a divisor; 0 is raised to 0.001.
    m_ScaleFactor = std::max(0.001f, m_ScaleFactor);
    if (m_ParentCanvas)
    {
        // The override flag can be loaded without passing through SetOverrideSorting. This
        // compares it with the list the canvas is really in and moves the canvas if they disagree.
        const bool listed = Contains(m_ParentCanvas->m_ChildCanvases, this);
        if (listed && m_OverrideSorting)
        {
            EraseFirst(m_ParentCanvas->m_ChildCanvases, this);
            if (gCanvasManager)
                gCanvasManager->Add(this);
        }
        else if (!listed && !m_OverrideSorting)
        {
            m_ParentCanvas->m_ChildCanvases.push_back(this);
            m_ParentCanvas->m_RenderList.recollect = true;
            if (gCanvasManager)
                gCanvasManager->Remove(this);
        }
    }
    // Loading can also change the sorting order directly, which leaves the overlay order outdated.
    if (GetRenderMode() == kRenderModeOverlay && gCanvasManager)
        gCanvasManager->Sort();
}

void Canvas::AddToManager()
{
    // Starts in the manager's list as if it were a root. UpdateParentCanvas moves it if a parent
    // canvas is found and returns early if not, which leaves a real root in place.
    if (gCanvasManager)
        gCanvasManager->Add(this);
    UpdateParentCanvas();
    UpdateCanvasRectTransform(true);
    UpdateWorldToCanvasMatrix();
    m_RenderList.SetChanged();
    if (m_ParentCanvas)
        m_ParentCanvas->m_RenderList.SetChanged();
}

void Canvas::RemoveFromManager()
{
    // The same condition as when it was filed, so the canvas is taken from the list that holds it.
    // The parent is cleared afterwards because the other branch still needs it.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (gCanvasManager)
            gCanvasManager->Remove(this);
    }
    else
    {
        EraseFirst(m_ParentCanvas->m_ChildCanvases, this);
        m_ParentCanvas->m_RenderList.recollect = true;
    }
    m_ParentCanvas = nullptr;
    CanvasBatcher::ClearBatches(m_Batches);
    DestroyBatchMeshes(m_Batches);
    // Unregisters the renderers' handles, so none of them refers to an element of a canvas that is
    // no longer drawn.
    m_RenderList.Release();
}

} // namespace UI

} // namespace Orvex
