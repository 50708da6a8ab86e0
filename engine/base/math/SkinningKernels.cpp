/*
 * Skins vertex streams with SSE, holding each blended matrix as four column registers. SkinStream
 * checks the bone indices, walks the vertices and calls back into the lambda in Skin, which blends
 * the palette matrices and then transforms the fields in stream order. That order matters, because
 * a four-lane store spills into the field that is written next.
 */
#include "engine/base/math/SkinningKernels.h"

#include "engine/base/math/Simd.h"
#include "engine/base/math/SkinningStream.h"

namespace Orvex
{
namespace
{

using skinning::Layout;

template <int Bones>
simd::Columns Blend(const Matrix4x4f* palette, const typename SkinInfluence<Bones>::type& influence)
{
    if constexpr (Bones == 1)
    {
        return simd::LoadColumns(palette[influence].m_Data);
    }
    else
    {
        simd::Columns b = simd::Scale(simd::LoadColumns(palette[influence.boneIndex[0]].m_Data), influence.weight[0]);
        for (int j = 1; j < Bones; ++j)
            b = simd::ScaleAdd(b, simd::LoadColumns(palette[influence.boneIndex[j]].m_Data), influence.weight[j]);
        return b;
    }
}

template <int Bones, Layout L>
bool Skin(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,
          const typename SkinInfluence<Bones>::type* influences, void* out)
{
    // Input and output must not overlap: the position's store also covers float 3, where the
    // normal starts, before the normal is read.
    return skinning::SkinStream<Bones, L>(
        boneCount, inBegin, inEnd, influences, out,
        [&](const float* in, float* dst, size_t v, size_t count)
        {
            _mm_prefetch(reinterpret_cast<const char*>(in) + 256, _MM_HINT_T0);
            if constexpr (Bones == 1)
            {
                // The prefetch itself cannot fault, but influences[v + 1] is a real read and must
                // stay inside the array.
                if (v + 1 < count)
                    _mm_prefetch(reinterpret_cast<const char*>(palette[influences[v + 1]].m_Data), _MM_HINT_T0);
            }
            else if constexpr (Bones == 4)
            {
                _mm_prefetch(reinterpret_cast<const char*>(influences + v) + 256, _MM_HINT_T0);
            }
            const simd::Columns b = Blend<Bones>(palette, influences[v]);
            // The last field of a vertex spills into the next vertex, except at the end.
            const bool last = v + 1 == count;
            // In PN the position covers floats 0 to 3 and the normal 3 to 6, where 6 is already
            // the next vertex's x; hence the exact store for the last one.
            simd::StoreField(dst, simd::Add(simd::Transform3(b, in[0], in[1], in[2]), b.c3), L == Layout::P && last);
            if constexpr (L != Layout::P)
                simd::StoreField(dst + 3, simd::Transform3(b, in[3], in[4], in[5]), L == Layout::PN && last);
            // Covers floats 6 to 9 of a ten-float vertex, so it stays inside even at the end;
            // SkinStream then replaces float 9 with the input's w.
            if constexpr (L == Layout::PNT)
                simd::Store4(dst + 6, simd::Transform3(b, in[6], in[7], in[8])); // lane 3 becomes w
        });
}

} // namespace

ORVEX_FOR_EACH_SKIN_KERNEL(ORVEX_DEFINE_SKIN_KERNEL)

} // namespace Orvex
