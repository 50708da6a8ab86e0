/*
 * Gives the LZMA decoder a pair of callbacks that keep one large block alive between streams. The
 * mutex guards the block's pointer and its in-use flag together, so two decoders cannot both be
 * given it.
 */
#include "engine/serialize/streaming/internal/LzmaAllocator.h"

#include <cstdlib>

#include "Types.h"
#include "engine/base/Mutex.h"

namespace Orvex
{
namespace
{

const size_t kSharedDictionarySize = 8388608;

Mutex g_DictionaryMutex;
void* g_SharedDictionary = nullptr;
bool g_SharedDictionaryInUse = false;

void* LzmaAlloc(void*, size_t size)
{
    if (size == kSharedDictionarySize)
    {
        Mutex::AutoLock lock(g_DictionaryMutex);
        if (!g_SharedDictionaryInUse)
        {
            if (g_SharedDictionary == nullptr)
                g_SharedDictionary = std::aligned_alloc(16, kSharedDictionarySize);
            // If the shared block could not be allocated, the request falls through to malloc and
            // the next one tries again.
            if (g_SharedDictionary != nullptr)
            {
                g_SharedDictionaryInUse = true;
                return g_SharedDictionary;
            }
        }
    }
    return std::malloc(size);
}

void LzmaFree(void*, void* address)
{
    if (address == nullptr)
        return;
    {
        Mutex::AutoLock lock(g_DictionaryMutex);
        // The shared block is known by its address and only marked unused, ready for the next
        // stream.
        if (address == g_SharedDictionary)
        {
            g_SharedDictionaryInUse = false;
            return;
        }
    }
    std::free(address);
}

ISzAlloc g_Allocator = {LzmaAlloc, LzmaFree};

} // namespace

ISzAlloc* GetWebStreamLzmaAllocator()
{
    return &g_Allocator;
}

void ReleaseSharedLzmaDictionary()
{
    Mutex::AutoLock lock(g_DictionaryMutex);
    if (!g_SharedDictionaryInUse)
    {
        std::free(g_SharedDictionary);
        // Cleared so that a later request allocates a new block.
        g_SharedDictionary = nullptr;
    }
}

} // namespace Orvex
