// Plain scalar twins of the SIMD matrix and skinning kernels: the reference
// the kernels are tested and timed against. Built without auto-vectorisation
// so that they stay scalar.
#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/SkinningKernels.h"
#include "engine/base/math/SkinningStream.h"

namespace Orvex
{
namespace
{

using skinning::Layout;

// Writes the weighted sum of the bones' matrices to the 16 floats at b. With one bone the
// influence is the bare index, so the matrix is copied without a weight.
template <int Bones>
void Blend(const Matrix4x4f* palette, const typename SkinInfluence<Bones>::type& influence, float* b)
{
    if constexpr (Bones == 1)
    {
        std::memcpy(b, palette[influence].m_Data, sizeof(Matrix4x4f));
    }
    else
    {
        const float* m0 = palette[influence.boneIndex[0]].m_Data;
        for (int e = 0; e < 16; ++e)
            b[e] = influence.weight[0] * m0[e];
        // Bones are added in index order, as the SIMD Blend does; float addition is not
        // associative, so another order could round differently.
        for (int j = 1; j < Bones; ++j)
        {
            const float* mj = palette[influence.boneIndex[j]].m_Data;
            for (int e = 0; e < 16; ++e)
                b[e] = b[e] + influence.weight[j] * mj[e];
        }
    }
}

// Multiplies the column-major matrix b by the three floats at v. With b an identity whose b[12] is
// 5, v = (1, 2, 3) gives (6, 2, 3) when translate is set and (1, 2, 3) when not. out must not
// overlap v, since out[0] is written before v[0] is read for the next row.
void Transform(const float* b, const float* v, bool translate, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        out[r] = (b[r] * v[0] + b[4 + r] * v[1]) + b[8 + r] * v[2];
        if (translate)
            out[r] += b[12 + r];
    }
}

template <int Bones, Layout L>
bool Skin(const Matrix4x4f* palette, int32_t boneCount, const void* inBegin, const void* inEnd,
          const typename SkinInfluence<Bones>::type* influences, void* out)
{
    // SkinStream has checked the indices of the whole stream before the first call of this lambda,
    // so the palette lookups need no test. It also copies the tangent's w, which is why only three
    // floats are written per field here.
    return skinning::SkinStream<Bones, L>(boneCount, inBegin, inEnd, influences, out,
                                          [&](const float* in, float* dst, size_t v, size_t)
                                          {
                                              float b[16];
                                              Blend<Bones>(palette, influences[v], b);
                                              Transform(b, in, true, dst);
                                              if constexpr (L != Layout::P)
                                                  Transform(b, in + 3, false, dst + 3);
                                              if constexpr (L == Layout::PNT)
                                                  Transform(b, in + 6, false, dst + 6);
                                          });
}

} // namespace

// Appends Scalar to each listed name, then lets the shared macro define it over this file's Skin.
#define ORVEX_DEFINE_SCALAR_SKIN_KERNEL(name, bones, layout) ORVEX_DEFINE_SKIN_KERNEL(name##Scalar, bones, layout)
ORVEX_FOR_EACH_SKIN_KERNEL(ORVEX_DEFINE_SCALAR_SKIN_KERNEL)

void MatrixProduct4x4Scalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    // Collecting the result in r lets out be the same matrix as a or b.
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[4 * c + row] =
                ((a->Get(row, 0) * b->Get(0, c) + a->Get(row, 1) * b->Get(1, c)) + a->Get(row, 2) * b->Get(2, c)) +
                a->Get(row, 3) * b->Get(3, c);
    std::memcpy(out->m_Data, r, sizeof r);
}

void MatrixProductArray4x4Scalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        MatrixProduct4x4Scalar(&a[i], &b[i], &out[i]);
}

void MatrixTripleProductArray4x4Scalar(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                       Matrix4x4f* out, uint32_t count)
{
    // The product a * b is formed first and base is applied to it from the left. base is read
    // again for each element, so an output overlapping it would change the later products.
    Matrix4x4f t;
    for (uint32_t i = 0; i < count; ++i)
    {
        MatrixProduct4x4Scalar(&a[i], &b[i], &t);
        MatrixProduct4x4Scalar(base, &t, &out[i]);
    }
}

} // namespace Orvex
