// Internal calls of OrvexEngine.Sprite and OrvexEngine.Sprites.DataUtility:
// a sprite's rectangles, border, texture and the coordinates image
// components derive from them. Nothing here changes a sprite.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace Orvex
{
namespace
{
// Both values are bits of settingsRaw, tested together in the textureRect getter.
constexpr std::uint32_t kSpritePacked = 1;
constexpr std::uint32_t kSpriteRectanglePacked = 2;

// Dereferences nothing itself and has no null result: a failed conversion is left to the raising
// helper, so the getters below use the reference without a check.
const Sprite& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Sprite>(self);
}

ScriptingRect ToScripting(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

ScriptingVector4 ToScripting(const Vector4f& v)
{
    return {v.x, v.y, v.z, v.w};
}
} // namespace

ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_Sprite_get_rect(ScriptingObjectPtr self)
{
    return ToScripting(Self(self).GetRect());
}

ORVEX_INTERNAL_CALL float OrvexEngine_Sprite_get_pixelsPerUnit(ScriptingObjectPtr self)
{
    return Self(self).GetPixelsToUnits();
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Sprite_get_texture(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetRenderData().texture.Get());
}

// A sprite packed tightly has no rectangle in its texture.
ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_Sprite_get_textureRect(ScriptingObjectPtr self)
{
    // Only the packed bit without the rectangle bit is refused: 1 raises, while 0 (not packed) and
    // 3 (packed as a rectangle) return the stored rectangle.
    const SpriteRenderData& data = Self(self).GetRenderData();
    if ((data.settingsRaw & (kSpritePacked | kSpriteRectanglePacked)) == kSpritePacked)
        RaiseOrvexException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return ToScripting(data.textureRect);
}

ORVEX_INTERNAL_CALL ScriptingVector4 OrvexEngine_Sprite_get_border(ScriptingObjectPtr self)
{
    return ToScripting(Self(self).GetBorder());
}

// Like the outer UV and padding getters, this copies the sprite's four floats in x, y, z, w order;
// any derivation happens in Sprite.
ORVEX_INTERNAL_CALL ScriptingVector4 OrvexEngine_Sprites_DataUtility_GetInnerUV(ScriptingObjectPtr sprite)
{
    return ToScripting(Self(sprite).GetInnerUV());
}

ORVEX_INTERNAL_CALL ScriptingVector4 OrvexEngine_Sprites_DataUtility_GetOuterUV(ScriptingObjectPtr sprite)
{
    return ToScripting(Self(sprite).GetOuterUV());
}

ORVEX_INTERNAL_CALL ScriptingVector4 OrvexEngine_Sprites_DataUtility_GetPadding(ScriptingObjectPtr sprite)
{
    return ToScripting(Self(sprite).GetPadding());
}

// Adds the border components that share an axis, x with z and y with w: a border of (4, 5, 6, 7)
// gives (10, 12). The result is written through output, which must point to valid storage because
// it is not checked.
ORVEX_INTERNAL_CALL void OrvexEngine_Sprites_DataUtility_Internal_GetMinSize(ScriptingObjectPtr sprite,
                                                                             ScriptingVector2* output)
{
    const Vector4f& border = Self(sprite).GetBorder();
    *output = {border.x + border.z, border.y + border.w};
}

} // namespace Orvex
