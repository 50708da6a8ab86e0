/*
 * Keeps a renderer in step with its shared mesh and decides which mesh is really drawn.
 * UpdateCachedMesh resolves the shared pointer and joins the mesh's user list, through which the
 * mesh's messages come back to the On... handlers. The handlers only set flags or drop pointers;
 * the work is put off until GetMeshForRendering, which Render and GetBatchDrawState both call.
 * m_ScaledStale says that the scale must be looked at again, and m_MeshChanged that the source
 * vertices differ from those in the scaled copy.
 */
#include "engine/mesh/MeshRenderer.h"

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/MeshBatching.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(MeshRenderer)
ORVEX_IMPLEMENT_CLASS(MeshRenderer)

namespace
{
constexpr int kMeshRendererKind = 1;
}

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(label, mode, kMeshRendererKind)
{
    m_ScaledMatrix.SetIdentity();
    UseQueueFields(*this);
    SyncQueueLists();
}

// The mesh holds this renderer in its user list, so leaving that list here keeps it from messaging
// a destroyed object.
MeshRenderer::~MeshRenderer()
{
    ForgetKeptMeshBatches(*this);
    FreeScaledMesh();
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveObjectUser(*this);
}

void MeshRenderer::InitializeClass()
{
    RegisterMessageHandler<MeshRenderer, &MeshRenderer::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<MeshRenderer, &MeshRenderer::OnMeshBoundsChanged>(kDidModifyMeshBounds, kMessageNoParameter);
    RegisterMessageHandler<MeshRenderer, &MeshRenderer::OnMeshDeleted>(kDidModifyMeshDelete, kMeshClassID);
    RegisterMessageHandler<MeshRenderer, &MeshRenderer::OnMeshChanged>(kDidModifyMesh, kMessageNoParameter);
}

void MeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subset)
{
    Super::SetSubsetIndex(materialIndex, subset);
    // A scaled copy is made only while there are no subset indices, so setting one drops the copy
    // and drawing returns to the shared mesh.
    FreeScaledMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == m_CachedMesh)
        return;
    // Subset indices refer to submeshes of the old mesh and mean nothing in another. When no mesh
    // was cached before, they are kept, so indices set ahead of the first mesh survive.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_ScaledStale = true;
    m_MeshChanged = true;
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveObjectUser(*this);
    m_CachedMesh = mesh;
    SetTransformDirty();
    if (mesh != nullptr)
        mesh->AddObjectUser(*this);
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    if (m_SubsetIndices.empty())
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    const int submeshCount = static_cast<int>(m_CachedMesh->GetSubMeshCount());
    auto submeshBounds = [&](int subset)
    {
        // With 3 submeshes, subset 5 uses submesh 2. The inner max keeps the upper limit from
        // dropping below the lower one when there are no submeshes, which std::clamp does not
        // allow.
        const int clamped = std::clamp(subset, 0, std::max(submeshCount - 1, 0));
        return submeshCount > 0 ? m_CachedMesh->GetSubMesh(clamped).localAABB
                                : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    };
    if (GetMaterialCount() == 1)
    {
        local = submeshBounds(GetSubsetIndex(0));
        return;
    }
    // Starts from the empty box, so the result covers just the submeshes that the materials use
    // and not the whole mesh.
    BoxMinMax bounds = BoxMinMax::Empty();
    for (int i = 0; i < GetMaterialCount(); ++i)
        bounds = CombineBoxes(bounds, ToMinMax(submeshBounds(GetSubsetIndex(i))));
    local = bounds.ToAABB();
}

Mesh* MeshRenderer::GetMeshForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    // The usual path: nothing changed since the last call, or subset indices are set and no
    // scaling is done.
    if (!m_ScaledStale || !m_SubsetIndices.empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh : m_CachedMesh;
    m_ScaledStale = false;
    Transform* transform = QueryTransform();
    Matrix4x4f noScale, scale;
    float uniformScale = 1.0f;
    const int kind =
        transform != nullptr ? transform->GetLocalToWorldMatrixAndResidualScale(noScale, scale, uniformScale) : 0;
    if ((kind & kNonUniformScaleKind) == 0 || !m_CachedMesh->HasVertexData())
    {
        FreeScaledMesh();
        m_MeshChanged = false;
        return m_CachedMesh;
    }
    // The comparison is with the scale last baked into the copy, which this path leaves as it was.
    // Going from 2 to 2.000005 reuses the copy, but small steps add up and cause a rebuild once an
    // element is more than 1e-5 away.
    if (m_ScaledMesh != nullptr && !m_MeshChanged)
    {
        bool same = true;
        for (int i = 0; i < 16 && same; ++i)
            same = std::fabs(m_ScaledMatrix[i] - scale[i]) <= 1e-5f;
        if (same)
            return m_ScaledMesh;
    }
    if (m_ScaledMesh == nullptr)
    {
        m_ScaledMesh = ProduceObject<Mesh>(kMemGeometry);
        m_ScaledMesh->Reset();
        m_ScaledMesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        m_ScaledMesh->SetHideFlags(13);
    }
    m_MeshChanged = false;
    m_ScaledMatrix = scale;
    m_ScaledMesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh;
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh != nullptr)
    {
        DestroySingleObject(m_ScaledMesh);
        m_ScaledMesh = nullptr;
        // Batch state may still hold the pointer to the destroyed copy, as GetBatchDrawState
        // stores what GetMeshForRendering returned.
        MarkBatchDrawStateStale();
    }
    m_ScaledStale = false;
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMeshForRendering();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    if (const CustomPropertyBlock* block = GetCustomProperties())
        GetGfxDevice()->SetMaterialProperties(*block);
    VBO* vbo = mesh->GetSharedVBO(kChannelMaskAll & mesh->GetAvailableChannels());
    if (vbo == nullptr)
        return;
    const uint32_t last = mesh->GetSubMeshCount() - 1;
    // The max comes before the cast, since -1 as unsigned would be 4294967295 and select the last
    // submesh instead of the first.
    const SubMesh& sub = mesh->GetSubMesh(std::min<uint32_t>(static_cast<uint32_t>(std::max(subsetIndex, 0)), last));
    vbo->DrawVBO(channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
}

int MeshRenderer::GetStaticBatchKey() const
{
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

BatchDrawState MeshRenderer::GetBatchDrawState()
{
    BatchDrawState state = Renderer::GetBatchDrawState();
    state.mesh = GetMeshForRendering();
    state.staticBatchKey = GetStaticBatchKey();
    return state;
}

int MeshRenderer::GetMeshSortKey() const
{
    return m_CachedMesh != nullptr ? static_cast<int>(m_CachedMesh->GetInternalMeshID()) : 0;
}

void MeshRenderer::OnTransformChanged(MessageData& data)
{
    // Moving or rotating alone leaves the scaled copy valid, so only the scale bit marks it stale.
    if ((data.GetInt() & kScaleChanged) != 0)
        m_ScaledStale = true;
    SetTransformDirty();
}

void MeshRenderer::OnMeshBoundsChanged(MessageData&)
{
    SetTransformDirty();
}

void MeshRenderer::OnMeshDeleted(MessageData&)
{
    // Leave the user list too: a mesh whose resources were released lives on
    // and would otherwise message this renderer after it is gone.
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveObjectUser(*this);
    m_CachedMesh = nullptr;
    MarkBatchDrawStateStale();
}

void MeshRenderer::OnMeshChanged(MessageData&)
{
    // Both flags are needed. Without m_ScaledStale the early return would skip the check, and
    // without m_MeshChanged an unchanged scale would bring back the copy with the old vertices.
    m_MeshChanged = true;
    m_ScaledStale = true;
    SetTransformDirty();
}

} // namespace Orvex
