/*
 * Connects the flare components to the flare manager. A LensFlare takes a slot when it is added,
 * and its load hook, transform message and setters all lead to UpdateFlare, which pushes the whole
 * current state into that slot. FlareLayer registers its camera by instance id instead. Both keep
 * a handle with a value for none, -1 for the slot and 0 for the camera, so teardown knows whether
 * anything is left to release.
 */
#include "engine/render/lighting/LensFlare.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/BitField.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/transfer/SerializeFlags.h"

namespace Orvex
{
template <class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", kMetaSettingsField);
    // The colour goes through a temporary, so it must be copied back after the transfer or a
    // loaded value would not reach m_Color. The layer bits below work the same way.
    SavedColor color(m_Color);
    transfer.Transfer(color, "m_Color", kMetaSettingsField);
    m_Color = color.ToColor();
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    BitField ignore{m_IgnoreLayers};
    transfer.Transfer(ignore, "m_IgnoreLayers");
    m_IgnoreLayers = ignore.m_Bits;
    transfer.Transfer(m_Directional, "m_Directional");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(LensFlare)

LensFlare::LensFlare(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

LensFlare::~LensFlare()
{
    // RemoveFromManager sets the slot to -1, so this releases a slot only when that call has not
    // happened.
    if (m_Slot >= 0)
        GetFlareManager().RemoveFlare(m_Slot);
}

void LensFlare::InitializeClass()
{
    RegisterMessageHandler<LensFlare, &LensFlare::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf{1, 1, 1, 0};
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers = 6;
    m_Directional = false;
}

void LensFlare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Without a slot there is nothing to refresh; AddToManager pushes the loaded values when it
    // takes one.
    if ((mode & 1) == 0 && m_Slot >= 0)
        UpdateFlare();
}

void LensFlare::AddToManager()
{
    m_Slot = GetFlareManager().AddFlare();
    UpdateFlare();
}

void LensFlare::RemoveFromManager()
{
    GetFlareManager().RemoveFlare(m_Slot);
    m_Slot = -1;
}

void LensFlare::OnTransformChanged(MessageData&)
{
    if (m_Slot >= 0)
        UpdateFlare();
}

// Setters may call this before there is a slot; the value then stays in its member until
// AddToManager calls here. For a directional flare the position argument carries the direction of
// the local z axis instead of a point. The layer travels as a one-bit mask, so layer 5 becomes 1
// << 5 = 32.
void LensFlare::UpdateFlare()
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
    if (transform == nullptr || m_Slot < 0)
        return;
    const Vector3f position =
        m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    GetFlareManager().UpdateFlare(m_Slot, m_Flare, position, m_Directional, m_Brightness, m_Color, m_FadeSpeed,
                                  1u << gameObject->GetLayer(), m_IgnoreLayers);
}

Flare* LensFlare::GetFlare() const
{
    return m_Flare;
}

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = flare;
    UpdateFlare();
}

void LensFlare::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateFlare();
}

void LensFlare::SetBrightness(float brightness)
{
    m_Brightness = brightness;
    UpdateFlare();
}

void LensFlare::SetFadeSpeed(float fadeSpeed)
{
    m_FadeSpeed = fadeSpeed;
    UpdateFlare();
}

void LensFlare::SetDirectional(bool directional)
{
    m_Directional = directional;
    UpdateFlare();
}

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_CLASS(FlareLayer)

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

FlareLayer::~FlareLayer()
{
    if (m_CameraID != 0)
        GetFlareManager().RemoveCamera(m_CameraID);
}

void FlareLayer::AddToManager()
{
    // Without a game object or a camera the id becomes 0 and nothing is registered.
    Camera* camera = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->QueryComponent<Camera>() : nullptr;
    m_CameraID = camera != nullptr ? camera->GetInstanceID() : 0;
    if (m_CameraID != 0)
        GetFlareManager().AddCamera(m_CameraID);
}

void FlareLayer::RemoveFromManager()
{
    if (m_CameraID != 0)
        GetFlareManager().RemoveCamera(m_CameraID);
    m_CameraID = 0;
}

} // namespace Orvex
