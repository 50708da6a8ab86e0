// The 3.0 device's uniform blocks: programs announce them when linked, the
// built-in matrices that live in them are written into the cache while a
// draw is prepared, and the changed blocks go up just before the draw.

#include "engine/base/Log.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"

namespace Orvex
{
void GfxDeviceGLES30::SetConstantBufferInfo(int nameID, int size)
{
    const int limit = GetGraphicsCaps().maxUniformBlockSize;
    if (limit > 0 && size > limit)
    {
        ErrorStringFormat("Uniform block '%s' of %d bytes is larger than the device allows (%d bytes)",
                          FastPropertyName::GetName(nameID), size, limit);
        return;
    }
    m_UniformBuffers.SetConstantBufferInfo(nameID, size);
}

void GfxDeviceGLES30::PrepareUniformBlocks(const GpuProgramParameters* params)
{
    // Only the blocks of the program about to draw are bound for it.
    m_UniformBuffers.ResetBindings();
    m_DrawParams = params;
    if (params == nullptr)
        return;
    for (const GpuProgramParameters::ConstantBuffer& block : params->GetConstantBuffers())
        m_UniformBuffers.FindAndBind(block.name.id, block.bindIndex, block.size);
}

bool GfxDeviceGLES30::WriteUniformBlockData(const BuiltinParameterSlot& slot, const void* data, int bytes)
{
    if (m_DrawParams == nullptr)
        return true;
    for (const GpuProgramParameters::ConstantBuffer& block : m_DrawParams->GetConstantBuffers())
    {
        if (block.name.id != slot.constantBuffer)
            continue;
        const int index = m_UniformBuffers.FindAndBind(block.name.id, block.bindIndex, block.size);
        if (index >= 0)
            m_UniformBuffers.UpdateData(index, slot.location, data, bytes);
        return true;
    }
    // A block the program does not have: nothing to write.
    return true;
}

} // namespace Orvex
