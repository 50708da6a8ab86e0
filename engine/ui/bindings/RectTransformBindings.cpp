// Internal calls of OrvexEngine.RectTransform and OrvexEngine.RectTransformUtility.

#include "engine/render/Camera.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Orvex
{
namespace
{
UI::RectTransform& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<UI::RectTransform>(self);
}

// Overloaded with the rectangle version below, so the getters use one name and the native type
// picks the record.
ScriptingVector2 ToScripting(const Vector2f& v)
{
    return {v.x, v.y};
}

// The reverse of the vector overload above. Neither changes units or order, so a value set and
// converted back has the same x and y.
Vector2f ToNative(const ScriptingVector2& v)
{
    return Vector2f(v.x, v.y);
}

// The record holds a corner and a size, not two corners: a rectangle from (-50, -20) to (50, 20)
// goes out as -50, -20, 100, 40.
ScriptingRect ToScripting(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptingRect* out)
{
    *out = ToScripting(Self(self).GetRect());
}

// The vector properties below share one pattern: the getter fills a record supplied by the caller,
// the setter reads one. Both pointers are used untested, so they must be valid.
ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_anchorMin(ScriptingObjectPtr self,
                                                                          ScriptingVector2* out)
{
    *out = ToScripting(Self(self).GetAnchorMin());
}

// A setter replaces both components. To change x alone, a script has to read the vector, alter it
// and write it back, or y is overwritten as well.
ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_set_anchorMin(ScriptingObjectPtr self,
                                                                          const ScriptingVector2* value)
{
    Self(self).SetAnchorMin(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_anchorMax(ScriptingObjectPtr self,
                                                                          ScriptingVector2* out)
{
    *out = ToScripting(Self(self).GetAnchorMax());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_set_anchorMax(ScriptingObjectPtr self,
                                                                          const ScriptingVector2* value)
{
    // The two anchors arrive in separate calls and are not compared here. Moving both from 0 to 1
    // with the minimum first passes on a minimum of 1 while the maximum is still 0, so an order
    // check at this point would reject a normal sequence.
    Self(self).SetAnchorMax(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_anchoredPosition(ScriptingObjectPtr self,
                                                                                 ScriptingVector2* out)
{
    *out = ToScripting(Self(self).GetAnchoredPosition());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_set_anchoredPosition(ScriptingObjectPtr self,
                                                                                 const ScriptingVector2* value)
{
    // Like the other vector setters, it passes the numbers on without a range check.
    Self(self).SetAnchoredPosition(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_sizeDelta(ScriptingObjectPtr self,
                                                                          ScriptingVector2* out)
{
    *out = ToScripting(Self(self).GetSizeDelta());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_set_sizeDelta(ScriptingObjectPtr self,
                                                                          const ScriptingVector2* value)
{
    Self(self).SetSizeDelta(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_get_pivot(ScriptingObjectPtr self, ScriptingVector2* out)
{
    *out = ToScripting(Self(self).GetPivot());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_INTERNAL_set_pivot(ScriptingObjectPtr self,
                                                                      const ScriptingVector2* value)
{
    Self(self).SetPivot(ToNative(*value));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_RectTransform_get_drivenByObject(ScriptingObjectPtr self)
{
    // The driver may be an object of various kinds, so the wrapper is made from the object and not
    // from a type named here.
    return ScriptingWrapperFor(Self(self).GetDrivenByObject());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_set_drivenByObject(ScriptingObjectPtr self,
                                                                      ScriptingObjectPtr value)
{
    UI::RectTransform& rect = Self(self);
    // No type is named in the conversion, unlike the camera and canvas arguments below, so this
    // call doesn't narrow the driver to one class. It is also the plain conversion, which lets a
    // script pass null to name no driver.
    rect.SetDrivenByObject(ScriptingObjectToObject(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RectTransform_get_drivenProperties(ScriptingObjectPtr self)
{
    return Self(self).GetDrivenProperties();
}

// The driver and the driven properties are set by separate calls. Neither call touches the other
// value here, so a script that changes the driver must see to the properties itself.
ORVEX_INTERNAL_CALL void OrvexEngine_RectTransform_set_drivenProperties(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetDrivenProperties(value);
}

// A static utility has no self, so the rect transform is an ordinary argument and takes the plain
// conversion. A missing rect or camera is therefore passed on to the native test, which has to
// deal with it. The point is copied before the call.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(
    ScriptingObjectPtr rect, const ScriptingVector2* screenPoint, ScriptingObjectPtr camera)
{
    return UI::RectangleContainsScreenPoint(ScriptingObjectToObject<UI::RectTransform>(rect), ToNative(*screenPoint),
                                            ScriptingObjectToObject<Camera>(camera))
               ? 1
               : 0;
}

// The element is converted as a Transform, so it need not be a RectTransform. The point is copied
// to its native form before the output is written, so both pointers may address the same record.
ORVEX_INTERNAL_CALL void OrvexEngine_RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint(
    const ScriptingVector2* point, ScriptingObjectPtr element, ScriptingObjectPtr canvas, ScriptingVector2* output)
{
    *output = ToScripting(UI::PixelAdjustPoint(ToNative(*point), ScriptingObjectToObject<Transform>(element),
                                               ScriptingObjectToObject<UI::Canvas>(canvas)));
}

// Returns the rectangle by value instead of through an output pointer as the point version does.
// The managed declaration must use the same form, or the arguments would be read from the wrong
// places.
ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_RectTransformUtility_PixelAdjustRect(ScriptingObjectPtr rect,
                                                                                  ScriptingObjectPtr canvas)
{
    return ToScripting(UI::PixelAdjustRect(ScriptingObjectToObject<UI::RectTransform>(rect),
                                           ScriptingObjectToObject<UI::Canvas>(canvas)));
}

} // namespace Orvex
