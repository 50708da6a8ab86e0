#pragma once

// The sky drawn around a camera: a box ten times the far distance across,
// centred on the camera, with a projection whose far plane is at infinity so
// the box never clips. A six-pass shader draws one face per pass; any other
// shader draws the whole box in every pass with the directions as texture
// coordinates (for cube maps).

namespace Orvex
{
class Camera;
class Material;

// Nothing happens for a null material.
void RenderSkybox(Material* skybox, Camera& camera);

} // namespace Orvex
