#pragma once

#include "engine/base/DynamicArray.h"
#include "engine/gfx/GpuProgram.h"

#include <cstdint>

namespace Orvex
{
// The last value uploaded to each scalar or vector uniform of one linked
// program, so that setting an unchanged value costs a compare and no call.
class UniformCache
{
public:
    // Slots for every single-row uniform of `params` plus the extra locations.
    void Init(GpuProgramParameters& params, int extraLocationA = -1, int extraLocationB = -1);
    void Clear() { m_Slots.clear(); }
    // Integer and bool uniforms get each value truncated toward zero.
    void Set(bool isInteger, int location, int columns, const float* value);
    // Forgets `count` slots from `location`, written behind the cache's back.
    void Forget(int location, int count);
    size_t GetSlotCount() const { return m_Slots.size(); }

private:
    struct alignas(16) Slot
    {
        uint8_t bytes[16];
    };
    DynamicArray<Slot> m_Slots{kMemShader};
};

} // namespace Orvex
