// Internal calls of OrvexEngine.GUIElement, GUILayer and GUITexture: hit
// tests through a camera and the texture element's colour, texture and inset.

#include "engine/core/scene/GameObjectQueries.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUITexture.h"
#include "engine/render/Camera.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/textures/Texture.h"

#include <mono/metadata/object.h>

namespace Orvex
{
// The point goes through two spaces: the camera turns the screen position into a viewport
// fraction, then the pixel rect's size scales it back to pixels. The element therefore tests a
// point measured from the camera rect's own corner, not from the screen's.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUIElement_INTERNAL_CALL_HitTest(ScriptingObjectPtr self,
                                                                             const ScriptingVector3* position,
                                                                             ScriptingObjectPtr cameraObject)
{
    GUIElement& element = ScriptingObjectToObjectOrRaise<GUIElement>(self);
    Camera* camera = ScriptingObjectToObject<Camera>(cameraObject);
    // A null camera argument, or one that resolves to no native camera, falls back to the main
    // camera.
    if (camera == nullptr)
        camera = static_cast<Camera*>(FindMainCamera());
    // With no main camera either, the answer is a plain miss and no exception is raised.
    if (camera == nullptr)
        return 0;
    const Rectf pixelRect = camera->GetPixelRect();
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(position->x, position->y, position->z));
    // With a pixel rect 800 wide and 600 high, a viewport point of (0.5, 0.25) becomes (400, 150).
    const Vector2f point(viewport.x * pixelRect.width, viewport.y * pixelRect.height);
    return element.HitTest(point, pixelRect) ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GUILayer_INTERNAL_CALL_HitTest(ScriptingObjectPtr self,
                                                                                  const ScriptingVector3* position)
{
    GUILayer& layer = ScriptingObjectToObjectOrRaise<GUILayer>(self);
    // Only x and y take part; z is dropped. The layer's result goes back as its managed wrapper.
    return ScriptingWrapperFor(layer.HitTest(Vector2f(position->x, position->y)));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUITexture_INTERNAL_get_color(ScriptingObjectPtr self, ScriptingColor* out)
{
    const ColorRGBAf& c = ScriptingObjectToObjectOrRaise<GUITexture>(self).GetColor();
    *out = {c.r, c.g, c.b, c.a};
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUITexture_INTERNAL_set_color(ScriptingObjectPtr self, const ScriptingColor* value)
{
    ScriptingObjectToObjectOrRaise<GUITexture>(self).SetColor({value->r, value->g, value->b, value->a});
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUITexture_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    // Only self goes through the raising conversion. A texture that resolves to null is passed on
    // to SetTexture as null.
    ScriptingObjectToObjectOrRaise<GUITexture>(self).SetTexture(ScriptingObjectToObject<Texture>(texture));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUITexture_INTERNAL_set_pixelInset(ScriptingObjectPtr self,
                                                                        const ScriptingRect* value)
{
    ScriptingObjectToObjectOrRaise<GUITexture>(self).SetPixelInset({value->x, value->y, value->width, value->height});
}

} // namespace Orvex
