/*
 * Forwards skinning calls to the current graphics device and turns them into no-ops when there is
 * no device or a needed pointer is null. The device is looked up on every call, so none is held
 * between calls. A single path object is registered at install time and recognised by its address
 * at removal. A separate check decides whether a vertex stream has the tightly packed layout that
 * can be skinned this way.
 */
#include "engine/mesh/DeviceGPUSkinningPath.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/mesh/VertexData.h"

namespace Orvex
{
namespace
{
DeviceGPUSkinningPath g_DevicePath;
} // namespace

// A null result tells the caller that there is no GPU skinning, so it has to be expected.
GPUSkinningInfo* DeviceGPUSkinningPath::CreateSkinningInfo()
{
    return IsGfxDevice() ? GetGfxDevice()->CreateGPUSkinningInfo() : nullptr;
}

void DeviceGPUSkinningPath::DeleteSkinningInfo(GPUSkinningInfo* info)
{
    // Without a device its GL objects went with the context; as with the
    // renderers' vertex buffers, nothing is left to delete through.
    if (info != nullptr && IsGfxDevice())
        GetGfxDevice()->DeleteGPUSkinningInfo(info);
}

void DeviceGPUSkinningPath::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                                                 bool forceUpload)
{
    if (info != nullptr && vertices != nullptr && influences != nullptr && IsGfxDevice())
        GetGfxDevice()->UpdateSkinSourceData(info, vertices, influences, forceUpload);
}

void DeviceGPUSkinningPath::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info != nullptr && poses != nullptr && IsGfxDevice())
        GetGfxDevice()->UpdateSkinBonePoses(info, boneCount, poses);
}

void DeviceGPUSkinningPath::SkinOnGPU(GPUSkinningInfo* info, bool last)
{
    if (info != nullptr && IsGfxDevice())
        GetGfxDevice()->SkinOnGPU(info, last);
}

// Walks the channels in their required order and demands that each starts where the previous one
// ended. Position, normal and tangent lie at 0, 12 and 24 with a stride of 40; without normals the
// tangent moves to 12 and the stride is 28.
bool IsGPUSkinnableStream(const StreamInfo& stream, const ChannelInfo* channels)
{
    constexpr uint32_t kSkinnable = kChannelMaskPosition | kChannelMaskNormal | kChannelMaskTangent;
    // Position is required, and any channel beyond the three would break the packing.
    if ((stream.channelMask & kChannelMaskPosition) == 0 || (stream.channelMask & ~kSkinnable) != 0)
        return false;
    struct Expected
    {
        int channel;
        uint8_t dimension;
    };
    uint32_t offset = 0;
    for (const Expected& expected :
         {Expected{kShaderChannelVertex, 3}, Expected{kShaderChannelNormal, 3}, Expected{kShaderChannelTangent, 4}})
    {
        if ((stream.channelMask & (1u << expected.channel)) == 0)
            continue;
        const ChannelInfo& channel = channels[expected.channel];
        if (channel.stream != 0 || channel.offset != offset || channel.format != kChannelFormatFloat ||
            channel.dimension != expected.dimension)
            return false;
        offset += 4u * expected.dimension;
    }
    // A larger stride would mean padding after the last channel.
    return stream.stride == offset;
}

void InstallDeviceGPUSkinningPath()
{
    SetGPUSkinningPath(&g_DevicePath);
}

void RemoveDeviceGPUSkinningPath()
{
    // A path installed after ours (a test's) is left to whoever installed it.
    if (&GetGPUSkinningPath() == &g_DevicePath)
        SetGPUSkinningPath(nullptr);
}

} // namespace Orvex
