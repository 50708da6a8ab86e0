// Internal calls of OrvexEngine.ComputeBuffer: the managed buffer keeps the
// address of its native record in its bufferHandle field.

#include "engine/render/ComputeBuffer.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"

#include <mono/metadata/object.h>

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
// Connects a script's compute buffer object to the native record whose address sits in its
// bufferHandle field. InitBuffer creates the record and writes the address; the other calls read
// it back through ComputeBufferOfScript, which answers null for a null object, an absent field or
// an empty handle. The field is found by name at run time, so renaming it on the managed side
// breaks the link without a compile error.
char* HandleField(ScriptingObjectPtr buffer)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(buffer), "bufferHandle");
    return field != nullptr ? reinterpret_cast<char*>(buffer) + mono_field_get_offset(field) : nullptr;
}

ComputeBuffer* RecordOf(ScriptingObjectPtr buffer)
{
    return ComputeBufferOfScript(buffer);
}
} // namespace

ComputeBuffer* ComputeBufferOfScript(ScriptingObjectPtr buffer)
{
    char* field = buffer != nullptr ? HandleField(buffer) : nullptr;
    ComputeBuffer* record = nullptr;
    // The address is copied as raw bytes, so nothing here depends on the field's managed type
    // beyond its holding a pointer-sized value.
    if (field != nullptr)
        std::memcpy(&record, field, sizeof(record));
    return record;
}

ORVEX_INTERNAL_CALL void OrvexEngine_ComputeBuffer_InitBuffer(ScriptingObjectPtr buffer, std::int32_t count,
                                                              std::int32_t stride, std::int32_t type)
{
    // The record is owned through the managed handle and lives until DestroyBuffer deletes it.
    auto* record = new ComputeBuffer(count, stride, type);
    if (char* field = HandleField(buffer))
        std::memcpy(field, &record, sizeof(record));
}

// Also from the finalizer thread; the managed side clears the handle.
ORVEX_INTERNAL_CALL void OrvexEngine_ComputeBuffer_DestroyBuffer(ScriptingObjectPtr buffer)
{
    // A cleared handle reads back as null, and deleting null does nothing.
    delete RecordOf(buffer);
}

ORVEX_INTERNAL_CALL void OrvexEngine_ComputeBuffer_InternalSetData(ScriptingObjectPtr self, ScriptingArrayPtr data,
                                                                   std::int32_t elementSize)
{
    if (self == nullptr)
        RaiseNullException("GetRef");
    ComputeBuffer* record = RecordOf(self);
    if (record == nullptr)
        RaiseNullException("GetRef");
    if (data == nullptr || elementSize <= 0)
        return;
    // An empty array still reaches SetData, as a null address and 0 bytes, because there is no
    // element 0 to point at.
    const int length = GetScriptingArrayLength(data);
    const void* first =
        length > 0 ? mono_array_addr_with_size(reinterpret_cast<MonoArray*>(data), elementSize, 0) : nullptr;
    // The size is formed in size_t, not int: 10 elements of 12 bytes give 120.
    record->SetData(first, std::size_t(length) * std::size_t(elementSize));
}

ORVEX_INTERNAL_CALL void OrvexEngine_ComputeBuffer_CopyCount(ScriptingObjectPtr source, ScriptingObjectPtr destination,
                                                             std::int32_t offset)
{
    ComputeBuffer::CopyCount(RecordOf(source), RecordOf(destination), static_cast<std::uint32_t>(offset));
}

} // namespace Orvex
