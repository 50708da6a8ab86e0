/*
 * Skips uniform uploads whose value the program already holds, by a byte compare against a slot
 * array indexed by uniform location. Init sizes the array, Set updates a slot along with the GL
 * value, and Forget invalidates slots. Set uploads to the current program, so the program this
 * cache belongs to must be in use, or slots and GL values drift apart.
 */
#include "engine/gfx/gles2/UniformCache.h"

#include "engine/gfx/GlDispatch.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
void UniformCache::Init(GpuProgramParameters& params, int extraLocationA, int extraLocationB)
{
    params.MakeReady();
    int highest = std::max(extraLocationA, extraLocationB);
    for (const auto& param : params.GetValueParams())
        if (param.rows == 1 && param.arraySize == 1)
            highest = std::max(highest, param.location);
    highest = std::max(highest, params.GetBuiltinParams().slots[kPerDrawVectorScaleSlot].location);
    m_Slots.clear();
    // A highest location of 7 gives 8 slots, gaps included. If all locations are -1 the array
    // stays empty, and Set uploads without caching.
    m_Slots.resize(static_cast<uint32_t>(highest + 1));
    // Never equal to a value, so the first upload always happens.
    if (!m_Slots.empty())
        std::memset(m_Slots.data(), 0xFF, sizeof(Slot) * m_Slots.size());
}

void UniformCache::Forget(int location, int count)
{
    // A missing uniform does no harm: location -1 with count 1 ends at once, as 0 < 0 fails.
    for (int i = std::max(location, 0); i < location + count && static_cast<size_t>(i) < m_Slots.size(); ++i)
        std::memset(m_Slots[static_cast<uint32_t>(i)].bytes, 0xFF, sizeof(Slot));
}

void UniformCache::Set(bool isInteger, int location, int columns, const float* value)
{
    // More than four columns would overrun the 16-byte slot.
    if (location < 0 || columns < 1 || columns > 4)
        return;
    const size_t bytes = sizeof(float) * static_cast<size_t>(columns);
    if (static_cast<size_t>(location) < m_Slots.size())
    {
        uint8_t* slot = m_Slots[static_cast<uint32_t>(location)].bytes;
        // The floats are compared before truncation, so 1.2 followed by 1.7 uploads the integer 1
        // twice.
        if (std::memcmp(slot, value, bytes) == 0)
            return;
        std::memcpy(slot, value, bytes);
    }
    if (isInteger)
    {
        GLint integers[4];
        for (int i = 0; i < columns; ++i)
            integers[i] = static_cast<GLint>(value[i]);
        switch (columns)
        {
        case 1:
            gl().Uniform1iv(location, 1, integers);
            break;
        case 2:
            gl().Uniform2iv(location, 1, integers);
            break;
        case 3:
            gl().Uniform3iv(location, 1, integers);
            break;
        default:
            gl().Uniform4iv(location, 1, integers);
            break;
        }
        return;
    }
    switch (columns)
    {
    case 1:
        gl().Uniform1fv(location, 1, value);
        break;
    case 2:
        gl().Uniform2fv(location, 1, value);
        break;
    case 3:
        gl().Uniform3fv(location, 1, value);
        break;
    default:
        gl().Uniform4fv(location, 1, value);
        break;
    }
}

} // namespace Orvex
