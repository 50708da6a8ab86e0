/*
 * Connects a mesh with the bones that move it, derives its bounds and keeps the list of renderers
 * to be skinned. UpdateCachedMesh takes up a mesh and registers as its user; the other methods
 * work from that cached pointer. Bone matrices come from explicit transforms or, without them,
 * from an animator's skeleton that is bound on first use and unbound when the mesh or skeleton
 * changes. UpdateTransformInfo uses those matrices for bounds, either on every update or once
 * while m_DirtyAABB is set. Changes of visibility must be followed by UpdateVisibleList, which
 * keeps list and flag in step.
 */
#include "engine/mesh/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/GPUSkinningPath.h"
#include "engine/mesh/internal/MeshSerialization.h"
#include "engine/mesh/internal/SkinnedMeshList.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/QualitySettings.h"

#include <algorithm>
#include <cstdio>

namespace Orvex
{
// The box passes through a SerializedAABB, so m_AABB is written back only when reading. A loaded
// quality outside 0, 1, 2 and 4 falls back to 0, the automatic choice, which upholds the same rule
// as SetQuality.
template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality");
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones");
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    SerializedAABB bounds(m_AABB);
    transfer.Transfer(bounds, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB");
    transfer.Align();
    if constexpr (TransferFunction::kIsReading)
    {
        m_AABB = bounds.ToAABB();
        if (m_Quality != 0 && m_Quality != 1 && m_Quality != 2 && m_Quality != 4)
            m_Quality = 0;
    }
}

ORVEX_IMPLEMENT_CLASS(SkinnedMeshRenderer)

std::vector<SkinnedMeshRenderer*>& SkinnedMeshesToSkin()
{
    static std::vector<SkinnedMeshRenderer*> list;
    return list;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererKind)
{
}

// The animator callback, the skinning list and the mesh's user list can each hold a pointer to
// this object, so all three are left here; otherwise they would refer to a destroyed renderer.
SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    if (m_GPUSkinningInfo != nullptr)
        GetGPUSkinningPath().DeleteSkinningInfo(m_GPUSkinningInfo);
    DeleteOutputBuffer();
    ClearSkeletonBinding();
    std::erase(SkinnedMeshesToSkin(), this);
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveObjectUser(*this);
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterMessageHandler<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnMeshDeleted>(kDidModifyMeshDelete,
                                                                                     kMeshClassID);
    RegisterMessageHandler<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnMeshChanged>(kDidModifyMesh,
                                                                                     kMessageNoParameter);
}

void SkinnedMeshRenderer::OnMeshDeleted(MessageData&)
{
    // Leave the user list too (see MeshRenderer::OnMeshDeleted).
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveObjectUser(*this);
    m_CachedMesh = nullptr;
    m_ChannelCount = 0;
}

void SkinnedMeshRenderer::OnMeshChanged(MessageData&)
{
    // The mesh is still the same object, so the cached pointer and user registration stay and only
    // the source data is flagged.
    m_SourceDirty = true;
}

void SkinnedMeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The null test keeps a repeated awake from creating a second info and losing the first.
    if (m_GPUSkinningInfo == nullptr)
        m_GPUSkinningInfo = GetGPUSkinningPath().CreateSkinningInfo();
    Super::AwakeAfterLoad(mode);
    UpdateCachedMesh();
    UpdateVisibleList();
    SetTransformDirty();
    // This must follow UpdateCachedMesh, which sets m_ChannelCount. Missing weights start at 0 and
    // surplus ones are cut off.
    if (m_BlendShapeWeights.size() != m_ChannelCount)
        m_BlendShapeWeights.resize(m_ChannelCount, 0.0f);
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Visibility is cleared first so that UpdateVisibleList takes the renderer off the list
    // whatever its enabled and active state.
    m_Visible = false;
    UpdateVisibleList();
    ClearSkeletonBinding();
}

void SkinnedMeshRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    m_Visible = true;
    // In these cases the bounds depend on transforms other than the renderer's own, so they are
    // recomputed on becoming visible.
    if (m_UpdateWhenOffscreen || !m_RootBone.IsNull())
        SetTransformDirty();
    UpdateVisibleList();
    m_NeedsSkinBeforeRender = true;
}

void SkinnedMeshRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    m_Visible = false;
    UpdateVisibleList();
}

// The flag m_InVisibleList mirrors membership, so repeated calls do nothing and a renderer is
// never listed twice. Visibility alone is not enough: the component must be enabled and its object
// active too.
void SkinnedMeshRenderer::UpdateVisibleList()
{
    GameObject* gameObject = GetGameObjectPtr();
    const bool belongs = m_Visible && GetEnabled() && gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (belongs == m_InVisibleList)
        return;
    m_InVisibleList = belongs;
    if (belongs)
        SkinnedMeshesToSkin().push_back(this);
    else
        std::erase(SkinnedMeshesToSkin(), this);
}

// Leaves the old mesh's user list before joining the new one's, so that mesh messages come from
// the current mesh. The channel count and binding are refreshed even for an unchanged pointer,
// since the mesh's contents may differ by then.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh)
    {
        m_SourceDirty = true;
        if (m_CachedMesh != nullptr)
            m_CachedMesh->RemoveObjectUser(*this);
        m_CachedMesh = mesh;
        if (mesh != nullptr)
            mesh->AddObjectUser(*this);
        MarkSceneNodeDirty();
        SetTransformDirty();
    }
    m_ChannelCount = mesh != nullptr ? mesh->GetBlendShapeChannelCount() : 0;
    ClearSkeletonBinding();
}

void SkinnedMeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::SetBones(const std::vector<PPtr<Transform>>& bones)
{
    m_Bones = bones;
    // Explicit bones take precedence over the skeleton in GetBoneWorldMatrices, so the binding is
    // of no further use. An empty list keeps it, as the skeleton then supplies the matrices.
    if (!bones.empty())
        ClearSkeletonBinding();
}

bool SkinnedMeshRenderer::SetQuality(int quality)
{
    // Kernels exist for one, two and four bones per vertex only.
    if (quality != 0 && quality != 1 && quality != 2 && quality != 4)
    {
        char message[128];
        std::snprintf(message, sizeof message,
                      "SkinnedMeshRenderer.quality must be 0 (auto), 1, 2 or 4 bones; %d is not supported.", quality);
        ErrorStringObject(message, GetInstanceID());
        return false;
    }
    m_Quality = quality;
    return true;
}

// The renderer's own setting wins; 0 defers to the current quality level. Any level other than 1
// or 2, or having no levels at all, means 4 bones.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* settings = GetQualitySettings();
    const int level = settings != nullptr && settings->GetLevelCount() > 0 ? settings->GetCurrent().blendWeights : 4;
    return level == 1 || level == 2 ? level : 4;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    MarkSceneNodeDirty();
}

AABB SkinnedMeshRenderer::GetLocalBounds()
{
    // UpdateTransformInfo can rewrite either of the two boxes, so the refresh comes before the
    // read.
    RefreshTransformInfo();
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalBounds(const AABB& bounds)
{
    m_AABB = bounds;
    // Clearing the flag keeps UpdateTransformInfo from replacing the given box with a computed
    // one.
    m_DirtyAABB = false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    // The two sizes can differ after a mesh change, because SetSharedMesh does not resize the
    // weights. With 5 channels and 2 stored weights, index 3 reads as 0 until SetBlendShapeWeight
    // grows the array.
    return index < std::min<size_t>(m_ChannelCount, m_BlendShapeWeights.size()) ? m_BlendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight)
{
    if (index >= m_ChannelCount)
    {
        char message[96];
        std::snprintf(message, sizeof message, "Array index (%u) is out of bounds (size=%zu)", index,
                      m_BlendShapeWeights.size());
        ErrorStringObject(message, GetInstanceID());
        return;
    }
    if (index >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(m_ChannelCount, 0.0f);
    m_BlendShapeWeights[index] = weight;
}

// Skeleton binding.

void SkinnedMeshRenderer::OnAnimatorEvent(void* renderer, int event)
{
    if (event == IAnimation::kSkeletonChangedEvent)
        static_cast<SkinnedMeshRenderer*>(renderer)->ClearSkeletonBinding();
}

// The callback is removed with the same function and user pointer that BindSkeleton registered.
// The animator may be gone already, in which case only the local state is reset. Empty
// m_SkeletonIndices is what marks the renderer as unbound.
void SkinnedMeshRenderer::ClearSkeletonBinding()
{
    Component* animator = m_BoundAnimator.Get();
    if (IAnimation* animation = GetIAnimation(); animation != nullptr && animator != nullptr)
        animation->RemoveEventCallback(*animator, &OnAnimatorEvent, this);
    m_BoundAnimator = PPtr<Component>();
    m_SkeletonIndices.clear();
}

// Maps the mesh's bone name hashes to skeleton indices of the nearest animator, searching from
// this object up through its parents. Every failure leaves m_SkeletonIndices empty, so a later
// request for matrices tries again. The callback is registered only after the mapping succeeded.
void SkinnedMeshRenderer::BindSkeleton()
{
    ClearSkeletonBinding();
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    // Matrices are later paired with bindposes by position, so each bindpose needs exactly one
    // hash.
    if (mesh->GetBindposes().size() != mesh->GetBoneNameHashes().size())
    {
        ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        return;
    }
    Component* animator = nullptr;
    for (Transform* t = QueryTransform(); t != nullptr && animator == nullptr; t = t->GetParent())
    {
        if (GameObject* gameObject = t->GetGameObjectPtr())
            animator = gameObject->QueryComponentExactClassID(kAnimatorClassID);
    }
    IAnimation* animation = GetIAnimation();
    if (animator == nullptr || animation == nullptr)
        return;
    const std::vector<uint32_t>& hashes = mesh->GetBoneNameHashes();
    m_SkeletonIndices.resize(hashes.size());
    if (!animation->MapBoneNameHashes(*animator, hashes.data(), static_cast<int>(hashes.size()),
                                      m_SkeletonIndices.data()))
    {
        m_SkeletonIndices.clear();
        return;
    }
    m_BoundAnimator = animator;
    animation->AddEventCallback(*animator, &OnAnimatorEvent, this);
}

Transform* SkinnedMeshRenderer::GetRootBoneTransform()
{
    Transform* root = m_RootBone.Get();
    return root != nullptr ? root : QueryTransform();
}

// Fills count world matrices, from the skeleton if no bones are assigned and the mesh has
// bindposes, otherwise from m_Bones. Fewer bones than count is a failure. A missing bone becomes
// identity, but if all are missing, or count is 0, the result is false.
bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int count)
{
    Mesh* mesh = m_CachedMesh;
    if (m_Bones.empty() && mesh != nullptr && !mesh->GetBindposes().empty())
    {
        if (m_SkeletonIndices.empty())
            BindSkeleton();
        Component* animator = m_BoundAnimator.Get();
        IAnimation* animation = GetIAnimation();
        if (m_SkeletonIndices.empty() || animator == nullptr || animation == nullptr ||
            static_cast<int>(m_SkeletonIndices.size()) < count)
            return false;
        return animation->GetWorldMatrices(*animator, m_SkeletonIndices.data(), count, out);
    }
    if (static_cast<int>(m_Bones.size()) < count)
        return false;
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        if (Transform* bone = m_Bones[i].Get())
        {
            out[i] = bone->GetLocalToWorldMatrix();
            any = true;
        }
        else
            out[i].SetIdentity();
    }
    return any;
}

// Read right to left, the product takes a vertex from mesh space to bone space, to the world and
// then to the space of root. The caller must ensure that a mesh is cached and that count does not
// exceed its bindposes.
bool SkinnedMeshRenderer::ComputeSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count)
{
    if (!GetBoneWorldMatrices(out, count))
        return false;
    const std::vector<Matrix4x4f>& bindposes = m_CachedMesh->GetBindposes();
    for (int i = 0; i < count; ++i)
        out[i] = root * out[i] * bindposes[i];
    return true;
}

// Moves each bone's box by its matrix and joins the results, which avoids touching vertices. The
// matrices must already include the bindposes, and the space they lead to is the space of the box.
// If all boxes are empty, the result is a zero box and still a success.
bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* bones, int count, AABB& out)
{
    Mesh* mesh = m_CachedMesh;
    // An influence beyond the given matrices would leave its vertices out of the box.
    if (mesh == nullptr || mesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<BoxMinMax>& boxes = mesh->GetCachedBonesBounds();
    if (static_cast<int>(boxes.size()) < count)
        return false;
    BoxMinMax all = BoxMinMax::Empty();
    for (int i = 0; i < count; ++i)
    {
        if (boxes[i].IsEmpty())
            continue;
        all = CombineBoxes(all, ToMinMax(TransformAABB(boxes[i].ToAABB(), bones[i])));
    }
    out = all.IsEmpty() ? AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)) : all.ToAABB();
    return true;
}

bool SkinnedMeshRenderer::CalculateRootBoneSpaceBounds(AABB& out)
{
    if (m_CachedMesh == nullptr)
        return false;
    const int count = static_cast<int>(m_CachedMesh->GetBindposes().size());
    std::vector<Matrix4x4f> bones(static_cast<size_t>(count));
    Transform* root = GetRootBoneTransform();
    return root != nullptr && ComputeSkinMatrices(root->GetWorldToLocalMatrix(), bones.data(), count) &&
           CalculateBoneBounds(bones.data(), count, out);
}

// The world box is found in one of two ways: from the current bones when updating offscreen, or
// from the stored m_AABB, which is in root bone space. The first falls back to the second if the
// bones cannot be had.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* rootBone = GetRootBoneTransform();
    if (rootBone == nullptr)
        return;
    Transform& root = *rootBone;
    TransformInfo& info = m_TransformInfo;
    Mesh* mesh = m_CachedMesh;
    const bool skinned = mesh == nullptr || mesh->HasSkin();
    int kind = 0;
    const Matrix4x4f& full = root.GetLocalToWorldMatrix(&kind);
    info.invScale = 1.0f;
    if (!skinned && kind != 0)
    {
        // Blend shapes only: the vertices stay in mesh space, so the full matrix draws them.
        info.worldMatrix = full;
        info.transformType = kind;
        float scale = 1.0f;
        // A uniform scale of 2 gives 0.5. Non-uniform scales keep the 1 set above, and the zero
        // test avoids a division by zero.
        if (ClassifyScale(full, scale, 1e-5f) == UniformScale && scale != 0.0f)
            info.invScale = 1.0f / scale;
    }
    else
    {
        // Only rotation and position are taken here, so any scale of the root must go into the
        // local box instead, as the end of this method does.
        info.worldMatrix.SetTR(root.GetPosition(), root.GetRotation());
        info.transformType = 0;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= 2;
    if (skinned && m_UpdateWhenOffscreen && mesh != nullptr)
    {
        const int count = static_cast<int>(mesh->GetBindposes().size());
        std::vector<Matrix4x4f> bones(static_cast<size_t>(count));
        AABB world;
        if (GetBoneWorldMatrices(bones.data(), count))
        {
            // No root matrix is applied, so these matrices and the box made from them are in world
            // space.
            for (int i = 0; i < count; ++i)
                bones[i] = bones[i] * mesh->GetBindposes()[i];
            if (CalculateBoneBounds(bones.data(), count, world))
            {
                info.worldAABB = world;
                Matrix4x4f inverse;
                inverse.SetTRInverse(root.GetPosition(), root.GetRotation());
                info.localAABB = TransformAABB(world, inverse);
                return;
            }
        }
    }
    if (m_DirtyAABB)
    {
        if (skinned)
        {
            AABB bounds;
            // If the bones are not available yet, the flag stays set and a zero box stands in
            // until a later update succeeds.
            m_DirtyAABB = !CalculateRootBoneSpaceBounds(bounds);
            m_AABB = m_DirtyAABB ? AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)) : bounds;
        }
        else
        {
            // The mesh cannot be null here, because a missing mesh counts as skinned above.
            m_AABB = mesh->GetBounds();
            m_DirtyAABB = false;
        }
    }
    info.worldAABB = TransformAABB(m_AABB, full);
    Matrix4x4f inverse;
    inverse.SetTRInverse(root.GetPosition(), root.GetRotation());
    // Inverse times full cancels rotation and position but keeps scale. For a root at x = 10 with
    // scale 2, a box from 0 to 1 spans 10 to 12 in the world and 0 to 2 locally.
    info.localAABB = TransformAABB(m_AABB, inverse * full);
}

} // namespace Orvex
