#pragma once

#include <cstddef>
#include <cstdint>

namespace util
{

// Clears key and message material through a volatile pointer, so the
// compiler cannot drop the stores as dead.
inline void secureZero(void* data, size_t size)
{
    volatile uint8_t* p = static_cast<volatile uint8_t*>(data);
    while (size--)
        *p++ = 0;
}

} // namespace util
