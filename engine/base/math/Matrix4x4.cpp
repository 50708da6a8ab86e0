/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors, so in a product the
 * right-hand matrix acts first. The setters overwrite all sixteen elements, while Scale, Translate
 * and operator*= multiply onto the right of what is already there. Rotations come from
 * QuaternionToMatrix and full products from MatrixProduct4x4; the rest is scalar code here. Affine
 * results end with the fixed bottom row, and the inversions report failure through their result
 * together with a zeroed output. The batch transforms share one strided template that reads the
 * matrix before its loop.
 */
#include "engine/base/math/Matrix4x4.h"

#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace Orvex
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// Also serves as the failure value of both inversions, so a matrix of zeros is what a caller finds
// after a false result.
void SetZero(Matrix4x4f& m)
{
    for (float& f : m.m_Data)
        f = 0.0f;
}

// Row 3 = (0, 0, 0, 1) keeps the matrix affine after the upper 3x4 was written.
void SetAffineRow3(Matrix4x4f& m)
{
    m.Get(3, 0) = 0.0f;
    m.Get(3, 1) = 0.0f;
    m.Get(3, 2) = 0.0f;
    m.Get(3, 3) = 1.0f;
}

} // namespace

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero(*this);
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    // Identity first, because only column 3 is written below and the axes and bottom row must hold
    // known values.
    SetIdentity();
    Get(0, 3) = t.x;
    Get(1, 3) = t.y;
    Get(2, 3) = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetZero(*this);
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Multiplying on the right by a diagonal matrix scales whole columns. Row 3 is included, so
    // the result is also right for a projection matrix.
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= s.x;
        Get(r, 1) *= s.y;
        Get(r, 2) *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Only column 3 changes: it gains columns 0 to 2 weighted by t, so t is measured along the
    // matrix's own axes. With an x axis of (2, 0, 0) and t = (3, 0, 0), the origin moves by 6. Row
    // 3 takes part for projective matrices.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) = Get(r, 3) + ((Get(r, 0) * t.x + Get(r, 1) * t.y) + Get(r, 2) * t.z);
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& rhs)
{
    // The product is built apart from both operands and copied in afterwards, which keeps m *= m
    // correct.
    Matrix4x4f product;
    MatrixProduct4x4(this, &rhs, &product);
    return Assign(product);
}

Matrix4x4f& Matrix4x4f::SetRowBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    // The vectors become rows, so multiplying v gives its dot products with x, y and z. For an
    // orthonormal basis this is the inverse of the rotation that has the same vectors as columns.
    const Vector3f* rows[3] = {&x, &y, &z};
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) = rows[r]->x;
        Get(r, 1) = rows[r]->y;
        Get(r, 2) = rows[r]->z;
        Get(r, 3) = 0.0f;
    }
    SetAffineRow3(*this);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& p, const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    // The columns say where the axes and the origin land: (1, 0, 0) as a direction maps to x, and
    // the point (0, 0, 0) maps to p. Nothing is normalised.
    const Vector3f* columns[4] = {&x, &y, &z, &p};
    for (int c = 0; c < 4; ++c)
    {
        Get(0, c) = columns[c]->x;
        Get(1, c) = columns[c]->y;
        Get(2, c) = columns[c]->z;
    }
    SetAffineRow3(*this);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFromMatrix3x3(const Matrix3x3f& m)
{
    // Supplies row 3 and column 3, which the 3x3 source does not have.
    SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix4x4f& Matrix4x4f::Assign(const Matrix4x4f& src)
{
    // memmove allows src to be this matrix.
    std::memmove(m_Data, src.m_Data, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Starting c at r + 1 visits each off-diagonal pair once; a full loop would swap every pair
    // back again.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

void Matrix4x4f::SetTR(const Vector3f& p, const Quaternionf& q)
{
    // Must come before the position, since it clears column 3.
    QuaternionToMatrix(q, *this);
    Get(0, 3) = p.x;
    Get(1, 3) = p.y;
    Get(2, 3) = p.z;
}

void Matrix4x4f::SetTRS(const Vector3f& p, const Quaternionf& q, const Vector3f& s)
{
    // The result is translation * rotation * scale, so a point is scaled along the unrotated axes,
    // then turned, then moved.
    QuaternionToMatrix(q, *this);
    // Scales the rotation's columns, not its rows; scaling the rows would apply s after the
    // rotation.
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) *= s.x;
        Get(r, 1) *= s.y;
        Get(r, 2) *= s.z;
    }
    Get(0, 3) = p.x;
    Get(1, 3) = p.y;
    Get(2, 3) = p.z;
}

void Matrix4x4f::SetTRInverse(const Vector3f& p, const Quaternionf& q)
{
    // Negating x, y and z gives the conjugate, which is the inverse rotation only when q has unit
    // length.
    QuaternionToMatrix(Quaternionf(-q.x, -q.y, -q.z, q.w), *this);
    // Translate multiplies on the right, so -p is applied before the inverse rotation and the
    // point p itself maps to the origin. Writing -p straight into column 3 would be correct only
    // without rotation.
    Translate(Vector3f(-p.x, -p.y, -p.z));
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    // The view looks down -z: the -1 in row 3 makes w = -z, and the divide by w then maps z =
    // -nearPlane to -1 and z = -farPlane to 1. Column 2 carries the off-centre shift, which is
    // zero when left = -right and top = -bottom.
    SetZero(*this);
    Get(0, 0) = 2.0f * nearPlane / (right - left);
    Get(0, 2) = (left + right) / (right - left);
    Get(1, 1) = 2.0f * nearPlane / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(nearPlane + farPlane) / (farPlane - nearPlane);
    Get(2, 3) = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane)
{
    // Half the field of view in radians: 90 degrees gives 45 / 360 * 2 * pi = pi / 4, whose
    // cotangent is 1.
    float halfAngle = (((fovYDegrees * 0.5f) / 360.0f) * 2.0f) * kPi;
    float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, nearPlane, farPlane);
    // Replaces the square-aspect value just written, so it has to follow SetPerspectiveCotan. The
    // vertical field of view stays fixed and a larger aspect widens the horizontal one.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane)
{
    SetZero(*this);
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    // With nearPlane 1 and farPlane 3 these two are -2 and -3: z = -1 gives -1 over w = 1, and z =
    // -3 gives 3 over w = 3, so depth runs from -1 to 1.
    Get(2, 2) = (nearPlane + farPlane) / (nearPlane - farPlane);
    Get(2, 3) = (2.0f * nearPlane * farPlane) / (nearPlane - farPlane);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    // Maps the box linearly to -1..1 on each axis and leaves w at 1. With left 0 and right 4 the x
    // terms are 0.5 and -1, so x = 4 lands on 1. The -2 in the z scale turns z = -nearPlane into
    // -1.
    SetZero(*this);
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (farPlane - nearPlane);
    Get(2, 3) = -(nearPlane + farPlane) / (farPlane - nearPlane);
    Get(3, 3) = 1.0f;
    return *this;
}

bool Matrix4x4f::InvertFull(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Working rows [in | identity], swapped through pointers, never copied.
    float wtmp[4][8];
    // The input is copied in full before out is written, which is what lets out be the same
    // matrix.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
        {
            wtmp[i][c] = in.Get(i, c);
            wtmp[i][c + 4] = i == c ? 1.0f : 0.0f;
        }
    float* r0 = wtmp[0];
    float* r1 = wtmp[1];
    float* r2 = wtmp[2];
    float* r3 = wtmp[3];

    auto fail = [&out]
    {
        SetZero(out);
        return false;
    };
    // Subtracts m * pivot from row over [from, 4) always and over 4..7 where the pivot is non-zero.
    auto eliminate = [](float* row, const float* pivot, float m, int from)
    {
        // Columns left of from are not updated, as no later step reads them. Skipping zero entries
        // on the right avoids work while those columns are still mostly identity.
        for (int c = from; c < 4; ++c)
            row[c] -= m * pivot[c];
        for (int c = 4; c < 8; ++c)
            if (pivot[c] != 0.0f)
                row[c] -= m * pivot[c];
    };

    // Three neighbour swaps from the bottom up carry the largest entry of column 0 into r0. A
    // large pivot keeps the multipliers at 1 or below in size, which limits rounding error.
    if (std::fabs(r3[0]) > std::fabs(r2[0]))
        std::swap(r3, r2);
    if (std::fabs(r2[0]) > std::fabs(r1[0]))
        std::swap(r2, r1);
    if (std::fabs(r1[0]) > std::fabs(r0[0]))
        std::swap(r1, r0);
    // The pivot is the largest candidate, so zero means that the whole column is zero and no
    // inverse exists. The test is exact: a tiny pivot still passes.
    if (r0[0] == 0.0f)
        return fail();
    {
        float m1 = r1[0] / r0[0], m2 = r2[0] / r0[0], m3 = r3[0] / r0[0];
        eliminate(r1, r0, m1, 1);
        eliminate(r2, r0, m2, 1);
        eliminate(r3, r0, m3, 1);
    }

    // The same for column 1 among the three remaining rows; r0 is finished as a pivot row and must
    // not move.
    if (std::fabs(r3[1]) > std::fabs(r2[1]))
        std::swap(r3, r2);
    if (std::fabs(r2[1]) > std::fabs(r1[1]))
        std::swap(r2, r1);
    if (r1[1] == 0.0f)
        return fail();
    {
        float m2 = r2[1] / r1[1], m3 = r3[1] / r1[1];
        eliminate(r2, r1, m2, 2);
        eliminate(r3, r1, m3, 2);
    }

    if (std::fabs(r3[2]) > std::fabs(r2[2]))
        std::swap(r3, r2);
    if (r2[2] == 0.0f)
        return fail();
    {
        float m3 = r3[2] / r2[2];
        for (int c = 3; c < 8; ++c)
            r3[c] -= m3 * r2[c];
    }
    // The last row has no rows left to swap with, so its remaining entry is tested directly.
    if (r3[3] == 0.0f)
        return fail();

    // Back substitution from the bottom row up. Only the right half is updated, as the left half
    // is known to end as the identity; each row needs the finished rows below it.
    float s = 1.0f / r3[3];
    for (int c = 4; c < 8; ++c)
        r3[c] *= s;

    float m2 = r2[3];
    s = 1.0f / r2[2];
    for (int c = 4; c < 8; ++c)
        r2[c] = s * (r2[c] - r3[c] * m2);
    float m1 = r1[3];
    for (int c = 4; c < 8; ++c)
        r1[c] -= r3[c] * m1;
    float m0 = r0[3];
    for (int c = 4; c < 8; ++c)
        r0[c] -= r3[c] * m0;

    // Row 2 is final now, so its share can leave rows 1 and 0.
    m1 = r1[2];
    s = 1.0f / r1[1];
    for (int c = 4; c < 8; ++c)
        r1[c] = s * (r1[c] - r2[c] * m1);
    m0 = r0[2];
    for (int c = 4; c < 8; ++c)
        r0[c] -= r2[c] * m0;

    m0 = r0[1];
    s = 1.0f / r0[0];
    for (int c = 4; c < 8; ++c)
        r0[c] = s * (r0[c] - r1[c] * m0);

    // Read through the pointers: the swaps reordered them, and r0 to r3 now hold rows 0 to 3 of
    // the inverse wherever they lie in wtmp.
    const float* rows[4] = {r0, r1, r2, r3};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            out.Get(i, c) = rows[i][4 + c];
    return true;
}

bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    // The six determinant terms are summed by sign, so terms of opposite sign meet in just one
    // addition.
    float pos = 0.0f, neg = 0.0f;
    auto accumulate = [&pos, &neg](float term)
    {
        if (term >= 0.0f)
            pos += term;
        else
            neg += term;
    };
    accumulate((in.Get(0, 0) * in.Get(1, 1)) * in.Get(2, 2));
    accumulate((in.Get(1, 0) * in.Get(2, 1)) * in.Get(0, 2));
    accumulate((in.Get(2, 0) * in.Get(0, 1)) * in.Get(1, 2));
    accumulate(-((in.Get(2, 0) * in.Get(1, 1)) * in.Get(0, 2)));
    accumulate(-((in.Get(1, 0) * in.Get(0, 1)) * in.Get(2, 2)));
    accumulate(-((in.Get(0, 0) * in.Get(2, 1)) * in.Get(1, 2)));
    float det = pos + neg;
    float detSquared = det * det;
    // Squaring drops the sign, so this rejects a determinant below about 3e-13 in size. A uniform
    // scale of 1e-4 has determinant 1e-12 and passes, while 5e-5 gives 1.25e-13 and fails.
    if (static_cast<double>(detSquared) < 1e-25)
    {
        SetZero(out);
        return false;
    }

    // Transposed cofactors divided by the determinant. They read in after out has been partly
    // written, hence the need for separate matrices.
    float i = 1.0f / det;
    out.Get(0, 0) = i * (in.Get(1, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(1, 2));
    out.Get(0, 1) = -(i * (in.Get(0, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(0, 2)));
    out.Get(0, 2) = i * (in.Get(0, 1) * in.Get(1, 2) - in.Get(1, 1) * in.Get(0, 2));
    out.Get(1, 0) = -(i * (in.Get(1, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(1, 2)));
    out.Get(1, 1) = i * (in.Get(0, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(0, 2));
    out.Get(1, 2) = -(i * (in.Get(0, 0) * in.Get(1, 2) - in.Get(1, 0) * in.Get(0, 2)));
    out.Get(2, 0) = i * (in.Get(1, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(1, 1));
    out.Get(2, 1) = -(i * (in.Get(0, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(0, 1)));
    out.Get(2, 2) = i * (in.Get(0, 0) * in.Get(1, 1) - in.Get(1, 0) * in.Get(0, 1));
    // The inverse translation is minus the inverted 3x3 times the old translation, so the 3x3 part
    // of out must be complete first.
    for (int r = 0; r < 3; ++r)
        out.Get(r, 3) = -(in.Get(0, 3) * out.Get(r, 0) + in.Get(1, 3) * out.Get(r, 1) + in.Get(2, 3) * out.Get(r, 2));
    SetAffineRow3(out);
    return true;
}

void AffineProduct3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            out.Get(r, c) = (a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c)) + a.Get(r, 2) * b.Get(2, c);
        // The implied bottom row (0, 0, 0, 1) of b brings in a's translation once, here only.
        out.Get(r, 3) =
            a.Get(r, 3) + ((a.Get(r, 0) * b.Get(0, 3) + a.Get(r, 1) * b.Get(1, 3)) + a.Get(r, 2) * b.Get(2, 3));
    }
    SetAffineRow3(out);
}

ScaleKind ClassifyScale(const Matrix4x4f& m, float& uniformScale, float epsilon)
{
    // Set up front, so the caller reads 1 for both NoScale and NonUniformScale. Column lengths
    // carry no sign, so a mirrored axis counts like an unmirrored one.
    uniformScale = 1.0f;
    auto columnLength = [&m](int c)
    { return std::sqrt((m.Get(0, c) * m.Get(0, c) + m.Get(1, c) * m.Get(1, c)) + m.Get(2, c) * m.Get(2, c)); };
    float lx = columnLength(0), ly = columnLength(1), lz = columnLength(2);
    float mn = std::min({lx, ly, lz});
    float mx = std::max({lx, ly, lz});
    double eps = epsilon;
    if (mn >= 1.0 - eps && mx <= 1.0 + eps)
        return NoScale;
    // Compares the ratio, so the tolerance is relative: lengths 2, 2 and 2.01 have ratio 1.005 and
    // are uniform with scale 2 for an epsilon of 0.01. The zero test guards the division.
    if (mn != 0.0f && static_cast<double>(mx / mn) < 1.0 + eps)
    {
        uniformScale = mn;
        return UniformScale;
    }
    return NonUniformScale;
}

bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    // The negated test makes NaN count as different. The comparison is strict, so an epsilon of 0
    // rejects even identical matrices.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < epsilon))
            return false;
    return true;
}

namespace
{

template <bool Translate>
void TransformStrided(const Matrix4x4f& m, const void* in, int32_t inStride, void* out, int32_t outStride,
                      int32_t count)
{
    float u[3][4]; // the 3x4 part, read once per call
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            u[r][c] = m.Get(r, c);
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    // Strides are in bytes, which lets a position be transformed inside a larger vertex record.
    for (int32_t i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        // Copying through a local needs no alignment of the stream, and finishes reading the
        // element before its place is written when working in place.
        std::memcpy(&v, src, sizeof v);
        Vector3f o;
        for (int r = 0; r < 3; ++r)
        {
            o[r] = (u[r][0] * v.x + u[r][1] * v.y) + u[r][2] * v.z;
            if constexpr (Translate)
                o[r] += u[r][3];
        }
        std::memcpy(dst, &o, sizeof o);
    }
}

} // namespace

void TransformVectors3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int32_t count)
{
    TransformStrided<false>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int32_t count)
{
    TransformStrided<true>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformVectors3x3Strided(const Matrix4x4f& m, const void* in, int32_t inStride, void* out, int32_t outStride,
                                int32_t count)
{
    TransformStrided<false>(m, in, inStride, out, outStride, count);
}

void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, int32_t inStride, void* out, int32_t outStride,
                               int32_t count)
{
    TransformStrided<true>(m, in, inStride, out, outStride, count);
}

} // namespace Orvex
