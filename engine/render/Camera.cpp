/*
 * Keeps the settings of a view and derives its matrices, pixel rectangle, aspect and rendering
 * path from them. Setters that affect the projection store a value and raise dirty flags; the
 * matrix getters recompute on demand, and the world-to-clip matrix is built through the other two.
 * An explicit matrix or aspect switches off its implicit flag and then holds until the matching
 * reset call. The render manager holds the registered cameras, and a change of depth or target
 * takes a registered camera out and adds it again.
 */
#include "engine/render/Camera.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/RenderTexture.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/PlayerSettings.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/internal/BitField.h"
#include "engine/shaders/assets/MaterialProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{

template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags");
    // The colour, like the culling mask below, goes through a local wrapper that is copied back
    // afterwards, so the same lines serve whether the transfer reads the field or fills it.
    SavedColor background(m_BackGroundColor);
    transfer.Transfer(background, "m_BackGroundColor");
    m_BackGroundColor = background.ToColor();
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view");
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    BitField mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.m_Bits;
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

ORVEX_IMPLEMENT_CLASS(Camera)

RectInt RectfToRectInt(const Rectf& rect)
{
    RectInt result;
    result.x = static_cast<int>(std::floor(rect.x + 0.5f));
    result.y = static_cast<int>(std::floor(rect.y + 0.5f));
    // The size comes from the rounded far edge, not from the rounded width: x 0.4 and width 10.2
    // end at 10.6, which becomes 11, where a neighbour starting at 10.6 also begins.
    result.width = static_cast<int>(rect.x + rect.width + 0.5f) - result.x;
    result.height = static_cast<int>(rect.y + rect.height + 0.5f) - result.y;
    return result;
}

Camera::Camera(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RenderLoop(std::make_unique<CameraRenderLoop>(*this))
{
    m_WorldToCamera.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldToClip.SetIdentity();
    m_SkyboxProjection.SetIdentity();
}

// Defined here because the header only forward declares CameraRenderLoop, and the unique_ptr needs
// the complete type to delete it.
Camera::~Camera() = default;

void Camera::InitializeClass()
{
    RegisterMessageHandler<Camera, &Camera::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kClearSkybox;
    m_BackGroundColor = ColorRGBAf{0.19215687f, 0.3019608f, 0.4745098f, 0.019607844f};
    m_NormalizedViewPortRect = Rectf{0, 0, 1, 1};
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    // -1 means no choice of its own: GetRenderingPath then asks the player settings.
    m_RenderingPath = -1;
    m_TargetDisplay = 0;
    m_HDR = false;
    m_Aspect = 1.0f;
    m_TransparencySortMode = 0;
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    // A perspective view needs its near plane in front of the eye; an orthographic one may keep
    // zero or a negative value.
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    // Follows the near clip's correction because it builds on it: near 0.3 with far 0.1 gives far
    // 0.31.
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Fields may have changed without their setters, so a registered camera is placed again for
    // its depth and target, and the matrices below are marked stale.
    if ((mode & kAwakeFromFile) == 0 && IsAddedToManager())
        ReRegister();
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
    Super::AwakeAfterLoad(mode);
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::AddToManager()
{
    GetRenderManager().AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
}

void Camera::RemoveFromManager()
{
    // Grab textures the camera took outside its own render go back with it (its render's end releases the rest).
    if (!m_IsRendering && GetRenderManager().GetCurrentCamera() == this)
        ReleaseGrabTextures();
    GetRenderManager().RemoveCamera(this);
}

void Camera::ReRegister()
{
    GetRenderManager().RemoveCamera(this);
    GetRenderManager().AddCamera(this);
}

void Camera::OnTransformChanged(MessageData&)
{
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

void Camera::MarkProjectionDirty()
{
    m_DirtyProjection = true;
    m_DirtyWorldToClip = true;
}

Vector3f Camera::GetPosition() const
{
    Transform* transform = QueryTransform();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// View space looks down negative z, hence the flip: a point 5 units ahead has local z 5 and view z
// -5. The transform's scale is left out, so it cannot stretch the view. With an explicit matrix
// the stored one is returned and the transform is ignored.
const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        Transform* transform = QueryTransform();
        Matrix4x4f worldToLocal;
        if (transform != nullptr)
            worldToLocal = transform->GetWorldToLocalMatrixNoScale();
        else
            worldToLocal.SetIdentity();
        m_WorldToCamera = flip;
        m_WorldToCamera *= worldToLocal;
        m_DirtyWorldToCamera = false;
    }
    return m_WorldToCamera;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        m_Projection = CalculateProjectionMatrix(m_NearClip, m_FarClip);
        m_DirtyProjection = false;
    }
    return m_Projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_DirtyWorldToClip || m_DirtyProjection || m_DirtyWorldToCamera)
    {
        // Going through the getters refreshes both factors first. Callers get a reference to the
        // cached product, which a later call may change, so they must copy it to keep the value.
        m_WorldToClip = GetProjectionMatrix();
        m_WorldToClip *= GetWorldToCameraMatrix();
        m_DirtyWorldToClip = false;
    }
    return m_WorldToClip;
}

Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertFull(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // The sky takes over only a matrix whose depth row uses neither x nor y. An oblique near plane
    // puts non-zero values there, and the sky then keeps the projection it had before.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        m_SkyboxProjection = matrix;
        m_ImplicitSkyboxProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitSkyboxProjection = true;
    MarkProjectionDirty();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCamera = matrix;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

Rectf Camera::GetRenderTargetRect(bool relative) const
{
    if (const RenderTexture* target = GetTargetTexture())
        return Rectf{0.0f, 0.0f, float(target->GetWidth()), float(target->GetHeight())};
    Rectf rect = GetRenderManager().GetWindowRect();
    if (relative)
        rect.x = rect.y = 0.0f;
    return rect;
}

// Scales the normalized viewport to the target and clips it there. On an 800 by 600 target at the
// origin, the viewport (0.5, 0, 1, 1) runs from 400 to 1200, is cut at 800 and ends up 400 wide.
Rectf Camera::GetPixelRect(bool relative) const
{
    const Rectf target = GetRenderTargetRect(relative);
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf r;
    r.x = v.x * target.width + target.x;
    r.y = v.y * target.height + target.y;
    r.width = v.width * target.width;
    r.height = v.height * target.height;
    // The far edges are fixed before x and y are clamped; clamping first would push them outwards
    // with the origin.
    const float right = std::min(r.x + r.width, target.x + target.width);
    const float top = std::min(r.y + r.height, target.y + target.height);
    r.x = std::max(r.x, target.x);
    r.y = std::max(r.y, target.y);
    r.width = std::max(right - r.x, 0.0f);
    r.height = std::max(top - r.y, 0.0f);
    return r;
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    MarkProjectionDirty();
    m_ImplicitAspect = true;
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    MarkProjectionDirty();
    m_ImplicitAspect = false;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    // Written as a negated list of requirements so that a NaN, which fails every comparison, is
    // rejected too. The viewport has to overlap the unit square, not lie inside it.
    if (!(v.width > 0.00001f && v.height > 0.00001f && v.x < 1.0f && v.x + v.width > 0.0f && v.y < 1.0f &&
          v.y + v.height > 0.0f && m_NearClip < m_FarClip))
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 0.000001f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 0.000001f;
}

// Like the other projection setters, stores the value without the limits of CheckConsistency. A
// perspective camera given 0 here fails IsValidToRender, and CullScene then skips it.
void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetFov(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool ortho)
{
    m_Orthographic = ortho;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsAddedToManager())
        ReRegister();
}

void Camera::SetLayerCullDistances(const float distances[32])
{
    // The size is taken from the member, since the parameter is only a pointer; the caller must
    // supply all 32 floats. A zero entry means the layer has no distance of its own.
    std::memcpy(m_LayerCullDistances, distances, sizeof(m_LayerCullDistances));
}

int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path < 0)
    {
        const PlayerSettings* settings = GetPlayerSettings();
        path = settings != nullptr ? settings->GetRenderingPath() : kRenderPathForward;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The fallbacks run in this order so that they can chain: an orthographic camera set to
    // pre-pass drops to forward, and with a shader level below 20 on to vertex lit.
    if (path == kRenderPathPrePass && (!caps.hasPrePassLighting || m_Orthographic || !caps.hasRenderToTexture))
        path = kRenderPathForward;
    if (path == kRenderPathForward && caps.shaderLevel < 20)
        path = kRenderPathVertexLit;
    return path;
}

RenderTexture* Camera::GetTargetTexture() const
{
    if (m_TargetTexture.IsNull())
        return nullptr;
    // Looks up the object without loading it, so the result can be null while HasTargetTexture is
    // true; GetRenderTargetRect then uses the window. The class check makes the cast valid.
    Object* object = InstanceIDToObjectNoLoad(m_TargetTexture.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(kRenderTextureClassID) ? static_cast<RenderTexture*>(object)
                                                                             : nullptr;
}

void Camera::SetTargetTextureID(int instanceID)
{
    if (m_TargetTexture.GetInstanceID() == instanceID)
        return;
    m_TargetTexture.SetInstanceID(instanceID);
    if (IsAddedToManager())
        ReRegister();
}

} // namespace Orvex
