/*
 * Serves temporary memory by moving a top pointer through one block, and forwards label-wide calls
 * to the calling thread's own stack. Two 32-bit words precede an allocation p in the block: the
 * previous top's offset at p - 8, and at p - 4 the size shifted left by one, with a freed bit
 * below it. They chain the allocations from m_Top downwards, and Deallocate unwinds that chain.
 * AttachThread puts a stack into the thread-local pointer, which calls use, and into a shared
 * slot, which the statistics walk. DetachThread undoes both and destroys the stack.
 */
#include "engine/base/StackAllocator.h"

#include "engine/base/Log.h"
#include "engine/base/internal/LowLevelAllocator.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include <cstring>

namespace Orvex
{
namespace
{

// The calling thread's stack allocator (null for threads that have none).
thread_local StackAllocator* tThreadStack = nullptr;

// align must be a power of two: 20 with align 16 gives 35 & ~15 = 32.
uintptr_t AlignUp(uintptr_t value, size_t align)
{
    return (value + align - 1) & ~uintptr_t(align - 1);
}

} // namespace

// m_BlockSize is derived from m_Block, so m_Block must stay declared first. If no block is
// obtained the size is 0, and requests go to the overflow until SetBlockSize succeeds.
StackAllocator::StackAllocator(size_t blockSize, const char* name, ProcessMemoryManager* manager)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Obtain(blockSize))),
      m_BlockSize(m_Block != nullptr ? blockSize : 0), m_Top(nullptr), m_Manager(manager)
{
    SetReserved(m_BlockSize);
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Release(m_Block);
}

BaseAllocator* StackAllocator::Overflow() const
{
    ProcessMemoryManager& manager = m_Manager != nullptr ? *m_Manager : GetMemoryManager();
    return manager.AllocatorForLabel(kMemTempOverflow);
}

char* StackAllocator::FirstFreeByte() const
{
    return m_Top != nullptr ? m_Top + (HeaderWord(m_Top) >> 1) : m_Block;
}

void* StackAllocator::Allocate(size_t size, size_t align)
{
    // The 8 header bytes rounded up to a multiple of align, so that p stays aligned: 8 for align
    // 8, 16 for align 16.
    size_t header = (align + 7) & ~(align - 1);
    uintptr_t aligned = AlignUp(reinterpret_cast<uintptr_t>(FirstFreeByte()), align);
    size_t offset = aligned - reinterpret_cast<uintptr_t>(m_Block);
    // offset < m_BlockSize must be tested before the unsigned subtraction. Size 20 with align 16
    // needs AlignUp(36, 16) = 48 bytes.
    if (m_Block != nullptr && size <= BlockHeaderWord::kMaxSize && offset < m_BlockSize &&
        m_BlockSize - offset >= AlignUp(size + header, align))
    {
        char* p = reinterpret_cast<char*>(aligned) + header;
        // Offset 0 can stand for "no previous top" because p lies at least 8 bytes past the block
        // start.
        PreviousTopOffset(p) = m_Top != nullptr ? static_cast<uint32_t>(m_Top - m_Block) : 0;
        HeaderWord(p) = static_cast<uint32_t>(size << 1);
        m_Top = p;
        CountIn(size, kHeaderSize);
        return p;
    }
    BaseAllocator* overflow = Overflow();
    // The overflow gets an alignment of at least 16: 8 becomes (7 | 15) + 1 = 16, while 32 stays
    // 32.
    return overflow != nullptr ? overflow->Allocate(size, ((align - 1) | 15) + 1) : nullptr;
}

// Accepts frees in any order, but space comes back from the top down. After allocating A, B and C,
// freeing B just marks it; freeing C then pops both C and B and makes A the top.
void StackAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (p == m_Top)
    {
        CountOut(HeaderWord(p) >> 1, kHeaderSize);
        m_Top = PreviousTop(p);
        // These allocations were counted out when they were marked, so the loop moves the top
        // without counting them again.
        while (m_Top != nullptr && (HeaderWord(m_Top) & kFreedBit) != 0)
            m_Top = PreviousTop(m_Top);
        return;
    }
    if (InBlock(p))
    {
        CountOut(HeaderWord(p) >> 1, kHeaderSize);
        HeaderWord(p) |= kFreedBit;
        return;
    }
    if (BaseAllocator* overflow = Overflow())
        overflow->Deallocate(p);
}

void* StackAllocator::Reallocate(void* p, size_t size, size_t align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (!InBlock(p))
    {
        BaseAllocator* overflow = Overflow();
        return overflow != nullptr ? overflow->Reallocate(p, size, ((align - 1) | 15) + 1) : nullptr;
    }
    size_t old = HeaderWord(p) >> 1;
    uintptr_t firstFree = AlignUp(reinterpret_cast<uintptr_t>(FirstFreeByte()), align);
    intptr_t remaining =
        static_cast<intptr_t>(m_BlockSize) - static_cast<intptr_t>(firstFree - reinterpret_cast<uintptr_t>(m_Block));
    if (remaining < 0)
        remaining = 0;
    // Growing in place needs the top allocation, because another one has a neighbour above it. The
    // limit is strict: with old 100 and remaining 50 the top can reach 149 bytes, while 150 goes
    // to Allocate.
    bool canResize = (p == m_Top || old >= size) && (reinterpret_cast<uintptr_t>(p) & (align - 1)) == 0 &&
                     static_cast<size_t>(remaining) + old > size && size <= BlockHeaderWord::kMaxSize;
    if (canResize)
    {
        HeaderWord(p) = static_cast<uint32_t>(size << 1) | (HeaderWord(p) & kFreedBit);
        AddUsed(static_cast<ptrdiff_t>(size) - static_cast<ptrdiff_t>(old));
        return p;
    }
    void* q = Allocate(size, align);
    if (q == nullptr)
        return nullptr;
    memcpy(q, p, old < size ? old : size);
    // If q lies in the block, p is no longer the top and is just marked freed. If q came from the
    // overflow, p may still be the top and is popped.
    Deallocate(p);
    return q;
}

bool StackAllocator::OwnsInBlock(const void* p) const
{
    return p != nullptr && (p == m_Top || (m_Top != nullptr && InBlock(p)));
}

bool StackAllocator::OwnsOverflow(const void* p) const
{
    BaseAllocator* overflow = Overflow();
    return overflow != nullptr && overflow->Owns(p);
}

bool StackAllocator::Owns(const void* p) const
{
    return OwnsInBlock(p) || OwnsOverflow(p);
}

size_t StackAllocator::BlockSize(const void* p) const
{
    return HeaderWord(p) >> 1;
}

// Resizing may move the block and leave earlier pointers dangling, hence the empty stack. On
// failure m_Block and m_BlockSize are left unchanged.
bool StackAllocator::SetBlockSize(size_t bytes)
{
    if (m_Top != nullptr)
        return false;
    char* block = m_Block != nullptr ? static_cast<char*>(LowLevelAllocator::Resize(m_Block, bytes))
                                     : static_cast<char*>(LowLevelAllocator::Obtain(bytes));
    if (block == nullptr)
        return false;
    m_Block = block;
    m_BlockSize = bytes;
    SetReserved(bytes);
    return true;
}

namespace
{

// All instances share the one thread-local slot, hence the count.
std::atomic<int> gTLSAllocatorInstances{0};

} // namespace

template <class T>
int TLSAllocator<T>::InstanceCount()
{
    return gTLSAllocatorInstances.load(std::memory_order_relaxed);
}

template <class T>
TLSAllocator<T>::TLSAllocator(const char* name, ProcessMemoryManager* manager) : BaseAllocator(name), m_Manager(manager)
{
    if (gTLSAllocatorInstances.load(std::memory_order_relaxed) != 0)
    {
        ReportLogEntry("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, "", 18,
                       kLogModeError);
    }
    gTLSAllocatorInstances.fetch_add(1, std::memory_order_relaxed);
    for (auto& slot : m_Slots)
        slot.store(nullptr, std::memory_order_relaxed);
}

template <class T>
TLSAllocator<T>::~TLSAllocator()
{
    gTLSAllocatorInstances.fetch_sub(1, std::memory_order_relaxed);
}

template <class T>
T* TLSAllocator<T>::ThreadAllocator() const
{
    return tThreadStack;
}

template <class T>
void* TLSAllocator<T>::Allocate(size_t size, size_t align)
{
    T* stack = tThreadStack;
    return stack != nullptr ? stack->Allocate(size, align) : nullptr;
}

template <class T>
bool TLSAllocator<T>::Takes(const void* p) const
{
    T* stack = tThreadStack;
    return stack != nullptr && (stack->OwnsInBlock(p) || stack->OwnsOverflow(p));
}

template <class T>
void* TLSAllocator<T>::TryReallocate(void* p, size_t size, size_t align)
{
    if (!Takes(p))
        return nullptr;
    return tThreadStack->Reallocate(p, size, align);
}

template <class T>
void* TLSAllocator<T>::Reallocate(void* p, size_t size, size_t align)
{
    return TryReallocate(p, size, align);
}

template <class T>
bool TLSAllocator<T>::TryDeallocate(void* p)
{
    if (!Takes(p))
        return false;
    tThreadStack->Deallocate(p);
    return true;
}

template <class T>
void TLSAllocator<T>::Deallocate(void* p)
{
    T* stack = tThreadStack;
    if (stack != nullptr)
        stack->Deallocate(p);
}

template <class T>
bool TLSAllocator<T>::Owns(const void* p) const
{
    T* stack = tThreadStack;
    if (stack == nullptr)
        return false;
    return stack->Owns(p);
}

template <class T>
bool TLSAllocator<T>::IsActiveForThread() const
{
    return tThreadStack != nullptr;
}

// The acquire load pairs with the exchange in AttachThread, so a stack found in a slot is seen
// fully constructed.
template <class T>
size_t TLSAllocator<T>::SumOverThreads(size_t (T::*counter)() const) const
{
    size_t total = 0;
    for (auto& slot : m_Slots)
        if (T* stack = slot.load(std::memory_order_acquire))
            total += (stack->*counter)();
    return total;
}

template <class T>
size_t TLSAllocator<T>::UsedBytes() const
{
    return SumOverThreads(&T::UsedBytes);
}

template <class T>
size_t TLSAllocator<T>::UsedBytesWithOverhead() const
{
    return SumOverThreads(&T::UsedBytesWithOverhead);
}

template <class T>
size_t TLSAllocator<T>::ReservedBytes() const
{
    return SumOverThreads(&T::ReservedBytes);
}

template <class T>
size_t TLSAllocator<T>::BlockSize(const void* p) const
{
    return *reinterpret_cast<const uint32_t*>(static_cast<const char*>(p) - 4) >> 1;
}

template <class T>
void TLSAllocator<T>::AttachThread(T* allocator)
{
    tThreadStack = allocator;
    for (auto& slot : m_Slots)
    {
        // A failed exchange overwrites expected with the slot's value, so it is reset for each
        // slot. With all 128 slots taken, the stack still serves its thread but is missing from
        // the sums.
        T* expected = nullptr;
        if (slot.compare_exchange_strong(expected, allocator, std::memory_order_acq_rel))
            break;
    }
}

template <class T>
void TLSAllocator<T>::DetachThread()
{
    T* stack = tThreadStack;
    if (stack == nullptr)
        return;
    // The thread pointer and the slot are cleared before the destructor runs, so later lookups no
    // longer find the stack.
    tThreadStack = nullptr;
    for (auto& slot : m_Slots)
    {
        T* expected = stack;
        if (slot.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            break;
    }
    ProcessMemoryManager& manager = m_Manager != nullptr ? *m_Manager : GetMemoryManager();
    // Destruction and freeing are separate steps, so the stack must have been constructed in
    // kMemManager memory of this manager.
    stack->~T();
    manager.Deallocate(stack, kMemManager);
}

template class TLSAllocator<StackAllocator>;

} // namespace Orvex
