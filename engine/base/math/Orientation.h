#pragma once

#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
// Vectors shorter than this are taken to have no direction.
inline constexpr float kDirectionEpsilon = 1e-5f;

// Rotation whose z axis is forward and whose y axis leans toward up. A zero
// forward or an up parallel to it gives the identity and false.
bool LookRotationMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);

// Normalised quaternion of the rotation matrix m.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out);
// Turns the direction of from into that of to; identity for a zero-length argument.
void FromToRotationQuaternion(Quaternionf& out, const Vector3f& from, const Vector3f& to);

void OrthonormaliseVectors(Vector3f& a, Vector3f& b);
Vector3f& PerpendicularUnitVector(Vector3f& out, const Vector3f& n);
// Directions interpolated spherically, lengths linearly.
void SlerpVector3(Vector3f& out, const Vector3f& from, const Vector3f& to, float t);

// Unit vector of v computed through its largest component (components below
// 1e-5 count as 0); the zero vector gives (0, 1, 0).
Vector3f& StableNormalise(Vector3f& out, const Vector3f& v, float& invScaledLength, float& majorMagnitude);
Vector3f& StableNormaliseWithInverseLength(Vector3f& out, const Vector3f& v, float& invLength);

// Full 4x4 determinant, summed in double precision.
double Determinant4x4(const Matrix4x4f& m);

} // namespace Orvex
