/*
 * Turns source vertices into deformed ones in up to two passes. DeformSkinnedMesh picks the path:
 * a plain copy when there are neither bones nor active blend shapes, otherwise blend shapes into a
 * temporary array, skinning, or one after the other. Skin sends packed layouts to the kernels and
 * leaves other layouts, and work done in place, to SkinGeneric. The only memory that outlives a
 * call is the block in SkinDeformInfo, which AllocateBuffers creates and its user fills before
 * deforming and releases through FreeBuffers.
 */
#include "engine/mesh/SkinnedMeshDeform.h"

#include "engine/base/math/SkinningKernels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
constexpr size_t kBlockAlignment = 64;

// The offset is in bytes, so one routine serves position, normal and tangent. Only three floats
// change, which leaves the fourth float of a tangent as it was.
void AddDelta(uint8_t* vertex, int offset, const Vector3f& delta, float weight)
{
    float* p = reinterpret_cast<float*>(vertex + offset);
    p[0] += delta.x * weight;
    p[1] += delta.y * weight;
    p[2] += delta.z * weight;
}

// A frame lists only the vertices it moves, each with its index in the mesh. Deltas are added, so
// the destination must already hold the base vertices, and several frames or channels accumulate.
void ApplyBlendShapeFrame(const SkinDeformInfo& info, const MeshBlendShape& frame, float weight, uint8_t* destination)
{
    if (weight <= kBlendShapeWeightEpsilon)
        return;
    // ApplyBlendShapes may pass a ratio above 1 or, for the lower of two frames, below 0. The test
    // above drops the negative one; this holds the other at the full shape.
    weight = std::min(weight, 1.0f);
    const bool normals = info.normalOffset >= 0 && frame.hasNormals;
    const bool tangents = normals && info.tangentOffset >= 0 && frame.hasTangents;
    for (uint32_t i = 0; i < frame.vertexCount; ++i)
    {
        const BlendShapeVertex& delta = info.shapes->vertices[frame.firstVertex + i];
        uint8_t* vertex = destination + size_t(delta.index) * info.stride;
        AddDelta(vertex, 0, delta.vertex, weight);
        if (normals)
            AddDelta(vertex, info.normalOffset, delta.normal, weight);
        if (tangents)
            AddDelta(vertex, info.tangentOffset, delta.tangent, weight);
    }
}

// The packed layouts the kernels take: position, normal, tangent in that order and nothing else.
int KernelLayout(const SkinDeformInfo& info)
{
    // A position takes 12 bytes, a normal 12 more and a four-float tangent 16, giving strides of
    // 12, 24 and 40. A vertex with extra data, say a normal at 12 but a stride of 32, gets -1 and
    // takes the generic path.
    if (info.normalOffset < 0 && info.tangentOffset < 0 && info.stride == 12)
        return 0;
    if (info.normalOffset == 12 && info.tangentOffset < 0 && info.stride == 24)
        return 1;
    if (info.normalOffset == 12 && info.tangentOffset == 24 && info.stride == 40)
        return 2;
    return -1;
}

template <class Influence>
using Kernel = bool (*)(const Matrix4x4f*, int32_t, const void*, const void*, const Influence*, void*);

template <class Influence>
bool RunKernel(const SkinDeformInfo& info, const uint8_t* in, const Kernel<Influence> kernels[3], int layout)
{
    // The second pointer is the end of the input, one past the last vertex, so the kernel is given
    // a range and no vertex count.
    return kernels[layout](info.boneMatrices, info.boneCount, in, in + size_t(info.stride) * info.vertexCount,
                           static_cast<const Influence*>(info.influences), info.destination);
}

// Weights are used as stored, without normalising. With weights 0.75 and 0.25 on bones that
// translate x by 4 and 8, the result translates by 3 + 2 = 5.
void Blend(const SkinDeformInfo& info, uint32_t v, Matrix4x4f& out)
{
    auto add = [&](int bone, float weight)
    {
        for (int i = 0; i < 16; ++i)
            out.m_Data[i] += info.boneMatrices[bone].m_Data[i] * weight;
    };
    std::memset(out.m_Data, 0, sizeof out.m_Data);
    switch (info.bonesPerVertex)
    {
    case 1:
        // One-bone influences are bare indices with an implied weight of 1, so the matrix is
        // copied whole.
        out = info.boneMatrices[static_cast<const int32_t*>(info.influences)[v]];
        break;
    case 2:
    {
        const BoneInfluence2& b = static_cast<const BoneInfluence2*>(info.influences)[v];
        add(b.boneIndex[0], b.weight[0]);
        add(b.boneIndex[1], b.weight[1]);
        break;
    }
    default:
    {
        const BoneInfluence& b = static_cast<const BoneInfluence*>(info.influences)[v];
        for (int k = 0; k < 4; ++k)
            add(b.boneIndex[k], b.weight[k]);
        break;
    }
    }
}

bool BoneIndicesValid(const SkinDeformInfo& info)
{
    const uint32_t limit = static_cast<uint32_t>(std::max(info.boneCount, 0));
    for (uint32_t v = 0; v < info.vertexCount; ++v)
    {
        for (int k = 0; k < info.bonesPerVertex; ++k)
        {
            int32_t bone;
            if (info.bonesPerVertex == 1)
                bone = static_cast<const int32_t*>(info.influences)[v];
            else if (info.bonesPerVertex == 2)
                bone = static_cast<const BoneInfluence2*>(info.influences)[v].boneIndex[k];
            else
                bone = static_cast<const BoneInfluence*>(info.influences)[v].boneIndex[k];
            // The unsigned cast lets one comparison catch both ends: an index of -1 becomes
            // 4294967295 and fails like one that is too large.
            if (static_cast<uint32_t>(bone) >= limit)
                return false;
        }
    }
    return true;
}

// Any layout of position, normal and tangent within the stride; other bytes are carried over.
bool SkinGeneric(const SkinDeformInfo& info, const uint8_t* in)
{
    // All indices are checked before the first write, which is what keeps the destination
    // untouched on failure.
    if (!BoneIndicesValid(info))
        return false;
    if (in != info.destination)
        std::memcpy(info.destination, in, size_t(info.stride) * info.vertexCount);
    Matrix4x4f m;
    for (uint32_t v = 0; v < info.vertexCount; ++v)
    {
        Blend(info, v, m);
        uint8_t* out = info.destination + size_t(v) * info.stride;
        const uint8_t* src = in + size_t(v) * info.stride;
        Vector3f p;
        std::memcpy(&p, src, sizeof p);
        // The position was read into a local first, so source and destination may be the same
        // vertex.
        const Vector3f moved = m.MultiplyPoint3(p);
        std::memcpy(out, &moved, sizeof moved);
        for (int offset : {info.normalOffset, info.tangentOffset})
        {
            if (offset < 0)
                continue;
            Vector3f d;
            std::memcpy(&d, src + offset, sizeof d);
            const Vector3f turned = m.MultiplyVector3(d);
            std::memcpy(out + offset, &turned, sizeof turned);
        }
    }
    return true;
}

bool Skin(const SkinDeformInfo& info, const uint8_t* in)
{
    // Each table is indexed by the result of KernelLayout, so the order P, PN, PNT must match its
    // 0, 1, 2.
    static const Kernel<int32_t> kOne[3] = {&Skin1BoneP, &Skin1BonePN, &Skin1BonePNT};
    static const Kernel<SkinWeights2> kTwo[3] = {&Skin2BonesP, &Skin2BonesPN, &Skin2BonesPNT};
    static const Kernel<SkinWeights4> kFour[3] = {&Skin4BonesP, &Skin4BonesPN, &Skin4BonesPNT};
    const int layout = KernelLayout(info);
    // The kernels read whole vertices of their own layout and must not write over their input.
    if (layout < 0 || in == info.destination)
        return SkinGeneric(info, in);
    switch (info.bonesPerVertex)
    {
    case 1:
        return RunKernel(info, in, kOne, layout);
    case 2:
        return RunKernel(info, in, kTwo, layout);
    case 4:
        return RunKernel(info, in, kFour, layout);
    default:
        return false;
    }
}
} // namespace

void SkinDeformInfo::AllocateBuffers(int boneMatrixCount, int weightCount)
{
    FreeBuffers();
    const size_t bytes = size_t(boneMatrixCount) * sizeof(Matrix4x4f) + size_t(weightCount) * sizeof(float);
    if (bytes == 0)
        return;
    // aligned_alloc wants a size that is a multiple of the alignment, hence the rounding up: five
    // weights alone are 20 bytes and take 64.
    block = std::aligned_alloc(kBlockAlignment, (bytes + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment);
    boneMatrices = boneMatrixCount > 0 ? static_cast<Matrix4x4f*>(block) : nullptr;
    blendWeights = weightCount > 0
                       ? reinterpret_cast<float*>(static_cast<uint8_t*>(block) + boneMatrixCount * sizeof(Matrix4x4f))
                       : nullptr;
}

void SkinDeformInfo::FreeBuffers()
{
    // Freeing null is harmless and the pointers are cleared below, so repeated calls are fine;
    // AllocateBuffers relies on this to drop an earlier block.
    std::free(block);
    block = nullptr;
    boneMatrices = nullptr;
    blendWeights = nullptr;
}

// Each channel owns a run of frames, and fullWeights holds the weight at which each frame applies
// completely. A channel's weight therefore selects either a part of its first frame or a mix of
// two neighbours.
void ApplyBlendShapes(const SkinDeformInfo& info, uint8_t* destination)
{
    std::memcpy(destination, info.source, size_t(info.stride) * info.vertexCount);
    const BlendShapeData& shapes = *info.shapes;
    const int active = std::min<int>(info.activeBlendWeights, static_cast<int>(shapes.channels.size()));
    for (int c = 0; c < active; ++c)
    {
        const float w = info.blendWeights[c];
        const MeshBlendShapeChannel& channel = shapes.channels[c];
        if (w <= kBlendShapeWeightEpsilon || channel.frameCount <= 0)
            continue;
        const int first = channel.frameIndex, k = channel.frameCount;
        const float* full = shapes.fullWeights.data() + first;
        // Below the first frame the shape fades in from the base mesh: weight 25 with a full
        // weight of 50 applies half. A single frame has no neighbour to mix with, so larger
        // weights also come here and are clamped.
        if (w < full[0] || k == 1)
        {
            ApplyBlendShapeFrame(info, shapes.shapes[first], w / full[0], destination);
            continue;
        }
        int j = 1;
        // The search stops at the last frame even when the weight lies beyond it, so j and j - 1
        // are both valid frames.
        while (j < k - 1 && full[j] < w)
            ++j;
        // With full weights 50 and 100, a weight of 75 gives t = 0.5 and half of each frame. A
        // weight of 120 gives t = 1.4: the lower frame gets -0.4 and is skipped, the upper is
        // clamped to 1.
        const float t = (w - full[j - 1]) / (full[j] - full[j - 1]);
        ApplyBlendShapeFrame(info, shapes.shapes[first + j - 1], 1.0f - t, destination);
        ApplyBlendShapeFrame(info, shapes.shapes[first + j], t, destination);
    }
}

bool DeformSkinnedMesh(const SkinDeformInfo& info)
{
    const size_t bytes = size_t(info.stride) * info.vertexCount;
    const bool blend = info.activeBlendWeights > 0 && info.shapes != nullptr;
    if (info.boneCount == 0 && !blend)
    {
        std::memcpy(info.destination, info.source, bytes);
        return true;
    }
    if (!blend)
        return Skin(info, info.source);
    // Blending into the destination instead would make input and output the same for Skin and rule
    // out the kernels.
    std::vector<uint8_t> blended(bytes);
    ApplyBlendShapes(info, blended.data());
    if (info.boneCount == 0)
    {
        std::memcpy(info.destination, blended.data(), bytes);
        return true;
    }
    return Skin(info, blended.data());
}

} // namespace Orvex
