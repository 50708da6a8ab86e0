#pragma once

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>

namespace Orvex
{
// CPU skinning of packed vertex streams by a bone palette (16-byte aligned
// Matrix4x4f array). Vertex layouts: P = position float[3] (12 bytes),
// PN = position, normal (24 bytes), PNT = position, normal, tangent float[4]
// (40 bytes). Input and output use the same layout; [inBegin, inEnd) holds
// whole vertices and out has room for as many.
//
// The blended matrix (weights used as stored, translation included) moves the
// position; normal and tangent xyz use its upper 3x3 unnormalised; tangent w
// is copied. Row 3 of the palette has no effect.
//
// Every bone index is checked against boneCount before anything is written:
// an index outside [0, boneCount) makes the call return false with the output
// untouched.

struct SkinWeights2
{
    float weight[2];
    int32_t boneIndex[2];
};

struct alignas(16) SkinWeights4
{
    float weight[4];
    int32_t boneIndex[4];
};

static_assert(sizeof(SkinWeights2) == 16 && alignof(SkinWeights2) >= 4);
static_assert(sizeof(SkinWeights4) == 32);

// Every kernel: name, bones per vertex, layout. Each also has a plain scalar
// twin, name + "Scalar", with the same arguments and results.
#define ORVEX_FOR_EACH_SKIN_KERNEL(X)                                                                                  \
    X(Skin1BoneP, 1, P)                                                                                                \
    X(Skin1BonePN, 1, PN)                                                                                              \
    X(Skin1BonePNT, 1, PNT)                                                                                            \
    X(Skin2BonesP, 2, P)                                                                                               \
    X(Skin2BonesPN, 2, PN)                                                                                             \
    X(Skin2BonesPNT, 2, PNT)                                                                                           \
    X(Skin4BonesP, 4, P)                                                                                               \
    X(Skin4BonesPN, 4, PN)                                                                                             \
    X(Skin4BonesPNT, 4, PNT)

template <int Bones>
struct SkinInfluence;
template <>
struct SkinInfluence<1>
{
    using type = int32_t;
};
template <>
struct SkinInfluence<2>
{
    using type = SkinWeights2;
};
template <>
struct SkinInfluence<4>
{
    using type = SkinWeights4;
};

#define ORVEX_DECLARE_SKIN_KERNEL(name, bones, layout)                                                                 \
    bool name(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,                    \
              const SkinInfluence<bones>::type* influences, void* out);                                                \
    bool name##Scalar(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,            \
                      const SkinInfluence<bones>::type* influences, void* out);

ORVEX_FOR_EACH_SKIN_KERNEL(ORVEX_DECLARE_SKIN_KERNEL)

#undef ORVEX_DECLARE_SKIN_KERNEL

} // namespace Orvex
