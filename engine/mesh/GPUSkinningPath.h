#pragma once

// Where a device that skins on the GPU (OpenGL ES 3.0 transform feedback)
// plugs into the skinned renderers. With no path installed, or when the
// path gives a renderer no info, skinning runs on the CPU job workers.
// Used only for skin without blend shapes or cloth: the renderer describes
// its source on the info (the info's five setters) and uploads the source
// vertices and influences once (again after a mesh edit), then only the
// bone matrices each frame.

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/GPUSkinningInfo.h"

namespace Orvex
{
class GPUSkinningPath
{
public:
    virtual ~GPUSkinningPath() = default;
    // Per-renderer state, or null when this device cannot skin on the GPU.
    virtual GPUSkinningInfo* CreateSkinningInfo() = 0;
    virtual void DeleteSkinningInfo(GPUSkinningInfo* info) = 0;
    // `vertices`: info's vertex count times its stride bytes (position, then
    // normal and tangent as its channel mask says, floats); `influences`: per
    // vertex the bone index (1 bone per vertex) or the weights then the
    // indices (2 or 4). `forceUpload`: the data changed since the last upload.
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                                      bool forceUpload) = 0;
    // Column-major bone matrices, one per bind pose.
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;
    // `last`: the last GPU-skinned renderer of this pass; the queued skinning runs then.
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool last) = 0;
};

// A device without GPU skinning: every renderer stays on the CPU.
class NullGPUSkinningPath : public GPUSkinningPath
{
public:
    GPUSkinningInfo* CreateSkinningInfo() override { return nullptr; }
    void DeleteSkinningInfo(GPUSkinningInfo*) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
};

// Null restores the null path. The mesh module installs the graphics device's path at its start.
void SetGPUSkinningPath(GPUSkinningPath* path);
GPUSkinningPath& GetGPUSkinningPath();

} // namespace Orvex
