#pragma once

// Hands the selected lights to shaders: the built-in light parameters of the
// device (colour, position, light matrix, spherical-harmonics constants,
// four vertex lights), "_LightTexture0", the light-type keywords and
// "VERTEXLIGHT_ON", and the device's fixed-function lights.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"

#include <vector>

namespace Orvex
{
class Light;
struct ActiveLight;
struct ForwardLightsBlock;

// "_LightColor0" = final colour x scale; binds the attenuation texture as "_LightTexture0".
void SetLightColor(const Light& light, float scale);
// Clears keyword bits 0-4 and sets the light's.
void SetLightKeyword(const Light& light);
// By attenuation kind; the directional light without cookie writes nothing.
void GetLightMatrix(const Light& light, const Matrix4x4f& worldToLight, Matrix4x4f& out);
// The 7 SH vectors from 27 coefficients: A r, g, b; B r, g, b; C.
void ComputeSHConstants(const float sh[9][3], Vector4f out[7]);
void SetSHConstants(const float sh[9][3]);
void SetupForwardBaseLights(const ForwardLightsBlock& block);
void SetupAddLight(const Light& light, float scale);
void SetupVertexLights(const std::vector<const ActiveLight*>& lights);
// Clips drawing to a light's screen rectangle (viewport units) within the viewport (x, y, width, height);
// relativeToViewport leaves out the viewport's position.
void SetScissorToLightRect(const float rect[4], const int viewport[4], bool relativeToViewport);
// On: the pixel rectangle (x, y, width, height); off: no clipping.
void SetScissorMode(bool on, const int pixelRect[4]);

} // namespace Orvex
