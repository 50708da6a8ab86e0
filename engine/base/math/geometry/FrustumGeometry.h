#pragma once

// Camera frustum volumes: the six planes of a world-to-clip matrix, the
// eight corners of a clip-to-world matrix (near four, then far four), slices
// between two depth fractions and a bounding sphere of a slice, as shadow
// splits use them.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Plane.h"

#include <vector>

namespace Orvex
{
enum FrustumPlane
{
    kFrustumLeft = 0,
    kFrustumRight,
    kFrustumBottom,
    kFrustumTop,
    kFrustumNear,
    kFrustumFar,
    kFrustumPlaneCount
};

// Normalised planes facing into the frustum, in FrustumPlane order.
void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane out[kFrustumPlaneCount]);
// Corners (-1,-1), (1,-1), (1,1), (-1,1) at clip z -1, then at +1; a corner with w near 0 becomes 0.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f out[8]);
// Interpolates each near-far corner pair to the fractions a (near) and b (far).
void GetFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f out[8]);
// The sphere through four points (not finite for coplanar points).
void CircumsphereOf4Points(const Vector3f points[4], Vector3f& center, float& radius);
// A sphere holding corners 0, 3, 5 and 7 of a slice.
void BoundingSphereOfSlice(const Vector3f corners[8], Vector3f& center, float& radius);

// A spot light's pyramid from its light-to-world matrix: the apex, then the far corners at
// range r along its z axis, r / cotanHalfAngle out along -x-y, +x-y, +x+y, -x+y.
void GetSpotLightPyramid(float range, float cotanHalfAngle, const Matrix4x4f& lightToWorld, Vector3f out[5]);

// One Liang-Barsky step for the constraint p t <= q on the parameter range [enter, leave];
// false rejects the line.
bool ClipLineParameter(float p, float q, float& enter, float& leave);

struct BoxMinMax;
// Where shadow casters can lie: the frustum (corners as GetFrustumCorners gives them) cut to
// the scene box, each cut vertex appended and then again pushed against the light direction
// until it leaves the box. Appends to `points` only. At most 256 cut vertices and 128 polygons
// (six faces cut by six planes stay far below); a larger hull is cut short.
void BuildShadowCasterPoints(const Vector3f corners[8], const Vector3f& lightDirection, const BoxMinMax& scene,
                             std::vector<Vector3f>& points);
} // namespace Orvex
