#pragma once

// Per-slot storage of run-time off-mesh links: a pool of link records, a pool
// of link descriptions and a chain head per ground polygon. Pools hand out
// indices; growing moves the items, so no pointer is kept across an acquire.

#include "engine/navigation/NavRuntimeOffMeshLink.h"
#include "engine/navigation/NavTileFormat.h"
#include "engine/navigation/internal/NavMemory.h"

#include <cstdint>

namespace Orvex
{
// Items have a next field used for the free chain (-1 ends it).
template <class Item>
struct RecyclingPool
{
    std::int32_t freeHead = -1;
    std::uint32_t capacity = 0;
    Item* items = nullptr;

    static std::int32_t nextOf(const Item& item) { return static_cast<std::int32_t>(item.next); }
    static void setNext(Item& item, std::int32_t next) { item.next = static_cast<decltype(item.next)>(next); }

    void grow(std::uint32_t n)
    {
        if (capacity >= n)
            return;
        void* moved = navReallocate(items, std::size_t(n) * sizeof(Item));
        if (moved == nullptr)
            return;
        items = static_cast<Item*>(moved);
        for (std::uint32_t i = capacity; i < n; ++i)
        {
            items[i] = Item{};
            setNext(items[i], i + 1 < n ? std::int32_t(i + 1) : -1);
        }
        freeHead = std::int32_t(capacity);
        capacity = n;
    }

    // Index of a fresh item, -1 when the pool cannot grow.
    std::int32_t acquire()
    {
        if (freeHead == -1)
            grow(capacity == 0 ? 4 : (capacity > 0x40000000u ? capacity : capacity * 2));
        if (freeHead == -1)
            return -1;
        std::int32_t index = freeHead;
        freeHead = nextOf(items[index]);
        setNext(items[index], 0);
        return index;
    }

    void release(std::int32_t index)
    {
        setNext(items[index], freeHead);
        freeHead = index;
    }

    void reset()
    {
        if (capacity == 0)
            return;
        for (std::uint32_t i = 0; i < capacity; ++i)
            setNext(items[i], i + 1 < capacity ? std::int32_t(i + 1) : -1);
        freeHead = 0;
    }

    void destroy()
    {
        navFree(items);
        items = nullptr;
        capacity = 0;
        freeHead = -1;
    }
};

struct TileRuntimeLinks
{
    std::uint32_t polygonCount; // of the attached tile, 0 when the slot is free
    std::int32_t* polygonHeads; // per ground polygon: first run-time link, -1 = none
    RecyclingPool<NavMeshPolygonLink> links;
    RecyclingPool<RuntimeOffMeshLinkRecord> records;
    std::int32_t recordListHead; // first record of this slot, -1 = none
};

} // namespace Orvex
