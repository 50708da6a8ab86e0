#pragma once

// What the single-field and the array steps of script-field transfers share:
// the running context, field addresses, reference stores and the managed
// wrapper types' native records.

#include "engine/base/math/Gradient.h"
#include "engine/scripting/internal/ScriptFieldRecords.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"

namespace Orvex
{
// The instance the commands run on: a managed object, or (isObject false)
// value data inside another object or an array. A null instance only
// describes types (type trees, the elements of an array).
struct ScriptFieldTransferContext
{
    bool isObject = true;
    char* instance = nullptr;
    ScriptingClassPtr klass = nullptr;
};

// The field's bytes inside the instance; null without an instance.
char* ScriptFieldAddress(const ScriptFieldTransferContext& context, const ScriptFieldCommand& command);
ScriptingObjectPtr LoadScriptReference(const void* address);
void StoreScriptReference(void* address, ScriptingObjectPtr value);
// A new object of the class with its default constructor run (a throwing constructor is logged).
ScriptingObjectPtr NewScriptObjectConstructed(ScriptingClassPtr klass);

// The serialized record of a managed GUIStyle (defaults for null or a style
// without a native record), and the copy into one (which gets a native
// record when it has none). Only with the GUI module's style access.
ScriptGUIStyleRecord ReadGUIStyleRecord(ScriptingObjectPtr style);
void WriteGUIStyleRecord(ScriptingObjectPtr style, const ScriptGUIStyleRecord& record);

// Runs [begin, end); nested and array-of-nested commands take their children along.
template <class TransferFunction>
void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end, TransferFunction& transfer,
                            const ScriptFieldTransferContext& context);
// The step of an array or list field; children follow the command for arrays of nested classes.
template <class TransferFunction>
void TransferScriptArrayField(const ScriptFieldCommand& command, TransferFunction& transfer,
                              const ScriptFieldTransferContext& context);

// The managed wrapper types (AnimationCurve, Gradient, RectOffset) keep
// their native record behind their first field.
void* GetWrapperNativeRecord(ScriptingObjectPtr wrapper);
void SetWrapperNativeRecord(ScriptingObjectPtr wrapper, void* record);

template <ScriptFieldKind Kind>
struct ScriptWrapperTypes;
template <>
struct ScriptWrapperTypes<ScriptFieldKind::AnimationCurve>
{
    using Native = AnimationCurveFloat;
    using Record = ScriptCurveRecord;
    static void CopyOut(const Native& native, Record& record) { record.curve = native; }
    static void CopyIn(const Record& record, Native& native) { native = record.curve; }
};
template <>
struct ScriptWrapperTypes<ScriptFieldKind::Gradient>
{
    using Native = Gradient;
    using Record = Gradient;
    static void CopyOut(const Native& native, Record& record) { record = native; }
    static void CopyIn(const Record& record, Native& native) { native = record; }
};
template <>
struct ScriptWrapperTypes<ScriptFieldKind::RectOffset>
{
    using Native = ScriptRectOffsetRecord;
    using Record = ScriptRectOffsetRecord;
    static void CopyOut(const Native& native, Record& record) { record = native; }
    static void CopyIn(const Record& record, Native& native) { native = record; }
};

// The record of a wrapper object (default values for null or an unset record).
template <ScriptFieldKind Kind>
typename ScriptWrapperTypes<Kind>::Record ReadWrapperRecord(ScriptingObjectPtr wrapper)
{
    using Types = ScriptWrapperTypes<Kind>;
    typename Types::Record record{};
    if (auto* native =
            wrapper != nullptr ? static_cast<typename Types::Native*>(GetWrapperNativeRecord(wrapper)) : nullptr)
        Types::CopyOut(*native, record);
    return record;
}

// Copies the record into the wrapper, giving it a native record when it has none.
template <ScriptFieldKind Kind>
void WriteWrapperRecord(ScriptingObjectPtr wrapper, const typename ScriptWrapperTypes<Kind>::Record& record)
{
    using Types = ScriptWrapperTypes<Kind>;
    auto* native = static_cast<typename Types::Native*>(GetWrapperNativeRecord(wrapper));
    if (native == nullptr)
    {
        native = new typename Types::Native();
        SetWrapperNativeRecord(wrapper, native);
    }
    Types::CopyIn(record, *native);
}

} // namespace Orvex
