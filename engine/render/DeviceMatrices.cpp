/*
 * Loads and restores the device's transform matrices and derives shader parameters from them. The
 * scopes copy the matrices when constructed and write them back when destroyed, so nested scopes
 * unwind in reverse order. The loaders overwrite the device's matrices without saving them, so a
 * caller that needs the old ones opens a scope first. The clip planes are computed from whatever
 * view and projection the device holds, so they are updated after those are set.
 */
#include "engine/render/DeviceMatrices.h"

#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/BuiltinParamNames.h"

namespace Orvex
{
DeviceMatrixScope::DeviceMatrixScope()
{
    GfxDevice& device = *GetGfxDevice();
    m_View = device.GetViewMatrix();
    m_World = device.GetWorldMatrix();
    m_Projection = device.GetProjectionMatrix();
}

DeviceMatrixScope::~DeviceMatrixScope()
{
    GfxDevice& device = *GetGfxDevice();
    device.SetProjectionMatrix(m_Projection);
    device.SetViewMatrix(m_View);
    device.SetWorldMatrix(m_World);
    UpdateWorldClipPlaneParams();
}

DeviceViewProjectionScope::DeviceViewProjectionScope()
{
    GfxDevice& device = *GetGfxDevice();
    m_View = device.GetViewMatrix();
    m_Projection = device.GetProjectionMatrix();
}

DeviceViewProjectionScope::~DeviceViewProjectionScope()
{
    GfxDevice& device = *GetGfxDevice();
    device.SetProjectionMatrix(m_Projection);
    device.SetViewMatrix(m_View);
    // The planes depend on view and projection alone, so they are right here even though the world
    // matrix is not restored.
    UpdateWorldClipPlaneParams();
}

void LoadFullScreenOrtho(float nearPlane, float farPlane)
{
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f ortho;
    ortho.SetOrtho(0, 1, 0, 1, nearPlane, farPlane);
    device.SetProjectionMatrix(ortho);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
}

Vector2f GetHalfTexelOffset(bool flipped)
{
    const GfxDevice& device = *GetGfxDevice();
    if (!device.UsesHalfTexelOffset())
        return Vector2f(0, 0);
    // The sign of y depends on whether a render texture or the back buffer is active, so the
    // target must be set before this is called.
    const float y = RenderTexture::GetActive() != nullptr ? 0.5f : -0.5f;
    return Vector2f(0.5f, flipped ? -y : y);
}

void LoadPixelMatrix(const Rectf& rect, bool flipped, bool identityView)
{
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f ortho;
    ortho.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    const Vector2f offset = GetHalfTexelOffset(flipped);
    // The offset is in pixels and the matrix scale turns it into clip space: over an 800-pixel
    // width the scale is 2/800 = 0.0025, so half a pixel moves x by 0.00125.
    ortho.Get(0, 3) -= ortho.Get(0, 0) * offset.x;
    ortho.Get(1, 3) -= ortho.Get(1, 1) * offset.y;
    device.SetProjectionMatrix(ortho);
    if (identityView)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
    // Without an identity view, the device's current view matrix goes into these planes.
    UpdateWorldClipPlaneParams();
}

void SetWindowPixelMatrix()
{
    const Rectf& window = GetRenderManager().GetWindowRect();
    // The viewport needs whole pixels, while the projection below keeps the window's unrounded
    // rectangle.
    const RectInt viewport = RectfToRectInt(window);
    GetGfxDevice()->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    LoadPixelMatrix(window, false, true);
}

void UpdateWorldClipPlaneParams()
{
    // Listed in the order ExtractProjectionPlanes fills its array; index i pairs the two.
    static const char* const kPlaneNames[kFrustumPlaneCount] = {
        "orvex_CameraWorldClipPlanes0", "orvex_CameraWorldClipPlanes1", "orvex_CameraWorldClipPlanes2",
        "orvex_CameraWorldClipPlanes3", "orvex_CameraWorldClipPlanes4", "orvex_CameraWorldClipPlanes5"};
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f viewProjection = device.GetProjectionMatrix();
    // Projection times view, with no world matrix, gives planes in world space.
    viewProjection *= device.GetViewMatrix();
    Plane planes[kFrustumPlaneCount];
    ExtractProjectionPlanes(viewProjection, planes);
    for (int i = 0; i < kFrustumPlaneCount; ++i)
    {
        int index;
        // A name that is not a built-in is skipped. The normal goes in xyz and the distance in w.
        if (LookupBuiltinVectorParam(kPlaneNames[i], index))
            device.GetBuiltinParamValues().SetVector(index, planes[i].normal.x, planes[i].normal.y,
                                                     planes[i].normal.z, planes[i].distance);
    }
}

} // namespace Orvex
