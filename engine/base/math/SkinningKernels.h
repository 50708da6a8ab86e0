#pragma once

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>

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

#define ORVEX_DECLARE_SKIN_KERNEL(name, Influence)                                                     \
    bool name(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,   \
              const Influence* influences, void* out);                                                \
    bool name##Scalar(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd, \
                      const Influence* influences, void* out);

ORVEX_DECLARE_SKIN_KERNEL(Skin1BoneP, int32_t)
ORVEX_DECLARE_SKIN_KERNEL(Skin1BonePN, int32_t)
ORVEX_DECLARE_SKIN_KERNEL(Skin1BonePNT, int32_t)
ORVEX_DECLARE_SKIN_KERNEL(Skin2BonesP, SkinWeights2)
ORVEX_DECLARE_SKIN_KERNEL(Skin2BonesPN, SkinWeights2)
ORVEX_DECLARE_SKIN_KERNEL(Skin2BonesPNT, SkinWeights2)
ORVEX_DECLARE_SKIN_KERNEL(Skin4BonesP, SkinWeights4)
ORVEX_DECLARE_SKIN_KERNEL(Skin4BonesPN, SkinWeights4)
ORVEX_DECLARE_SKIN_KERNEL(Skin4BonesPNT, SkinWeights4)

#undef ORVEX_DECLARE_SKIN_KERNEL
