#pragma once

// Saves the device's view, world and projection matrices and puts them back
// when the scope ends (with the world clip planes worked out again); blits
// and shadow passes load their own in between. Also the pixel and full-screen
// projections and the clip-plane built-ins of the device's current matrices.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"

namespace Orvex
{
class DeviceMatrixScope
{
public:
    DeviceMatrixScope();
    ~DeviceMatrixScope();
    DeviceMatrixScope(const DeviceMatrixScope&) = delete;
    DeviceMatrixScope& operator=(const DeviceMatrixScope&) = delete;

private:
    Matrix4x4f m_View, m_World, m_Projection;
};

// As DeviceMatrixScope for the view and projection only; the world matrix is left as it ends.
class DeviceViewProjectionScope
{
public:
    DeviceViewProjectionScope();
    ~DeviceViewProjectionScope();
    DeviceViewProjectionScope(const DeviceViewProjectionScope&) = delete;
    DeviceViewProjectionScope& operator=(const DeviceViewProjectionScope&) = delete;

private:
    Matrix4x4f m_View, m_Projection;
};

// Identity view and world; the unit square (0..1 in x and y) fills the target.
void LoadFullScreenOrtho(float nearPlane, float farPlane);

// The half-texel shift of devices that need one (0.5, +0.5 into a render texture or -0.5 into
// the back buffer, y negated for a flipped matrix); zero on the OpenGL ES devices.
Vector2f GetHalfTexelOffset(bool flipped);
// Orthographic over the rectangle in pixels (depth -1..100), shifted by the half-texel offset;
// with `identityView` also an identity view matrix.
void LoadPixelMatrix(const Rectf& rect, bool flipped, bool identityView);
// The viewport over the render manager's window rectangle, with its pixel matrix.
void SetWindowPixelMatrix();
// "orvex_CameraWorldClipPlanes0".."5": the planes of the device's projection x view.
void UpdateWorldClipPlaneParams();

} // namespace Orvex
