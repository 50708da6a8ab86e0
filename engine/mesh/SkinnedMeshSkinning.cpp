/*
 * Runs the skinning pass over a list of renderers, and reuses its parts for drawing and baking.
 * SkinningPass::Run prepares the renderers, lets animator jobs fill the bone matrices still
 * missing, and only then dispatches the work to the device. PrepareSkin decides between skin and
 * blend shapes, GPU and CPU, and hands the result on in a SkinDeformInfo whose buffers must be
 * freed on every way out. For CPU work the device calls back into SkinJobBody and FinishSkinJob.
 * m_SourceDirty ties the steps together: PrepareOutputBuffer clears it on the CPU path,
 * PrepareGPUSource on the GPU path.
 */
#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/DeviceGPUSkinningPath.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/internal/SkinnedMeshList.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/PlayerSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Orvex
{
namespace
{
// What the first vertex stream should hold; PrepareSkin reports a stream that carries other
// channels.
constexpr uint32_t kSkinnedStreamChannels = kChannelMaskPosition | kChannelMaskNormal | kChannelMaskTangent;

// Null until a path is set; read it through GetGPUSkinningPath, which falls back to the null path.
GPUSkinningPath* g_GPUSkinningPath = nullptr;
// While this is null, the cloth's pass still skins its renderers and lists them, but no cloth is
// applied.
ApplySkinnedClothFunction g_ApplySkinnedCloth = nullptr;

// What one renderer's skinning job needs until the device has finished it.
struct SkinEntry
{
    // Also serves as the owner pointer of the device's job, so an entry must neither move nor die
    // while the device works on it.
    SkinnedMeshRenderer* renderer = nullptr;
    SkinDeformInfo deform;
    // The handle stays null unless PrepareSkin left the bone matrices to an animator job; Run
    // counts and submits by that.
    AnimatorSkinJob animatorJob;
    bool gpu = false;
};

void SkinJobBody(SkinMeshInfo& info)
{
    // The owner is the SkinEntry that Dispatch put into the info.
    SkinDeformInfo& deform = static_cast<SkinEntry*>(info.owner)->deform;
    // The destination must be laid out as the mesh's stream; anything else would be written out of place.
    if (info.destination == nullptr || info.destinationStride != deform.stride ||
        info.vertexCapacity < deform.vertexCount)
        return;
    // Only now is the destination known for a renderer that draws from a device buffer; with
    // kSkinFlagCPUBuffer it is the address PrepareSkin had already set.
    deform.destination = info.destination;
    DeformSkinnedMesh(deform);
}

// Releases the matrices and blend weights of a CPU entry once its vertices are written. GPU
// entries never come here; Dispatch frees theirs itself.
void FinishSkinJob(SkinMeshInfo& info)
{
    static_cast<SkinEntry*>(info.owner)->deform.FreeBuffers();
}

// Fills one renderer's bone matrices from its animator. Run calls it through the scheduler or
// directly, so it may touch only what the job describes.
int AnimatorJobBody(void* data)
{
    const AnimatorSkinJob& job = *static_cast<AnimatorSkinJob*>(data);
    if (IAnimation* animation = GetIAnimation())
        animation->RunSkinningJob(job.handle, job.skeletonIndices, job.root, job.boneCount, job.bindPoses, job.out);
    return 0;
}

} // namespace

void SetApplySkinnedCloth(ApplySkinnedClothFunction apply)
{
    g_ApplySkinnedCloth = apply;
}

// Keeps the pointer without taking ownership: the path must outlive its use here, and passing null
// brings back the null path.
void SetGPUSkinningPath(GPUSkinningPath* path)
{
    g_GPUSkinningPath = path;
}

GPUSkinningPath& GetGPUSkinningPath()
{
    static NullGPUSkinningPath null;
    return g_GPUSkinningPath != nullptr ? *g_GPUSkinningPath : null;
}

void InstallSkinningServices()
{
    // Both hooks belong together: the first writes the vertices, the second frees the buffers that
    // PrepareSkin allocated for them.
    EditGeometryServices().skinMesh = &SkinJobBody;
    EditGeometryServices().finishSkinnedMesh = &FinishSkinJob;
}

void RemoveSkinningServices()
{
    // Puts back the null services' own entries instead of null pointers, so the table stays
    // callable.
    EditGeometryServices().skinMesh = NullGeometryServices().skinMesh;
    EditGeometryServices().finishSkinnedMesh = NullGeometryServices().finishSkinnedMesh;
}

// One pass over a list of renderers: prepare on the main thread, animator
// jobs, then one skinning group on the device.
struct SkinningPass
{
    // Answers the renderers that were skinned.
    static std::vector<SkinnedMeshRenderer*> Run(const std::vector<SkinnedMeshRenderer*>& renderers, int flags)
    {
        // Sized for all renderers up front and only shrunk later, so the addresses given to
        // animator jobs and to the device stay valid. The vector dies with this call, so the
        // device must be done with the entries when EndSkinning returns.
        std::vector<SkinEntry> entries(renderers.size());
        size_t kept = 0;
        int animatorJobs = 0;
        for (SkinnedMeshRenderer* renderer : renderers)
        {
            SkinEntry& entry = entries[kept];
            // A slot left by a renderer that failed is used again from scratch.
            entry = SkinEntry{};
            entry.renderer = renderer;
            // On failure kept does not advance, so the next renderer takes the same slot.
            // PrepareSkin has freed its own buffers by then.
            if (!renderer->PrepareSkin(renderer->m_ChannelsAtLastSkin | kChannelMaskPosition, flags, entry.deform,
                                       entry.gpu, &entry.animatorJob))
                continue;
            // Must follow PrepareSkin, which creates the output buffer that the GPU info is
            // pointed at. When it fails, the renderer is left out of this pass and its matrices
            // are freed here.
            if (entry.gpu && !renderer->PrepareGPUSource())
            {
                entry.deform.FreeBuffers();
                continue;
            }
            animatorJobs += entry.animatorJob.handle != nullptr ? 1 : 0;
            ++kept;
        }
        // Drops the unused tail. With 5 renderers of which 2 failed, entries 0 to 2 remain.
        entries.resize(kept);
        JobScheduler* jobs = GetJobScheduler();
        if (animatorJobs > 0 && GetIAnimation() != nullptr)
        {
            const int group = jobs != nullptr ? jobs->BeginGroup(animatorJobs) : -1;
            for (SkinEntry& entry : entries)
            {
                if (entry.animatorJob.handle == nullptr)
                    continue;
                // Without a group, or when the scheduler refuses the job, the work is done here at
                // once, so the matrices are filled either way.
                if (group < 0 || !jobs->SubmitJob(group, &AnimatorJobBody, &entry.animatorJob))
                    AnimatorJobBody(&entry.animatorJob);
            }
            // The dispatch below reads the bone matrices, so the animator jobs have to be finished
            // first.
            if (group >= 0)
                jobs->WaitForGroup(group);
        }
        // Starts at an index no entry has, so that without GPU entries none is marked as last.
        // With GPU entries at 0 and 2 out of 4, the result is 2.
        size_t lastGPU = entries.size();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].gpu)
                lastGPU = i;
        GfxDevice& device = *GetGfxDevice();
        device.BeginSkinning(static_cast<int>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            Dispatch(entries[i], flags, i == lastGPU);
        device.EndSkinning();
        std::vector<SkinnedMeshRenderer*> skinned;
        for (const SkinEntry& entry : entries)
            skinned.push_back(entry.renderer);
        return skinned;
    }

    // Points the cloth at the interleaved vertices in the CPU buffer. The caller has checked that
    // the function and the cloth are set and the buffer is not empty.
    static void ApplyCloth(SkinnedMeshRenderer& renderer)
    {
        const VertexData& data = renderer.m_CachedMesh->GetVertexData();
        uint8_t* vertices = renderer.m_CPUBuffer.data();
        auto at = [&](int channel) -> uint8_t*
        {
            // The CPU buffer mirrors stream 0 only, so a channel in another stream has no address
            // in it and is passed as null.
            const ChannelInfo& info = data.GetChannel(channel);
            return info.IsValid() && info.stream == 0 ? vertices + info.offset : nullptr;
        };
        g_ApplySkinnedCloth(renderer.m_Cloth, reinterpret_cast<Vector3f*>(at(kShaderChannelVertex)),
                            reinterpret_cast<Vector3f*>(at(kShaderChannelNormal)),
                            reinterpret_cast<Vector4f*>(at(kShaderChannelTangent)), data.GetStream(0).stride);
    }

    // Sends one prepared entry to the GPU path or to the device's CPU skinning. It needs the bone
    // matrices complete, and for the GPU the info set up by PrepareGPUSource.
    static void Dispatch(SkinEntry& entry, int flags, bool lastGPU)
    {
        SkinnedMeshRenderer& renderer = *entry.renderer;
        if (entry.gpu)
        {
            GPUSkinningPath& path = GetGPUSkinningPath();
            path.UpdateSkinBonePoses(renderer.m_GPUSkinningInfo, entry.deform.boneCount, entry.deform.boneMatrices);
            // The matrices are released right after the upload, so UpdateSkinBonePoses must not
            // keep the pointer.
            entry.deform.FreeBuffers();
            path.SkinOnGPU(renderer.m_GPUSkinningInfo, lastGPU);
            return;
        }
        SkinMeshInfo info{&entry, entry.deform.destination, entry.deform.vertexCount, entry.deform.vertexCount,
                          entry.deform.stride};
        // Without a target buffer the job writes the CPU skinning buffer.
        VBO* target = (flags & kSkinFlagCPUBuffer) != 0 ? nullptr : renderer.m_OutputVBO;
        GetGfxDevice()->SkinMesh(info, target);
    }
};

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int flags, std::vector<SkinnedMeshRenderer*>* skinned)
{
    if (!IsGfxDevice())
        return;
    // Renderers with a cloth are skinned in the cloth's pass only: the frame's
    // pass would overwrite what the cloth simulated.
    const bool clothPass = skinned != nullptr;
    std::vector<SkinnedMeshRenderer*> renderers;
    // Keeps exactly one kind: renderers with a cloth for the cloth's pass, those without for the
    // frame's pass.
    for (SkinnedMeshRenderer* renderer : SkinnedMeshesToSkin())
        if ((renderer->m_Cloth != nullptr) == clothPass)
            renderers.push_back(renderer);
    if (renderers.empty())
        return;
    const std::vector<SkinnedMeshRenderer*> done = SkinningPass::Run(renderers, flags);
    if (!clothPass)
        return;
    // Only renderers that were really skinned reach the cloth and the caller's list; one that
    // failed to prepare appears in neither.
    for (SkinnedMeshRenderer* renderer : done)
    {
        if (g_ApplySkinnedCloth != nullptr && renderer->m_Cloth != nullptr && !renderer->m_CPUBuffer.empty())
            SkinningPass::ApplyCloth(*renderer);
        if (skinned != nullptr)
            skinned->push_back(renderer);
    }
}

// Completes the cloth's pass, once the simulated vertices are in the CPU buffers. Renderers
// without a buffer or vertices, or whose buffer can't be mapped, are skipped.
void SkinnedMeshRenderer::UploadSkinnedBuffers(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        VBO* buffer = renderer->m_OutputVBO;
        const std::vector<uint8_t>& vertices = renderer->m_CPUBuffer;
        VertexStreamData stream{};
        if (buffer == nullptr || vertices.empty() || !buffer->MapVertexStream(stream, 0))
            continue;
        // The smaller size wins, so neither side is overrun. With 4000 bytes in the CPU buffer and
        // a mapped stream of 40 bytes times 90 vertices, 3600 bytes are copied.
        std::memcpy(stream.buffer, vertices.data(),
                    std::min<size_t>(vertices.size(), size_t(stream.stride) * stream.vertexCount));
        buffer->UnmapVertexStream(0);
    }
}

// The pointer is cleared even when the device is already gone, so it can't be used or deleted a
// second time.
void SkinnedMeshRenderer::DeleteOutputBuffer()
{
    if (m_OutputVBO != nullptr && IsGfxDevice())
        GetGfxDevice()->DeleteVBO(m_OutputVBO);
    m_OutputVBO = nullptr;
}

// Makes sure the renderer has an output buffer of the right kind, holding the mesh's channels and
// indices. False means there is nothing to deform, no device, or a failed copy.
bool SkinnedMeshRenderer::PrepareOutputBuffer(bool skin, bool blend, bool gpu, int flags)
{
    if (!skin && !blend)
        return false;
    // Comes before the device check, so baking works without a graphics device.
    if ((flags & kSkinFlagNoBuffer) != 0)
        return true;
    if (!IsGfxDevice())
        return false;
    // A buffer is set up either as a GPU skinning target or as a dynamic stream, so changing sides
    // means creating a new one.
    if (m_OutputVBO != nullptr && m_OutputIsGPU != gpu)
        DeleteOutputBuffer();
    const bool fresh = m_OutputVBO == nullptr;
    if (fresh)
    {
        m_OutputVBO = GetGfxDevice()->CreateVBO();
        m_OutputIsGPU = gpu;
        if (gpu)
            m_OutputVBO->SetAsSkinningTarget();
        else
            m_OutputVBO->SetVertexStreamMode(0, kStreamModeDynamic);
        m_OutputVBO->SetIndicesDynamic(false);
    }
    const bool lost = !gpu && m_OutputVBO->IsVertexBufferLost();
    if (fresh || m_SourceDirty || lost)
    {
        if (!m_CachedMesh->CopyToVBO(kChannelMaskAll & m_CachedMesh->GetAvailableChannels(), *m_OutputVBO))
            return false;
        // On the GPU path the flag stays set, because PrepareGPUSource still has to see it to
        // upload the source vertices again.
        if (!gpu)
            m_SourceDirty = false;
    }
    return true;
}

// Collects everything one deformation needs and picks the CPU or GPU path. On success the caller
// owns the buffers in info; on failure they are already freed or were never allocated.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, int flags, SkinDeformInfo& info, bool& gpu,
                                      AnimatorSkinJob* job)
{
    m_NeedsSkinBeforeRender = false;
    gpu = false;
    Mesh* mesh = m_CachedMesh;
    Transform* rootBone = GetRootBoneTransform();
    if (mesh == nullptr || rootBone == nullptr || mesh->GetSubMeshCount() == 0 || mesh->GetVertexCount() == 0)
        return false;
    // Drops trailing shapes with no weight. Weights 30, 0, 50, 0 over four channels give 3: the
    // last is cut, while the zero in the middle stays so that the indices keep matching the
    // shapes. Taking the smaller count covers a mesh with fewer channels than stored weights.
    int active = static_cast<int>(std::min<size_t>(m_BlendShapeWeights.size(), m_ChannelCount));
    while (active > 0 && m_BlendShapeWeights[active - 1] <= kBlendShapeWeightEpsilon)
        --active;
    const std::vector<Matrix4x4f>& bindposes = mesh->GetBindposes();
    // Without skin, blending stays on even when all weights are zero, so that the undeformed shape
    // still gets an output. With skin it is on only for active weights, which also leaves the GPU
    // path open.
    bool skin = false, blend = m_ChannelCount != 0;
    if (!bindposes.empty())
    {
        // Indices count from zero: with 20 bind poses, 19 is the highest allowed, and 20 would
        // read past the matrices.
        if (mesh->HasSkin() && mesh->GetMaxBoneIndex() >= static_cast<int>(bindposes.size()))
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        if (mesh->HasSkin())
        {
            skin = true;
            blend = active > 0;
        }
    }
    const VertexData& data = mesh->GetVertexData();
    const PlayerSettings* settings = GetPlayerSettings();
    gpu = m_GPUSkinningInfo != nullptr && settings != nullptr && settings->GetGPUSkinning() &&
          (flags & kSkinFlagAllowGPU) != 0 && skin && !blend &&
          IsGPUSkinnableStream(data.GetStream(0), data.GetChannels());
    m_ChannelsAtLastSkin = mesh->GetAvailableChannels();
    (void)channels;
    if (!PrepareOutputBuffer(skin, blend, gpu, flags))
        return false;

    // The bone count follows the mesh's bind poses, not the renderer's bone list.
    const int boneCount = skin ? static_cast<int>(bindposes.size()) : 0;
    info = SkinDeformInfo{};
    info.vertexCount = mesh->GetVertexCount();
    info.boneCount = boneCount;
    info.AllocateBuffers(boneCount, blend ? active : 0);
    if (skin)
    {
        info.bonesPerVertex = GetBonesPerVertex();
        info.influences = mesh->GetBoneInfluences(info.bonesPerVertex);
        // Brings the bones into the root's space. With kSkinFlagRootPosition only the position is
        // removed and the world axes stay: with the root at (10, 0, 0), a point at (12, 0, 0)
        // becomes (2, 0, 0).
        Matrix4x4f root;
        if ((flags & kSkinFlagRootPosition) != 0)
            root.SetTranslate(-rootBone->GetPosition());
        else
            root = rootBone->GetWorldToLocalMatrixNoScale();
        bool ready = false;
        // With no bone list of its own, the renderer follows an animator's skeleton, bound on
        // first use. Without a job handle the matrices are computed further down on this thread.
        if (job != nullptr && m_Bones.empty())
        {
            if (m_SkeletonIndices.empty())
                BindSkeleton();
            IAnimation* animation = GetIAnimation();
            Component* animator = m_BoundAnimator.Get();
            if (m_SkeletonIndices.empty())
            {
                info.FreeBuffers();
                return false;
            }
            // The job points into m_SkeletonIndices, the mesh's bind poses and info's matrices, so
            // none of them may change until Run has waited for the group.
            if (void* handle =
                    animation != nullptr && animator != nullptr ? animation->GetSkinningJobHandle(*animator) : nullptr)
            {
                *job = AnimatorSkinJob{handle,    m_SkeletonIndices.data(), root,
                                       boneCount, bindposes.data(),         info.boneMatrices};
                ready = true;
            }
        }
        if (info.influences == nullptr || (!ready && !ComputeSkinMatrices(root, info.boneMatrices, boneCount)))
        {
            info.FreeBuffers();
            return false;
        }
    }
    if (blend)
    {
        std::copy_n(m_BlendShapeWeights.begin(), active, info.blendWeights);
        info.activeBlendWeights = active;
        info.shapes = &mesh->GetBlendShapeData();
    }
    const StreamInfo& stream = data.GetStream(0);
    // The jobs write positions at the start of every vertex of the first stream.
    if ((stream.channelMask & kChannelMaskPosition) == 0 || stream.stride < sizeof(Vector3f))
    {
        info.FreeBuffers();
        return false;
    }
    // Source and stride describe stream 0 alone; the other streams reach the output buffer
    // unchanged with the mesh copy.
    info.source = data.GetData() + stream.offset;
    info.stride = stream.stride;
    // This is reported but does not stop the skinning.
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
    {
        char message[128];
        std::snprintf(message, sizeof message,
                      "Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                      stream.channelMask);
        ErrorStringObject(message, GetInstanceID());
    }
    // The GPU path needs only the matrices from here on; its layout is described in
    // PrepareGPUSource.
    if (gpu)
        return true;
    const ChannelInfo& normal = data.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = data.GetChannel(kShaderChannelTangent);
    // An offset of -1 marks a normal or tangent that is absent or lies outside the first stream.
    info.normalOffset = normal.IsValid() && normal.stream == 0 ? normal.offset : -1;
    info.tangentOffset = tangent.IsValid() && tangent.stream == 0 ? tangent.offset : -1;
    if ((flags & kSkinFlagCPUBuffer) != 0)
    {
        // One full stream of vertices: a stride of 40 and 1000 vertices give 40000 bytes. The
        // resize can move the storage, so the address is taken after it.
        m_CPUBuffer.resize(size_t(info.stride) * info.vertexCount);
        info.destination = m_CPUBuffer.data();
    }
    return true;
}

// Brings the GPU info up to date with mesh, quality and output buffer, and uploads source data
// only when something changed. It expects PrepareSkin to have chosen the GPU.
bool SkinnedMeshRenderer::PrepareGPUSource()
{
    const VertexData& data = m_CachedMesh->GetVertexData();
    const StreamInfo& stream = data.GetStream(0);
    const int bonesPerVertex = GetBonesPerVertex();
    const bool sameLayout = m_GPUSkinningInfo->GetChannelMask() == stream.channelMask &&
                            m_GPUSkinningInfo->GetStride() == stream.stride &&
                            m_GPUSkinningInfo->GetBonesPerVertex() == bonesPerVertex;
    // The device builds an info's program and attribute layout once, for the
    // layout it was first described with: another skin view (quality) or
    // vertex layout needs a fresh info.
    if (!sameLayout && m_GPUSkinningInfo->GetStride() != 0)
    {
        GetGPUSkinningPath().DeleteSkinningInfo(m_GPUSkinningInfo);
        m_GPUSkinningInfo = GetGPUSkinningPath().CreateSkinningInfo();
        // The member is now null, so the next PrepareSkin chooses the CPU path for this renderer.
        if (m_GPUSkinningInfo == nullptr)
            return false;
    }
    GPUSkinningInfo& info = *m_GPUSkinningInfo;
    const bool sameSource = sameLayout && info.GetVertexCount() == static_cast<int>(data.GetVertexCount());
    // Nothing changed since the last upload, so this frame needs only new bone poses.
    if (sameSource && info.GetDestVBO() == m_OutputVBO && !m_SourceDirty)
        return true;
    info.SetVertexCount(static_cast<int>(data.GetVertexCount()));
    info.SetChannelMask(stream.channelMask);
    info.SetStride(stream.stride);
    info.SetDestVBO(m_OutputVBO);
    info.SetBonesPerVertex(bonesPerVertex);
    // The last argument is false when only the output buffer was replaced, and true for changed
    // mesh data, vertex count or layout.
    GetGPUSkinningPath().UpdateSkinSourceData(&info, data.GetData() + stream.offset,
                                              m_CachedMesh->GetBoneInfluences(bonesPerVertex),
                                              m_SourceDirty || !sameSource);
    // Left set, this would make Render skin the renderer again before each draw.
    m_SourceDirty = false;
    return true;
}

bool SkinnedMeshRenderer::SkinImmediate(uint32_t channels)
{
    (void)channels;
    // Flags of 0 leave out kSkinFlagAllowGPU, so this skins on the CPU path, replacing a GPU
    // output buffer if there is one.
    SkinningPass::Run({this}, 0);
    return m_OutputVBO != nullptr;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (!mesh->HasSkin() && m_ChannelCount == 0)
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    // Catches a renderer whose output is missing, outdated or lost by the time it is drawn.
    if (m_NeedsSkinBeforeRender || m_SourceDirty || m_OutputVBO == nullptr || m_OutputVBO->IsVertexBufferLost())
    {
        if (!SkinImmediate(mesh->GetAvailableChannels()))
            return;
    }
    if (m_OutputVBO == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    const uint32_t last = mesh->GetSubMeshCount() - 1;
    // Clamps the index into the mesh's range: with 3 submeshes, 5 draws submesh 2 and -1 draws
    // submesh 0.
    const SubMesh& sub = mesh->GetSubMesh(std::min<uint32_t>(static_cast<uint32_t>(std::max(subsetIndex, 0)), last));
    m_OutputVBO->DrawVBO(channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || QueryTransform() == nullptr)
        return;
    const PPtr<Transform> savedRoot = m_RootBone;
    // With the root bone cleared, GetRootBoneTransform falls back to the renderer's own transform,
    // which puts the baked vertices in its space. The saved root must be restored before
    // returning.
    m_RootBone = PPtr<Transform>();
    SkinDeformInfo info;
    bool gpu = false;
    // No job is offered and the GPU isn't allowed, so the matrices are ready when this returns and
    // the deformation can run right here.
    if (PrepareSkin(mesh->GetAvailableChannels(), kSkinFlagNoBuffer, info, gpu, nullptr))
    {
        const VertexData& from = mesh->GetVertexData();
        const uint32_t count = from.GetVertexCount();
        target.SetBoneWeights(nullptr, 0);
        target.ResizeVertices(count, from.GetChannelMask(), from.ExtractStreamsLayout(), from.ExtractChannelsLayout());
        const VertexData& to = target.GetVertexData();
        info.destination = to.GetData() + to.GetStream(0).offset;
        DeformSkinnedMesh(info);
        // Deforming fills the first stream only; channels from the other streams, such as texture
        // coordinates kept there, are copied over unchanged.
        const uint32_t others = from.GetChannelMask() & ~from.GetStream(0).channelMask;
        ConvertVertexChannels(count, others, from.GetStreams(), from.GetChannels(), from.GetData(), to.GetStreams(),
                              to.GetChannels(), to.GetData());
        target.CopyIndexDataFrom(*mesh);
        target.SetChannelsDirty(from.GetChannelMask(), true);
        const int bones = info.boneCount;
        std::vector<Matrix4x4f> matrices(static_cast<size_t>(bones));
        AABB bounds;
        if (bones > 0 &&
            ComputeSkinMatrices(QueryTransform()->GetWorldToLocalMatrixNoScale(), matrices.data(), bones) &&
            CalculateBoneBounds(matrices.data(), bones, bounds))
            target.SetBounds(bounds);
        else if (bones == 0)
        {
            target.RecalculateBounds();
            target.SetBounds(target.GetBounds());
        }
    }
    // Also reached when PrepareSkin failed and has already freed the buffers, so FreeBuffers has
    // to accept a repeated call.
    info.FreeBuffers();
    m_RootBone = savedRoot;
}

} // namespace Orvex
