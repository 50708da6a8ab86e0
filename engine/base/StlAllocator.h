/*
 * Lets standard containers draw from one memory label by forwarding to AllocateWithLabel and
 * FreeWithLabel; the label is part of the type and the allocator holds no state.
 */
#pragma once

// A standard-library allocator that takes its memory from one label:
//   std::vector<int, StlLabelAllocator<int, kMemDynamicArray>> values;

#include "engine/base/MemoryManager.h"

#include <cstddef>

namespace Orvex
{
template <class T, MemoryLabel Label>
class StlLabelAllocator
{
public:
    typedef T value_type;

    StlLabelAllocator() noexcept = default;
    template <class U>
    StlLabelAllocator(const StlLabelAllocator<U, Label>&) noexcept
    {
    }
    // Needed because the standard's default rebinding handles type parameters, and Label is a
    // value.
    template <class U>
    struct rebind
    {
        typedef StlLabelAllocator<U, Label> other;
    };

    T* allocate(size_t n) { return static_cast<T*>(AllocateWithLabel(n * sizeof(T), Label, alignof(T), "", 0)); }
    void deallocate(T* p, size_t) noexcept { FreeWithLabel(p, Label); }

    // Without state, memory from one instance can be freed through another.
    template <class U>
    bool operator==(const StlLabelAllocator<U, Label>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const StlLabelAllocator<U, Label>&) const noexcept
    {
        return false;
    }
};

} // namespace Orvex
