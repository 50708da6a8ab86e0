// Both eyes of a stereoscopic screen: each eye sees the scene from a camera
// shifted sideways by half the separation, with its frustum skewed so both
// meet at the convergence distance.

#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderHooks.h"

#include <cmath>
#include <numbers>

namespace Orvex
{
bool Camera::IsStereoEnabled() const
{
    // A camera drawing into a texture is never stereoscopic, whatever the screen is.
    if (HasTargetTexture())
        return false;
    const auto stereoscopic = GetRenderHooks().isStereoscopicScreen;
    return stereoscopic != nullptr && stereoscopic();
}

void Camera::StereoRender(int renderFlags)
{
    // The setters used for each eye overwrite the camera's matrices, so the values and their
    // implicit flags are both kept for the restore at the end.
    const Matrix4x4f worldToCamera = GetWorldToCameraMatrix();
    const Matrix4x4f projection = GetProjectionMatrix();
    const Matrix4x4f skyboxProjection = m_SkyboxProjection;
    const bool implicitWorldToCamera = m_ImplicitWorldToCamera;
    const bool implicitProjection = m_ImplicitProjection;
    const bool implicitSkyboxProjection = m_ImplicitSkyboxProjection;
    const float halfSeparation = m_StereoSeparation * 0.5f;
    // The tangent of half the field of view: 60 degrees gives tan(30), about 0.577.
    const float t = std::tan(m_FieldOfView * static_cast<float>(std::numbers::pi) / 180.0f * 0.5f);

    CullResults results[2];
    Matrix4x4f views[2];
    Matrix4x4f projections[2];
    for (int eye = 0; eye < 2; ++eye)
    {
        const float side = eye == 0 ? -1.0f : 1.0f;
        views[eye] = worldToCamera;
        views[eye].Get(0, 3) += side * halfSeparation;
        projections[eye] = projection;
        projections[eye].Get(0, 2) += -side * halfSeparation / (m_StereoConvergence * m_Aspect * t);
        // Cull works from the camera's current matrices, so this eye's pair must be set first.
        SetWorldToCameraMatrix(views[eye]);
        SetProjectionMatrix(projections[eye]);
        Cull(results[eye]);
    }

    // Tested after culling: a camera that is disabled by now draws neither eye, but the matrices
    // are still restored below.
    if (GetEnabled())
    {
        GfxDevice& device = *GetGfxDevice();
        for (int eye = 0; eye < 2; ++eye)
        {
            device.SetStereoTarget(eye);
            // The culling loop left the second eye's matrices on the camera, so each eye's pair is
            // set again before its render.
            SetWorldToCameraMatrix(views[eye]);
            SetProjectionMatrix(projections[eye]);
            // The first eye keeps the camera's intermediate renderers for the second.
            Render(results[eye], eye == 0 ? renderFlags | kRenderFlagKeepIntermediates : renderFlags);
        }
        device.SetStereoTarget(0);
    }

    SetWorldToCameraMatrix(worldToCamera);
    SetProjectionMatrix(projection);
    // The skybox values go back after SetProjectionMatrix, so nothing that call does to them
    // remains.
    m_SkyboxProjection = skyboxProjection;
    m_ImplicitSkyboxProjection = implicitSkyboxProjection;
    // A matrix that was implicit goes back to being derived, instead of staying fixed at the saved
    // copy.
    if (implicitWorldToCamera)
        ResetWorldToCameraMatrix();
    if (implicitProjection)
    {
        m_ImplicitProjection = true;
        MarkProjectionDirty();
    }
}

} // namespace Orvex
