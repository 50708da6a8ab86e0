#pragma once

// Objects of one kind side by side in memory, for the ones Bullet's passes
// walk every step: spread among other allocations each costs a cache miss of
// its own. Slots come in chunks that live as long as the pool and are reused;
// a new object takes the lowest free slot, so objects made after others went
// lie in the order they are made.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform::physics
{
template <std::size_t Size, std::size_t Align>
class SlotPool
{
public:
    // Raw memory for one object; the caller constructs it in place.
    void* Take()
    {
        if (m_Free.empty())
        {
            m_Chunks.push_back(std::make_unique<Slot[]>(kChunkSlots));
            for (std::size_t i = 0; i < kChunkSlots; ++i)
                m_Free.push_back(&m_Chunks.back()[i]);
            std::make_heap(m_Free.begin(), m_Free.end(), std::greater<>());
        }
        std::pop_heap(m_Free.begin(), m_Free.end(), std::greater<>());
        Slot* slot = m_Free.back();
        m_Free.pop_back();
        return slot->bytes;
    }

    // Takes back the memory of an object already destroyed.
    void Give(void* memory)
    {
        m_Free.push_back(static_cast<Slot*>(memory));
        std::push_heap(m_Free.begin(), m_Free.end(), std::greater<>());
    }

private:
    struct alignas(Align > 16 ? Align : 16) Slot
    {
        unsigned char bytes[Size];
    };
    static constexpr std::size_t kChunkSlots = 256;
    std::vector<std::unique_ptr<Slot[]>> m_Chunks;
    std::vector<Slot*> m_Free; // a min-heap by address
};
} // namespace platform::physics
