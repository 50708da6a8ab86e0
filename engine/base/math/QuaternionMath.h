#pragma once

#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
// Euler angles are radians about X, Y and Z, applied in the order Z, X, Y
// (R = RotY * RotX * RotZ). Quaternions are not normalised before use.

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out);
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);

// False near the singular rotations of +-90 degrees about X; angles wrapped
// into about [-0.0001, 2pi - 0.0001].
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out);
bool QuaternionToEuler(Vector3f& out, const Quaternionf& q);
void EulerToQuaternion(Quaternionf& out, const Vector3f& euler);

// Spherical interpolation along the shorter arc; t is not clamped.
void Slerp(Quaternionf& out, const Quaternionf& q1, const Quaternionf& q2, float t);
// Angle between two rotations, in radians.
float QuaternionAngle(const Quaternionf& q1, const Quaternionf& q2);

} // namespace Orvex
