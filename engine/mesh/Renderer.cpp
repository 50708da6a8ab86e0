/*
 * Keeps a renderer component in step with the render scene: its registration, materials, sorting
 * key, transform and bounds. Registration is deferred: a renderer that should be shown joins a
 * shared waiting list, and UpdateDirtyRenderers later adds it to the scene and fills its node,
 * while removal happens at once. A scene handle of -1 means not registered. Changes to transform
 * or subsets set dirty flags and mark the node, and UpdateTransformInfo recomputes matrices and
 * boxes from them. Material and subset lists are handed on to the queue fields after they change.
 */
#include "engine/mesh/Renderer.h"

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/RendererScene.h"
#include "engine/shaders/assets/Material.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// One list shared by all renderers, built on first use. It holds plain pointers, so a renderer
// must unlink itself before it goes away.
std::vector<Renderer*>& WaitingRenderers()
{
    static std::vector<Renderer*> waiting;
    return waiting;
}

// Gives the lightmap tiling and offset a serialized form of four named floats; the default is a
// tiling of 1 and an offset of 0.
struct SerializedTilingOffset
{
    float x = 1, y = 1, z = 0, w = 0;
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
} // namespace

// One routine serves both reading and writing, so the order of the calls and the alignment points
// are the stored layout. Changing them changes how existing data is read.
template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaInternalField);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kMetaBitwiseDiff | kMetaInternalField);
    // The value travels through a temporary and is copied back afterwards: a read thereby reaches
    // the member, and a write puts back what was there.
    SerializedTilingOffset tiling{m_LightmapTilingOffset.x, m_LightmapTilingOffset.y, m_LightmapTilingOffset.z,
                                  m_LightmapTilingOffset.w};
    transfer.Transfer(tiling, "m_LightmapTilingOffset", kMetaBitwiseDiff | kMetaInternalField);
    m_LightmapTilingOffset = Vector4f{tiling.x, tiling.y, tiling.z, tiling.w};
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kMetaInternalField);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kMetaInternalField);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaInternalField);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaInternalField);
    transfer.Align();
    if constexpr (TransferFunction::kIsReading)
    {
        // The key is derived, not stored, so a read rebuilds it: order in the upper 16 bits, layer
        // in the lower. Order 1 with layer 2 gives 65538. The uint16_t casts stop a negative layer
        // from filling the upper half with sign bits.
        m_SortingKey = (uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayer);
        SyncQueueLists();
        MarkBatchDrawStateStale();
    }
}

ORVEX_IMPLEMENT_TRANSFERS(Renderer)
ORVEX_IMPLEMENT_REGISTRATION(Renderer, nullptr, true)

Renderer::Renderer(MemoryLabel label, ObjectCreationMode mode, int rendererKind)
    : Component(label, mode), BaseRenderer(rendererKind)
{
}

// Leaves every list that still holds this pointer: LOD group, waiting list, scene. Staying on the
// waiting list would make the next UpdateDirtyRenderers use a destroyed object. The scene is left
// directly, so no invisibility message is sent from here.
Renderer::~Renderer()
{
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    UnlinkFromSceneUpdate();
    if (m_SceneHandle != -1)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
}

void Renderer::InitializeClass()
{
    RegisterMessageHandler<Renderer, &Renderer::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<Renderer, &Renderer::OnLayersChanged>(kLayersChanged);
}

void Renderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
}

void Renderer::CheckConsistency()
{
    // Loaded data can carry a subset list whose length differs from the material list; an empty
    // one is valid and means each material draws its own index.
    Super::CheckConsistency();
    if (!m_SubsetIndices.empty() && m_SubsetIndices.size() != m_Materials.size())
        FixSubsetIndices();
}

void Renderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    SetShowInScene(m_ShowInScene);
    // An active object is queued even if the renderer is disabled or already registered: the later
    // update checks ShouldBeInScene again and refreshes an existing node.
    if (GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && gameObject->IsActiveInHierarchy())
        LinkForSceneUpdate();
    else
        UnlinkFromSceneUpdate();
    m_SortingKey = (uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayer);
    SyncQueueLists();
    MarkBatchDrawStateStale();
}

void Renderer::SyncQueueLists()
{
    // Passes raw pointers into the two vectors, so this has to run again whenever either is
    // resized. Null stands for an empty subset list.
    if (HasQueueFields())
        SetQueueLists(m_Materials.data(), static_cast<int>(m_Materials.size()),
                      m_SubsetIndices.empty() ? nullptr : m_SubsetIndices.data());
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    UnlinkFromSceneUpdate();
}

int Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

int Renderer::GetSubsetIndex(int materialIndex) const
{
    // With a subset list present, materialIndex must lie inside it.
    return m_SubsetIndices.empty() ? materialIndex : static_cast<int>(m_SubsetIndices[materialIndex]);
}

void Renderer::SetSubsetIndex(int materialIndex, int subset)
{
    // The first override creates a list that maps each material to itself, then changes one entry:
    // with 3 materials, setting index 1 to 5 gives 0, 5, 2. A non-empty list also makes
    // UpdateTransformInfo use the static batch root instead of the renderer's own transform.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && materialIndex < static_cast<int>(m_SubsetIndices.size()))
        m_SubsetIndices[materialIndex] = static_cast<uint32_t>(subset);
    SyncQueueLists();
    MarkSceneNodeDirty();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    SyncQueueLists();
    MarkSceneNodeDirty();
}

void Renderer::FixSubsetIndices()
{
    if (m_SubsetIndices.empty())
        return;
    const size_t before = m_SubsetIndices.size();
    if (before == m_Materials.size())
        return;
    // Existing entries are kept and new ones map to themselves, so 5, 6 grown to four materials
    // becomes 5, 6, 2, 3. Shrinking cuts the tail.
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = before; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    SyncQueueLists();
    MarkSceneNodeDirty();
}

void Renderer::SetMaterialCount(int count)
{
    if (count == GetMaterialCount())
        return;
    m_Materials.resize(count);
    // The subset list is fitted first so that both lists have equal length when handed on. The
    // sync is repeated here because FixSubsetIndices returns early without a subset list.
    FixSubsetIndices();
    SyncQueueLists();
    MarkSceneNodeDirty();
}

void Renderer::SetMaterial(Material* material, int index)
{
    // index must be below the material count. The list keeps its size and storage, so a change
    // notice is enough and no new sync is made.
    m_Materials[index] = material;
    QueueRecordChanged();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passes the current flag back in to have the scene state re-evaluated with the new enabled
    // value.
    SetShowInScene(m_ShowInScene);
}

bool Renderer::ShouldBeInScene() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return m_Enabled && m_ShowInScene && gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Renderer::SetShowInScene(bool show)
{
    m_ShowInScene = show;
    const bool should = ShouldBeInScene();
    // Nothing to do when the wanted state matches the registered one. Otherwise hiding takes
    // effect now, while showing waits for the next UpdateDirtyRenderers.
    if (should == (m_SceneHandle != -1))
        return;
    if (!should)
    {
        RemoveFromScene();
        UnlinkFromSceneUpdate();
    }
    else
        LinkForSceneUpdate();
}

void Renderer::LinkForSceneUpdate()
{
    // The flag mirrors membership of the list, which keeps a renderer from being queued twice and
    // spares the unlink a search.
    if (m_WaitsForSceneUpdate)
        return;
    WaitingRenderers().push_back(this);
    m_WaitsForSceneUpdate = true;
}

void Renderer::UnlinkFromSceneUpdate()
{
    if (!m_WaitsForSceneUpdate)
        return;
    std::erase(WaitingRenderers(), this);
    m_WaitsForSceneUpdate = false;
}

void Renderer::UpdateDirtyRenderers()
{
    std::vector<Renderer*> waiting;
    // The list is swapped out first because a renderer the scene did not accept queues itself
    // again during the loop. It then lands in the fresh list and is retried on the next call,
    // without disturbing this iteration.
    waiting.swap(WaitingRenderers());
    for (Renderer* renderer : waiting)
    {
        // Cleared before the update, or LinkForSceneUpdate would take the renderer as still queued
        // and skip it.
        renderer->m_WaitsForSceneUpdate = false;
        renderer->UpdateSceneRegistration();
    }
}

void Renderer::UpdateSceneRegistration()
{
    // Conditions may have changed since the renderer was queued, so they are tested again here.
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    if (m_SceneHandle == -1)
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
    if (m_SceneHandle == -1)
        LinkForSceneUpdate();
    else
        UpdateSceneNode();
}

void Renderer::UpdateSceneNode()
{
    RendererScene& scene = GetRendererScene();
    SceneNode& node = scene.GetNode(m_SceneHandle);
    scene.RefreshNode(m_SceneHandle);
    GameObject* gameObject = GetGameObjectPtr();
    node.needsWillRenderObject = gameObject != nullptr && gameObject->WillHandleMessage(kWillRenderObject) ? 1 : 0;
    node.layer = GetLayer();
    // Zero for both stands for no LOD group; a group overwrites them through the reference
    // parameters.
    node.lodGroupIndex = 0;
    node.lodMask = 0;
    if (m_LODGroup != nullptr)
        m_LODGroup->GetLODGroupAndMask(*this, node.lodGroupIndex, node.lodMask);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    // Visibility is noted before the removal, and the notice goes out after the handle is cleared,
    // so a handler that calls back in finds nothing left to remove.
    const bool wasVisible = m_IsVisibleInScene;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::MarkSceneNodeDirty()
{
    // Whatever moves the bounds (mesh, subsets, transform) may change the batch draw state too.
    MarkBatchDrawStateStale();
    m_BoundsDirty = true;
    if (m_SceneHandle != -1)
        GetRendererScene().MarkNodeBoundsDirty(m_SceneHandle);
}

void Renderer::SetTransformDirty()
{
    // The matrix flag is separate from the bounds flag: a moved renderer needs both, while a
    // subset change only marks the bounds.
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void Renderer::OnTransformChanged(MessageData&)
{
    SetTransformDirty();
}

void Renderer::OnLayersChanged()
{
    // Only the layer is copied to the node. An unregistered renderer gets it later in
    // UpdateSceneNode.
    if (m_SceneHandle != -1)
        GetRendererScene().GetNode(m_SceneHandle).layer = GetLayer();
}

void Renderer::SetSortingOrder(int order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = static_cast<int16_t>(order);
    // The stored order is narrowed to 16 bits first, so the key is built from the same value that
    // gets serialized.
    SetSortingKey((uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayer));
}

void Renderer::SetSortingLayer(uint32_t uniqueID, int position)
{
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    m_SortingLayer = static_cast<int16_t>(position);
    SetSortingKey((uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayer));
}

void Renderer::RendererBecameVisible()
{
    BaseRenderer::RendererBecameVisible();
    // Event 0 to the watchers (culled animations), then the message.
    InvokeEventCallbacks(*this, 0);
    MessageData data;
    SendMessageAny(kBecameVisible, data);
}

void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    // Event 1 is the counterpart of event 0 above, and again the watchers hear of it before the
    // message is sent.
    InvokeEventCallbacks(*this, 1);
    MessageData data;
    SendMessageAny(kBecameInvisible, data);
}

void Renderer::UpdateTransformInfo()
{
    Transform* transform = QueryTransform();
    TransformInfo& info = m_TransformInfo;
    if (transform == nullptr)
        return;
    // A static batch's vertices are already in its root's space (the world's without a root).
    Transform* renderTransform = transform;
    // A missing root gives null here, which the code below turns into an identity matrix.
    if (!m_SubsetIndices.empty())
        renderTransform = dynamic_cast<Transform*>(m_StaticBatchRoot.Get());
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        int kind = 0;
        if (renderTransform == nullptr)
            info.worldMatrix.SetIdentity();
        else
            info.worldMatrix = renderTransform->GetLocalToWorldMatrix(&kind);
        info.transformType = kind;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // Has to be computed here, while the matrix still carries the full scale; the step below may
    // replace it with one that lacks the non-uniform part.
    info.worldAABB = TransformAABB(info.localAABB, info.worldMatrix);
    if (info.transformType != 0 && renderTransform != nullptr)
    {
        // Scaled meshes draw from vertices that already carry the non-uniform
        // part of the scale, so the world matrix keeps only what is left.
        Matrix4x4f scale;
        float uniformScale = 1.0f;
        const int kind = renderTransform->GetLocalToWorldMatrixAndResidualScale(info.worldMatrix, scale, uniformScale);
        // A uniform scale of 2 gives 0.5; a scale of zero falls back to 1 to avoid dividing by it.
        info.invScale = uniformScale != 0.0f ? 1.0f / uniformScale : 1.0f;
        if ((kind & kNonUniformScaleKind) != 0)
        {
            // The local box is rebuilt before scaling, so the residual scale is applied once and
            // not on top of a box scaled by an earlier call.
            UpdateLocalAABB();
            info.localAABB = TransformAABB(info.localAABB, scale);
        }
    }
}

} // namespace Orvex
