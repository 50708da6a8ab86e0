#pragma once

// The uniform blocks of the OpenGL ES 3.0 device's programs: one CPU copy
// and one GL uniform buffer per distinct (block name, block size). Values
// are written piecewise while a draw is prepared; Flush sends each changed
// block in one glBufferData and binds the blocks the coming draw uses.
// Keys keep the whole block size, so blocks up to the device limit (65,536
// bytes and more) stay distinct. Main thread only.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex
{
struct UniformBufferKey
{
    int32_t nameID;
    int32_t size; // bytes

    bool operator==(const UniformBufferKey& other) const { return nameID == other.nameID && size == other.size; }
};

struct UniformBufferEntry
{
    uint8_t* data; // size bytes, zeroed at creation
    GLuint buffer;
    int16_t bindingIndex; // -1: not bound for the coming draw
    uint8_t dirty;
};

class UniformBufferCacheGLES30
{
public:
    UniformBufferCacheGLES30() = default;
    ~UniformBufferCacheGLES30();
    UniformBufferCacheGLES30(const UniformBufferCacheGLES30&) = delete;
    UniformBufferCacheGLES30& operator=(const UniformBufferCacheGLES30&) = delete;

    // Registers a block; a known (name, size) is left alone. Sizes of 0 or
    // less are refused.
    void SetConstantBufferInfo(int nameID, int size);
    // The entry index (-1 when unknown); a binding index of 0 or more is
    // remembered for the next Flush.
    int FindAndBind(int nameID, int bindingIndex, int size);
    // Marks the block dirty only when the bytes change. Writes past the
    // block's end are refused.
    void UpdateData(int index, int offset, const void* source, int length);
    void ResetBindings();
    void Flush();
    // Frees the CPU copies and deletes the GL buffers.
    void Clear();
    // The context lost its objects: drops everything without deleting.
    void Forget();

    size_t GetCount() const { return m_Keys.size(); }
    const UniformBufferKey& GetKey(int index) const { return m_Keys[static_cast<size_t>(index)]; }
    const UniformBufferEntry& GetEntry(int index) const { return m_Entries[static_cast<size_t>(index)]; }

private:
    int Find(int nameID, int size) const;

    std::vector<UniformBufferKey> m_Keys;
    std::vector<UniformBufferEntry> m_Entries;
};

} // namespace Orvex
