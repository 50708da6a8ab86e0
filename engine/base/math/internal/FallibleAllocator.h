#pragma once

#include "engine/base/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace Orvex
{
// A standard-library allocator for work that can give up when memory runs
// out: it asks for a quiet null and turns it into std::bad_alloc, which the
// owner catches to fail its operation instead of touching a null block.
template <class T, MemoryLabel Label>
struct FallibleAllocator
{
    using value_type = T;

    FallibleAllocator() noexcept = default;
    template <class U>
    FallibleAllocator(const FallibleAllocator<U, Label>&) noexcept
    {
    }
    template <class U>
    struct rebind
    {
        using other = FallibleAllocator<U, Label>;
    };

    T* allocate(size_t n)
    {
        void* p = n > SIZE_MAX / sizeof(T)
                      ? nullptr
                      : AllocateWithLabelAndOptions(n * sizeof(T), alignof(T) < 16 ? 16 : alignof(T), Label,
                                                    kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { FreeWithLabel(p, Label); }

    template <class U>
    bool operator==(const FallibleAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};

} // namespace Orvex
