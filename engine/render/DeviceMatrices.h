#pragma once

// Saves the device's view, world and projection matrices and puts them back
// when the scope ends; blits and shadow passes load their own in between.

#include "engine/base/math/Matrix4x4.h"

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

// Identity view and world; the unit square (0..1 in x and y) fills the target.
void LoadFullScreenOrtho(float nearPlane, float farPlane);

} // namespace Orvex
