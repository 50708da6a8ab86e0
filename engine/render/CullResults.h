#pragma once

// What one camera's culling hands its render loop: the visible indices of
// each node set, one VisibleNode per visible renderer pointing at its
// transform data (and, once the render queues it, with a copy of its
// draw-time state), and the culling parameters. Lives for one camera render.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Plane.h"
#include "engine/render/BaseRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Camera;
class RendererScene;
class Shader;
struct SceneNode;

enum CullNodeSetIndex
{
    kCullSetStatic = 0,
    kCullSetDynamic,
    kCullSetSceneIntermediate,
    kCullSetCameraIntermediate,
    kCullSetTerrain,
    kCullSetCount
};

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

struct CullNodeSet
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
    // The renderers' transform data, current when the set is culled (the renderer scene's sets);
    // null: each visible renderer is asked for its own.
    const TransformInfo* transformInfos = nullptr;
    // Beside them, the renderers' queue records (the renderer scene's sets); null: the queue asks.
    const RendererQueueRecord* queueRecords = nullptr;
};

// The draw-time state is copied from the renderer's scene record (or the renderer) when the camera
// queues its draws, which walks the nodes in memory order: the sorted draws then read only their
// node, never the renderer, and the node fits one line. The transform data is not copied: the node
// points at the renderer scene's (re-pointed at the renderer's own before the scene's arrays move,
// see RendererScene::AttachView) or, for renderers outside the scene, at the renderer's own.
struct alignas(64) VisibleNode
{
    // Culling makes one per visible renderer each frame: each field is written once, without the
    // zeroing of the whole node a value-initialised one starts with.
    VisibleNode() {}
    VisibleNode(BaseRenderer* visible, float fade, const TransformInfo& info)
        : renderer(visible), transformInfo(&info), lodFade(fade)
    {
    }

    BaseRenderer* renderer = nullptr;
    const TransformInfo* transformInfo = &kNoTransformInfo;
    // The renderer scene's record of the renderer, read by the queue while the scene is as culling
    // left it (see CullResults::sceneVersion); null: the queue asks the renderer.
    const RendererQueueRecord* queueRecord = nullptr;
    BatchableRenderer* batchable = nullptr;
    Vector4f lightmapTilingOffset{1, 1, 0, 0};
    float lodFade = 0.0f;
    uint32_t customPropertiesHash = 0;
    uint8_t rendererKind = 0;
    bool castShadows = false;
    bool receiveShadows = false;

    static inline const TransformInfo kNoTransformInfo{};

    void CopyDrawState()
    {
        batchable = renderer->QueueBatchable();
        lightmapTilingOffset = renderer->GetLightmapTilingOffset();
        customPropertiesHash = renderer->GetCustomPropertiesHash();
        rendererKind = static_cast<uint8_t>(renderer->GetRendererKind());
        castShadows = renderer->GetCastShadows();
        receiveShadows = renderer->GetReceiveShadows();
    }
    // The record when it holds what the queue reads.
    bool HasQueueRecord() const { return queueRecord != nullptr && queueRecord->IsValid(); }
    void TakeDrawState(const RendererQueueRecord& record)
    {
        batchable = record.batchable;
        lightmapTilingOffset = record.lightmapTilingOffset;
        customPropertiesHash = record.customPropertiesHash;
        rendererKind = record.rendererKind;
        castShadows = record.castShadows;
        receiveShadows = record.receiveShadows;
    }
};
static_assert(sizeof(VisibleNode) == 64, "a visible node takes one cache line");

struct SceneCullingParameters
{
    Vector3f lodPosition;
    float fieldOfView = 60.0f;
    float orthoSize = 5.0f;
    int pixelHeight = 0;
    Plane planes[10];
    int planeCount = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    float layerCullDistances[32] = {};
    int layerCullMode = kLayerCullNone;
    bool isOrthographic = false;
    Matrix4x4f worldToClip;
    Vector3f cameraPosition;
    CullNodeSet sets[kCullSetCount];
    const uint8_t* lodMasks = nullptr;
    int lodMaskCount = 0;
    int renderingPath = 1;
};

struct CullResults
{
    CullResults() = default;
    // Leaves the renderer scene's views (see RendererScene::AttachView).
    ~CullResults();
    // The nodes point into the renderer scene, which knows this object by its address.
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    std::vector<int> visible[kCullSetCount];
    // Per LOD group record: the levels drawn (parameters.lodMasks points here) and the cross-fade.
    std::vector<uint8_t> lodMasks;
    std::vector<float> lodFades;
    std::vector<VisibleNode> nodes;
    SceneCullingParameters parameters;
    // The renderer scene's version when culling ended: the nodes' queue records hold while it is.
    uint64_t sceneVersion = 0;
    bool valid = false;
    // A whole camera render with another shader (an empty tag draws every object).
    Shader* replacementShader = nullptr;
    std::string replacementTag;

    // The renderer scene this object's nodes point into, if any (set by RendererScene::AttachView).
    RendererScene* viewOf = nullptr;

    // As newly made, with the arrays' memory kept for the next camera render.
    void Reset();
};

} // namespace Orvex
