// Internal calls of OrvexEngine.GL: straight onto the current device; the
// matrix stacks keep saved copies of its matrices.

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MatrixStack.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <mono/utils/mono-publib.h>

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
// Passes immediate-mode drawing, matrix changes and clears from scripts to the current device.
// Vertices and texture coordinates belong between GL_Begin, which picks the primitive, and GL_End.
// Matrices cross the script boundary as plain memory copies, so both sides must keep the same
// element order. The view, world and projection stacks are pushed and popped together, and a
// change to one of those calls must keep the three at equal depth.
Matrix4x4f FromScripting(const ScriptingMatrix4x4& m)
{
    Matrix4x4f out;
    static_assert(sizeof(out.m_Data) == sizeof(ScriptingMatrix4x4));
    std::memcpy(out.m_Data, &m, sizeof(out.m_Data));
    return out;
}

// The copy length is the scripting matrix's size, which the assertion in FromScripting ties to the
// size of the native array.
ScriptingMatrix4x4 MatrixToScripting(const Matrix4x4f& m)
{
    ScriptingMatrix4x4 out;
    std::memcpy(&out, m.m_Data, sizeof(out));
    return out;
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_GL_Vertex3(float x, float y, float z)
{
    GetGfxDevice()->ImmediateVertex(x, y, z);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_TexCoord2(float x, float y)
{
    GetGfxDevice()->ImmediateTexCoordAll(x, y, 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_MultiTexCoord2(std::int32_t unit, float x, float y)
{
    GetGfxDevice()->ImmediateTexCoord(unit, x, y, 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_Begin(std::int32_t mode)
{
    int kind;
    // Script modes are translated to the device's own primitive kinds; numbers outside the four
    // cases raise. The default branch must not fall out of the switch, or kind would reach
    // ImmediateBegin without a value.
    switch (mode)
    {
    case 1:
        kind = kPrimitiveLines;
        break;
    case 4:
        kind = kPrimitiveTriangles;
        break;
    case 5:
        kind = kPrimitiveTriangleStrip;
        break;
    case 7:
        kind = kPrimitiveQuads;
        break;
    default:
        RaiseOrvexException("Invalid mode for GL.Begin");
    }
    GetGfxDevice()->ImmediateBegin(kind);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_End()
{
    GetGfxDevice()->ImmediateEnd();
}

// Left 0, right 1, bottom 0, top 1, near -1, far 100; the world matrix stays.
ORVEX_INTERNAL_CALL void OrvexEngine_GL_LoadOrtho()
{
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f ortho;
    ortho.SetIdentity();
    // A scale of 2 with an offset of -1 takes x from 0..1 to -1..1: 0 gives -1, 0.5 gives 0 and 1
    // gives 1. The y row works the same way.
    ortho.Get(0, 0) = 2.0f;
    ortho.Get(1, 1) = 2.0f;
    // The view looks down negative z, so near -1 lies at z = 1 and gives (-2 - 99) / 101 = -1,
    // while far 100 lies at z = -100 and gives (200 - 99) / 101 = 1.
    ortho.Get(2, 2) = -2.0f / 101.0f;
    ortho.Get(0, 3) = -1.0f;
    ortho.Get(1, 3) = -1.0f;
    ortho.Get(2, 3) = -99.0f / 101.0f;
    device.SetProjectionMatrix(ortho);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_INTERNAL_CALL_LoadProjectionMatrix(const ScriptingMatrix4x4* matrix)
{
    GetGfxDevice()->SetProjectionMatrix(FromScripting(*matrix));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_LoadIdentity()
{
    // This resets the view matrix alone; world and projection keep their values.
    Matrix4x4f identity;
    identity.SetIdentity();
    GetGfxDevice()->SetViewMatrix(identity);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_PushMatrix()
{
    // The values come from the device, not from the stack tops, so matrices set directly since the
    // last push are the ones saved.
    const GfxDevice& device = *GetGfxDevice();
    GetViewMatrixStack().Push(device.GetViewMatrix());
    GetWorldMatrixStack().Push(device.GetWorldMatrix());
    GetProjectionMatrixStack().Push(device.GetProjectionMatrix());
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_PopMatrix()
{
    GetWorldMatrixStack().Pop();
    GetViewMatrixStack().Pop();
    GetProjectionMatrixStack().Pop();
    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(GetViewMatrixStack().GetTop());
    device.SetWorldMatrix(GetWorldMatrixStack().GetTop());
    device.SetProjectionMatrix(GetProjectionMatrixStack().GetTop());
}

// Both OpenGL ES devices take OpenGL clip space: the matrix comes back as given.
ORVEX_INTERNAL_CALL ScriptingMatrix4x4
OrvexEngine_GL_INTERNAL_CALL_GetGPUProjectionMatrix(const ScriptingMatrix4x4* projection, MonoBoolean renderIntoTexture)
{
    return MatrixToScripting(CalculateDeviceProjectionMatrix(FromScripting(*projection), true, renderIntoTexture != 0));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_INTERNAL_CALL_Internal_Clear(MonoBoolean clearDepth, MonoBoolean clearColor,
                                                                     const ScriptingColor* color, float depth)
{
    uint32_t flags = 0;
    // Depth and stencil are cleared together: clearDepth alone sets both of their flags and leaves
    // colour untouched, though the colour is still passed along.
    if (clearColor != 0)
        flags |= kGfxClearColor;
    if (clearDepth != 0)
        flags |= kGfxClearDepth | kGfxClearStencil;
    GetGfxDevice()->Clear(flags, ColorRGBAf{color->r, color->g, color->b, color->a}, depth, 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GL_ClearWithSkybox(MonoBoolean clearDepth, ScriptingObjectPtr camera)
{
    // A reference that resolves to no camera is ignored without an error.
    if (Camera* native = ScriptingObjectToObject<Camera>(camera))
        native->ClearWithSkybox(clearDepth != 0);
}

} // namespace Orvex
