#pragma once

// A class's change count (GetObjectClassChangeCount) read where the object
// registry keeps it: the GUI's kept look-ups ask at every draw, several
// times, and a call each was most of their cost.

#include "engine/core/object/ObjectClassChangeCounters.h"

#include <atomic>
#include <cstdint>

namespace Orvex
{
class GUIClassCount
{
public:
    GUIClassCount() = default;
    explicit GUIClassCount(int classID) { GetObjectClassChangeCounters(classID, m_Tables, m_Own); }

    // What GetObjectClassChangeCount answers now (0 for a count of no class).
    std::uint64_t Now() const
    {
        if (m_Tables == nullptr)
            return 0;
        const std::uint64_t tables = m_Tables->load(std::memory_order_acquire);
        return m_Own != nullptr ? tables + m_Own->load(std::memory_order_acquire) : tables;
    }

private:
    const std::atomic<std::uint64_t>* m_Tables = nullptr;
    const std::atomic<std::uint64_t>* m_Own = nullptr;
};

} // namespace Orvex
