#include "engine/base/math/SkinningKernels.h"

#include "engine/base/math/Simd.h"

#include <cstddef>
#include <cstring>

namespace {

enum class Layout
{
    P = 3,    // floats per vertex
    PN = 6,
    PNT = 10,
};

template <int Bones>
struct InfluenceOf;
template <>
struct InfluenceOf<1> { using type = int32_t; };
template <>
struct InfluenceOf<2> { using type = SkinWeights2; };
template <>
struct InfluenceOf<4> { using type = SkinWeights4; };

inline int32_t BoneIndex(const int32_t& influence, int) { return influence; }
template <class Weights>
inline int32_t BoneIndex(const Weights& influence, int j) { return influence.boneIndex[j]; }

template <int Bones>
bool BoneIndicesValid(const typename InfluenceOf<Bones>::type* influences, size_t count, int32_t boneCount)
{
    // One unsigned compare also rejects negative indices.
    uint32_t limit = boneCount > 0 ? static_cast<uint32_t>(boneCount) : 0;
    for (size_t v = 0; v < count; ++v)
        for (int j = 0; j < Bones; ++j)
            if (static_cast<uint32_t>(BoneIndex(influences[v], j)) >= limit)
                return false;
    return true;
}

template <int Bones>
simd::Columns BlendSimd(const Matrix4x4f* palette, const typename InfluenceOf<Bones>::type& influence)
{
    if constexpr (Bones == 1)
        return simd::LoadColumns(palette[influence].m_Data);
    else
    {
        simd::Columns b = simd::Scale(simd::LoadColumns(palette[influence.boneIndex[0]].m_Data), influence.weight[0]);
        for (int j = 1; j < Bones; ++j)
            b = simd::ScaleAdd(b, simd::LoadColumns(palette[influence.boneIndex[j]].m_Data), influence.weight[j]);
        return b;
    }
}

template <int Bones>
void BlendScalar(const Matrix4x4f* palette, const typename InfluenceOf<Bones>::type& influence, float* b)
{
    if constexpr (Bones == 1)
        std::memcpy(b, palette[influence].m_Data, 64);
    else
    {
        const float* m0 = palette[influence.boneIndex[0]].m_Data;
        for (int e = 0; e < 16; ++e)
            b[e] = influence.weight[0] * m0[e];
        for (int j = 1; j < Bones; ++j)
        {
            const float* mj = palette[influence.boneIndex[j]].m_Data;
            for (int e = 0; e < 16; ++e)
                b[e] = b[e] + influence.weight[j] * mj[e];
        }
    }
}

inline void TransformScalar(const float* b, const float* v, bool translate, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        out[r] = (b[r] * v[0] + b[4 + r] * v[1]) + b[8 + r] * v[2];
        if (translate)
            out[r] += b[12 + r];
    }
}

template <int Bones, Layout L, bool Simd>
bool Skin(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,
          const typename InfluenceOf<Bones>::type* influences, void* outVoid)
{
    constexpr int kFloats = static_cast<int>(L);
    const float* in = static_cast<const float*>(inBegin);
    const size_t count = static_cast<size_t>(static_cast<const char*>(inEnd) - static_cast<const char*>(inBegin)) / (kFloats * sizeof(float));
    if (!BoneIndicesValid<Bones>(influences, count, boneCount))
        return false;

    float* out = static_cast<float*>(outVoid);
    for (size_t v = 0; v < count; ++v, in += kFloats, out += kFloats)
    {
        if constexpr (Simd)
        {
            _mm_prefetch(reinterpret_cast<const char*>(in) + 256, _MM_HINT_T0);
            if constexpr (Bones == 1)
            {
                if (v + 1 < count)
                    _mm_prefetch(reinterpret_cast<const char*>(palette[influences[v + 1]].m_Data), _MM_HINT_T0);
            }
            else if constexpr (Bones == 4)
            {
                _mm_prefetch(reinterpret_cast<const char*>(influences + v) + 256, _MM_HINT_T0);
            }
            simd::Columns b = BlendSimd<Bones>(palette, influences[v]);
            // The last field of a vertex spills into the next vertex, except at the end.
            const bool last = v + 1 == count;
            simd::StoreField(out, simd::Add(simd::Transform3(b, in[0], in[1], in[2]), b.c3), L == Layout::P && last);
            if constexpr (L != Layout::P)
                simd::StoreField(out + 3, simd::Transform3(b, in[3], in[4], in[5]), L == Layout::PN && last);
            if constexpr (L == Layout::PNT)
                simd::Store4(out + 6, simd::Transform3(b, in[6], in[7], in[8])); // lane 3 becomes w below
        }
        else
        {
            alignas(16) float b[16];
            BlendScalar<Bones>(palette, influences[v], b);
            TransformScalar(b, in, true, out);
            if constexpr (L != Layout::P)
                TransformScalar(b, in + 3, false, out + 3);
            if constexpr (L == Layout::PNT)
                TransformScalar(b, in + 6, false, out + 6);
        }
        if constexpr (L == Layout::PNT)
            std::memcpy(out + 9, in + 9, sizeof(float)); // w bit for bit
    }
    return true;
}

} // namespace

#define ORVEX_DEFINE_SKIN_KERNEL(name, bones, layout)                                                          \
    bool name(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,           \
              const InfluenceOf<bones>::type* influences, void* out)                                          \
    {                                                                                                         \
        return Skin<bones, Layout::layout, true>(palette, boneCount, inBegin, inEnd, influences, out);        \
    }                                                                                                         \
    bool name##Scalar(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,   \
                      const InfluenceOf<bones>::type* influences, void* out)                                  \
    {                                                                                                         \
        return Skin<bones, Layout::layout, false>(palette, boneCount, inBegin, inEnd, influences, out);       \
    }

ORVEX_DEFINE_SKIN_KERNEL(Skin1BoneP, 1, P)
ORVEX_DEFINE_SKIN_KERNEL(Skin1BonePN, 1, PN)
ORVEX_DEFINE_SKIN_KERNEL(Skin1BonePNT, 1, PNT)
ORVEX_DEFINE_SKIN_KERNEL(Skin2BonesP, 2, P)
ORVEX_DEFINE_SKIN_KERNEL(Skin2BonesPN, 2, PN)
ORVEX_DEFINE_SKIN_KERNEL(Skin2BonesPNT, 2, PNT)
ORVEX_DEFINE_SKIN_KERNEL(Skin4BonesP, 4, P)
ORVEX_DEFINE_SKIN_KERNEL(Skin4BonesPN, 4, PN)
ORVEX_DEFINE_SKIN_KERNEL(Skin4BonesPNT, 4, PNT)
