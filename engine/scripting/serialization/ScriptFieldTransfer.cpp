/*
 * Moves the field values of live managed objects through a type tree, binary read, binary write or
 * remap transfer. A TransferScriptFields overload picks the key of its transfer, the command list
 * is fetched or built, and RunScriptFieldCommands hands each command to the step for its kind;
 * nested classes run the same loop on their own commands. A context carries the instance and
 * whether it starts with an object header, and a null instance means that the steps work on
 * default values. The wrapper offset table and the GUI style access are shared by all transfers.
 */
#include "engine/scripting/serialization/ScriptFieldTransfer.h"

#include "engine/core/object/PPtr.h"
#include "engine/scripting/ScriptGUIStyleRecord.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace Orvex
{
namespace
{

// The record argument supplies both the default value and, through its type, the number of bytes
// copied, which must match the managed field. With a null address it is the default that gets
// written out.
template <class TransferFunction>
void TransferPlainValue(TransferFunction& transfer, char* address, const ScriptFieldCommand& command, auto record)
{
    if constexpr (TransferFunction::kIsRemapping)
        return;
    if (address != nullptr && !TransferFunction::kIsReading)
        std::memcpy(&record, address, sizeof(record));
    transfer.Transfer(record, command.name, command.metaFlags);
    if constexpr (TransferFunction::kIsReading)
    {
        // With no address the value has still been taken from the stream, which keeps the position
        // right for the next field.
        if (address != nullptr)
            std::memcpy(address, &record, sizeof(record));
    }
}

template <class TransferFunction>
void TransferByte(TransferFunction& transfer, char* address, const ScriptFieldCommand& command)
{
    if constexpr (!TransferFunction::kIsRemapping)
    {
        TransferPlainValue(transfer, address, command, std::uint8_t(0));
        // Reader and writer both align after the byte; if just one did, all that follows would be
        // read at a shifted position.
        transfer.Align();
    }
}

template <class TransferFunction>
void TransferString(TransferFunction& transfer, char* address, const ScriptFieldCommand& command)
{
    if constexpr (!TransferFunction::kIsRemapping)
    {
        std::string text;
        if (address != nullptr && !TransferFunction::kIsReading)
            text = ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(LoadScriptReference(address)));
        transfer.Transfer(text, command.name, command.metaFlags);
        if constexpr (TransferFunction::kIsReading)
        {
            if (address != nullptr)
                StoreScriptReference(address,
                                     reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString(text.c_str())));
        }
    }
}

template <class TransferFunction>
void TransferReferenceField(TransferFunction& transfer, char* address, const ScriptFieldCommand& command)
{
    if constexpr (TransferFunction::kIsTypeTree)
    {
        const std::string typeName = std::string("PPtr<$") + command.typeName + ">";
        transfer.BeginField(command.name, typeName.c_str(), nullptr, command.metaFlags);
        TransferReferenceTypeTree(transfer);
        transfer.EndField();
        return;
    }
    else
    {
        ScriptingObjectPtr current = address != nullptr ? LoadScriptReference(address) : nullptr;
        int instanceID = current != nullptr ? ScriptingObjectGetInstanceID(current) : 0;
        if constexpr (TransferFunction::kIsWriting)
        {
            WriteReference(transfer, instanceID);
            return;
        }
        else if constexpr (TransferFunction::kIsReading)
        {
            instanceID = ReadReference(transfer);
        }
        else
        {
            // GenerateInstanceID is given no meta flags, so they are put in force just around the
            // call. The new ID is taken only when the transfer reads back; otherwise the old ID
            // goes on to the store below, where it is resolved afresh, and a reference whose
            // object is no longer found becomes null.
            transfer.PushMetaFlag(command.metaFlags);
            const int remapped = transfer.GenerateInstanceID(instanceID);
            transfer.PopMetaFlag();
            if (transfer.IsReadingBack())
                instanceID = remapped;
        }
        if (address != nullptr)
            StoreScriptReference(
                address, TransferInstanceIDToScriptingObject(instanceID, command.fieldClass, transfer.GetFlags()));
    }
}

template <ScriptFieldKind Kind, class TransferFunction>
void TransferWrapperField(TransferFunction& transfer, char* address, const ScriptFieldCommand& command)
{
    if constexpr (!TransferFunction::kIsRemapping)
    {
        ScriptingObjectPtr wrapper = address != nullptr ? LoadScriptReference(address) : nullptr;
        // Type trees describe a default record, not the field's value.
        auto record = ReadWrapperRecord<Kind>(TransferFunction::kIsWriting ? wrapper : nullptr);
        transfer.Transfer(record, command.name, command.metaFlags);
        if constexpr (TransferFunction::kIsReading)
        {
            if (address == nullptr)
                return;
            // An existing wrapper is kept and its native record overwritten, so other holders of
            // that wrapper see the new values. Only a null field gets a new object.
            if (wrapper == nullptr)
            {
                wrapper = NewScriptObjectConstructed(command.fieldClass);
                StoreScriptReference(address, wrapper);
            }
            if (wrapper != nullptr)
                WriteWrapperRecord<Kind>(wrapper, record);
        }
    }
}

// Like the other wrappers, and remapped too: its backgrounds and font are references.
template <class TransferFunction>
void TransferGUIStyleField(TransferFunction& transfer, char* address, const ScriptFieldCommand& command)
{
    ScriptingObjectPtr style = address != nullptr ? LoadScriptReference(address) : nullptr;
    // Remapping starts from the field's own style and writes the record back, because the transfer
    // may replace the references in it. A null style field is filled with a newly constructed
    // style both on reading and on remapping.
    const bool fromField = TransferFunction::kIsWriting || TransferFunction::kIsRemapping;
    ScriptGUIStyleRecord record = ReadGUIStyleRecord(fromField ? style : nullptr);
    transfer.Transfer(record, command.name, command.metaFlags);
    if constexpr (TransferFunction::kIsReading || TransferFunction::kIsRemapping)
    {
        if (address == nullptr)
            return;
        if (style == nullptr)
        {
            style = NewScriptObjectConstructed(command.fieldClass);
            StoreScriptReference(address, style);
        }
        if (style != nullptr)
            WriteGUIStyleRecord(style, record);
    }
}

// The instance a nested class's fields run on.
ScriptFieldTransferContext GetNestedScriptInstance(const ScriptFieldTransferContext& owner, char* address,
                                                   const ScriptFieldCommand& command)
{
    ScriptFieldTransferContext nested;
    nested.klass = command.fieldClass;
    const bool isValueType = mono_class_is_valuetype(command.fieldClass);
    // No owner data. A value type then has none either, and its fields run on defaults; a class
    // gets an object made without a constructor that is stored in no field, so whatever is read
    // into it is dropped.
    if (owner.instance == nullptr)
    {
        nested.isObject = true;
        nested.instance =
            isValueType ? nullptr : reinterpret_cast<char*>(ScriptingInstantiateObject(command.fieldClass));
        return nested;
    }
    if (isValueType)
    {
        // Struct data lies inside the owner and has no object header; ScriptFieldAddress corrects
        // the offsets because isObject is false.
        nested.isObject = false;
        nested.instance = address;
        return nested;
    }
    ScriptingObjectPtr object = LoadScriptReference(address);
    // This holds for writing too: a null nested object is replaced by a constructed one in the
    // field itself, so it is saved with the values its constructor set and comes back non-null.
    if (object == nullptr)
    {
        object = NewScriptObjectConstructed(command.fieldClass);
        StoreScriptReference(address, object);
    }
    nested.isObject = true;
    nested.instance = reinterpret_cast<char*>(object);
    return nested;
}

template <class TransferFunction>
void TransferNestedClassField(const ScriptFieldCommand& command, TransferFunction& transfer,
                              const ScriptFieldTransferContext& context)
{
    const ScriptFieldTransferContext nested =
        GetNestedScriptInstance(context, ScriptFieldAddress(context, command), command);
    // The children are found by position, so command has to be the element inside the list and not
    // a copy of it.
    const ScriptFieldCommand* children = &command + 1;
    if constexpr (TransferFunction::kIsTypeTree)
    {
        transfer.BeginField(command.name, command.typeName, nullptr, command.metaFlags);
        RunScriptFieldCommands(children, children + command.childCount, transfer, nested);
        transfer.EndField();
    }
    else if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.PushMetaFlag(command.metaFlags);
        RunScriptFieldCommands(children, children + command.childCount, transfer, nested);
        transfer.PopMetaFlag();
    }
    else
    {
        RunScriptFieldCommands(children, children + command.childCount, transfer, nested);
    }
}

void CallSerializationCallback(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context)
{
    if (command.method == nullptr || context.instance == nullptr)
        return;
    // Value data is passed by its address, as the runtime expects for methods of value types.
    void* target = context.isObject ? static_cast<void*>(context.instance) : context.instance;
    ScriptingExceptionPtr exception = nullptr;
    // Passing the exception pointer makes Mono hand back a managed exception instead of leaving it
    // unhandled; it is logged and the transfer goes on with the next command.
    mono_runtime_invoke(command.method, target, nullptr, &exception);
    if (exception != nullptr)
        LogScriptException(exception, 0);
}

template <class TransferFunction>
void TransferCallback(const ScriptFieldCommand& command, TransferFunction& transfer,
                      const ScriptFieldTransferContext& context)
{
    // Writing calls only the before callback, reading only the after callback, and type trees
    // neither. Remapping calls before each time, so script code can fill its fields ahead of the
    // visit to the references, and after only when the transfer reads new references back.
    const bool before = command.kind == ScriptFieldKind::CallbackBefore;
    bool call = false;
    if constexpr (TransferFunction::kIsWriting)
        call = before;
    else if constexpr (TransferFunction::kIsReading)
        call = !before;
    else if constexpr (TransferFunction::kIsRemapping)
        call = before || transfer.IsReadingBack();
    if (call)
        CallSerializationCallback(command, context);
}

template <class TransferFunction>
void ExecuteScriptFieldCommand(const ScriptFieldCommand& command, TransferFunction& transfer,
                               const ScriptFieldTransferContext& context)
{
    char* address = ScriptFieldAddress(context, command);
    switch (command.kind)
    {
    case ScriptFieldKind::UInt8:
        TransferByte(transfer, address, command);
        break;
    case ScriptFieldKind::Int:
        TransferPlainValue(transfer, address, command, std::int32_t(0));
        break;
    case ScriptFieldKind::Float:
        TransferPlainValue(transfer, address, command, 0.0f);
        break;
    case ScriptFieldKind::Double:
        TransferPlainValue(transfer, address, command, 0.0);
        break;
    case ScriptFieldKind::String:
        TransferString(transfer, address, command);
        break;
    case ScriptFieldKind::Vector2:
        TransferPlainValue(transfer, address, command, ScriptVector2Record{});
        break;
    case ScriptFieldKind::Vector3:
        TransferPlainValue(transfer, address, command, ScriptVector3Record{});
        break;
    case ScriptFieldKind::Vector4:
        TransferPlainValue(transfer, address, command, ScriptVector4Record{});
        break;
    case ScriptFieldKind::Rect:
        TransferPlainValue(transfer, address, command, ScriptRectRecord{});
        break;
    case ScriptFieldKind::Quaternion:
        TransferPlainValue(transfer, address, command, ScriptQuaternionRecord{});
        break;
    case ScriptFieldKind::Matrix4x4:
        TransferPlainValue(transfer, address, command, ScriptMatrixRecord{});
        break;
    case ScriptFieldKind::Bounds:
        TransferPlainValue(transfer, address, command, ScriptBoundsRecord{});
        break;
    case ScriptFieldKind::Color:
        TransferPlainValue(transfer, address, command, ScriptColorRecord{});
        break;
    case ScriptFieldKind::Color32:
        TransferPlainValue(transfer, address, command, ScriptColor32Record{});
        break;
    case ScriptFieldKind::LayerMask:
        TransferPlainValue(transfer, address, command, ScriptLayerMaskRecord{});
        break;
    case ScriptFieldKind::AnimationCurve:
        TransferWrapperField<ScriptFieldKind::AnimationCurve>(transfer, address, command);
        break;
    case ScriptFieldKind::Gradient:
        TransferWrapperField<ScriptFieldKind::Gradient>(transfer, address, command);
        break;
    case ScriptFieldKind::RectOffset:
        TransferWrapperField<ScriptFieldKind::RectOffset>(transfer, address, command);
        break;
    case ScriptFieldKind::GUIStyle:
        TransferGUIStyleField(transfer, address, command);
        break;
    case ScriptFieldKind::Reference:
        TransferReferenceField(transfer, address, command);
        break;
    case ScriptFieldKind::NestedClass:
        TransferNestedClassField(command, transfer, context);
        break;
    case ScriptFieldKind::Array:
        TransferScriptArrayField(command, transfer, context);
        break;
    case ScriptFieldKind::CallbackBefore:
    case ScriptFieldKind::CallbackAfter:
        TransferCallback(command, transfer, context);
        break;
    case ScriptFieldKind::None:
        break;
    }
}

template <class TransferFunction>
void TransferScriptFieldsOfKind(TransferFunction& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                                MonoScriptCache* cache, ScriptFieldCommandKey key)
{
    if (instance == nullptr || klass == nullptr)
        return;
    // Gives null for a null cache; the list is then built into temporary on each call, which has
    // to outlive the run below.
    const ScriptFieldCommandList* commands = GetScriptFieldCommands(cache, key);
    ScriptFieldCommandList temporary;
    if (cache == nullptr)
    {
        BuildScriptFieldCommands(klass, key, 0, temporary, true);
        commands = &temporary;
    }
    if (commands == nullptr || commands->empty())
        return;
    const ScriptFieldTransferContext context{true, reinterpret_cast<char*>(instance), klass};
    RunScriptFieldCommands(commands->data(), commands->data() + commands->size(), transfer, context);
}

} // namespace

// Mono's field offsets count the object header even for structs. With a 16-byte header, a struct's
// first field has offset 16: in a boxed instance it lies at instance + 16, in bare struct data at
// instance + 16 - 16, the very start. A null instance gives a null address, which the steps take
// as no data.
char* ScriptFieldAddress(const ScriptFieldTransferContext& context, const ScriptFieldCommand& command)
{
    if (context.instance == nullptr)
        return nullptr;
    const std::ptrdiff_t header = context.isObject ? 0 : static_cast<std::ptrdiff_t>(sizeof(MonoObject));
    return context.instance + command.offset - header;
}

ScriptingObjectPtr LoadScriptReference(const void* address)
{
    ScriptingObjectPtr value = nullptr;
    std::memcpy(&value, address, sizeof(value));
    return value;
}

// The write barrier tells a generational collector about the new pointer. With a plain copy it
// could miss that an old object refers to a young one, and free or move the young one unnoticed.
void StoreScriptReference(void* address, ScriptingObjectPtr value)
{
    mono_gc_wbarrier_generic_store(address, value);
}

ScriptingObjectPtr NewScriptObjectConstructed(ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = ScriptingInstantiateObject(klass);
    ScriptingRunDefaultConstructor(object);
    return object;
}

ScriptGUIStyleRecord ReadGUIStyleRecord(ScriptingObjectPtr style)
{
    ScriptGUIStyleRecord record;
    const void* native = style != nullptr ? GetWrapperNativeRecord(style) : nullptr;
    if (native != nullptr)
        GetScriptGUIStyleAccess().copyOut(native, record);
    return record;
}

void WriteGUIStyleRecord(ScriptingObjectPtr style, const ScriptGUIStyleRecord& record)
{
    void* native = GetWrapperNativeRecord(style);
    // The native record is created on first write and its pointer kept in the wrapper, so later
    // calls reuse it. The style must not be null, as its class is read through it.
    if (native == nullptr)
    {
        native = GetScriptGUIStyleAccess().newNative();
        SetWrapperNativeRecord(style, native);
    }
    GetScriptGUIStyleAccess().copyIn(record, native);
}

namespace
{
// Where the wrapper's class keeps "m_Ptr" (0: nowhere). Wrappers are read in
// every call of their internal calls (the GUI's offsets per control), so the
// first classes asked about are remembered, each entry written once: the
// offset, then (released) the class's vtable. The root domain is never
// unloaded, so a vtable names its class for good.
constexpr int kKnownWrapperClasses = 16;
// Filled from the front and not cleared again, so the first null slot marks the end of the used
// part.
std::atomic<const MonoVTable*> s_WrapperVTables[kKnownWrapperClasses];
std::uint32_t s_WrapperOffsets[kKnownWrapperClasses];
std::mutex s_WrapperClassesMutex;

std::uint32_t NativeRecordOffset(ScriptingObjectPtr wrapper)
{
    const MonoVTable* vtable = wrapper->vtable;
    for (int i = 0; i < kKnownWrapperClasses; ++i)
    {
        // The acquire pairs with the release store below, so a matching vtable guarantees that its
        // offset can be read.
        const MonoVTable* known = s_WrapperVTables[i].load(std::memory_order_acquire);
        if (known == vtable)
            return s_WrapperOffsets[i];
        if (known == nullptr)
            break;
    }
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr");
    // 0 can mean absent because an object begins with its header, and no instance field lies
    // there.
    const std::uint32_t offset = field != nullptr ? mono_field_get_offset(field) : 0;
    std::lock_guard<std::mutex> lock(s_WrapperClassesMutex);
    for (int i = 0; i < kKnownWrapperClasses; ++i)
    {
        // Relaxed is enough here, as entries are written only under this mutex. The search starts
        // again because another thread may have added the class meanwhile. With all 16 slots taken
        // nothing is stored, and a 17th class has its offset looked up on each call.
        const MonoVTable* known = s_WrapperVTables[i].load(std::memory_order_relaxed);
        if (known == vtable)
            break;
        if (known == nullptr)
        {
            // Offset before vtable: the other way round, a reader without the lock could match the
            // vtable and take a stale 0.
            s_WrapperOffsets[i] = offset;
            s_WrapperVTables[i].store(vtable, std::memory_order_release);
            break;
        }
    }
    return offset;
}
} // namespace

void* GetWrapperNativeRecord(ScriptingObjectPtr wrapper)
{
    void* record = nullptr;
    if (const std::uint32_t offset = NativeRecordOffset(wrapper))
        std::memcpy(&record, reinterpret_cast<char*>(wrapper) + offset, sizeof(record));
    return record;
}

void SetWrapperNativeRecord(ScriptingObjectPtr wrapper, void* record)
{
    // What is stored is a native pointer, not a managed reference, so no write barrier is needed.
    if (const std::uint32_t offset = NativeRecordOffset(wrapper))
        std::memcpy(reinterpret_cast<char*>(wrapper) + offset, &record, sizeof(record));
}

template <class TransferFunction>
void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end, TransferFunction& transfer,
                            const ScriptFieldTransferContext& context)
{
    // Steps over the children as well: with a nested command at index 0 and childCount 2, the loop
    // goes on at index 3. Commands 1 and 2 are run by the nested step; a step of 1 would run them
    // again on the wrong instance.
    for (const ScriptFieldCommand* command = begin; command < end; command += 1 + command->childCount)
        ExecuteScriptFieldCommand(*command, transfer, context);
}

// The template body is in this source file only, so other sources can link against just the
// transfers instantiated here; a new transfer type needs its own line.
template void RunScriptFieldCommands(const ScriptFieldCommand*, const ScriptFieldCommand*, TypeTreeTransfer&,
                                     const ScriptFieldTransferContext&);
template void RunScriptFieldCommands(const ScriptFieldCommand*, const ScriptFieldCommand*, BinaryReadTransfer&,
                                     const ScriptFieldTransferContext&);
template void RunScriptFieldCommands(const ScriptFieldCommand*, const ScriptFieldCommand*, BinaryWriteTransfer&,
                                     const ScriptFieldTransferContext&);
template void RunScriptFieldCommands(const ScriptFieldCommand*, const ScriptFieldCommand*, RemapPPtrTransfer&,
                                     const ScriptFieldTransferContext&);

ScriptingObjectPtr TransferInstanceIDToScriptingObject(int instanceID, ScriptingClassPtr fieldClass,
                                                       std::uint32_t transferFlags)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = (transferFlags & kTransferOnLoadingThread) != 0 ? InstanceIDToObjectThreadSafe(instanceID)
                                                                     : InstanceIDToObject(instanceID);
    if (object == nullptr)
        return nullptr;
    // A script component has its own managed instance; other objects are represented by a wrapper.
    // The class ID test is what makes the static_cast valid.
    ScriptingObjectPtr managed = object->GetCachedClassID() == kMonoBehaviourClassID
                                     ? static_cast<MonoBehaviour*>(object)->GetInstance()
                                     : ScriptingWrapperFor(object);
    // Guards the typed field: an ID that leads to a GameObject while the field is declared as
    // Material gives null instead of a reference of the wrong class. The declared class itself and
    // its subclasses pass.
    if (managed == nullptr || fieldClass == nullptr ||
        !mono_class_is_subclass_of(mono_object_get_class(managed), fieldClass, false))
        return nullptr;
    return managed;
}

// Each overload must pair its transfer with the key of the same kind; the remap list, for one,
// lacks the plain fields.
void TransferScriptFields(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache, kScriptFieldKeyTypeTree);
}

void TransferScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache, kScriptFieldKeyRead);
}

void TransferScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache, kScriptFieldKeyWrite);
}

void TransferScriptFields(RemapPPtrTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache)
{
    TransferScriptFieldsOfKind(transfer, instance, klass, cache, kScriptFieldKeyRemap);
}

// Starts out default-constructed; whoever provides the styles fills it through the returned
// reference, before command lists are built.
ScriptGUIStyleAccess& GetScriptGUIStyleAccess()
{
    static ScriptGUIStyleAccess access;
    return access;
}

} // namespace Orvex
