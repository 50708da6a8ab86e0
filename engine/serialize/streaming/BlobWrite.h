#pragma once

// Lays plain structures linked by offset pointers out in one contiguous,
// relocatable byte buffer, field by field through their transfer functions,
// for this platform or another (pointer width 4 or 8, swapped byte order).
// Identical pointees can be folded into one copy.

#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

namespace Orvex
{
// A field that refers to another structure to be laid out: in memory a plain
// pointer, in the blob the distance from the field to its target. Named apart
// from the animation records' relative reference, which resolves in place.
template <class T>
struct BlobPointer
{
    T* target = nullptr;
};

// Where an offset pointer and its target went; 0xfffff three times for null.
struct OffsetPtrReduction
{
    static const uint32_t kNone = 0xfffff;
    uint32_t pointerOffset = kNone;
    uint32_t targetOffset = kNone;
    uint32_t sizeBefore = kNone;
};

class BlobWriteTransfer
{
public:
    static constexpr int kRunningPlatform = -2;
    static constexpr uint32_t kSwapEndianFlag = 0x200;

    BlobWriteTransfer(std::vector<uint8_t>& output, int flags, int targetPlatform);

    void Push(uint32_t size, const void* data, uint32_t alignment);
    void Pop();
    void WritePointerValue(uint32_t offset, uint32_t low, uint32_t high);
    void WriteOffsetPtr(bool hasTarget, OffsetPtrReduction& reduction, uint32_t alignment);
    void ReduceCopy(const OffsetPtrReduction& reduction, uint32_t step);
    bool IsRunningPlatform() const { return m_TargetPlatform == kRunningPlatform; }
    void SetReduceCopy(bool reduce) { m_ReduceCopy = reduce; }
    bool Uses64BitPointers() const { return m_Use64BitPointers; }
    int GetFlags() const { return m_Flags; }

    // A plain value or a structure with a Transfer template.
    template <class T>
    void Transfer(T& data, const char* = nullptr)
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            WriteValue(&data, sizeof(T), uint32_t(alignof(T)));
        else
            TransferStructure(data);
    }

    template <class T>
    void Transfer(BlobPointer<T>& pointer, const char* = nullptr)
    {
        bool pushed = m_PushPending;
        if (pushed)
            Push(PointerFieldSize(), &pointer, 4);
        AlignWritePosition(4);
        OffsetPtrReduction reduction;
        WriteOffsetPtr(pointer.target != nullptr, reduction, 4);
        if (pointer.target != nullptr)
        {
            Transfer(*pointer.target);
            m_PushPending = false;
        }
        ReduceCopy(reduction, 4);
        if (pushed)
            Pop();
    }

private:
    struct Record
    {
        uint32_t offset;
        uint32_t position;
        const void* data;
        uint32_t size;
    };

    template <class T>
    void TransferStructure(T& data)
    {
        bool pushed = m_PushPending;
        if (pushed)
            Push(uint32_t(sizeof(T)), &data, uint32_t(alignof(T) < 16 ? alignof(T) : 16));
        data.Transfer(*this);
        if (pushed)
            Pop();
    }

    uint32_t PointerFieldSize() const;
    void AlignWritePosition(uint32_t alignment);
    void WriteValue(const void* value, uint32_t size, uint32_t alignment);
    void Store(uint32_t offset, const void* bytes, uint32_t size);

    int m_Flags;
    std::vector<uint8_t>& m_Output;
    int m_TargetPlatform;
    bool m_PushPending = true;
    bool m_ReduceCopy = false;
    bool m_Use64BitPointers;
    bool m_Swap;
    std::deque<Record> m_Stack;
};

} // namespace Orvex
