/*
 * Draws the sky as a box that follows the camera's position, so it never comes nearer as the
 * camera moves. RenderSkybox places the box through the world matrix, takes its projection from
 * SkyboxProjection, then lets the shader's pass count choose the path: six passes draw one face
 * each from the dynamic vertex buffer, any other count draws all faces per pass in immediate mode.
 * Both paths read the same face table, the first using u and v, the second the corner itself.
 */
#include "engine/render/lighting/Skybox.h"

#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Copied byte for byte into the vertex buffer: the five floats, position before texture
// coordinate, must keep matching the channel mask in RenderSkybox.
struct SkyVertex
{
    float x, y, z, u, v;
};

// Faces +Z, -Z, +X, -X, +Y, -Y.
constexpr SkyVertex kFaces[6][4] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

Matrix4x4f SkyboxProjection(Camera& camera)
{
    const float nearPlane = camera.GetNear() * 0.01f;
    Matrix4x4f projection;
    // An orthographic camera starts from identity, yet the entries set below make w grow with
    // depth, so the box still appears in perspective.
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        projection = camera.GetSkyboxProjectionMatrix(nearPlane);
    // With w equal to the distance d, depth after the divide is 0.999999 - 1.999999 * nearPlane /
    // d: -1 at the near plane and below 1 however far the box lies.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    return projection;
}
} // namespace

void RenderSkybox(Material* skybox, Camera& camera)
{
    if (skybox == nullptr || skybox->GetShader() == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    DeviceMatrixScope matrices;
    const float size = camera.GetFar() * 10.0f;
    const Vector3f position = camera.GetPosition();
    Matrix4x4f world;
    world.SetIdentity();
    for (int axis = 0; axis < 3; ++axis)
    {
        // The corners are at plus and minus one, so a far distance of 1000 puts each face 10000
        // from the camera.
        world.Get(axis, axis) = size;
        world.Get(axis, 3) = position[axis];
    }
    device.SetProjectionMatrix(SkyboxProjection(camera));
    device.SetWorldMatrix(world);

    const Shader* shader = skybox->GetShader();
    const Veltrace::RuntimeShader* runtime = shader->GetRuntimeShader();
    const int subShader = shader->GetActiveSubShaderIndex();
    // The material's own count is only the fallback; the active subshader's count wins when its
    // index is in range.
    int passes = skybox->GetPassCount();
    if (runtime != nullptr && subShader >= 0 && subShader < static_cast<int>(runtime->subShaders.size()))
        passes = static_cast<int>(runtime->subShaders[subShader]->passes.size());
    if (passes == 6)
    {
        // Position and one texture coordinate per vertex, one quad per face.
        constexpr uint32_t kChannels = (1u << 0) | (1u << 3);
        DynamicVBO& vbo = device.GetDynamicVBO();
        for (int face = 0; face < 6; ++face)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(kChannels, 4, 0, kDynamicChunkQuads, &vertices, &indices))
                return;
            std::memcpy(vertices, kFaces[face], sizeof(kFaces[face]));
            // The chunk is filled and released before it is drawn. A pass that cannot be set skips
            // its face only, while a failed chunk ends the sky.
            vbo.ReleaseChunk(4, 0);
            if (const ChannelAssigns* channels = skybox->SetPass(face, subShader))
                vbo.DrawChunk(*channels);
        }
        return;
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        if (skybox->SetPass(pass, subShader) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(1, 1, 1, 1);
        for (const auto& face : kFaces)
        {
            for (const SkyVertex& v : face)
            {
                device.ImmediateTexCoordAll(v.x, v.y, v.z);
                device.ImmediateVertex(v.x, v.y, v.z);
            }
        }
        device.ImmediateEnd();
    }
}

} // namespace Orvex
