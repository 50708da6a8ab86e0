#pragma once

// Shared by the SIMD skinning kernels and their scalar references: the vertex
// layouts, the bone-index check and the loop over the stream. Not a public header.
#include "engine/base/math/SkinningKernels.h"

#include <cstddef>
#include <cstring>

namespace Orvex
{
namespace skinning
{

enum class Layout
{
    P = 3, // floats per vertex
    PN = 6,
    PNT = 10,
};

inline int32_t BoneIndex(const int32_t& influence, int)
{
    return influence;
}
template <class Weights>
inline int32_t BoneIndex(const Weights& influence, int j)
{
    return influence.boneIndex[j];
}

template <int Bones>
bool BoneIndicesValid(const typename SkinInfluence<Bones>::type* influences, size_t count, int32_t boneCount)
{
    // One unsigned compare also rejects negative indices.
    const uint32_t limit = boneCount > 0 ? static_cast<uint32_t>(boneCount) : 0;
    for (size_t v = 0; v < count; ++v)
        for (int j = 0; j < Bones; ++j)
            if (static_cast<uint32_t>(BoneIndex(influences[v], j)) >= limit)
                return false;
    return true;
}

// Checks every bone index, then calls skinVertex(in, out, vertex, count) for
// each vertex; the tangent's w is copied bit for bit afterwards.
template <int Bones, Layout L, class SkinVertex>
bool SkinStream(int32_t boneCount, const void* inBegin, const void* inEnd,
                const typename SkinInfluence<Bones>::type* influences, void* outVoid, SkinVertex&& skinVertex)
{
    constexpr int kFloats = static_cast<int>(L);
    const float* in = static_cast<const float*>(inBegin);
    const size_t count = static_cast<size_t>(static_cast<const char*>(inEnd) - static_cast<const char*>(inBegin)) /
                         (kFloats * sizeof(float));
    if (!BoneIndicesValid<Bones>(influences, count, boneCount))
        return false;

    float* out = static_cast<float*>(outVoid);
    for (size_t v = 0; v < count; ++v, in += kFloats, out += kFloats)
    {
        skinVertex(in, out, v, count);
        if constexpr (L == Layout::PNT)
            std::memcpy(out + 9, in + 9, sizeof(float));
    }
    return true;
}

} // namespace skinning

// Defines name(...) over the file's kernel template Skin<Bones, Layout>.
#define ORVEX_DEFINE_SKIN_KERNEL(name, bones, layout)                                                                  \
    bool name(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,                    \
              const SkinInfluence<bones>::type* influences, void* out)                                                 \
    {                                                                                                                  \
        return Skin<bones, skinning::Layout::layout>(palette, boneCount, inBegin, inEnd, influences, out);             \
    }

} // namespace Orvex
