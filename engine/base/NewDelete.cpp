// The program's global allocation functions: every operator new and delete of
// the process (engine, libraries, tests) goes through the memory manager
// under the "NewDelete" label. They never throw: a failed allocation returns
// null after the out-of-memory report.
//
// This object is forced into every executable that links engine_base (the
// build passes -u OrvexGlobalNewDeleteAnchor), so the replacement holds even
// in programs that call nothing else of the library.

#include "engine/base/MemoryManager.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include <cstddef>
#include <new>

using namespace Orvex;

extern "C" int OrvexGlobalNewDeleteAnchor;
int OrvexGlobalNewDeleteAnchor = 0;

namespace
{

__attribute__((noinline)) void* NewBlockFully(size_t size, size_t align, const char* file, int options)
{
    return GetMemoryManager().AllocateInline(size, align, kMemNewDelete, options, file, 0);
}

// The common small block is taken without a call (and so without a frame).
inline void* NewBlock(size_t size, size_t align, const char* file, int options = kAllocateOptionNone)
{
    if (size == 0)
        size = 4;
    if (ProcessMemoryManager* manager = gMemoryManager.load(std::memory_order_acquire))
    {
        if (void* p = manager->TryAllocateSmall(size, align, kMemNewDelete))
            return p;
    }
    return NewBlockFully(size, align, file, options);
}

// The nothrow forms return null without the out-of-memory report.
inline void* NewBlockQuiet(size_t size, size_t align, const char* file)
{
    return NewBlock(size, align, file, kAllocateOptionReturnNullIfOutOfMemory);
}

__attribute__((noinline)) void DeleteBlockFully(void* p)
{
    GetMemoryManager().DeallocateInline(p, kMemNewDelete);
}

inline void DeleteBlock(void* p)
{
    if (p == nullptr)
        return;
    if (ProcessMemoryManager* manager = gMemoryManager.load(std::memory_order_acquire))
    {
        if (manager->TryDeallocateSmall(p))
            return;
    }
    DeleteBlockFully(p);
}

} // namespace

void* operator new(size_t size)
{
    return NewBlock(size, 16, "Overloaded New");
}

void* operator new[](size_t size)
{
    return NewBlock(size, 16, "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockQuiet(size, 16, "Overloaded New");
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockQuiet(size, 16, "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t align)
{
    return NewBlock(size, static_cast<size_t>(align), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t align)
{
    return NewBlock(size, static_cast<size_t>(align), "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewBlockQuiet(size, static_cast<size_t>(align), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewBlockQuiet(size, static_cast<size_t>(align), "Overloaded New[]");
}

void operator delete(void* p) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p) noexcept
{
    DeleteBlock(p);
}

void operator delete(void* p, size_t) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p, size_t) noexcept
{
    DeleteBlock(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    DeleteBlock(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    DeleteBlock(p);
}

void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    DeleteBlock(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteBlock(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteBlock(p);
}
