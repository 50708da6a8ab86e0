// Internal calls of OrvexEngine.Graphics.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptSetPassState.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// OrvexEngine.InternalDrawTextureArguments.
struct ScriptingDrawTextureArguments
{
    // DrawTexture receives a pointer to this record straight from managed code, so the order and
    // types of the members must match the managed struct. Inserting or moving one shifts the reads
    // of those after it.
    ScriptingRect screenRect;
    ScriptingObjectPtr texture;
    ScriptingRect sourceRect;
    std::int32_t leftBorder, rightBorder, topBorder, bottomBorder;
    // One byte per channel, handed on by DrawTexture in the same order.
    std::uint8_t color[4];
    ScriptingObjectPtr material;
};

// Position and size are carried over unchanged, with no conversion to corner coordinates.
Rectf ToNative(const ScriptingRect& r)
{
    return {r.x, r.y, r.width, r.height};
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Blit(ScriptingObjectPtr source, ScriptingObjectPtr dest)
{
    // Neither argument is checked here, so a reference that resolves to nothing reaches Blit as
    // null.
    Graphics::Blit(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest));
}

// A missing material is reported and nothing is drawn.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Internal_BlitMaterial(ScriptingObjectPtr source, ScriptingObjectPtr dest,
                                                                    ScriptingObjectPtr mat, std::int32_t pass,
                                                                    MonoBoolean setRT)
{
    // The material is resolved before any drawing starts. The failure is logged instead of raised,
    // so the calling script carries on after it.
    Material* material = ScriptingObjectToObject<Material>(mat);
    if (material == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    Graphics::BlitMaterial(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest),
                           material, pass, setRT != 0);
}

// A missing material or an empty offset list is reported and nothing is drawn.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Internal_BlitMultiTap(ScriptingObjectPtr source, ScriptingObjectPtr dest,
                                                                    ScriptingObjectPtr mat, ScriptingArrayPtr offsets)
{
    Material* material = ScriptingObjectToObject<Material>(mat);
    if (material == nullptr)
    {
        ErrorString("Graphics.BlitMultiTap: material is null");
        return;
    }
    // A null array counts as empty, which lets one test cover both cases and keeps
    // GetScriptingArrayLength away from null.
    const int count = offsets != nullptr ? GetScriptingArrayLength(offsets) : 0;
    if (count == 0)
    {
        ErrorString("Graphics.BlitMultiTap: no offsets given");
        return;
    }
    // The offsets are read in place as native vectors, so the two types must agree in size or the
    // second tap onwards would be read from the wrong position. The pointer leads into the managed
    // array and is meant for the length of this call.
    static_assert(sizeof(Vector2f) == sizeof(ScriptingVector2));
    const auto* taps = static_cast<const Vector2f*>(GetScriptingArrayElementAddress(offsets, 0, sizeof(ScriptingVector2)));
    Graphics::BlitMultiTap(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest),
                           material, count, taps);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments)
{
    // The managed record is rebuilt as a native one because its texture and material are managed
    // references, which must first be resolved. Either may come out null and is passed on that
    // way.
    Graphics::DrawTextureArguments native;
    native.screenRect = ToNative(arguments->screenRect);
    native.texture = ScriptingObjectToObject<Texture>(arguments->texture);
    native.sourceRect = ToNative(arguments->sourceRect);
    native.leftBorder = arguments->leftBorder;
    native.rightBorder = arguments->rightBorder;
    native.topBorder = arguments->topBorder;
    native.bottomBorder = arguments->bottomBorder;
    native.color = {arguments->color[0], arguments->color[1], arguments->color[2], arguments->color[3]};
    native.material = ScriptingObjectToObject<Material>(arguments->material);
    Graphics::DrawTexture(native);
}

// Null: the back buffer. Mip levels other than 0 only for textures that have them.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Internal_SetRT(ScriptingObjectPtr rt, std::int32_t mipLevel,
                                                             std::int32_t face)
{
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(rt);
    // The requested level is replaced by 0 for the back buffer and for textures without mip
    // levels: asking for level 2 of such a texture selects level 0. The face is passed through as
    // given.
    RenderTexture::SetActive(texture, texture != nullptr && texture->GetMipMap() ? mipLevel : 0, face);
}

// The OpenGL ES devices take random-write targets and keep none.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_ClearRandomWriteTargets()
{
    // Without a device the call does nothing, since there are no targets to clear.
    if (IsGfxDevice())
        GetGfxDevice()->ClearRandomWriteTargets();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Internal_SetRandomWriteTargetBuffer(std::int32_t index,
                                                                                 ScriptingObjectPtr uav)
{
    // The buffer is checked before the device, so a null or released buffer raises even when there
    // is no device to bind it to.
    const ComputeBuffer* buffer = ComputeBufferOfScript(uav);
    if (buffer == nullptr)
        RaiseNullException("GetRef");
    if (IsGfxDevice())
        GetGfxDevice()->SetRandomWriteTargetBuffer(index, buffer->GetDeviceID());
}

// Draws with the pass a script set last; every submesh for index -1.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(ScriptingObjectPtr mesh,
                                                                              const ScriptingMatrix4x4* matrix,
                                                                              std::int32_t materialIndex)
{
    // The mesh is resolved as a plain Object and then tested by class ID, so an object of another
    // class raises just as a null reference does.
    Object* native = ScriptingObjectToObject<Object>(mesh);
    if (native == nullptr || !native->IsDerivedFrom(kMeshClassID))
        RaiseNullExceptionForObject();
    // Material_SetPass leaves this state behind. The shader is kept as an instance ID and looked
    // up again here without loading, so if it is gone the lookup fails and the recorded channels
    // are not used.
    const ScriptSetPassState& pass = GetScriptSetPassState();
    Object* shader = InstanceIDToObjectNoLoad(pass.shaderInstanceID);
    if (shader == nullptr || !shader->IsDerivedFrom(kShaderClassID) || pass.channels == nullptr)
    {
        ErrorString("DrawMesh requires material.SetPass before!");
        return;
    }
    // The drawing itself is done by a hook; while none is installed the call ends without drawing
    // or logging. The submesh index goes to it unchecked.
    if (auto draw = GetRenderHooks().drawMeshNowWithMatrix)
        draw(*native, *pass.channels, ToNative(*matrix), materialIndex);
}

// Neither OpenGL ES device draws indirectly.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_DrawProceduralIndirect(std::int32_t, ScriptingObjectPtr, std::int32_t)
{
    // The arguments are ignored, and the message is logged without raising.
    ErrorString("Can't do indirect Graphics.DrawProcedural");
}

} // namespace Orvex
