#pragma once

// The thin layer over the C library heap under the engine's allocators. Each
// block carries a 16-byte prefix whose first word records its size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Orvex
{
struct LowLevelAllocator
{
    static const size_t kPrefix = 16;

    static void* Obtain(size_t n)
    {
        char* raw = static_cast<char*>(malloc(n + kPrefix));
        if (raw == nullptr)
            return nullptr;
        *reinterpret_cast<size_t*>(raw) = n;
        return raw + kPrefix;
    }
    static void* ObtainZeroed(size_t count, size_t size)
    {
        char* raw = static_cast<char*>(calloc(1, count * size + kPrefix));
        if (raw == nullptr)
            return nullptr;
        *reinterpret_cast<size_t*>(raw) = count * size;
        return raw + kPrefix;
    }
    static void* Resize(void* p, size_t n)
    {
        char* raw = static_cast<char*>(realloc(static_cast<char*>(p) - kPrefix, n + kPrefix));
        if (raw == nullptr)
            return nullptr;
        *reinterpret_cast<size_t*>(raw) = n;
        return raw + kPrefix;
    }
    static void Release(void* p)
    {
        if (p != nullptr)
            free(static_cast<char*>(p) - kPrefix);
    }
};

} // namespace Orvex
