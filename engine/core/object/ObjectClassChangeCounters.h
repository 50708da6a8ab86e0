#pragma once

// Where GetObjectClassChangeCount's count is kept, for readers that cannot
// call it (scripts reading memory): the count is *tables + *classChanges,
// classChanges null beyond the class limit (the count is then *tables).

#include <atomic>
#include <cstdint>

namespace Orvex
{
void GetObjectClassChangeCounters(int classID, const std::atomic<std::uint64_t>*& tables,
                                  const std::atomic<std::uint64_t>*& classChanges);
}
