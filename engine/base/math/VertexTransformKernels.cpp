/*
 * Transforms runs of vertices by one matrix into packed records, in an SIMD and a scalar form made
 * from the same templates. TransformVerticesImpl is instantiated per channel set, word count and
 * form, and is reached through two 18-entry tables or through named wrappers stamped out by
 * macros. TransformQuads is the short form for sprites, taking normal and tangent from the matrix.
 * SIMD stores may write four floats where three are meant, so fields go out in ascending order,
 * the next one overwriting the surplus.
 */
#include "engine/base/math/VertexTransformKernels.h"

#include "engine/base/math/Simd.h"

#include <cstring>

namespace Orvex
{
namespace
{

// The values serve as template argument, as table row (starting at 6 times the value) and as the
// literal 0 or 1 in the header's kernel list, so they have to change together.
enum ChannelSet
{
    kSetP = 0,
    kSetPN = 1,
    kSetPNT = 2,
};

// Transforms (x, y, z) by the matrix columns; translate adds column 3 first,
// as the SIMD form starts each position sum from the translation.
inline void TransformScalar(const float* m, const float* v, bool translate, float* out)
{
    // Columns lie one after another in m. v and out must not overlap, as out[r] is written while v
    // is still being read. With no rotation and a translation of 5 on x, x = 2 gives 7 as a point
    // and 2 as a direction.
    for (int r = 0; r < 3; ++r)
    {
        float sum = translate ? m[12 + r] : 0.0f;
        out[r] = ((sum + m[r] * v[0]) + m[4 + r] * v[1]) + m[8 + r] * v[2];
    }
}

inline simd::float4 TransformPoint(const simd::Columns& m, const float* v)
{
    return simd::MulAdd(simd::MulAdd(simd::MulAdd(m.c3, m.c0, simd::Splat(v[0])), m.c1, simd::Splat(v[1])), m.c2,
                        simd::Splat(v[2]));
}

// extraSrc goes unread when K is 0, and tangentSrc unless Set is kSetPNT, so they may be null
// then. The output must not overlap a source, since a record's words and tangent are read after
// its position is written. For PNT with K = 2 the fields start at bytes 0, 12, 24 and 32, and the
// record takes 48.
template <int Set, int K, bool Simd>
void TransformVerticesImpl(const void* posBegin, const void* posEnd, const void* extraSrc, const Matrix4x4f& matrix,
                           void* outVoid, uint32_t stride, const void* tangentSrc)
{
    const char* pos = static_cast<const char*>(posBegin);
    const char* end = static_cast<const char*>(posEnd);
    const char* extra = static_cast<const char*>(extraSrc);
    const char* tangent = static_cast<const char*>(tangentSrc);
    char* out = static_cast<char*>(outVoid);
    const simd::Columns m = simd::LoadColumns(matrix.m_Data);

    while (pos < end)
    {
        float v[6];
        std::memcpy(v, pos, (Set == kSetP ? 3 : 6) * sizeof(float));
        float* dst = reinterpret_cast<float*>(out);
        if constexpr (Simd)
        {
            // Surplus lanes fall on the next field or record; exact only at the very end.
            _mm_prefetch(pos + 512, _MM_HINT_T0);
            // With stride 32 and 96 bytes of source, the record at 64 is the last, as 64 + 32 >=
            // 96. Its final field is the one that could spill past the output, so the exact store
            // is asked for just when position (P) or normal (PN) has nothing after it.
            const bool lastRecord = pos + stride >= end;
            simd::StoreField(dst, TransformPoint(m, v), Set == kSetP && K == 0 && lastRecord);
            if constexpr (Set != kSetP)
                simd::StoreField(dst + 3, simd::Transform3(m, v[3], v[4], v[5]), Set == kSetPN && K == 0 && lastRecord);
        }
        else
        {
            TransformScalar(matrix.m_Data, v, true, dst);
            if constexpr (Set != kSetP)
                TransformScalar(matrix.m_Data, v + 3, false, dst + 3);
        }
        out += (Set == kSetP ? 12 : 24);
        if constexpr (K > 0)
        {
            // Has to follow the stores above, whose surplus lane may cover the first of these
            // words.
            std::memcpy(out, extra, 4 * K);
            out += 4 * K;
            extra += stride;
        }
        if constexpr (Set == kSetPNT)
        {
            float t[4];
            std::memcpy(t, tangent, sizeof t);
            float* tangentOut = reinterpret_cast<float*>(out);
            if constexpr (Simd)
                simd::Store4(tangentOut, simd::Transform3(m, t[0], t[1], t[2])); // lane 3 becomes w below
            else
                TransformScalar(matrix.m_Data, t, false, tangentOut);
            std::memcpy(out + 12, tangent + 12, 4); // w bit for bit
            out += 16;
            tangent += stride;
        }
        pos += stride;
    }
}

// The fold makes the word count the index within the row: PN with 3 words lands at 6 + 3 = 9.
template <int Set, bool Simd, int... K>
constexpr void FillRow(TransformVerticesFunc* row, std::integer_sequence<int, K...>)
{
    ((row[K] = &TransformVerticesImpl<Set, K, Simd>), ...);
}

template <bool Simd>
struct Table
{
    TransformVerticesFunc entries[18] = {};
    constexpr Table()
    {
        FillRow<kSetP, Simd>(entries, std::make_integer_sequence<int, 6>());
        FillRow<kSetPN, Simd>(entries + 6, std::make_integer_sequence<int, 6>());
        FillRow<kSetPNT, Simd>(entries + 12, std::make_integer_sequence<int, 6>());
    }
};

// Both tables are compile-time constants and the references further down bind to them as such, so
// other static initialisers can use them whatever the order of construction.
constexpr Table<true> kSimdTable;
constexpr Table<false> kScalarTable;

template <bool Normal, bool Tangent>
void TransformQuads(const void* inVoid, const void* inEnd, const Matrix4x4f& matrix, void* outVoid, uint32_t colour)
{
    const char* in = static_cast<const char*>(inVoid);
    char* out = static_cast<char*>(outVoid);
    const simd::Columns m = simd::LoadColumns(matrix.m_Data);
    // These depend on the matrix alone, so one pair serves the whole run. Nothing normalises them,
    // so they carry the matrix's scale; identity gives (0, 0, -1) and (1, 0, 0, -1).
    const float normal[3] = {-matrix.Get(0, 2), -matrix.Get(1, 2), -matrix.Get(2, 2)};
    const float tangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), -1.0f};
    for (; in < static_cast<const char*>(inEnd); in += 20)
    {
        float v[3];
        std::memcpy(v, in, sizeof v);
        // No exact store is needed for the last record: colour and uv still follow, so lane 3
        // lands inside it.
        simd::Store4(reinterpret_cast<float*>(out), TransformPoint(m, v)); // lane 3: the next field's
        out += 12;
        if constexpr (Normal)
        {
            std::memcpy(out, normal, 12);
            out += 12;
        }
        std::memcpy(out, &colour, 4);
        std::memcpy(out + 4, in + 12, 8);
        out += 12;
        if constexpr (Tangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
}

} // namespace

const TransformVerticesFunc (&VertexTransformTable)[18] = kSimdTable.entries;
const TransformVerticesFunc (&VertexTransformTableScalar)[18] = kScalarTable.entries;

#define ORVEX_DEFINE_VERTEX_KERNELS(set, row, k)                                                                       \
    void TransformVertices##set(const void* posBegin, const void* posEnd, const void* extraSrc,                        \
                                const Matrix4x4f& matrix, void* out, uint32_t stride)                                  \
    {                                                                                                                  \
        TransformVerticesImpl<row, k, true>(posBegin, posEnd, extraSrc, matrix, out, stride, nullptr);                 \
    }                                                                                                                  \
    void TransformVerticesScalar##set(const void* posBegin, const void* posEnd, const void* extraSrc,                  \
                                      const Matrix4x4f& matrix, void* out, uint32_t stride)                            \
    {                                                                                                                  \
        TransformVerticesImpl<row, k, false>(posBegin, posEnd, extraSrc, matrix, out, stride, nullptr);                \
    }
#define ORVEX_DEFINE_TANGENT_KERNELS(set, k)                                                                           \
    void TransformVertices##set(const void* posBegin, const void* posEnd, const void* extraSrc,                        \
                                const Matrix4x4f& matrix, void* out, uint32_t stride, const void* tangentSrc)          \
    {                                                                                                                  \
        TransformVerticesImpl<kSetPNT, k, true>(posBegin, posEnd, extraSrc, matrix, out, stride, tangentSrc);          \
    }                                                                                                                  \
    void TransformVerticesScalar##set(const void* posBegin, const void* posEnd, const void* extraSrc,                  \
                                      const Matrix4x4f& matrix, void* out, uint32_t stride, const void* tangentSrc)    \
    {                                                                                                                  \
        TransformVerticesImpl<kSetPNT, k, false>(posBegin, posEnd, extraSrc, matrix, out, stride, tangentSrc);         \
    }

// X(PN3, 1, 3), for one, yields TransformVerticesPN3 and TransformVerticesScalarPN3; the header
// declares them from the same list.
ORVEX_FOR_EACH_VERTEX_KERNEL(ORVEX_DEFINE_VERTEX_KERNELS)
ORVEX_FOR_EACH_TANGENT_KERNEL(ORVEX_DEFINE_TANGENT_KERNELS)

void TransformQuadVerticesPCU(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t colour)
{
    TransformQuads<false, false>(in, inEnd, matrix, out, colour);
}

void TransformQuadVerticesPNCU(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t colour)
{
    TransformQuads<true, false>(in, inEnd, matrix, out, colour);
}

void TransformQuadVerticesPNCUT(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t colour)
{
    TransformQuads<true, true>(in, inEnd, matrix, out, colour);
}

// One stride steps both sources, so they may be interleaved: uvSrc 12 bytes past posBegin with
// stride 20 reads the packed quad layout.
void TransformQuadVerticesScalarPCU(const void* posBegin, const void* posEnd, const void* uvSrc,
                                    const Matrix4x4f& matrix, void* outVoid, uint32_t stride, uint32_t colour)
{
    const char* pos = static_cast<const char*>(posBegin);
    const char* uv = static_cast<const char*>(uvSrc);
    char* out = static_cast<char*>(outVoid);
    for (; pos < static_cast<const char*>(posEnd); pos += stride, uv += stride, out += 24)
    {
        float v[3];
        std::memcpy(v, pos, sizeof v);
        TransformScalar(matrix.m_Data, v, true, reinterpret_cast<float*>(out));
        std::memcpy(out + 12, &colour, 4);
        std::memcpy(out + 16, uv, 8);
    }
}

} // namespace Orvex
