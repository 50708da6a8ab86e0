#pragma once

// Index lists made on the CPU that one vertex buffer is drawn with frame
// after frame (the gathered ranges of a standing static batch, quads turned
// into triangles) kept in buffers of their own, so that such a draw binds a
// buffer instead of writing its indices into the shared stream again: a map,
// a copy and an unmap, with their binds, every draw. A list is kept the second
// time it is drawn, so that one drawn once costs no buffer; when every slot is
// taken the one drawn longest ago makes room. Kept buffers are never written
// again, so a draw still reading one never waits. Main thread only.

#include <cstdint>
#include <vector>

namespace Orvex
{
class DataBufferGLES30;

class KeptIndexListsGLES30
{
public:
    static constexpr int kSlots = 8;
    // Longer lists are written for each draw: they are seldom drawn alike twice.
    static constexpr uint32_t kMostIndices = 8192;

    KeptIndexListsGLES30() = default;
    ~KeptIndexListsGLES30() { Release(); }
    KeptIndexListsGLES30(const KeptIndexListsGLES30&) = delete;
    KeptIndexListsGLES30& operator=(const KeptIndexListsGLES30&) = delete;

    // The buffer that holds exactly these indices from its start, made now when the list was
    // drawn once before; null when the caller is to write them for this draw.
    DataBufferGLES30* Find(const uint16_t* indices, uint32_t count);
    // Returns the buffers to the pool and forgets the lists.
    void Release();
    // The context lost its objects: the buffers go without deleting their names.
    void Forget();
    // Lists held in a buffer now.
    int GetKeptCount() const;

private:
    struct Entry
    {
        std::vector<uint16_t> indices;
        uint64_t hash = 0;
        uint64_t used = 0;
        DataBufferGLES30* buffer = nullptr;
    };

    Entry m_Entries[kSlots];
    uint64_t m_Clock = 0;
};

} // namespace Orvex
