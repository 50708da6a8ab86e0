#include "engine/base/internal/MemoryLabelTable.h"

namespace Orvex
{
namespace
{

// Zero-initialised storage, so nothing depends on static initialisation order.
std::int32_t s_MemoryLabelWords[kMemLabelCount];

} // namespace

void InitializeMemoryLabels()
{
    for (int label = 0; label < kMemLabelCount; ++label)
        s_MemoryLabelWords[label] = label;
}

std::int32_t GetMemoryLabelWord(int label)
{
    return IsValidMemoryLabel(label) ? s_MemoryLabelWords[label] : 0;
}

} // namespace Orvex
