/*
 * Keeps one shared texture object, found by instance ID, and points it at whichever GL texture is
 * to be drawn next.
 */
#include "host/display/LowerResBlitTexture.h"

#include "engine/core/object/Object.h"
#include "engine/gfx/GfxDevice.h"

namespace Orvex
{
namespace
{
int g_BlitTextureID = 0; // instance ID of the live one, 0 before the first
} // namespace

void LowerResBlitTexture::SetTarget(unsigned glTexture, int width, int height)
{
    // The device texture ID must exist before the GL texture is registered under it below.
    EnsureTextureID();
    m_Width = width;
    m_Height = height;
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    if (IsGfxDevice())
        GetGfxDevice()->RegisterNativeTexture(GetTextureID(), glTexture);
}

LowerResBlitTexture& GetLowerResBlitTexture()
{
    // A destroyed object is no longer found under its ID, so control falls through and replaces
    // it.
    if (auto* texture = static_cast<LowerResBlitTexture*>(InstanceIDToObjectNoLoad(g_BlitTextureID)))
        return *texture;
    auto* texture = new LowerResBlitTexture(kMemBaseObject, kCreateObjectDefault);
    texture->AllocateAndAssignInstanceID();
    texture->Reset();
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
    texture->SetHideFlags(13);
    g_BlitTextureID = texture->GetInstanceID();
    return *texture;
}

} // namespace Orvex
