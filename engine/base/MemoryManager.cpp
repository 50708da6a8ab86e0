// Temporary implementation of the labelled entry points over the C heap; the
// label allocators replace it.
#include "engine/base/MemoryManager.h"

#include <malloc.h>
#include <cstdlib>
#include <cstring>

void* AllocateWithLabel(size_t size, MemoryLabel label, size_t align, const char* file, int line)
{
    return AllocateWithLabelAndOptions(size, align, label, 0, file, line);
}

void* AllocateWithLabelAndOptions(size_t size, size_t align, MemoryLabel, int, const char*, int)
{
    align = ((align - 1) | 15) + 1;
    void* p = nullptr;
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0)
        return nullptr;
    return p;
}

void* ReallocateWithLabel(void* p, size_t size, size_t align, MemoryLabel label, int options, const char* file,
                          int line)
{
    if (p == nullptr)
        return AllocateWithLabelAndOptions(size, align, label, options, file, line);
    void* q = AllocateWithLabelAndOptions(size, align, label, options, file, line);
    if (q == nullptr)
        return nullptr;
    size_t old = malloc_usable_size(p);
    memcpy(q, p, old < size ? old : size);
    free(p);
    return q;
}

void FreeWithLabel(void* p, MemoryLabel)
{
    free(p);
}

void RecordOutsideAllocation(const void*, int, const void*, const char*, int) {}
void ForgetOutsideAllocation(const void*) {}
void SetUpMemoryForThread(size_t) {}
void TearDownMemoryForThread() {}
void SetThreadTempBlockSize(size_t) {}
void MemoryManagerOnFrameEnd(bool) {}
bool IsMemoryManagerActive() { return false; }
