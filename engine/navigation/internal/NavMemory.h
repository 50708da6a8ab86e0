#pragma once

// Allocation for the navigation core: 16-byte aligned blocks under the one
// navigation memory label. A null result means out of memory.

#include "engine/base/MemoryManager.h"

#include <cstddef>

namespace Orvex
{
MemoryLabel navMemoryLabel();

inline void* navAllocate(std::size_t size)
{
    return AllocateWithLabelAndOptions(size, 16, navMemoryLabel(), kAllocateOptionNone, "", 0);
}
inline void* navReallocate(void* p, std::size_t size)
{
    return ReallocateWithLabel(p, size, 16, navMemoryLabel(), kAllocateOptionNone, "", 0);
}
inline void navFree(void* p)
{
    FreeWithLabel(p, navMemoryLabel());
}

} // namespace Orvex
