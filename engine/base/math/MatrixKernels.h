#pragma once

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>

namespace Orvex
{
// Four-lane SIMD matrix kernels. Full 4x4 operations: row 3 is used as it is.
// With column vectors, a * b applies b first, then a.

// dst = src; any overlap is fine.
void CopyMatrix4x4(const float* src, float* dst);
// dst(r, c) = src(c, r); dst may equal src.
void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst);
// out = a * b; out may equal a or b.
void MatrixProduct4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] * b[i] for count >= 1; out may be a or b.
void MatrixProductArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, uint32_t count);
// out[i] = base * (a[i] * b[i]) for count >= 1; out may be a or b, but base
// must not lie inside out (it is re-read for every element).
void MatrixTripleProductArray4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                 uint32_t count);

// Plain scalar twins: the reference the SIMD kernels are checked and timed against.
void MatrixProduct4x4Scalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
void MatrixProductArray4x4Scalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, uint32_t count);
void MatrixTripleProductArray4x4Scalar(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                       Matrix4x4f* out, uint32_t count);

} // namespace Orvex
