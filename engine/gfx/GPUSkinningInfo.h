#pragma once

// One skinned renderer's GPU skinning: the renderer describes its source
// vertices once (the five setters, then UpdateSkinSourceData on the device),
// hands over its bone matrices every frame (UpdateSkinBonePoses) and asks
// the device to skin into its destination buffer (SkinOnGPU). Devices
// without GPU skinning give no info (CreateGPUSkinningInfo returns null) and
// the renderer skins on the CPU.

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>

namespace Orvex
{
class VBO;

class GPUSkinningInfo
{
public:
    GPUSkinningInfo() = default;
    virtual ~GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;

    int GetVertexCount() const { return m_VertexCount; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    int GetStride() const { return m_Stride; }
    VBO* GetDestVBO() const { return m_DestVBO; }
    int GetBonesPerVertex() const { return m_BonesPerVertex; }
    void SetVertexCount(int count) { m_VertexCount = count; }
    // Bits of the shader channels: 0 position, 1 normal, 5 tangent.
    void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    // Bytes per source vertex: position, then normal and tangent when present.
    void SetStride(int stride) { m_Stride = stride; }
    // Receives the skinned vertices in its stream 0; not owned.
    void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    // 1, 2 or 4.
    void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }

    // Per vertex `skinData` holds the bone index (1 bone), or the weights
    // then the indices (2 or 4 bones; floats, then int32).
    virtual void UpdateSourceData(const void* vertexData, const void* skinData, bool forceUpload) = 0;
    virtual void UpdateSourceBones(int boneCount, const Matrix4x4f* boneMatrices) = 0;
    // Queues the skinning; flushNow runs every queued one.
    virtual void DoSkinning(bool flushNow) = 0;

protected:
    int32_t m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    int32_t m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int32_t m_BonesPerVertex = 4;
};

} // namespace Orvex
