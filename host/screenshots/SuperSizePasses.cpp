/*
 * Prepares, renders and undoes the repeated frames of a super-size capture. Begin records the
 * screen cameras, the anisotropy limits and the textures' mip bias before changing the sampling;
 * Render belongs between Begin and End, which puts the recorded values back. Objects are kept by
 * instance ID and looked up again on use, so a pointer is never held from one call to the next.
 */
#include "host/screenshots/SuperSizePasses.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSettings.h"

#include <cmath>

namespace Orvex
{
namespace
{
template <class T>
T* Find(int instanceID, int classID)
{
    Object* object = InstanceIDToObjectNoLoad(instanceID);
    return object != nullptr && object->IsDerivedFrom(classID) ? static_cast<T*>(object) : nullptr;
}

constexpr int kCaptureAniso = 16;
} // namespace

void SuperSizePasses::Begin(int factor)
{
    m_Cameras.clear();
    for (const PPtr<Camera>& pointer : GetRenderManager().GetScreenCameras())
        if (Camera* camera = pointer.Get())
            m_Cameras.push_back({camera->GetInstanceID(), camera->GetNormalizedViewportRect()});

    // The limits first, so the settings applied below already use them.
    GetGlobalAnisoLimits(m_AnisoMin, m_AnisoMax);
    SetGlobalAnisoLimits(kCaptureAniso, kCaptureAniso);

    m_Textures.clear();
    std::vector<int> textures;
    Object::FindAllDerivedObjects(kTextureClassID, &textures, false);
    // A factor of 2 lowers the bias by 2, a factor of 4 by 3.
    const float lowered = 1.0f + std::log2(static_cast<float>(factor));
    for (int id : textures)
    {
        Texture* texture = Find<Texture>(id, kTextureClassID);
        if (texture == nullptr)
            continue;
        // Saved before the bias changes, since End writes this value back.
        m_Textures.push_back({id, texture->GetSettings().mipBias});
        if (texture->HasMipMap())
        {
            texture->GetSettings().mipBias -= lowered;
            texture->ApplySettings();
        }
    }
}

void SuperSizePasses::Render(int row, int column, int factor)
{
    const float n = static_cast<float>(factor);
    for (const CameraState& state : m_Cameras)
    {
        Camera* camera = Find<Camera>(state.instanceID, kCameraClassID);
        if (camera == nullptr)
            continue;
        // Drops the shift of the pass before; otherwise the shifts would add up.
        camera->ResetProjectionMatrix();
        const Rectf pixels = camera->GetPixelRect();
        Matrix4x4f projection = camera->GetProjectionMatrix();
        // A pixel is 2 / width wide after the divide by w, so the shift runs from -0.5 to 0.5 -
        // 1/n pixels. At factor 2 and width 100, column 0 gives -0.01, half a pixel, and column 1
        // gives 0.
        const float offsetX = (static_cast<float>(column) / n - 0.5f) / (pixels.width / 2.0f);
        const float offsetY = (static_cast<float>(row) / n - 0.5f) / (pixels.height / 2.0f);
        if (camera->GetOrthographic())
        {
            projection.Get(0, 3) -= offsetX;
            projection.Get(1, 3) -= offsetY;
        }
        else
        {
            // A perspective w is -z, so a term in the z column comes out negated after the divide;
            // the sign opposite to the orthographic case moves the picture the same way.
            projection.Get(0, 2) += offsetX;
            projection.Get(1, 2) += offsetY;
        }
        camera->SetProjectionMatrix(projection);
    }
    GetRenderManager().RenderScreenCameras();
}

void SuperSizePasses::End()
{
    SetGlobalAnisoLimits(m_AnisoMin, m_AnisoMax);
    for (const TextureState& state : m_Textures)
    {
        if (Texture* texture = Find<Texture>(state.instanceID, kTextureClassID))
        {
            texture->GetSettings().mipBias = state.mipBias;
            texture->ApplySettings();
        }
    }
    // A camera destroyed meanwhile is skipped.
    for (const CameraState& state : m_Cameras)
    {
        if (Camera* camera = Find<Camera>(state.instanceID, kCameraClassID))
        {
            camera->SetNormalizedViewportRect(state.viewport);
            camera->ResetProjectionMatrix();
        }
    }
    m_Textures.clear();
    m_Cameras.clear();
}

} // namespace Orvex
