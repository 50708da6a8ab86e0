// Internal calls of OrvexEngine.Camera: projection, viewport, target,
// render order, point conversions and the main camera.

#include "engine/base/Log.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/shaders/assets/Shader.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex
{
namespace
{
// Resolves the receiver or raises a script exception, so the bindings can use the reference
// without a null check of their own.
Camera& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Camera>(self);
}

ScriptingRect ToScripting(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

using ConvertPoint = Vector3f (*)(Camera&, const Vector3f&);

// Shared path of the point conversions: it resolves the camera, turns the script vector into a
// native one and converts the result back. The converter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
ScriptingVector3 Convert(ScriptingObjectPtr self, const ScriptingVector3* position, ConvertPoint convert)
{
    return ToScripting(convert(Self(self), ToNative(*position)));
}
} // namespace

// --- Projection

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_fieldOfView(ScriptingObjectPtr self)
{
    return Self(self).GetFov();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_fieldOfView(ScriptingObjectPtr self, float value)
{
    Self(self).SetFov(value);
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_nearClipPlane(ScriptingObjectPtr self)
{
    return Self(self).GetNear();
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_farClipPlane(ScriptingObjectPtr self)
{
    return Self(self).GetFar();
}

// Reports whether HDR can take effect now, not just the stored setting. With the setting on and a
// supported format, 4x antialiasing gives false on other rendering paths but true with
// kRenderPathPrePass; without antialiasing the path does not matter.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Camera_get_hdr(ScriptingObjectPtr self)
{
    Camera& camera = Self(self);
    if (!camera.GetHDR() || !IsGfxDevice())
        return 0;
    const int format = GetGfxDevice()->GetDefaultHDRRTFormat();
    // The range test has to come first, because the format is then used as an index into the
    // support table.
    if (format < 0 || format >= kRenderTextureFormatCount || !GetGraphicsCaps().supportsRenderTextureFormat[format])
        return 0;
    // Missing quality settings count as no antialiasing.
    const QualitySettings* quality = GetQualitySettings();
    const bool antiAliased = quality != nullptr && quality->GetCurrent().antiAliasing != 0;
    // The conditional binds more loosely than the or, so the whole condition selects between 1 and
    // 0.
    return !antiAliased || camera.GetRenderingPath() == kRenderPathPrePass ? 1 : 0;
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_orthographicSize(ScriptingObjectPtr self)
{
    return Self(self).GetOrthographicSize();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Camera_get_orthographic(ScriptingObjectPtr self)
{
    return Self(self).GetOrthographic() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_orthographic(ScriptingObjectPtr self, MonoBoolean value)
{
    // Any non-zero value counts as true.
    Self(self).SetOrthographic(value != 0);
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_aspect(ScriptingObjectPtr self)
{
    return Self(self).GetAspect();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_get_worldToCameraMatrix(ScriptingObjectPtr self,
                                                                             ScriptingMatrix4x4* out)
{
    *out = ToScripting(Self(self).GetWorldToCameraMatrix());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_get_projectionMatrix(ScriptingObjectPtr self,
                                                                          ScriptingMatrix4x4* out)
{
    *out = ToScripting(Self(self).GetProjectionMatrix());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_set_projectionMatrix(ScriptingObjectPtr self,
                                                                          const ScriptingMatrix4x4* value)
{
    // The camera keeps this matrix as an explicit one; ResetProjectionMatrix is the way back to
    // one derived from its own settings.
    Self(self).SetProjectionMatrix(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_CALL_ResetProjectionMatrix(ScriptingObjectPtr self)
{
    Self(self).ResetProjectionMatrix();
}

// --- Order, masks and clearing

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_depth(ScriptingObjectPtr self)
{
    return Self(self).GetDepth();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_depth(ScriptingObjectPtr self, float value)
{
    Self(self).SetDepth(value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_get_cullingMask(ScriptingObjectPtr self)
{
    // Script code sees the mask as a signed integer with the same bits, so a mask with all 32 bits
    // set reads as -1. The setter casts back the same way, and a value survives the round trip.
    return static_cast<std::int32_t>(Self(self).GetCullingMask());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_cullingMask(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetCullingMask(static_cast<std::uint32_t>(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_get_eventMask(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Self(self).GetEventMask());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_get_clearFlags(ScriptingObjectPtr self)
{
    return Self(self).GetClearFlags();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_clearFlags(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetClearFlags(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_transparencySortMode(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetTransparencySortMode(value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_get_depthTextureMode(ScriptingObjectPtr self)
{
    return Self(self).GetDepthTextureMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_depthTextureMode(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetDepthTextureMode(value);
}

// The checks come before the receiver is resolved.
ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_layerCullDistances(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    // The null test must precede the length query, which reads the array itself.
    ScriptingNullCheck(value);
    // The setter below receives a bare pointer without a length, so this is the check that
    // guarantees 32 readable floats. An array of 31 or 33 raises, and the code relies on the raise
    // not returning.
    if (GetScriptingArrayLength(value) != 32)
        RaiseOrvexException(" Array needs to contain exactly 32 floats for layerCullDistances.");
    Self(self).SetLayerCullDistances(ScriptingArrayElements<const float>(value).data());
}

// --- Viewport and target

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptingRect* out)
{
    *out = ToScripting(Self(self).GetNormalizedViewportRect());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_set_rect(ScriptingObjectPtr self, const ScriptingRect* value)
{
    Self(self).SetNormalizedViewportRect(Rectf{value->x, value->y, value->width, value->height});
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_INTERNAL_get_pixelRect(ScriptingObjectPtr self, ScriptingRect* out)
{
    *out = ToScripting(Self(self).GetPixelRect());
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_pixelWidth(ScriptingObjectPtr self)
{
    // Taken from the same rectangle as pixelRect, so the two agree. It stays a float and is not
    // rounded here.
    return Self(self).GetPixelRect().width;
}

ORVEX_INTERNAL_CALL float OrvexEngine_Camera_get_pixelHeight(ScriptingObjectPtr self)
{
    return Self(self).GetPixelRect().height;
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Camera_get_targetTexture(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetTargetTexture());
}

// A null, destroyed or other object means the screen.
ORVEX_INTERNAL_CALL void OrvexEngine_Camera_set_targetTexture(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(value);
    // The camera is given an instance ID rather than a pointer, with 0 standing for the screen.
    Self(self).SetTargetTextureID(texture != nullptr ? texture->GetInstanceID() : 0);
}

// --- Conversions

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Camera_INTERNAL_CALL_WorldToScreenPoint(ScriptingObjectPtr self, const ScriptingVector3* position)
{
    // The native call writes through an output parameter, so the lambda wraps it to fit the
    // value-returning converter type.
    return Convert(self, position,
                   [](Camera& camera, const Vector3f& p)
                   {
                       Vector3f out;
                       camera.WorldToScreenPoint(p, out);
                       return out;
                   });
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Camera_INTERNAL_CALL_WorldToViewportPoint(ScriptingObjectPtr self, const ScriptingVector3* position)
{
    return Convert(self, position, [](Camera& camera, const Vector3f& p) { return camera.WorldToViewportPoint(p); });
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Camera_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObjectPtr self, const ScriptingVector3* position)
{
    return Convert(self, position,
                   [](Camera& camera, const Vector3f& p)
                   {
                       Vector3f out;
                       camera.ScreenToWorldPoint(p, out);
                       return out;
                   });
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Camera_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObjectPtr self, const ScriptingVector3* position)
{
    return Convert(self, position, [](Camera& camera, const Vector3f& p) { return camera.ScreenToViewportPoint(p); });
}

ORVEX_INTERNAL_CALL ScriptingRay OrvexEngine_Camera_INTERNAL_CALL_ScreenPointToRay(ScriptingObjectPtr self,
                                                                                   const ScriptingVector3* position)
{
    Vector3f origin, direction;
    // One call fills both origin and direction, which are then converted separately into the
    // script ray.
    Self(self).ScreenPointToRay(ToNative(*position), origin, direction);
    return {ToScripting(origin), ToScripting(direction)};
}

// --- All cameras

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Camera_get_main()
{
    // The search runs on every read, as nothing is cached here, so script code that needs the
    // camera often does better to hold on to the result.
    return ScriptingWrapperFor(FindMainCamera());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_get_allCamerasCount()
{
    // Cameras drawing to the screen and those with a target texture are held in separate lists, so
    // two of the first and one of the second give 3.
    const RenderManager& manager = GetRenderManager();
    return static_cast<std::int32_t>(manager.GetScreenCameras().size() + manager.GetOffscreenCameras().size());
}

// Screen cameras first, then those with a target texture; the rest of the array is null.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Camera_GetAllCameras(ScriptingArrayPtr cameras)
{
    ScriptingNullCheck(cameras);
    const RenderManager& manager = GetRenderManager();
    // Using the same count that scripts read from allCamerasCount means an array sized by that
    // property always fits, provided no camera is added in between.
    const int count = OrvexEngine_Camera_get_allCamerasCount();
    const int length = GetScriptingArrayLength(cameras);
    // Raised before anything is written, so an array that is too short keeps its old contents.
    if (length < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    // One index runs through both lists and on into the clearing loop. Three cameras and an array
    // of five fill elements 0 to 2, set 3 and 4 to null and return 3.
    int index = 0;
    for (const auto* list : {&manager.GetScreenCameras(), &manager.GetOffscreenCameras()})
        for (const PPtr<Camera>& camera : *list)
            SetScriptingArrayObjectElement(cameras, index++, ScriptingWrapperFor(camera.Get()));
    // A reused array could otherwise still hold cameras from an earlier call beyond the new count,
    // and keep their script objects alive.
    for (; index < length; ++index)
        SetScriptingArrayObjectElement(cameras, index, nullptr);
    return count;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Camera_RenderWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader,
                                                             ScriptingStringPtr replacementTag)
{
    Camera& camera = Self(self);
    // This lookup does not raise: a null or destroyed shader leads to an ordinary explicit render
    // with the objects' own shaders.
    Shader* replacement = ScriptingObjectToObject<Shader>(shader);
    // A null tag becomes an empty string, so the native call receives a valid string in either
    // case.
    const std::string tag = replacementTag != nullptr ? ScriptingStringToStdString(replacementTag) : std::string();
    // The render target flag is set in both cases, while exactly one of the replacement and
    // explicit flags joins it.
    camera.StandaloneRender(kRenderFlagSetRenderTarget |
                                (replacement != nullptr ? kRenderFlagReplacementShader : kRenderFlagExplicit),
                            replacement, tag);
}

// other is resolved first; without it the receiver is not resolved at all.
ORVEX_INTERNAL_CALL void OrvexEngine_Camera_CopyFrom(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    Camera* source = ScriptingObjectToObject<Camera>(other);
    if (source == nullptr)
    {
        // A missing source is logged rather than raised, so the calling script carries on with its
        // camera unchanged.
        ErrorString("Camera to copy from must not be null");
        return;
    }
    Camera& camera = Self(self);
    // Both transforms are dereferenced directly, which relies on each camera's game object having
    // one.
    Transform& to = *camera.GetGameObject().QueryComponent<Transform>();
    const Transform& from = *source->GetGameObject().QueryComponent<Transform>();
    // Scale is copied as the local value but position and rotation in world space. If the source
    // has local scale 1 under a parent scaled by 2, a target without a parent ends up in the same
    // place at scale 1, not 2.
    to.SetLocalScale(from.GetLocalScale());
    to.SetPosition(from.GetPosition());
    to.SetRotation(from.GetRotation());
    // The layer belongs to the game object, so the change affects everything else on it as well,
    // not only the camera.
    camera.GetGameObject().SetLayer(source->GetGameObject().GetLayer());

    camera.SetClearFlags(source->GetClearFlags());
    camera.SetBackgroundColor(source->GetBackgroundColor());
    camera.SetNormalizedViewportRect(source->GetNormalizedViewportRect());
    camera.SetCullingMask(source->GetCullingMask());
    camera.SetDepth(source->GetDepth());
    camera.SetFov(source->GetFov());
    camera.SetNear(source->GetNear());
    camera.SetFar(source->GetFar());
    camera.SetOrthographic(source->GetOrthographic());
    camera.SetOrthographicSize(source->GetOrthographicSize());
    // An implicit aspect is reset rather than copied as a number, since a copied number would pin
    // the ratio. The target then goes on working out its own, which may differ from the source's.
    if (source->IsImplicitAspect())
        camera.ResetAspect();
    else
        camera.SetAspect(source->GetAspect());
    // An implicit view matrix comes from the transform, which was already copied above, so
    // resetting is enough. An explicit one is independent of the transform and has to be copied.
    if (source->IsImplicitWorldToCamera())
        camera.ResetWorldToCameraMatrix();
    else
        camera.SetWorldToCameraMatrix(source->GetWorldToCameraMatrix());
    // Same rule again: the field of view, clip planes, orthographic values and aspect set above
    // are what an implicit projection is built from, while an explicit matrix overrides them and
    // is copied whole.
    if (source->IsImplicitProjection())
        camera.ResetProjectionMatrix();
    else
        camera.SetProjectionMatrix(source->GetProjectionMatrix());
    // Only the ID is copied, so both cameras then draw into the same texture, or both to the
    // screen when it is 0.
    camera.SetTargetTextureID(source->GetTargetTextureID());
    camera.SetRenderingPathSetting(source->GetRenderingPathSetting());
    camera.SetDepthTextureMode(source->GetDepthTextureMode());
    camera.SetTransparencySortMode(source->GetTransparencySortMode());
    camera.SetLayerCullDistances(source->GetLayerCullDistances());
    camera.SetLayerCullSpherical(source->GetLayerCullSpherical());
}

} // namespace Orvex
