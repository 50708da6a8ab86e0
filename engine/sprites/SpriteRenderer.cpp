/*
 * Stores and serializes the sprite reference of the rendering component, and lets sibling
 * components look up that sprite through their game object.
 */
#include "engine/sprites/SpriteRenderer.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/sprites/Sprite.h"

namespace Orvex
{
template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
}

ORVEX_IMPLEMENT_CLASS(SpriteRenderer)

Sprite* SpriteRenderer::GetSprite() const
{
    return m_Sprite;
}

void SpriteRenderer::SetSprite(Sprite* sprite)
{
    m_Sprite = sprite;
}

Sprite* FindSiblingSprite(const GameObject& gameObject, bool* hasRenderer)
{
    // The static_cast relies on the exact class ID match; a query that admitted other classes
    // would make it invalid.
    auto* renderer = static_cast<SpriteRenderer*>(gameObject.QueryComponentExactClassID(kSpriteRendererClassID));
    if (hasRenderer != nullptr)
        *hasRenderer = renderer != nullptr;
    return renderer != nullptr ? renderer->GetSprite() : nullptr;
}

} // namespace Orvex
