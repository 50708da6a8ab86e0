// Internal calls of OrvexEngine.CanvasRenderer: a graphic's colour,
// material and vertices handed to its canvas renderer.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/scripting/serialization/ScriptListAccess.h"
#include "engine/shaders/assets/Material.h"
#include "engine/textures/Texture.h"
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// The unnamed namespace is needed: the other binding sources define a Self with the same name and
// parameter, differing only in return type, and each must stay private to its own source.
UI::CanvasRenderer& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<UI::CanvasRenderer>(self);
}

// The managed vertex record and the native one share their layout.
static_assert(sizeof(UI::UIVertex) == 60);
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_INTERNAL_CALL_SetColor(ScriptingObjectPtr self,
                                                                           const ScriptingColor* color)
{
    Self(self).SetColor(ColorRGBAf{color->r, color->g, color->b, color->a});
}

// The colour is returned as a whole record, while the setter above takes a pointer. The managed
// declarations must match each form, since the two use different calling conventions.
ORVEX_INTERNAL_CALL ScriptingColor OrvexEngine_CanvasRenderer_GetColor(ScriptingObjectPtr self)
{
    const ColorRGBAf& c = Self(self).GetColor();
    return {c.r, c.g, c.b, c.a};
}

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_set_isMask(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetIsMask(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_SetMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material,
                                                                ScriptingObjectPtr texture)
{
    UI::CanvasRenderer& renderer = Self(self);
    // Either argument may be absent. Both use the plain conversion, so a missing material or
    // texture reaches the renderer as a pointer to judge and raises nothing here.
    renderer.SetMaterial(ScriptingObjectToObject<Material>(material), ScriptingObjectToObject<Texture>(texture));
}

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_SetVerticesInternal(ScriptingObjectPtr self,
                                                                        ScriptingObjectPtr list)
{
    UI::CanvasRenderer& renderer = Self(self);
    // A null list means no vertices: the renderer's old ones are dropped and not left on screen.
    if (list == nullptr)
    {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    ScriptingClassPtr klass = mono_object_get_class(list);
    // Reads the list's backing array and count straight from its fields, without calling into
    // managed code. The fields are looked up on the object's runtime class, so an object that
    // lacks either of them counts as an empty list.
    MonoClassField* itemsField = GetScriptListItemsField(klass);
    MonoClassField* sizeField = GetScriptListSizeField(klass);
    if (itemsField == nullptr || sizeField == nullptr)
    {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    ScriptingArrayPtr items = nullptr;
    std::int32_t size = 0;
    // This fetches a reference to the backing array, not its elements. That array is often longer
    // than the list, so the count must be read as well: a list of 4 vertices may sit in an array
    // of 16, and the other 12 are not part of it.
    mono_field_get_value(list, itemsField, &items);
    mono_field_get_value(list, sizeField, &size);
    const std::span<UI::UIVertex> vertices = ScriptingArrayElements<UI::UIVertex>(items);
    // Keeps the count inside the array even if the two fields disagree: a size of 10 over 8
    // elements gives 8, and -1 gives 0.
    const int count = std::clamp<int>(size, 0, static_cast<int>(vertices.size()));
    // The span owns nothing, so the pointer is good only while the managed array stays alive and
    // in place.
    renderer.SetVertices(vertices.data(), count);
}

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_SetVerticesInternalArray(ScriptingObjectPtr self,
                                                                             ScriptingArrayPtr array, std::int32_t size)
{
    UI::CanvasRenderer& renderer = Self(self);
    const std::span<UI::UIVertex> vertices = ScriptingArrayElements<UI::UIVertex>(array);
    // The caller's size may be smaller than the array, which lets a script reuse a large buffer.
    // It can't reach past the end: 6 over an array of 4 gives 4, and a negative size gives 0.
    const int count = std::clamp<int>(size, 0, static_cast<int>(vertices.size()));
    renderer.SetVertices(vertices.data(), count);
}

ORVEX_INTERNAL_CALL void OrvexEngine_CanvasRenderer_Clear(ScriptingObjectPtr self)
{
    Self(self).Clear();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_CanvasRenderer_get_absoluteDepth(ScriptingObjectPtr self)
{
    return Self(self).GetAbsoluteDepth();
}

} // namespace Orvex
