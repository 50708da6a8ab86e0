#include "engine/audio/AudioScriptBuffers.h"

#include "engine/base/Log.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// The collector keeps an object above 8000 bytes in its large-object space,
// where it never moves and its memory belongs to it alone: a length rewritten
// shorter there leaves the rest unused. A smaller array lives in the young
// generation, which can hand the tail beyond a shorter length to new objects.
constexpr int kLargeObjectFloats = 2048;

ScriptingArrayPtr NewPinnedFloatArray(MonoDomain* domain, int capacity, std::uint32_t& handle)
{
    const int floats = capacity > kLargeObjectFloats ? capacity : kLargeObjectFloats;
    ScriptingArrayPtr array = mono_array_new(domain, mono_get_single_class(), static_cast<uintptr_t>(floats));
    if (array != nullptr)
        handle = ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(array), true);
    return array;
}
} // namespace

bool AudioScriptBuffers::Create(MonoDomain* domain, int filterCapacity)
{
    if (IsCreated())
        return true;
    if (domain == nullptr || filterCapacity <= 0)
        return false;
    m_Reader = NewPinnedFloatArray(domain, kReaderCapacity, m_ReaderHandle);
    m_Filter = NewPinnedFloatArray(domain, filterCapacity, m_FilterHandle);
    m_ReaderCapacity = kReaderCapacity;
    m_FilterCapacity = filterCapacity;
    // The length is rewritten in place later: make sure the field is where it is looked for.
    if (m_Reader == nullptr || m_Filter == nullptr ||
        *LengthField(m_Reader) != std::uintptr_t(std::max(kReaderCapacity, kLargeObjectFloats)) ||
        *LengthField(m_Filter) != std::uintptr_t(std::max(filterCapacity, kLargeObjectFloats)))
    {
        ErrorString("The script audio buffers could not be made");
        ScriptingGCHandleFree(m_ReaderHandle);
        ScriptingGCHandleFree(m_FilterHandle);
        m_Reader = m_Filter = nullptr;
        m_ReaderHandle = m_FilterHandle = 0;
        m_ReaderCapacity = m_FilterCapacity = 0;
        return false;
    }
    return true;
}

AudioScriptBuffers::~AudioScriptBuffers()
{
    if (IsScriptRuntimeInitialized())
    {
        ScriptingGCHandleFree(m_ReaderHandle);
        ScriptingGCHandleFree(m_FilterHandle);
    }
}

std::uintptr_t* AudioScriptBuffers::LengthField(ScriptingArrayPtr array)
{
    return reinterpret_cast<std::uintptr_t*>(mono_array_addr_with_size(array, sizeof(float), 0)) - 1;
}

float* AudioScriptBuffers::Elements(ScriptingArrayPtr array)
{
    return reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0));
}

ScriptingArrayPtr AudioScriptBuffers::Resized(ScriptingArrayPtr array, int capacity, int count)
{
    if (array == nullptr || count < 0 || count > capacity)
        return nullptr;
    std::uintptr_t* length = LengthField(array);
    if (*length != static_cast<std::uintptr_t>(count))
        *length = static_cast<std::uintptr_t>(count);
    return array;
}

ScriptingArrayPtr AudioScriptBuffers::GetReaderArray(int count)
{
    return Resized(m_Reader, m_ReaderCapacity, count);
}

ScriptingArrayPtr AudioScriptBuffers::GetFilterArray(int count)
{
    return Resized(m_Filter, m_FilterCapacity, count);
}

} // namespace Orvex
