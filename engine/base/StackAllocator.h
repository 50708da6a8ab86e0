#pragma once

// Last-in-first-out temporary memory from one block owned by one thread (or
// one owner), with no locking. Requests that do not fit overflow to the
// "TempOverflow" label. TLSAllocator is the one allocator the memory manager
// sees for label 78: it forwards to the calling thread's StackAllocator.

#include "engine/base/BaseAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex
{
class ProcessMemoryManager;

class StackAllocator : public BaseAllocator
{
public:
    // `manager` routes the overflow; null means the process's manager.
    StackAllocator(size_t blockSize, const char* name, ProcessMemoryManager* manager = nullptr);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool Owns(const void* p) const override;
    size_t BlockSize(const void* p) const override;
    // Resizes the block; only while the stack is empty.
    bool SetBlockSize(size_t bytes);

    // p is the top, or lies in the block while the stack is not empty.
    bool OwnsInBlock(const void* p) const;
    bool OwnsOverflow(const void* p) const;
    bool IsEmpty() const { return m_Top == nullptr; }
    char* BlockStart() const { return m_Block; }
    size_t BlockBytes() const { return m_BlockSize; }
    void* Top() const { return m_Top; }

private:
    static const size_t kHeaderSize = 8;
    static const uint32_t kFreedBit = 1;

    bool InBlock(const void* p) const
    {
        return static_cast<const char*>(p) >= m_Block && static_cast<const char*>(p) < m_Block + m_BlockSize;
    }
    uint32_t& HeaderWord(const void* p) const
    {
        return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 4);
    }
    uint32_t& PreviousTopOffset(const void* p) const
    {
        return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 8);
    }
    char* PreviousTop(const void* p) const
    {
        uint32_t offset = PreviousTopOffset(p);
        return offset == 0 ? nullptr : m_Block + offset;
    }
    char* FirstFreeByte() const;
    BaseAllocator* Overflow() const;

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top;
    ProcessMemoryManager* m_Manager;
};

template <class T>
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    TLSAllocator(const char* name, ProcessMemoryManager* manager = nullptr);
    ~TLSAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool Owns(const void* p) const override;
    bool IsActiveForThread() const override;
    size_t UsedBytes() const override;
    size_t UsedBytesWithOverhead() const override;
    size_t ReservedBytes() const override;
    size_t BlockSize(const void* p) const override;
    void AttachThread(T* allocator) override;
    void DetachThread() override;

    // Frees p when the calling thread's stack allocator takes it; false otherwise.
    bool TryDeallocate(void* p);
    // Reallocates p when the calling thread's stack allocator takes it; null otherwise.
    void* TryReallocate(void* p, size_t size, size_t align);
    T* ThreadAllocator() const;

    // The calling thread's stack allocator would free or reallocate p: p is
    // its top, lies in its block while it is not empty, or is owned by the
    // overflow label's allocator.
    bool Takes(const void* p) const;

    // Number of TLSAllocator objects alive (there should be one).
    static int InstanceCount();

private:
    // Statistics only: other threads' counters are read without a lock.
    size_t SumOverThreads(size_t (T::*counter)() const) const;

    std::atomic<T*> m_Slots[kMaxThreads];
    ProcessMemoryManager* m_Manager;
};

extern template class TLSAllocator<StackAllocator>;

} // namespace Orvex
