/*
 * Stores and loads a flare, finds the part of the texture that belongs to an image number, and
 * keeps half a texel of that texture at hand. The half texel sizes are computed on demand: loading
 * or changing the texture marks both as stale with -1, and the next getter call refreshes them
 * together.
 */
#include "engine/render/lighting/Flare.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/textures/Texture.h"
#include "engine/transfer/SerializeFlags.h"

namespace Orvex
{
template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kMetaSettingsField);
    transfer.Transfer(m_Position, "m_Position", kMetaSettingsField);
    transfer.Transfer(m_Size, "m_Size", kMetaSettingsField);
    // The colour travels through a temporary in its saved form, so it must be copied back for a
    // loaded value to reach the element.
    SavedColor color(m_Color);
    transfer.Transfer(color, "m_Color", kMetaSettingsField);
    m_Color = color.ToColor();
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kMetaSettingsField);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kMetaSettingsField);
    transfer.Transfer(m_Elements, "m_Elements", kMetaSettingsField);
    transfer.Transfer(m_UseFog, "m_UseFog");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(Flare)

FlareImageRect GetFlareImageRect(int layout, uint32_t index)
{
    const int i = static_cast<int>(index);
    // Image 0 fills the half with v below 0.5, and images 1 to 4 share the other half in two
    // columns. Image 4 has k = 3 and gets 0.5, 0.75, 1, 1.
    if (layout == 0)
    {
        if (i == 0)
            return {0, 0, 1, 0.5f};
        const int k = i - 1;
        const float u = (k % 2) / 2.0f;
        const float v = 0.5f + (k / 2) / 4.0f;
        return {u, v, u + 0.5f, v + 0.25f};
    }
    if (layout == 1)
    {
        if (i == 0)
            return {0, 0, 1, 0.5f};
        if (i == 1)
            return {0, 0.5f, 0.5f, 0.75f};
        if (i == 2)
            return {0, 0.75f, 0.5f, 1};
        // The small images fill a quarter of the texture, two per row: image 6 has k = 3 and
        // starts at u 0.75, v 0.625.
        const int k = i - 3;
        const float u = 0.5f + (k % 2) / 4.0f;
        const float v = 0.5f + (k / 2) / 8.0f;
        return {u, v, u + 0.25f, v + 0.125f};
    }
    // Larger layouts are even grids of n by n: layout 3 gives 2 by 2, where image 3 starts at 0.5,
    // 0.5.
    const int n = layout - 1;
    const float u = static_cast<float>(i % n) / n;
    const float v = static_cast<float>(i / n) / n;
    return {u, v, u + 1.0f / n, v + 1.0f / n};
}

Flare::Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement());
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Any texture read by the load makes earlier sizes invalid. -1 can serve as the mark because
    // real results are 0 or above.
    m_HalfTexelX = -1.0f;
    m_HalfTexelY = -1.0f;
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture;
}

void Flare::SetTexture(Texture* texture)
{
    m_FlareTexture = texture;
    m_HalfTexelX = -1.0f;
    m_HalfTexelY = -1.0f;
}

// Sets both sizes at once. A missing or unsized texture gives 0, which also avoids a division by
// zero and counts as computed; a width of 256 gives about 0.00195.
void Flare::RefreshHalfTexel()
{
    const Texture* texture = m_FlareTexture;
    const bool sized = texture != nullptr && texture->GetGLWidth() > 0 && texture->GetGLHeight() > 0;
    m_HalfTexelX = sized ? 0.5f / texture->GetGLWidth() : 0.0f;
    m_HalfTexelY = sized ? 0.5f / texture->GetGLHeight() : 0.0f;
}

float Flare::GetHalfTexelX()
{
    if (m_HalfTexelX == -1.0f)
        RefreshHalfTexel();
    return m_HalfTexelX;
}

float Flare::GetHalfTexelY()
{
    if (m_HalfTexelY == -1.0f)
        RefreshHalfTexel();
    return m_HalfTexelY;
}

} // namespace Orvex
