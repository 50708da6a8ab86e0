#pragma once

// One identifier word per memory label, read by allocation sites that pass a
// label by value. The words read 0 until the memory manager is first
// requested, which fills them once with each label's own number.

#include "engine/base/MemoryLabels.h"

#include <cstdint>

namespace Orvex
{
void InitializeMemoryLabels();
std::int32_t GetMemoryLabelWord(int label);

} // namespace Orvex
