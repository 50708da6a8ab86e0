/*
 * Appends structures to a byte buffer as blocks and tracks the write position in the open ones on
 * a stack. A pending push, set at first and again by a non-null offset pointer, makes the next
 * value or structure open its own block; other fields go into the block on top. When copies are
 * being reduced, a finished pointee that repeats earlier bytes is cut off again and its pointer
 * redirected.
 */
#include "engine/serialize/streaming/BlobWrite.h"

#include <algorithm>

namespace Orvex
{
namespace
{
bool TargetUses64BitPointers(int platform)
{
    return platform == 19 || platform == 20 || platform == 22 || platform == 24 || platform == 25;
}

uint32_t RoundUp(uint32_t value, uint32_t alignment)
{
    // 13 aligned to 4 gives 16, and 16 stays 16; the early case also keeps an alignment of 0 from
    // dividing by zero.
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}
} // namespace

BlobWriteTransfer::BlobWriteTransfer(std::vector<uint8_t>& output, int flags, int targetPlatform)
    : m_Flags(flags), m_Output(output), m_TargetPlatform(targetPlatform),
      m_Use64BitPointers(targetPlatform == kRunningPlatform ? sizeof(void*) == 8
                                                            : TargetUses64BitPointers(targetPlatform)),
      m_Swap(((flags >> 9) & 1) != 0)
{
}

void BlobWriteTransfer::Push(uint32_t size, const void* data, uint32_t alignment)
{
    uint32_t offset = RoundUp(uint32_t(m_Output.size()), alignment);
    m_Stack.push_back(Record{offset, 0, data, size});
    // Growth is zero-filled, so alignment gaps hold known bytes and do not disturb the comparison
    // in ReduceCopy.
    m_Output.resize(offset + size, 0);
    m_PushPending = false;
}

void BlobWriteTransfer::Pop()
{
    m_Stack.pop_back();
}

uint32_t BlobWriteTransfer::PointerFieldSize() const
{
    return 4 + (m_Use64BitPointers ? 4 : 0) + (IsRunningPlatform() ? 4 : 0);
}

void BlobWriteTransfer::AlignWritePosition(uint32_t alignment)
{
    Record& top = m_Stack.back();
    // Alignment applies to the offset in the whole buffer: in a block at 4, position 2 aligned to
    // 8 becomes position 4, which is offset 8.
    top.position = RoundUp(top.offset + top.position, alignment) - top.offset;
}

void BlobWriteTransfer::Store(uint32_t offset, const void* bytes, uint32_t size)
{
    if (m_Output.size() < offset + size)
        m_Output.resize(offset + size, 0);
    if (m_Swap)
        std::reverse_copy(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size,
                          m_Output.begin() + offset);
    else
        std::memcpy(m_Output.data() + offset, bytes, size);
}

void BlobWriteTransfer::WriteValue(const void* value, uint32_t size, uint32_t alignment)
{
    bool pushed = m_PushPending;
    if (pushed)
        Push(size, value, alignment);
    AlignWritePosition(alignment);
    Record& top = m_Stack.back();
    Store(top.offset + top.position, value, size);
    top.position += size;
    if (pushed)
        Pop();
}

void BlobWriteTransfer::WritePointerValue(uint32_t offset, uint32_t low, uint32_t high)
{
    if (!m_Use64BitPointers)
    {
        Store(offset, &low, 4);
        return;
    }
    if (m_Swap)
    {
        // Store reverses bytes within one 4-byte word, so the two words must also trade places.
        Store(offset, &high, 4);
        Store(offset + 4, &low, 4);
    }
    else
    {
        Store(offset, &low, 4);
        Store(offset + 4, &high, 4);
    }
}

void BlobWriteTransfer::WriteOffsetPtr(bool hasTarget, OffsetPtrReduction& reduction, uint32_t alignment)
{
    m_PushPending = hasTarget;
    uint32_t target = RoundUp(uint32_t(m_Output.size()), alignment);
    Record& top = m_Stack.back();
    uint32_t pointer = top.offset + top.position;
    // The distance counts from the field itself: a field at 8 with its target at 24 stores 16, and
    // null stores 0.
    WritePointerValue(pointer, hasTarget ? target - pointer : 0, 0);
    if (hasTarget)
        reduction = OffsetPtrReduction{pointer, target, uint32_t(m_Output.size())};
    else
        reduction = OffsetPtrReduction();
    top.position += (m_Use64BitPointers ? 8 : 4) + (IsRunningPlatform() ? 4 : 0);
}

void BlobWriteTransfer::ReduceCopy(const OffsetPtrReduction& reduction, uint32_t step)
{
    // A null pointer keeps kNone as its target and has nothing to fold.
    if (!m_ReduceCopy || reduction.targetOffset == OffsetPtrReduction::kNone)
        return;
    uint32_t target = reduction.targetOffset;
    uint32_t length = uint32_t(m_Output.size()) - target;
    for (uint32_t q = 0; q < target; q += step)
    {
        if (q + length <= m_Output.size() && std::memcmp(m_Output.data() + q, m_Output.data() + target, length) == 0)
        {
            WritePointerValue(reduction.pointerOffset, q - reduction.pointerOffset, 0);
            m_Output.resize(reduction.sizeBefore);
            return;
        }
    }
}

} // namespace Orvex
