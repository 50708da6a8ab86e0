// Internal calls of OrvexEngine.Canvas and OrvexEngine.CanvasGroup: thin
// adapters over the canvas and group operations.

#include "engine/render/Camera.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultCanvasMaterials.h"
#include "engine/shaders/assets/Material.h"

namespace Orvex
{
namespace
{
// Hands back a reference, so the Canvas calls below use the result without a null test. A wrapper
// with no usable native canvas has to be stopped by the raising conversion, before a body touches
// the object.
UI::Canvas& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<UI::Canvas>(self);
}

// Needs a name other than Self: both helpers take the same parameter, and C++ can't overload on
// the return type alone.
UI::CanvasGroup& Group(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<UI::CanvasGroup>(self);
}

// A managed bool counts as true when its low 16 bits are not 0.
bool ToBool(std::int32_t value)
{
    // For example 0x00000001 and 0x00000100 give true, while 0x00010000 gives false because its
    // only set bit lies above the mask. The boolean setters of Canvas take a full 32-bit value and
    // rely on this to ignore the upper half.
    return (value & 0xFFFF) != 0;
}
} // namespace

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Canvas_get_renderMode(ScriptingObjectPtr self)
{
    return Self(self).GetRenderMode();
}

// The mode crosses as a plain integer and isn't range-checked here, so SetRenderMode receives
// whatever number the script passed.
ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_renderMode(ScriptingObjectPtr self, std::int32_t mode)
{
    Self(self).SetRenderMode(mode);
}

// MonoBoolean is an integer type and not a C++ bool, so the boolean getters spell out 1 and 0.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Canvas_get_isRootCanvas(ScriptingObjectPtr self)
{
    return Self(self).IsRootCanvas() ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Canvas_get_worldCamera(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetWorldCamera());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_worldCamera(ScriptingObjectPtr self, ScriptingObjectPtr camera)
{
    // Self is resolved in a statement of its own, so a bad self is dealt with before the camera
    // argument is looked at.
    UI::Canvas& canvas = Self(self);
    // The camera takes the plain conversion and not the raising one: having no camera is a valid
    // setting, and the pointer is handed on as it comes.
    canvas.SetWorldCamera(ScriptingObjectToObject<Camera>(camera));
}

// The rectangle goes back through the caller's pointer, which is written only once self has been
// resolved. The pointer isn't tested, so it must address writable storage for four floats.
ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_INTERNAL_get_pixelRect(ScriptingObjectPtr self, ScriptingRect* out)
{
    const Rectf r = Self(self).GetPixelRect();
    *out = {r.x, r.y, r.width, r.height};
}

ORVEX_INTERNAL_CALL float OrvexEngine_Canvas_get_scaleFactor(ScriptingObjectPtr self)
{
    return Self(self).GetScaleFactor();
}

// Zero, negative and NaN values pass through unchanged, as they do in the other float setters
// here; any limit on them belongs to the canvas.
ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_scaleFactor(ScriptingObjectPtr self, float value)
{
    Self(self).SetScaleFactor(value);
}

ORVEX_INTERNAL_CALL float OrvexEngine_Canvas_get_referencePixelsPerUnit(ScriptingObjectPtr self)
{
    return Self(self).GetReferencePixelsPerUnit();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_referencePixelsPerUnit(ScriptingObjectPtr self, float value)
{
    Self(self).SetReferencePixelsPerUnit(value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Canvas_get_overridePixelPerfect(ScriptingObjectPtr self)
{
    return Self(self).GetOverridePixelPerfect() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_overridePixelPerfect(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetOverridePixelPerfect(ToBool(value));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Canvas_get_pixelPerfect(ScriptingObjectPtr self)
{
    return Self(self).GetPixelPerfect() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_pixelPerfect(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetPixelPerfect(ToBool(value));
}

ORVEX_INTERNAL_CALL float OrvexEngine_Canvas_get_planeDistance(ScriptingObjectPtr self)
{
    return Self(self).GetPlaneDistance();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_planeDistance(ScriptingObjectPtr self, float value)
{
    Self(self).SetPlaneDistance(value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Canvas_get_renderOrder(ScriptingObjectPtr self)
{
    // Resolved before the manager is asked for, so a bad self is handled the same way whether or
    // not a manager exists.
    UI::Canvas& canvas = Self(self);
    UI::CanvasManager* manager = UI::GetCanvasManagerPtr();
    // The order is kept by the manager and not by the canvas. Without a manager the script reads 0
    // instead of the call following a null pointer.
    return manager ? manager->GetRenderOrder(&canvas) : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Canvas_get_overrideSorting(ScriptingObjectPtr self)
{
    return Self(self).GetOverrideSorting() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_overrideSorting(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetOverrideSorting(ToBool(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Canvas_get_sortingOrder(ScriptingObjectPtr self)
{
    return Self(self).GetSortingOrder();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_sortingOrder(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetSortingOrder(value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Canvas_get_sortingLayerID(ScriptingObjectPtr self)
{
    // The native ID is unsigned and the script's is signed; the cast keeps the bits. An ID of
    // 0xFFFFFFFF reads as -1 in script, and the setter below turns -1 back into 0xFFFFFFFF, so a
    // value survives the round trip.
    return static_cast<std::int32_t>(Self(self).GetSortingLayerID());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_sortingLayerID(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetSortingLayerID(static_cast<std::uint32_t>(value));
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Canvas_get_sortingLayerName(ScriptingObjectPtr self)
{
    // The name travels as a C string, so it ends at the first zero character. If the getter
    // returns a temporary, it lives until the end of this full expression, long enough for the
    // managed string to be made.
    return CreateScriptingString(Self(self).GetSortingLayerName().c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Canvas_set_sortingLayerName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    UI::Canvas& canvas = Self(self);
    // A null managed string becomes an empty native one, so the string conversion is never asked
    // to read null and the canvas sees no difference between null and empty.
    canvas.SetSortingLayerName(value ? ScriptingStringToStdString(value) : std::string());
}

// Takes no self: the material belongs to the UI module and not to one canvas, so the call works
// before a canvas exists.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Canvas_GetDefaultCanvasMaterial()
{
    return ScriptingWrapperFor(UI::GetDefaultCanvasMaterial());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Canvas_GetDefaultCanvasTextMaterial()
{
    return ScriptingWrapperFor(UI::GetDefaultCanvasTextMaterial());
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_CanvasGroup_get_interactable(ScriptingObjectPtr self)
{
    return Group(self).GetInteractable() ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_CanvasGroup_get_blocksRaycasts(ScriptingObjectPtr self)
{
    return Group(self).GetBlocksRaycasts() ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_CanvasGroup_get_ignoreParentGroups(ScriptingObjectPtr self)
{
    return Group(self).GetIgnoreParentGroups() ? 1 : 0;
}

} // namespace Orvex
