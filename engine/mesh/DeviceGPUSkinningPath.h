#pragma once

// The GPU skinning path over the current graphics device's skinning calls.
// Whether a renderer skins on the GPU is the device's answer to
// CreateGPUSkinningInfo (null on OpenGL ES 2.0 and where the driver cannot),
// asked when the renderer wakes, so the path can be installed before any
// device exists.

#include "engine/mesh/GPUSkinningPath.h"

namespace Orvex
{
struct ChannelInfo;
struct StreamInfo;

class DeviceGPUSkinningPath : public GPUSkinningPath
{
public:
    GPUSkinningInfo* CreateSkinningInfo() override;
    void DeleteSkinningInfo(GPUSkinningInfo* info) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                              bool forceUpload) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool last) override;
};

// True when a mesh's first stream is laid out as the GPU skinning reads and
// writes it: position, then normal and tangent when present, all floats,
// packed, and nothing else. Other layouts are skinned on the CPU.
bool IsGPUSkinnableStream(const StreamInfo& stream, const ChannelInfo* channels);

// Called by the mesh module's start and shutdown.
void InstallDeviceGPUSkinningPath();
void RemoveDeviceGPUSkinningPath();

} // namespace Orvex
