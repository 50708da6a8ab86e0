#pragma once

// Managed arrays of engine value types (Vector3, Color, int ...) for the
// internal calls: new arrays filled from native records of the same layout,
// and the elements of a script's array read in place. Element sizes come
// from the runtime.

#include "engine/scripting/ScriptObjectHelpers.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <span>

namespace Orvex
{
// A new array of `count` elements of the engine value type `className`,
// copied from `source` (count records of the same size), or all zero.
inline ScriptingArrayPtr CreateEngineValueArray(const char* className, const void* source, std::size_t count,
                                                std::size_t recordSize)
{
    ScriptingClassPtr klass = GetEngineScriptingClass(className);
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), klass, count);
    if (source != nullptr && count > 0 && static_cast<std::size_t>(mono_class_array_element_size(klass)) == recordSize)
        std::memcpy(mono_array_addr_with_size(array, static_cast<int>(recordSize), 0), source, count * recordSize);
    return array;
}

inline ScriptingArrayPtr CreateInt32Array(const void* source, std::size_t count)
{
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), mono_get_int32_class(), count);
    if (source != nullptr && count > 0)
        std::memcpy(mono_array_addr_with_size(array, 4, 0), source, count * 4);
    return array;
}

// The elements of a managed array of T, in place; empty for null.
template <class T>
std::span<T> ScriptingArrayElements(ScriptingArrayPtr array)
{
    if (array == nullptr)
        return {};
    const int length = GetScriptingArrayLength(array);
    if (length <= 0)
        return {};
    return {static_cast<T*>(GetScriptingArrayElementAddress(array, 0, sizeof(T))), static_cast<std::size_t>(length)};
}

} // namespace Orvex
