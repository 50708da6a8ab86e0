#include "engine/render/DeviceMatrices.h"

#include "engine/gfx/GfxDevice.h"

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

} // namespace Orvex
