#pragma once

// The native record behind a script's ComputeBuffer: its element count,
// stride and type flags and the device ID it owns. The OpenGL ES devices
// hand out IDs and move no data, so on them a buffer holds nothing.

#include "engine/scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
class ComputeBuffer
{
public:
    // Kinds whose element count the device can copy into another buffer.
    static constexpr int kCountableTypes = 2 | 4;

    ComputeBuffer(int count, int stride, int type);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int GetCount() const { return m_Count; }
    int GetStride() const { return m_Stride; }
    int GetType() const { return m_Type; }
    int GetDeviceID() const { return m_DeviceID; }

    // Bytes sent to the device: whole elements up to the capacity.
    size_t SetData(const void* data, size_t size);
    // The bytes an upload of size would send (0 for a stride of 0).
    static size_t UploadBytes(int count, int stride, size_t size);
    // True when the device was asked to copy source's count into destination at offset.
    static bool CopyCount(const ComputeBuffer* source, const ComputeBuffer* destination, uint32_t offset);

    // Buffers alive now (any thread).
    static int GetLiveCount();

private:
    int m_Count;
    int m_Stride;
    int m_Type;
    int m_DeviceID = 0;
};

// The record behind a script's ComputeBuffer; null for null or disposed (bindings).
ComputeBuffer* ComputeBufferOfScript(ScriptingObjectPtr buffer);

} // namespace Orvex
