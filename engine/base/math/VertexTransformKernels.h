#pragma once

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>

namespace Orvex
{
// Batching kernels: transform a run of vertices by one matrix into packed
// records. One byte stride serves the position source (position float[3],
// then the normal float[3] for PN and PNT), the extra source (k 32-bit words,
// copied bit for bit) and, for PNT, the tangent source (float[4]; w copied).
// Output record: position, [normal], k words, [tangent]; 12/24/40 + 4k bytes.
// [posBegin, posEnd) covers N >= 1 vertices; exactly N records are written.

using TransformVerticesFunc = void (*)(const void* posBegin, const void* posEnd, const void* extraSrc,
                                       const Matrix4x4f& matrix, void* out, uint32_t stride, const void* tangentSrc);

// Every channel kernel: name suffix, row (P 0, PN 1), words copied; the PNT
// row takes the tangent source as well.
#define ORVEX_FOR_EACH_VERTEX_KERNEL(X)                                                                                \
    X(P0, 0, 0)                                                                                                        \
    X(P1, 0, 1)                                                                                                        \
    X(P2, 0, 2) X(P3, 0, 3) X(P4, 0, 4) X(P5, 0, 5) X(PN0, 1, 0) X(PN1, 1, 1) X(PN2, 1, 2) X(PN3, 1, 3) X(PN4, 1, 4)   \
        X(PN5, 1, 5)
#define ORVEX_FOR_EACH_TANGENT_KERNEL(X) X(PNT0, 0) X(PNT1, 1) X(PNT2, 2) X(PNT3, 3) X(PNT4, 4) X(PNT5, 5)

#define ORVEX_DECLARE_VERTEX_KERNELS(set, row, k)                                                                      \
    void TransformVertices##set(const void* posBegin, const void* posEnd, const void* extraSrc,                        \
                                const Matrix4x4f& matrix, void* out, uint32_t stride);                                 \
    void TransformVerticesScalar##set(const void* posBegin, const void* posEnd, const void* extraSrc,                  \
                                      const Matrix4x4f& matrix, void* out, uint32_t stride);
#define ORVEX_DECLARE_TANGENT_KERNELS(set, k)                                                                          \
    void TransformVertices##set(const void* posBegin, const void* posEnd, const void* extraSrc,                        \
                                const Matrix4x4f& matrix, void* out, uint32_t stride, const void* tangentSrc);         \
    void TransformVerticesScalar##set(const void* posBegin, const void* posEnd, const void* extraSrc,                  \
                                      const Matrix4x4f& matrix, void* out, uint32_t stride, const void* tangentSrc);

ORVEX_FOR_EACH_VERTEX_KERNEL(ORVEX_DECLARE_VERTEX_KERNELS)
ORVEX_FOR_EACH_TANGENT_KERNEL(ORVEX_DECLARE_TANGENT_KERNELS)

#undef ORVEX_DECLARE_VERTEX_KERNELS
#undef ORVEX_DECLARE_TANGENT_KERNELS

// The SIMD kernels, entry 6 * row + k with rows P = 0, PN = 1, PNT = 2.
// Entries of the P and PN rows ignore tangentSrc.
extern const TransformVerticesFunc (&VertexTransformTable)[18];
// The same table of scalar twins.
extern const TransformVerticesFunc (&VertexTransformTableScalar)[18];

// Sprite quads: source records of position float[3] and uv float[2]
// (20 bytes, [in, inEnd)). Output per record: position, [normal = -column 2],
// colour word, uv, [tangent = (column 0, -1)]: 24, 36 or 52 bytes.
void TransformQuadVerticesPCU(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t colour);
void TransformQuadVerticesPNCU(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t colour);
void TransformQuadVerticesPNCUT(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out,
                                uint32_t colour);
// Strided scalar form: position at posBegin + v * stride, two uv words at uvSrc + v * stride.
void TransformQuadVerticesScalarPCU(const void* posBegin, const void* posEnd, const void* uvSrc,
                                    const Matrix4x4f& matrix, void* out, uint32_t stride, uint32_t colour);

} // namespace Orvex
