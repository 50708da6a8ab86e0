#include "engine/base/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, size_t, size_t)
{
    return nullptr;
}

void BaseAllocator::CountFreeBlocksBySize(int*, int)
{
}

void BaseAllocator::CountUsedBlocksBySize(int*, int)
{
}
