/*
 * SIMD versions of the matrix copy, transpose and product, all on the same pattern: load the
 * columns, compute in registers, store the result. Because an element's inputs are loaded before
 * its output is stored, a result may replace its own operand. The array forms repeat this per
 * index and do nothing for a count of zero.
 */
#include "engine/base/math/MatrixKernels.h"

#include "engine/base/math/Simd.h"

namespace Orvex
{
using namespace simd;

void CopyMatrix4x4(const float* src, float* dst)
{
    // All four loads happen before any store, so overlapping ranges are safe.
    StoreColumns(dst, LoadColumns(src));
}

void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
{
    Columns m = LoadColumns(src->m_Data);
    // The macro transposes the four registers in place, so m itself holds the result.
    _MM_TRANSPOSE4_PS(m.c0, m.c1, m.c2, m.c3);
    StoreColumns(dst->m_Data, m);
}

void MatrixProduct4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    StoreColumns(out->m_Data, Product(LoadColumns(a->m_Data), LoadColumns(b->m_Data)));
}

void MatrixProductArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        StoreColumns(out[i].m_Data, Product(LoadColumns(a[i].m_Data), LoadColumns(b[i].m_Data)));
}

void MatrixTripleProductArray4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                 uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        // The inner product is formed first, so b acts first, then a, then base.
        const Columns t = Product(LoadColumns(a[i].m_Data), LoadColumns(b[i].m_Data));
        StoreColumns(out[i].m_Data, Product(LoadColumns(base->m_Data), t));
    }
}

} // namespace Orvex
