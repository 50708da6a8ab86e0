/*
 * Registers GUI elements by instance ID, draws them for a camera and finds the one under a screen
 * point. Elements only queue their coming and going; GUILayer::Render applies the queue, resolves
 * the IDs to objects and draws them by local z. GUILayer::HitTest walks the same registry but does
 * not apply the queue, so it sees the elements as of the last Render.
 */
#include "engine/gui/GUIElement.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Created by InitializeClass and deleted by CleanupClass; users test it for null because elements
// and layers may call outside that span.
GUIElementRegistry* s_Registry = nullptr;

// Layer 2 is taken out of the camera's mask for hit tests only; its elements are still drawn.
constexpr std::uint32_t kNeverHitLayerBit = 1u << 2;

float LocalZ(GUIElement& element)
{
    const Transform* t = element.GetGameObject().QueryTransform();
    return t != nullptr ? t->GetLocalPosition().z : 0.0f;
}

// Layer 5 tests bit 0x20. The layer must be below 32 for the shift to be defined.
bool InMask(GUIElement& element, std::uint32_t mask)
{
    return (mask & (1u << element.GetGameObject().GetLayer())) != 0;
}

// The registry holds IDs, not pointers, so an ID whose object is gone or is of another class gives
// null and is passed over.
GUIElement* Resolve(int instanceID)
{
    Object* object = InstanceIDToObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(kGUIElementClassID) ? static_cast<GUIElement*>(object) : nullptr;
}

Camera* CameraOf(GUILayer& layer)
{
    GameObject* gameObject = layer.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactClassID(kCameraClassID))
                                 : nullptr;
}
} // namespace

ORVEX_IMPLEMENT_ABSTRACT_CLASS(GUIElement)
ORVEX_IMPLEMENT_CLASS(GUILayer)

void GUIElementRegistry::FlushPending()
{
    // Applied in the order queued, so the last request for an ID decides. Adding an ID twice or
    // removing an absent one changes nothing.
    for (const auto& [add, id] : m_Pending)
    {
        if (add)
            m_Elements.insert(id);
        else
            m_Elements.erase(id);
    }
    m_Pending.clear();
}

GUIElementRegistry* GetGUIElementRegistry()
{
    return s_Registry;
}

bool GUIElement::HitTest(Vector2f p, const Rectf& cameraRect)
{
    const Rectf r = GetScreenRect(cameraRect);
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

void GUIElement::AddToManager()
{
    if (s_Registry != nullptr)
        s_Registry->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (s_Registry != nullptr)
        s_Registry->QueueRemove(GetInstanceID());
}

void GUILayer::InitializeClass()
{
    if (s_Registry == nullptr)
        s_Registry = new GUIElementRegistry;
}

void GUILayer::CleanupClass()
{
    delete s_Registry;
    s_Registry = nullptr;
}

void GUILayer::Render()
{
    if (s_Registry == nullptr)
        return;
    // Done before the early return below, so the queue is emptied even when there is no camera to
    // draw for.
    s_Registry->FlushPending();
    Camera* camera = CameraOf(*this);
    if (s_Registry->Elements().empty() || camera == nullptr)
        return;
    std::vector<GUIElement*> elements;
    elements.reserve(s_Registry->Elements().size());
    for (int id : s_Registry->Elements())
        if (GUIElement* element = Resolve(id))
            elements.push_back(element);
    // Equal z keeps the set's order, ascending instance ID, so the drawing order does not vary
    // between frames.
    std::stable_sort(elements.begin(), elements.end(),
                     [](GUIElement* a, GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });
    const std::uint32_t mask = camera->GetCullingMask();
    const Rectf pixelRect = camera->GetPixelRect();
    for (GUIElement* element : elements)
        if (InMask(*element, mask))
            element->RenderGUIElement(pixelRect);
}

GUIElement* GUILayer::HitTest(Vector2f screen)
{
    Camera* camera = CameraOf(*this);
    if (s_Registry == nullptr || camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screen.x, screen.y, camera->GetNear()));
    // The viewport runs from 0 up to but not including 1; a point outside the camera's view hits
    // nothing.
    if (viewport.x < 0 || viewport.x >= 1 || viewport.y < 0 || viewport.y >= 1)
        return nullptr;
    const Rectf pixelRect = camera->GetPixelRect();
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const std::uint32_t mask = camera->GetCullingMask() & ~kNeverHitLayerBit;
    GUIElement* best = nullptr;
    float bestZ = 0;
    for (int id : s_Registry->Elements())
    {
        GUIElement* element = Resolve(id);
        if (element == nullptr || !InMask(*element, mask) || !element->HitTest(point, pixelRect))
            continue;
        const float z = LocalZ(*element);
        // The highest z wins, matching the element drawn last. On equal z the first one met stays,
        // which is the lower instance ID.
        if (best == nullptr || z > bestZ)
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}

void RenderCameraGUILayer(Camera& camera)
{
    // Just the one component the query returns is considered; if it is disabled, nothing is drawn.
    Component* component = camera.GetGameObject().QueryComponentDerivedFrom(kGUILayerClassID);
    auto* layer = static_cast<GUILayer*>(component);
    if (layer != nullptr && layer->GetEnabled())
        layer->Render();
}

} // namespace Orvex
