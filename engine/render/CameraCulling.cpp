/*
 * Finds what a camera sees and records it in CullResults. CullScene sends the pre-cull message,
 * gathers renderers into node sets, derives planes, layer distances and LOD masks, then runs the
 * frustum test and the per-node test, which leave a list of visible indices for each set. Those
 * indices become visible nodes, which for the scene's own sets point into its arrays. Renderers
 * that asked for a message are told last, because their scripts may change the data the nodes
 * point at.
 */
#include "engine/render/CameraCulling.h"

#include "engine/base/Log.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroupManager.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RendererScene.h"
#include "engine/render/internal/RenderLoopDraws.h"

#include <cmath>

namespace Orvex
{
namespace
{
// farTested: the node's layer distance is the far plane's, which the frustum test applied already.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& p, bool farTested)
{
    if ((p.cullingMask & (1u << (node.layer & 31))) == 0 || node.renderer == nullptr || node.pendingRemoval)
        return false;
    // A lodMask of 0 skips this test. A group index without a mask entry hides the node, so when
    // there is no LOD manager and the count is 0, nodes with a lodMask are not drawn.
    if (node.lodMask != 0 &&
        (node.lodGroupIndex >= p.lodMaskCount || (node.lodMask & p.lodMasks[node.lodGroupIndex]) == 0))
        return false;
    const float distance = p.layerCullDistances[node.layer & 31];
    if (p.layerCullMode == kLayerCullSpherical)
    {
        // Zero sets no limit in this mode. Otherwise the centre of the box decides, not its
        // extent, and squares avoid the root: with a limit of 10, a centre offset by (6, 8, 0)
        // gives 100 against 100 and is kept.
        if (distance == 0.0f)
            return true;
        const float dx = bounds.m_Center.x - p.cameraPosition.x;
        const float dy = bounds.m_Center.y - p.cameraPosition.y;
        const float dz = bounds.m_Center.z - p.cameraPosition.z;
        return dx * dx + dy * dy + dz * dz <= distance * distance;
    }
    if (p.layerCullMode == kLayerCullPlanar)
    {
        if (farTested)
            return true;
        // The far plane's normal with the layer's own distance gives a parallel plane at the
        // layer's limit.
        const Plane far{p.planes[kFrustumFar].normal, distance};
        return IntersectAABBPlanes(bounds, &far, 1);
    }
    return true;
}
} // namespace

// Makes no assumption that the bounds went through the frustum test, so a planar layer distance is
// tested here even if it equals the far plane's.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& p)
{
    return IsNodeVisible(node, bounds, p, false);
}

void CullSceneFrustum(const SceneCullingParameters& p, CullResults& results)
{
    // Layers whose planar distance is the far plane's own need no second test against it.
    uint32_t farTestedLayers = 0;
    // Exact equality is enough: a distance that misses it by rounding only gets a plane test it
    // could have skipped. The count check makes sure the far plane was among those tested.
    if (p.layerCullMode == kLayerCullPlanar && p.planeCount > kFrustumFar)
        for (int layer = 0; layer < 32; ++layer)
            if (p.layerCullDistances[layer] == p.planes[kFrustumFar].distance)
                farTestedLayers |= 1u << layer;
    for (int set = 0; set < kCullSetCount; ++set)
    {
        const CullNodeSet& nodes = p.sets[set];
        std::vector<int>& visible = results.visible[set];
        // Room for every node, since the frustum test writes its indices straight into this
        // buffer.
        visible.resize(nodes.count);
        const int inFrustum = CullAABBsByPlanes(nodes.bounds, nodes.count, p.planes, p.planeCount, visible.data());
        int kept = 0;
        for (int i = 0; i < inFrustum; ++i)
        {
            const int k = visible[i];
            const SceneNode& node = nodes.nodes[k];
            // Compacts in place: kept never passes i, so no index is overwritten before it is
            // read. With 2, 5 and 7 in the frustum and 5 rejected, 2 and 7 remain in order.
            if (IsNodeVisible(node, nodes.bounds[k], p, (farTestedLayers >> (node.layer & 31) & 1) != 0))
                visible[kept++] = k;
        }
        visible.resize(kept);
    }
}

namespace
{
void FillNodeSets(SceneCullingParameters& p, Camera& camera)
{
    RendererScene& scene = GetRendererScene();
    const int statics = scene.GetStaticCount();
    // Static nodes come first and dynamic ones follow in the same arrays: with 100 statics, index
    // 0 of the dynamic set is element 100.
    p.sets[kCullSetStatic] = {scene.GetBounds(), scene.GetNodes(), statics, scene.GetTransformInfos(),
                              scene.GetQueueRecords()};
    p.sets[kCullSetDynamic] = {scene.GetBounds() + statics, scene.GetNodes() + statics, scene.GetDynamicCount(),
                               scene.GetTransformInfos() + statics, scene.GetQueueRecords() + statics};
    const IntermediateRendererList& sceneIntermediate = GetSceneIntermediateRenderers();
    // The intermediate sets pass no transform or queue arrays, which makes CollectVisibleNodes ask
    // each renderer for its transform data instead.
    p.sets[kCullSetSceneIntermediate] = {sceneIntermediate.GetBounds(), sceneIntermediate.GetNodes(),
                                         sceneIntermediate.GetCount()};
    const IntermediateRendererList& cameraIntermediate = camera.GetIntermediateRenderers();
    p.sets[kCullSetCameraIntermediate] = {cameraIntermediate.GetBounds(), cameraIntermediate.GetNodes(),
                                          cameraIntermediate.GetCount()};
    // Terrain renderers join with their own module.
    p.sets[kCullSetTerrain] = {};
    if (GetRenderHooks().collectTerrainRenderers != nullptr)
        GetRenderHooks().collectTerrainRenderers(camera, p.sets[kCullSetTerrain]);
}

void PointAtOwnTransformInfo(VisibleNode& node)
{
    node.renderer->RefreshTransformInfo();
    node.transformInfo = &node.renderer->GetTransformInfo();
}

// One visible node per visible renderer, pointing at its transform data, in one walk over the
// visible indices. The scene's sets hold the data in an array beside their nodes, refreshed before
// culling; other renderers are reached in their set's order, asked for some nodes ahead.
void CollectVisibleNodes(CullResults& results, std::vector<BaseRenderer*>& wantsWillRender)
{
    constexpr size_t kAhead = 16;
    size_t visibleCount = 0;
    for (int set = 0; set < kCullSetCount; ++set)
        visibleCount += results.visible[set].size();
    results.nodes.clear();
    results.nodes.reserve(visibleCount);
    for (int set = 0; set < kCullSetCount; ++set)
    {
        const CullNodeSet& nodes = results.parameters.sets[set];
        const std::vector<int>& visible = results.visible[set];
        for (size_t k = 0; k < visible.size(); ++k)
        {
            // Without a transform array each renderer has to be read itself, so the one 16 entries
            // ahead is requested early to be in the cache when its turn comes.
            if (nodes.transformInfos == nullptr && k + kAhead < visible.size())
                PrefetchLines(nodes.nodes[visible[k + kAhead]].renderer, 4);
            const SceneNode& sceneNode = nodes.nodes[visible[k]];
            BaseRenderer* renderer = sceneNode.renderer;
            float lodFade = 0.0f;
            if (sceneNode.lodMask != 0 && sceneNode.lodGroupIndex < static_cast<int>(results.lodFades.size()))
                lodFade = results.lodFades[sceneNode.lodGroupIndex];
            if (nodes.transformInfos == nullptr)
                renderer->RefreshTransformInfo();
            VisibleNode& node = results.nodes.emplace_back(
                renderer, lodFade,
                nodes.transformInfos != nullptr ? nodes.transformInfos[visible[k]] : renderer->GetTransformInfo());
            if (nodes.queueRecords != nullptr)
                node.queueRecord = &nodes.queueRecords[visible[k]];
            if (sceneNode.needsWillRenderObject)
                wantsWillRender.push_back(renderer);
        }
    }
}

void SendToComponents(Component& component, const MessageIdentifier& message)
{
    MessageData data;
    component.SendMessageAny(message, data);
}
} // namespace

void Camera::CalculateCullingParameters(CullResults& results)
{
    SceneCullingParameters& p = results.parameters;
    p.worldToClip = GetWorldToClipMatrix();
    p.cameraPosition = GetPosition();
    ExtractProjectionPlanes(p.worldToClip, p.planes);
    float base = 0.0f;
    if (!m_ImplicitWorldToCamera)
    {
        // An explicit view keeps the extracted planes. The base is chosen so that adding the far
        // clip gives the far plane's distance back: 1005 with a far clip of 1000 gives 5, and a
        // layer limited to 50 gets 55.
        base = p.planes[kFrustumFar].distance - m_FarClip;
    }
    else
    {
        const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
        // Forward is the negated third column because the view looks down negative z. Normalizing
        // it keeps plane distances in world units, and a degenerate matrix gives a zero vector
        // instead of a division by almost nothing.
        Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
        const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
        forward = length < 0.00001f ? Vector3f(0, 0, 0)
                                    : Vector3f(forward.x / length, forward.y / length, forward.z / length);
        const Vector3f& cp = p.cameraPosition;
        const float along = cp.x * forward.x + cp.y * forward.y + cp.z * forward.z;
        // Replaces the extracted near and far planes with ones built from the clip distances,
        // normals pointing inward. For a camera 5 units along forward with clips 0.3 and 1000,
        // points from 5.3 to 1005 along it pass.
        p.planes[kFrustumNear] = Plane{forward, -along - m_NearClip};
        p.planes[kFrustumFar] = Plane{Vector3f(-forward.x, -forward.y, -forward.z), along + m_FarClip};
        base = along;
    }
    p.planeCount = kFrustumPlaneCount;
    p.lodPosition = p.cameraPosition;
    p.fieldOfView = m_FieldOfView;
    p.orthoSize = m_OrthographicSize;
    p.pixelHeight = static_cast<int>(GetPixelRect(true).height);
    p.isOrthographic = m_Orthographic;
    p.cullingMask = m_CullingMask;
    // Spherical limits are plain radii around the camera, where 0 stays as no limit. Planar ones
    // are distances for the far plane's normal, so they include the base, and 0 becomes the far
    // clip.
    if (m_LayerCullSpherical)
    {
        for (int layer = 0; layer < 32; ++layer)
            p.layerCullDistances[layer] = m_LayerCullDistances[layer];
        p.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < 32; ++layer)
        {
            const float d = m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip;
            p.layerCullDistances[layer] = base + d;
        }
        p.layerCullMode = kLayerCullPlanar;
    }
}

void Camera::Cull(CullResults& results)
{
    CullScene(results, false);
}

void Camera::CustomCull(CullResults& results)
{
    CullScene(results, true);
}

void Camera::CullScene(CullResults& results, bool explicitRender)
{
    // The will-render messages below go out while the flag is set, so a handler that culls with
    // this camera again is refused before it can disturb the results in progress.
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    SendToComponents(*this, kPreCull);
    GameObject* gameObject = GetGameObjectPtr();
    // Checked after the pre-cull message, so a camera its handlers switched off stops here. An
    // explicit render goes on even when the camera is disabled.
    if (!explicitRender && (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled()))
        return;
    m_IsCulling = true;
    if (m_CullingMask != 0 && GetRenderHooks().cullTerrains != nullptr)
        GetRenderHooks().cullTerrains(*this);
    RendererScene& scene = GetRendererScene();
    // Must precede the frustum test, which reads the scene's bounds array directly.
    scene.UpdateDirtyBounds();
    FillNodeSets(results.parameters, *this);
    results.parameters.renderingPath = GetRenderingPath();
    CalculateCullingParameters(results);
    if (const LODGroupManager* lods = GetLODGroupManager())
    {
        // Gets the parameters once the position, field of view and pixel height are in them. The
        // mask pointer set below borrows the storage of results.lodMasks, so that vector must not
        // be resized while the parameters are in use.
        lods->ComputeLODMasks(results.parameters, results.lodMasks, results.lodFades);
        results.parameters.lodMasks = results.lodMasks.data();
        results.parameters.lodMaskCount = static_cast<int>(results.lodMasks.size());
    }
    else
    {
        results.parameters.lodMasks = nullptr;
        results.parameters.lodMaskCount = 0;
    }

    CullSceneFrustum(results.parameters, results);
    // Renderers are gathered during the walk and told afterwards, so these messages run no script
    // while the scene's arrays are being read.
    std::vector<BaseRenderer*> wantsWillRender;
    scene.AttachView(results);
    CollectVisibleNodes(results, wantsWillRender);
    const bool toldBecameVisible = scene.SetVisible(results);
    scene.Lock();
    for (BaseRenderer* renderer : wantsWillRender)
    {
        if (Component* component = renderer->GetRendererComponent())
            SendToComponents(*component, kWillRenderObject);
    }
    scene.Unlock();
    // Scripts may have moved or changed what they were told about: the queue asks the renderers.
    if (toldBecameVisible || !wantsWillRender.empty())
    {
        // Every node is switched, not only those of the renderers told, since a script can move
        // other objects as well.
        for (VisibleNode& node : results.nodes)
        {
            PointAtOwnTransformInfo(node);
            node.queueRecord = nullptr;
        }
    }
    // Read after the messages, so it is the version their handlers left behind. The early returns
    // above do not reach this point and leave valid as the caller passed it.
    results.sceneVersion = scene.GetVersion();
    results.valid = true;
    m_IsCulling = false;
}

} // namespace Orvex
