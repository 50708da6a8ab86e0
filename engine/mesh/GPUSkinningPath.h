#pragma once

// Where a device that skins on the GPU (OpenGL ES 3.0 transform feedback)
// plugs into the skinned renderers. With no path installed, or when the
// path gives a renderer no state, skinning runs on the CPU job workers.
// Used only for skin without blend shapes or cloth: the source vertices and
// influences are uploaded once (again after a mesh edit), then only the
// bone matrices each frame.

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/VertexData.h"

namespace Orvex
{
class VBO;

class GPUSkinningPath
{
public:
    virtual ~GPUSkinningPath() = default;
    // Per-renderer state, or null when this device cannot skin on the GPU.
    virtual void* CreateSkinningInfo() = 0;
    virtual void DeleteSkinningInfo(void* info) = 0;
    // The mesh's vertices and its influences (bonesPerVertex per vertex), written into `destination`.
    virtual void UpdateSkinSourceData(void* info, const VertexBufferData& vertices, const void* influences,
                                      int bonesPerVertex, VBO& destination, bool sourceChanged) = 0;
    virtual void UpdateSkinBonePoses(void* info, int boneCount, const Matrix4x4f* poses) = 0;
    // `last`: the last GPU-skinned renderer of this pass.
    virtual void SkinOnGPU(void* info, bool last) = 0;
};

// A device without GPU skinning: every renderer stays on the CPU.
class NullGPUSkinningPath : public GPUSkinningPath
{
public:
    void* CreateSkinningInfo() override { return nullptr; }
    void DeleteSkinningInfo(void*) override {}
    void UpdateSkinSourceData(void*, const VertexBufferData&, const void*, int, VBO&, bool) override {}
    void UpdateSkinBonePoses(void*, int, const Matrix4x4f*) override {}
    void SkinOnGPU(void*, bool) override {}
};

// Null restores the null path. The device that offers GPU skinning installs itself.
void SetGPUSkinningPath(GPUSkinningPath* path);
GPUSkinningPath& GetGPUSkinningPath();

} // namespace Orvex
