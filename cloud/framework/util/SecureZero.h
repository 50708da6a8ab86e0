#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace util
{

// Clears key and message material with stores the compiler may not drop as
// dead (explicit_bzero), at memset speed.
inline void secureZero(void* data, size_t size)
{
    if (size != 0)
        explicit_bzero(data, size);
}

} // namespace util
