#pragma once

// The sprite-rendering component, as far as its siblings need it: the sprite
// it shows. A rect transform sizes itself to it on reset and a polygon
// collider traces its outline.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"

namespace Orvex
{
class GameObject;
class Sprite;

constexpr int kSpriteRendererClassID = 212;

class SpriteRenderer : public Component
{
    ORVEX_OBJECT_CLASS(SpriteRenderer, Component, kSpriteRendererClassID)
public:
    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Null when the reference does not resolve.
    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);

private:
    PPtr<Sprite> m_Sprite;
};

// The sprite of the game object's sprite-rendering component (exactly that
// class); null without one or when its sprite is missing. hasRenderer tells
// the two apart.
Sprite* FindSiblingSprite(const GameObject& gameObject, bool* hasRenderer = nullptr);

} // namespace Orvex
