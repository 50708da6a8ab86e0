#pragma once

// Every camera's render loop: the visible nodes become one record per
// material slot, split at render queue 2500 into an opaque and a
// transparent part, and each part is drawn by the loop of the camera's
// rendering path. The records and the draw orders are shared by the loops.

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Material;
class Shader;
struct CullResults;
struct VisibleNode;

enum PassType
{
    kPassAlways = 0,
    kPassVertex,
    kPassVertexLM,
    kPassVertexLMRGBM,
    kPassForwardBase,
    kPassForwardAdd,
    kPassPrePassBase,
    kPassPrePassFinal,
    kPassShadowCaster,
    kPassShadowCollector,
};

enum
{
    kOpaqueQueueLimit = 2500, // queues up to this are opaque
    kQueueEnd = 5000,
    kForwardFirstPass = 0x1000000,
    kForwardMultiPass = 0x2000000,
    kVertexLitFirstPass = 0x10000,
    kVertexLitMultiPass = 0x20000,
};

// One cache line each: the sorted draws reach records in no memory order. The record carries
// the batch list's share of the renderer's draw state (its static batch key, the mesh to draw,
// the kind and render mode), so that batching a sorted queue leaves the renderers unread.
struct alignas(64) QueuedRenderObject
{
    Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subsetIndex = 0;
    int16_t subShaderIndex = -1;
    uint16_t materialSlot = 0;
    uint16_t lightmapIndex = 255;
    uint16_t sortingOrderValue = 0;
    int32_t staticBatchKey = 0;
    float sortDistance = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
    uint8_t batchKind = 0;
    uint8_t batchRenderMode = 0;
    Mesh* batchMesh = nullptr;

    BatchDrawState GetBatchDrawState() const
    {
        BatchDrawState state;
        state.mesh = batchMesh;
        state.staticBatchKey = staticBatchKey;
        state.kind = batchKind;
        state.renderMode = batchRenderMode;
        return state;
    }
};
static_assert(sizeof(QueuedRenderObject) == 64, "a queue record takes one cache line");

// Bits 0-7 pass index, 8-15 PassType, 16-23 the additive light, then the first-pass and multi-pass flags.
struct QueuedPass
{
    int32_t objectIndex = 0;
    uint32_t passData = 0;
};

struct LoopContext
{
    Camera* camera = nullptr;
    CullResults* cullResults = nullptr;
    Matrix4x4f worldToCamera;
    RectInt viewport;
    Vector3f cameraPosition;
    bool sortOrthographic = false;
    int queueStart = 0;
    int queueEnd = 0;
    ActiveLights activeLights;
    ForwardLightsParams lightParams;
    // The main light's shadows for this camera: the keywords and textures are set while it is non-null.
    const ActiveLight* shadowedLight = nullptr;
    bool shadowScreenSpace = false; // receivers read a screen-space shadow texture
};

class CameraRenderLoop
{
public:
    explicit CameraRenderLoop(Camera& camera) { m_Context.camera = &camera; }

    // Queues and draws the camera's culling results.
    void Run(CullResults& results);
    // Fills the two parts from the visible nodes (exposed for tests).
    void BuildQueue(CullResults& results);

    const std::vector<QueuedRenderObject>& GetOpaque() const { return m_Parts[0]; }
    const std::vector<QueuedRenderObject>& GetTransparent() const { return m_Parts[1]; }
    LoopContext& GetContext() { return m_Context; }

    // Textures the camera's render made; they stay taken until the camera has
    // run its image filters, which may still read them.
    void RegisterTemporary(RenderTexture* texture);
    // Gives them back to the pool, then the shader system's per-camera ones.
    void ReleaseTemporaries();
    int GetTemporaryCount() const { return m_TemporaryCount; }

private:
    static constexpr int kMaxTemporaries = 8;

    LoopContext m_Context;
    std::vector<QueuedRenderObject> m_Parts[2];
    RenderTexture* m_Temporaries[kMaxTemporaries] = {};
    int m_TemporaryCount = 0;
};

// The draw orders: true when pass a is drawn before pass b.
bool CompareForwardOpaque(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a, const QueuedPass& b);
bool CompareForwardTransparent(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a,
                               const QueuedPass& b);

// Puts the passes in the forward order (opaque or transparent) of their objects.
void SortForwardPasses(const std::vector<QueuedRenderObject>& objects, std::vector<QueuedPass>& passes, bool opaque);

// Draws one part with the forward passes of each object's shader.
// Vertex-lit layout of QueuedPass: bits 0-7 pass index, then the first-pass and multi-pass flags.
bool CompareVertexLitOpaque(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a, const QueuedPass& b);
bool CompareVertexLitTransparent(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a,
                                 const QueuedPass& b);
// False when the pass requires an option bit (1: soft vegetation) that is not available.
bool IsVertexLitPassUsed(int availableOptions, int requiredOptions, int passType, bool lightmapped, bool rgbm);

// The indices of the active lights that touch the object's renderer.
void CullLightsForObject(const LoopContext& context, const QueuedRenderObject& object, std::vector<int>& indices);

// disableDynamicBatching draws renderers without a static batch one at a time.
void RunForwardRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool opaque, bool clearTarget,
                          bool disableDynamicBatching = false);
// Draws one part with each object's vertex-lit subshader: per-vertex lights, lightmaps, no shadows.
void RunVertexLitRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool opaque,
                            bool clearTarget);

} // namespace Orvex
