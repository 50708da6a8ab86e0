#pragma once

// Draws a mesh whose vertices follow bones (the mesh's weights and bind
// poses, the bones' transforms or an animator's skeleton) and blend shapes
// by weight. Each frame every visible skinned renderer is skinned in one
// pass into its own output buffer: bone matrices on the main thread (or by
// animator jobs), vertices on the job workers, or on the GPU where the
// installed GPUSkinningPath gives the renderer an info, the player settings
// allow it ("gpuSkinning") and the mesh has skin without blend shapes in use.
// Bounds stay in the root bone's space.

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/Renderer.h"
#include "engine/mesh/SkinnedMeshDeform.h"

#include <vector>

namespace Orvex
{
class GPUSkinningInfo;
class Transform;
class VBO;

enum SkinFlags
{
    kSkinFlagNoBuffer = 1,
    kSkinFlagCPUBuffer = 2,
    kSkinFlagRootPosition = 4,
    kSkinFlagAllowGPU = 8,
};

// Hands a renderer's CPU-skinned vertices to the cloth that follows them
// (cloth, positions, normals or null, tangents or null, stride); the cloth
// writes its simulated vertices back into the same buffer. Filled by the
// cloth module.
using ApplySkinnedClothFunction = void (*)(void* cloth, Vector3f* positions, Vector3f* normals, Vector4f* tangents,
                                           int stride);
void SetApplySkinnedCloth(ApplySkinnedClothFunction apply);

class SkinnedMeshRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, kSkinnedMeshRendererClassID)
public:
    static constexpr int kRendererKind = 2;

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    Mesh* GetMesh() const { return m_CachedMesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones);
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    int GetQuality() const { return m_Quality; }
    // Bones per vertex: 0 (the quality level's), 1, 2 or 4; another value is refused with a message.
    bool SetQuality(int quality);
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    AABB GetLocalBounds();
    void SetLocalBounds(const AABB& bounds);
    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float weight);
    // Writes the current skinned shape into target (no bone weights, bounds in this renderer's space).
    void BakeMesh(Mesh& target);

    // Skins every visible renderer without a cloth: once per frame from the
    // player loop with kSkinFlagAllowGPU; with kSkinFlagCPUBuffer into each
    // renderer's CPU buffer. Given a list, the cloth's pass: only renderers
    // with a cloth, into their CPU buffers (pass kSkinFlagCPUBuffer), each
    // handed to its cloth and added to skinned, for UploadSkinnedBuffers
    // once the cloth has run.
    static void UpdateAllSkinnedMeshes(int flags = kSkinFlagAllowGPU,
                                       std::vector<SkinnedMeshRenderer*>* skinned = nullptr);
    // Copies each renderer's CPU buffer into the buffer it draws from.
    static void UploadSkinnedBuffers(const std::vector<SkinnedMeshRenderer*>& renderers);
    // The cloth simulating this renderer's vertices, or null.
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }
    static void UpdateAllSkinnedMeshesOnce() { UpdateAllSkinnedMeshes(kSkinFlagAllowGPU); }
    // Vertices of the last CPU skinning of this renderer, as the mesh's first stream lays them out.
    const std::vector<uint8_t>& GetCPUSkinningBuffer() const { return m_CPUBuffer; }
    VBO* GetOutputBuffer() const { return m_OutputVBO; }
    // The animator this renderer takes its bones from, or null while unbound.
    bool IsBoundToSkeleton() const { return !m_SkeletonIndices.empty(); }

private:
    friend struct SkinningPass;

    void UpdateCachedMesh();
    void UpdateVisibleList();
    void ClearSkeletonBinding();
    void BindSkeleton();
    // The root bone, else this renderer's own transform; null without a game object.
    Transform* GetRootBoneTransform();
    int GetBonesPerVertex() const;
    bool GetBoneWorldMatrices(Matrix4x4f* out, int count);
    bool ComputeSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count);
    bool CalculateBoneBounds(const Matrix4x4f* bones, int count, AABB& out);
    bool CalculateRootBoneSpaceBounds(AABB& out);
    // job: an animator job that will fill the bone matrices, when the pass offers one.
    bool PrepareSkin(uint32_t channels, int flags, SkinDeformInfo& info, bool& gpu, struct AnimatorSkinJob* job);
    bool PrepareOutputBuffer(bool skin, bool blend, bool gpu, int flags);
    bool SkinImmediate(uint32_t channels);
    // False when the device gives no GPU skinning info any more.
    bool PrepareGPUSource();
    void DeleteOutputBuffer();
    static void OnAnimatorEvent(void* renderer, int event);
    void OnMeshDeleted(MessageData& data);
    void OnMeshChanged(MessageData& data);

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    std::vector<int32_t> m_SkeletonIndices;
    PPtr<Component> m_BoundAnimator;
    uint32_t m_ChannelCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_Visible = false;
    bool m_SourceDirty = true;
    bool m_NeedsSkinBeforeRender = false;
    bool m_InVisibleList = false;
    bool m_OutputIsGPU = false;
    VBO* m_OutputVBO = nullptr;
    std::vector<uint8_t> m_CPUBuffer;
    uint32_t m_ChannelsAtLastSkin = 0;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    void* m_Cloth = nullptr;
};

} // namespace Orvex
