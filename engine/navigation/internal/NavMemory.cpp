/*
 * Supplies the label that navAllocate, navReallocate and navFree all pass.
 */
#include "engine/navigation/internal/NavMemory.h"

namespace Orvex
{
MemoryLabel navMemoryLabel()
{
    return kMemNavigation;
}

} // namespace Orvex
