#pragma once

// Retained screen-space GUI components. A GUIElement's screen rectangle
// follows its game object's transform (position and scale in viewport
// units) plus a pixel inset; a camera's GUILayer draws every registered
// element its culling mask sees after the camera's scene, in ascending local
// z, and answers which element lies under a screen position. Elements join
// and leave the registry through a queue applied when a layer draws.

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/scene/Behaviour.h"

#include <set>
#include <utility>
#include <vector>

namespace Orvex
{
class Camera;

class GUIElement : public Behaviour
{
    ORVEX_OBJECT_CLASS(GUIElement, Behaviour, kGUIElementClassID)
public:
    GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    // Draws into the camera's pixel rect (size W x H, origin ignored).
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // Pixels relative to the camera's pixel rect, y up.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // Lower edges inside, upper edges outside.
    bool HitTest(Vector2f point, const Rectf& cameraRect);

    void AddToManager() override;
    void RemoveFromManager() override;
};

class GUILayer : public Behaviour
{
    ORVEX_OBJECT_CLASS(GUILayer, Behaviour, kGUILayerClassID)
public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    static void InitializeClass();
    static void CleanupClass();

    // Found through the camera's game object, never through a list.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    void Render();
    // The front-most hit element at a screen position in pixels, or null.
    GUIElement* HitTest(Vector2f screenPosition);
};

// The registered elements (instance IDs, ascending) and the queued changes.
class GUIElementRegistry
{
public:
    void QueueAdd(int instanceID) { m_Pending.emplace_back(true, instanceID); }
    void QueueRemove(int instanceID) { m_Pending.emplace_back(false, instanceID); }
    void FlushPending();
    const std::set<int>& Elements() const { return m_Elements; }

private:
    std::set<int> m_Elements;
    std::vector<std::pair<bool, int>> m_Pending;
};

// Null outside the GUILayer class's life.
GUIElementRegistry* GetGUIElementRegistry();

// The camera hook: the first enabled GUILayer on the camera's object draws.
void RenderCameraGUILayer(Camera& camera);

} // namespace Orvex
