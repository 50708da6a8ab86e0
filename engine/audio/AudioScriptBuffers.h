#pragma once

// The two managed float arrays through which samples pass between the mixer
// and scripts: the reader array (4096 floats) for script-fed clips and the
// filter array (one mixer block of the widest channel layout) for script
// filters. Both are made once on the main thread, pinned and in the
// collector's large-object space (a small filter array is made larger), and
// handed out with their length field rewritten to the count asked for, so
// the mixer thread never allocates. The audio manager owns the one record.

#include "engine/scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
class AudioScriptBuffers
{
public:
    static constexpr int kReaderCapacity = 4096;

    // Makes both arrays in the domain; false when the runtime refuses.
    bool Create(MonoDomain* domain, int filterCapacity);
    ~AudioScriptBuffers();

    bool IsCreated() const { return m_Reader != nullptr && m_Filter != nullptr; }
    int GetReaderCapacity() const { return m_ReaderCapacity; }
    int GetFilterCapacity() const { return m_FilterCapacity; }

    // The array with its length set to count; count must not exceed the capacity.
    ScriptingArrayPtr GetReaderArray(int count);
    ScriptingArrayPtr GetFilterArray(int count);
    static float* Elements(ScriptingArrayPtr array);

private:
    // The array's length field, found next to its first element.
    static std::uintptr_t* LengthField(ScriptingArrayPtr array);
    static ScriptingArrayPtr Resized(ScriptingArrayPtr array, int capacity, int count);

    ScriptingArrayPtr m_Reader = nullptr;
    ScriptingArrayPtr m_Filter = nullptr;
    std::uint32_t m_ReaderHandle = 0;
    std::uint32_t m_FilterHandle = 0;
    int m_ReaderCapacity = 0;
    int m_FilterCapacity = 0;
};

} // namespace Orvex
