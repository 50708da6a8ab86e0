/*
 * Provides slow but plain double-precision matrix arithmetic to judge the float code by, plus a
 * comparison and two ways of building input matrices. Tests widen a float matrix, compute the
 * expected result in double and compare element by element with a tolerance they choose. Element
 * (row, column) sits at 4 * column + row throughout, so widening is a straight copy.
 */
#pragma once

#include "engine/base/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace Orvex
{
// Double-precision references and small generators shared by the math tests.
namespace mathtest
{

using Matrix4d = std::array<double, 16>; // column-major like Matrix4x4f

inline Matrix4d ToDouble(const Matrix4x4f& m)
{
    Matrix4d d;
    for (int i = 0; i < 16; ++i)
        d[i] = m[i];
    return d;
}

inline Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b)
{
    // Must start at zero because the loops accumulate into it. It is a separate result, so a and b
    // may be the same matrix.
    Matrix4d out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    return out;
}

// Gauss-Jordan with full row pivoting in double; false when singular.
inline bool Invert(Matrix4d m, Matrix4d& inv)
{
    // inv starts as the identity and receives every row operation applied to m; once m is reduced
    // to the identity, inv holds the inverse.
    inv = {};
    for (int i = 0; i < 4; ++i)
        inv[5 * i] = 1.0;
    for (int col = 0; col < 4; ++col)
    {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(m[4 * col + r]) > std::fabs(m[4 * col + pivot]))
                pivot = r;
        // Only an exact zero counts as singular, so badly conditioned input still succeeds. On
        // failure inv is left half reduced.
        if (m[4 * col + pivot] == 0.0)
            return false;
        for (int c = 0; c < 4; ++c)
        {
            std::swap(m[4 * c + col], m[4 * c + pivot]);
            std::swap(inv[4 * c + col], inv[4 * c + pivot]);
        }
        // Copied first, since the loop overwrites the pivot itself when c equals col. The factor f
        // below is copied for the same reason.
        double p = m[4 * col + col];
        for (int c = 0; c < 4; ++c)
        {
            m[4 * c + col] /= p;
            inv[4 * c + col] /= p;
        }
        for (int r = 0; r < 4; ++r)
        {
            if (r == col)
                continue;
            double f = m[4 * col + r];
            for (int c = 0; c < 4; ++c)
            {
                m[4 * c + r] -= f * m[4 * c + col];
                inv[4 * c + r] -= f * inv[4 * c + col];
            }
        }
    }
    return true;
}

inline void ExpectNear(const Matrix4x4f& actual, const Matrix4d& expected, double tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance)
            << "element " << i << " (row " << i % 4 << ", column " << i / 4 << ")";
}

inline void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, double tolerance)
{
    ExpectNear(actual, ToDouble(expected), tolerance);
}

inline Matrix4x4f RandomMatrix(std::mt19937& rng, float range = 2.0f)
{
    // The matrices depend on the generator's state, so adding or reordering calls changes the
    // later ones.
    std::uniform_real_distribution<float> dist(-range, range);
    Matrix4x4f m;
    for (float& f : m.m_Data)
        f = dist(rng);
    return m;
}

inline Matrix4x4f FromRows(std::initializer_list<float> rowMajor)
{
    Matrix4x4f m;
    int i = 0;
    for (float f : rowMajor)
    {
        // Takes sixteen values in reading order: value 7 lands in row 1, column 3.
        m.Get(i / 4, i % 4) = f;
        ++i;
    }
    return m;
}

} // namespace mathtest

} // namespace Orvex
