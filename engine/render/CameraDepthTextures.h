#pragma once

// The depth and depth-normals textures a camera renders before its scene
// when its depth texture mode asks for them ("_CameraDepthTexture",
// "_CameraDepthNormalsTexture"): every visible object is drawn with a
// built-in shader chosen by its "RenderType" tag into a temporary render
// texture of the camera's pixel size, released after the camera's render.
// Objects drawn after such textures were made can be added to them.

#include <vector>

namespace Orvex
{
class Camera;
class RenderTexture;
class Shader;
struct QueuedRenderObject;

// The built-in shaders by name, null when missing or not supported here.
Shader* GetCameraDepthTextureShader();
Shader* GetCameraDepthNormalsTextureShader();

// Draws `objects` into textures made earlier in the camera's render, on the
// camera target's depth. The depth texture is extended only when the device
// samples depth buffers and this is not the leftover call; setupFlag picks
// how the camera is set up again afterwards (targets only, or also the
// second intermediate texture).
void RenderAddedDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                              const std::vector<QueuedRenderObject>& objects, bool madeDepthTexture, bool leftoverCall,
                              bool setupFlag);

} // namespace Orvex
