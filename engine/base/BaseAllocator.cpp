#include "engine/base/BaseAllocator.h"

namespace Orvex
{
namespace
{

// Which stripes a thread owns; plain data so that it stays readable while
// the thread's other thread-local objects are destroyed.
std::atomic<bool> gStripeOwned[32];
std::atomic<int> gSharedStripe{0};

} // namespace

thread_local constinit BaseAllocator::ThreadStripe BaseAllocator::tStripe = {0, false, false};

// Gives the stripe back when the thread ends.
struct BaseAllocator::StripeRelease
{
    ~StripeRelease()
    {
        if (tStripe.exclusive)
        {
            tStripe.exclusive = false;
            gStripeOwned[tStripe.index].store(false, std::memory_order_release);
        }
    }
};

BaseAllocator::StripeChoice BaseAllocator::ChooseStripeFirstTime()
{
    static_assert(sizeof(gStripeOwned) / sizeof(gStripeOwned[0]) == kStripes, "one owner flag per stripe");
    if (!tStripe.chosen)
    {
        tStripe.chosen = true;
        for (int i = 0; i < kStripes; ++i)
        {
            bool expected = false;
            if (!gStripeOwned[i].load(std::memory_order_relaxed) &&
                gStripeOwned[i].compare_exchange_strong(expected, true, std::memory_order_acquire))
            {
                tStripe.index = i;
                tStripe.exclusive = true;
                thread_local StripeRelease release;
                (void)release;
                break;
            }
        }
        if (!tStripe.exclusive)
            tStripe.index = gSharedStripe.fetch_add(1, std::memory_order_relaxed) % kStripes;
    }
    return StripeChoice{tStripe.index, tStripe.exclusive};
}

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

} // namespace Orvex
