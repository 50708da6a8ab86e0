// Internal calls of OrvexEngine.AsyncOperation: the done state and progress
// of the wrapped native operation, and the release of the wrapper's
// reference when it is collected.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"
#include "engine/serialize/streaming/AsyncOperation.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace Orvex
{
namespace
{
MonoClassField* PointerField(ScriptingObjectPtr wrapper)
{
    return mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr");
}

AsyncOperation& Operation(ScriptingObjectPtr self)
{
    auto* operation = static_cast<AsyncOperation*>(AsyncOperationOfWrapper(self));
    if (operation == nullptr)
        RaiseNullException("GetRef");
    return *operation;
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_AsyncOperation_InternalDestroy(ScriptingObjectPtr self)
{
    AsyncOperation& operation = Operation(self);
    // Cleared first, so a second call finds nothing to release.
    void* cleared = nullptr;
    mono_field_set_value(self, PointerField(self), &cleared);
    operation.Release();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_AsyncOperation_get_isDone(ScriptingObjectPtr self)
{
    return Operation(self).IsDone() ? 1 : 0;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AsyncOperation_get_progress(ScriptingObjectPtr self)
{
    return Operation(self).GetProgress();
}

} // namespace Orvex
