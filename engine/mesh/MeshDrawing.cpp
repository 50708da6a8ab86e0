/*
 * Draws submeshes at once through a mesh's shared buffer. DrawMeshNow builds a world matrix and
 * DrawMeshNowWithMatrix passes one on; both end in DrawMeshWithMatrix, which sets the device's
 * view and world, draws one submesh or all of them and puts both matrices back.
 */
#include "engine/mesh/MeshDrawing.h"

#include "engine/base/math/QuaternionMath.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/RenderManager.h"

#include <algorithm>

namespace Orvex
{
void DrawMeshSubset(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subset)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    // With three submeshes, subset 7 draws submesh 2. An empty mesh has to leave above: last would
    // be -1, and std::clamp needs a low bound no greater than the high one.
    const int last = static_cast<int>(mesh.GetSubMeshCount()) - 1;
    const SubMesh& sub = mesh.GetSubMesh(static_cast<uint32_t>(std::clamp(subset, 0, last)));
    vbo.DrawVBO(channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
}

void DrawMeshSubsetShared(const ChannelAssigns& channels, Mesh& mesh, int subset)
{
    if (VBO* vbo = mesh.GetSharedVBO(kChannelMaskAll & mesh.GetAvailableChannels()))
        DrawMeshSubset(*vbo, mesh, channels, subset);
}

void DrawMeshWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subset,
                        int worldOnlyFlag)
{
    GfxDevice& device = *GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    // Without a current camera the view already on the device stays in use.
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    device.SetWorldMatrixAndType(matrix, worldOnlyFlag);
    // The -1 has to be caught here: passed further down, it would be clamped to submesh 0.
    if (subset == -1)
    {
        for (uint32_t i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshSubsetShared(channels, mesh, static_cast<int>(i));
    }
    else
        DrawMeshSubsetShared(channels, mesh, subset);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                 int subset)
{
    Matrix4x4f matrix;
    QuaternionToMatrix(rotation, matrix);
    // The fourth column holds the translation, written once the conversion has filled in the
    // rotation.
    matrix.Get(0, 3) = position.x;
    matrix.Get(1, 3) = position.y;
    matrix.Get(2, 3) = position.z;
    DrawMeshWithMatrix(channels, mesh, matrix, subset, 0);
}

void DrawMeshNowWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subset)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subset, 1);
}

} // namespace Orvex
