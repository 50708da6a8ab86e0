#pragma once

// The component that defines a view: where it looks from (its transform),
// how it projects, where it renders (the screen or a target texture), what
// it clears to and which layers it sees. Its matrices are computed lazily
// from dirty flags; culling (CameraCulling.cpp), the render sequence
// (CameraRender.cpp) and the projections and point conversions
// (CameraProjection.cpp) are split by aspect.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector4.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/render/IntermediateRenderer.h"
#include "engine/render/filters/ImageFilters.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex
{
class CameraRenderLoop;
class RenderTexture;
class Shader;
struct MessageData;
struct CullResults;

struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rounds the edges: (0.4, 0.6, 10.2, 9.8) gives (0, 1, 11, 9).
RectInt RectfToRectInt(const Rectf& rect);

// Only the class name of render textures matters here: cameras keep the reference.
struct RenderTextureReference
{
    static const char* GetClassStringStatic() { return "RenderTexture"; }
    static constexpr int kClassID = kRenderTextureClassID;
};

enum CameraClearFlags
{
    kClearSkybox = 1,
    kClearSolidColor = 2,
    kClearDepthOnly = 3,
    kClearNothing = 4,
};

enum CameraRenderFlags
{
    kRenderFlagExplicit = 0x1,
    kRenderFlagSetRenderTarget = 0x2,
    kRenderFlagPrepareImageFilters = 0x4,
    kRenderFlagStandalone = 0x8,
    kRenderFlagSecondIntermediate = 0x10,
    kRenderFlagReplacementShader = 0x20,
    kRenderFlagKeepIntermediates = 0x40,
};

enum RenderingPath
{
    kRenderPathVertexLit = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2,
};

// Bits of a camera's depth texture mode.
enum DepthTextureMode
{
    kDepthTextureModeDepth = 1,
    kDepthTextureModeDepthNormals = 2,
};

class Camera : public Behaviour
{
    ORVEX_OBJECT_CLASS(Camera, Behaviour, kCameraClassID)
public:
    Camera(MemoryLabel label, ObjectCreationMode mode);
    ~Camera() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    Matrix4x4f GetCameraToWorldMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCamera; }
    bool IsImplicitProjection() const { return m_ImplicitProjection; }
    Vector3f GetPosition() const;

    // Rectangles.
    Rectf GetRenderTargetRect(bool relative) const;
    Rectf GetPixelRect(bool relative = false) const;
    void ResetAspect();
    void SetAspect(float aspect);
    float GetAspect() const { return m_Aspect; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    bool IsValidToRender() const;

    // Settings.
    int GetClearFlags() const { return static_cast<int>(m_ClearFlags); }
    void SetClearFlags(int flags) { m_ClearFlags = static_cast<uint32_t>(flags); }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    void SetNear(float value);
    void SetFar(float value);
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float degrees);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool ortho);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    float GetDepth() const { return m_Depth; }
    // Re-sorts the camera in the render manager when it is registered.
    void SetDepth(float depth);
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    // Layers whose objects get mouse events through this camera; not stored.
    uint32_t GetEventMask() const { return m_EventMask; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    int GetRenderingPath() const;
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPathSetting(int path) { m_RenderingPath = path; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    int GetTargetTextureID() const { return m_TargetTexture.GetInstanceID(); }
    bool HasTargetTexture() const { return !m_TargetTexture.IsNull(); }
    // Moves the camera between the offscreen and screen lists when registered.
    void SetTargetTextureID(int instanceID);
    // The target as a render texture; null for the screen or a missing texture.
    RenderTexture* GetTargetTexture() const;
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }

    // Culling (CameraCulling.cpp).
    void Cull(CullResults& results);
    void CustomCull(CullResults& results);
    bool IsCulling() const { return m_IsCulling; }
    // Drawn by this camera only; emptied when it has rendered.
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    // Rendering (CameraRender.cpp).
    void Render(CullResults& results, int renderFlags);
    void SetupRender(int renderFlags);
    void Clear(bool colorOnly);
    // Draws the scene's sky over the active target with this camera's view,
    // clearing depth and stencil first when asked; nothing without a sky.
    void ClearWithSkybox(bool clearDepth);
    bool IsRendering() const { return m_IsRendering; }
    CameraRenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    // A render outside the frame loop, optionally with a replacement shader (CameraStandaloneRender.cpp).
    void StandaloneRender(int renderFlags, Shader* replacementShader, const std::string& replacementTag);
    // Both eyes of a stereoscopic screen, each culled and rendered with its own offset matrices.
    void StereoRender(int renderFlags);
    // False with a target texture; else whether the screen is stereoscopic.
    bool IsStereoEnabled() const;
    // Current again with its targets and matrices (after rendering something else in between).
    void MakeCurrent();

    // Intermediate targets: whether the scene must be drawn into a texture first,
    // with how many samples, and whether it goes straight to the back buffer anyway.
    bool NeedsIntermediateTarget() const;
    int GetIntermediateSampleCount() const;
    bool SkipsIntermediateTarget() const;

    // Depth textures rendered before the scene (CameraDepthTextures.cpp).
    void UpdateDepthTextures(CullResults& results);
    void ReleaseTemporaryTextures();
    // The textures of the render in progress; null outside it.
    RenderTexture* GetDepthTexture() const;
    RenderTexture* GetDepthNormalsTexture() const;
    ImageFilters& GetImageFilters() { return m_ImageFilters; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    // Where the render loop draws: a filter texture, the target texture or null (the screen).
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTarget; }

    // Projections, shader values and points (CameraProjection.cpp).
    void SetCameraShaderParams();
    // After the scene: the "OnRenderObject" behaviours.
    void RenderPostSceneObjects();
    float GetProjectionNear();
    float GetProjectionFar();
    // The implicit projection with other clip planes.
    Matrix4x4f CalculateProjectionMatrix(float nearPlane, float farPlane) const;
    // The sky's projection for `nearPlane`: an explicit projection keeps its frustum's shape.
    Matrix4x4f GetSkyboxProjectionMatrix(float nearPlane) const;
    bool WorldToScreenPoint(const Vector3f& point, Vector3f& out);
    bool ScreenToWorldPoint(const Vector3f& point, Vector3f& out);
    Vector3f WorldToViewportPoint(const Vector3f& point);
    Vector3f ViewportToWorldPoint(const Vector3f& point);
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToScreenPoint(const Vector3f& point) const;
    void ScreenPointToRay(const Vector3f& point, Vector3f& origin, Vector3f& direction);
    // A viewport point (0..1, depth) in camera space: x and y unprojected, z kept as given.
    Vector3f ViewportToCameraPoint(const Vector3f& point);
    // How wide the view is at the far clip distance, in world units.
    float GetFarPlaneWidth();

private:
    void OnTransformChanged(MessageData& data);
    void MarkProjectionDirty();
    void ReRegister();
    void CalculateCullingParameters(CullResults& results);
    void CullScene(CullResults& results, bool explicitRender);
    void RenderDepthTexture(CullResults& results, int& textureID, Shader& shader, int format,
                            const ColorRGBAf& clearColor, const char* globalName);

    // Serialized.
    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackGroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.019607844f};
    Rectf m_NormalizedViewPortRect{0, 0, 1, 1};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    int32_t m_RenderingPath = -1;
    PPtr<RenderTextureReference> m_TargetTexture;
    uint32_t m_TargetDisplay = 0;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;

    // Run time.
    Matrix4x4f m_WorldToCamera;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldToClip;
    Matrix4x4f m_SkyboxProjection;
    bool m_DirtyWorldToCamera = true;
    bool m_DirtyProjection = true;
    bool m_DirtyWorldToClip = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitSkyboxProjection = true;
    bool m_ImplicitAspect = true;
    float m_Aspect = 1.0f;
    int m_TransparencySortMode = 0;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_LayerCullDistances[32] = {};
    bool m_LayerCullSpherical = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    IntermediateRendererList m_IntermediateRenderers;
    int m_DepthTextureMode = 0;
    int m_DepthTextureID = 0; // temporary render textures, by instance ID
    int m_DepthNormalsTextureID = 0;
    std::unique_ptr<CameraRenderLoop> m_RenderLoop;
    ImageFilters m_ImageFilters;
    RenderTexture* m_CurrentTarget = nullptr;
};

// The time built-ins a camera sets for its shaders at a game time of `seconds`:
// "_Time" (t/20, t, 2t, 3t), "_SinTime" and "_CosTime" (of t/8, t/4, t/2, t) and
// "_PiTime" (t, 2t, 3t, 4t, each modulo pi).
struct TimeShaderParams
{
    Vector4f time, sinTime, cosTime, piTime;
};
TimeShaderParams CalculateTimeShaderParams(double seconds);

} // namespace Orvex
