// Script fields holding a single-dimension array or a generic list: a count
// and the elements, moved between the managed array and the stream through
// a temporary native sequence.

#include "engine/base/Log.h"
#include "engine/core/object/PPtr.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/scripting/serialization/ScriptListAccess.h"

#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// Where the array reference lives: the owner's field, or a list's backing-array field.
struct ArrayAccessor
{
    // Address of the reference to the array. While it is null, loading yields an empty slot and
    // storing does nothing.
    char* container = nullptr;
    ScriptingObjectPtr list = nullptr;
    // Set for lists only, and used as the test for one. The count comes from here because a list's
    // backing array may be longer than the list.
    char* listSize = nullptr;
    // The owner's field that refers to the list itself, needed to attach a list created during the
    // transfer.
    char* ownerField = nullptr;
};

struct ArraySlot
{
    ScriptingArrayPtr array = nullptr;
    // -1 means that no array was loaded or created, and the final store is then skipped. It
    // differs from 0, which is a real empty array.
    int count = -1;
};

char* FieldOf(ScriptingObjectPtr object, MonoClassField* field)
{
    // Mono's field offsets count from the start of the object, header included, so the offset is
    // added to the object pointer directly.
    return reinterpret_cast<char*>(object) + mono_field_get_offset(field);
}

// Finds where the array reference lives. Each early return leaves container null, which the load
// and store functions take as nothing to access.
ArrayAccessor MakeAccessor(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context)
{
    ArrayAccessor accessor;
    char* address = ScriptFieldAddress(context, command);
    if (address == nullptr)
        return accessor;
    if (!command.isList)
    {
        accessor.container = address;
        return accessor;
    }
    MonoClassField* items = GetScriptListItemsField(command.fieldClass);
    MonoClassField* size = GetScriptListSizeField(command.fieldClass);
    if (items == nullptr || size == nullptr)
        return accessor;
    // Filled in before the list is known to exist; if creating the list fails, container is still
    // null and this address goes unused.
    accessor.ownerField = address;
    accessor.list = LoadScriptReference(address);
    // Stored into the owner only once the list gets its data.
    if (accessor.list == nullptr)
        accessor.list = NewScriptObjectConstructed(command.fieldClass);
    if (accessor.list == nullptr)
        return accessor;
    accessor.container = FieldOf(accessor.list, items);
    accessor.listSize = FieldOf(accessor.list, size);
    return accessor;
}

// Loads the array and its logical length. A list of 3 elements with a backing array of 8 gives
// count 3, so the spare capacity is never transferred. A null array keeps count at -1, even when
// the list has a size field.
ArraySlot GetScriptArrayFieldData(const ArrayAccessor& accessor)
{
    ArraySlot slot;
    if (accessor.container == nullptr)
        return slot;
    slot.array = reinterpret_cast<ScriptingArrayPtr>(LoadScriptReference(accessor.container));
    if (slot.array == nullptr)
        return slot;
    if (accessor.listSize != nullptr)
        std::memcpy(&slot.count, accessor.listSize, sizeof(slot.count));
    else
        slot.count = static_cast<int>(mono_array_length(slot.array));
    return slot;
}

// Stores the array, then the list's size, then the list into its owner. With this order a newly
// created list is complete before the owner refers to it. For a list that was already there, the
// last step writes back the same reference.
void SetScriptArrayFieldData(const ArrayAccessor& accessor, const ArraySlot& slot)
{
    if (accessor.container == nullptr)
        return;
    StoreScriptReference(accessor.container, reinterpret_cast<ScriptingObjectPtr>(slot.array));
    if (accessor.listSize == nullptr)
        return;
    std::memcpy(accessor.listSize, &slot.count, sizeof(slot.count));
    StoreScriptReference(accessor.ownerField, accessor.list);
}

// Keeps the slot's array when it already has count elements.
void EnsureArray(ArraySlot& slot, ScriptingClassPtr elementClass, int count)
{
    // For a list, count is the list's size and not the capacity, so a list of 3 backed by 8 slots
    // keeps its array when 3 elements arrive. Keeping the array also keeps its element objects,
    // which the wrapper and nested-class readers then update in place.
    if (slot.array != nullptr && slot.count == count)
        return;
    // Mono returns the new array zeroed, so reference entries start as null and old elements are
    // not carried over. The length is exact: a list that grows from 3 to 5 gets a backing array of
    // 5.
    slot.array = mono_array_new(mono_domain_get(), elementClass, static_cast<uintptr_t>(count));
    slot.count = count;
}

char* ElementAddress(ScriptingArrayPtr array, int index)
{
    // The stride comes from the array's own class. With 12-byte elements, index 2 lies 24 bytes
    // past the first element.
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<ScriptingObjectPtr>(array)));
    return mono_array_addr_with_size(array, size, static_cast<uintptr_t>(index));
}

std::size_t ElementSize(ScriptingArrayPtr array)
{
    // Compared with the native record's size before any raw copy, since a mismatch would make
    // memcpy run over neighbouring elements.
    return static_cast<std::size_t>(
        mono_array_element_size(mono_object_get_class(reinterpret_cast<ScriptingObjectPtr>(array))));
}

ScriptingObjectPtr ObjectElement(ScriptingArrayPtr array, int index)
{
    return mono_array_get(array, ScriptingObjectPtr, static_cast<uintptr_t>(index));
}

void SetObjectElement(ScriptingArrayPtr array, int index, ScriptingObjectPtr value)
{
    // Object references must go through Mono's setref macro, which informs the garbage collector
    // of the store; a plain memory write would not.
    mono_array_setref(array, static_cast<uintptr_t>(index), value);
}

// The element count of a stored sequence; a count the rest of the object
// cannot hold is corrupt data and reads as 0.
int ReadElementCount(BinaryReadTransfer& transfer, const ScriptFieldCommand& command)
{
    std::int32_t count = 0;
    transfer.GetCursor().Read(count);
    // The bound assumes at least one byte per element and is tested after the count itself was
    // read. A count of 1000 with 40 bytes left is rejected before a caller sizes its native vector
    // by it.
    if (count < 0 || static_cast<std::size_t>(count) > transfer.GetCursor().GetRemaining())
    {
        ErrorString(LogFormat("Corrupt data for the script field '%s': %d elements", command.name, count).c_str());
        return 0;
    }
    return count;
}

// Type-tree shape shared by the element kinds: name "vector" { "Array" { size, data } }.
template <class Describe>
void DescribeVector(TypeTreeTransfer& transfer, const ScriptFieldCommand& command, const char* typeName,
                    bool alignAfterArray, Describe describeData)
{
    transfer.BeginField(command.name, typeName, nullptr, command.metaFlags);
    // Placeholder for the count's node; a type tree describes the layout and needs no real length.
    std::int32_t size = 0;
    transfer.BeginArrayField("Array", "Array", &size, kMetaNone);
    // Called once, whatever the array holds, because one element describes the layout of all of
    // them.
    describeData();
    transfer.EndArrayField();
    // Must agree with the Align calls made when the data is read and written, or the described
    // layout would drift from the stream.
    if (alignAfterArray)
        transfer.Align();
    transfer.EndField();
}

// Plain elements of a fixed size (numbers, engine value types).
template <class Record, class TransferFunction>
void TransferPlainElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot, bool isByte)
{
    // Each transfer type compiles just its own branch. A remapping transfer matches none of them,
    // as these elements hold no object references.
    if constexpr (TransferFunction::kIsTypeTree)
    {
        DescribeVector(transfer, command, "vector", isByte,
                       [&]
                       {
                           Record element{};
                           transfer.Transfer(element, "data");
                       });
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        const int count = ReadElementCount(transfer, command);
        // The elements are read into native memory first, and the managed array is chosen
        // afterwards. The stream is thus consumed in full even if the copy below does not take
        // place.
        std::vector<Record> elements(static_cast<std::size_t>(count));
        for (Record& element : elements)
            transfer.Transfer(element, "data");
        // Comes after the last element and before anything else is read, in step with the writer.
        if (isByte)
            transfer.Align();
        EnsureArray(slot, command.elementClass, count);
        // The size check protects the single block copy, which relies on records and managed
        // elements having the same layout. The count check avoids taking the address of element 0
        // in an empty array.
        if (count > 0 && ElementSize(slot.array) == sizeof(Record))
            std::memcpy(ElementAddress(slot.array, 0), elements.data(), sizeof(Record) * elements.size());
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        std::int32_t count = slot.count;
        transfer.GetCursor().Write(count);
        // When the sizes differ, zeroed records are written instead. The stream then still holds
        // as many elements as its count announces, and the fields after it stay readable.
        const bool fits = slot.array != nullptr && ElementSize(slot.array) == sizeof(Record);
        for (int i = 0; i < count; ++i)
        {
            Record element{};
            if (fits)
                std::memcpy(&element, ElementAddress(slot.array, i), sizeof(Record));
            transfer.Transfer(element, "data");
        }
        if (isByte)
            transfer.Align();
    }
}

template <class TransferFunction>
void TransferStringElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    // Strings are objects, so they are converted one by one and not copied as a block. Remapping
    // has no branch here, since strings refer to no engine objects.
    if constexpr (TransferFunction::kIsTypeTree)
    {
        DescribeVector(transfer, command, "vector", false,
                       [&]
                       {
                           std::string element;
                           transfer.Transfer(element, "data");
                       });
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        const int count = ReadElementCount(transfer, command);
        std::vector<std::string> elements(static_cast<std::size_t>(count));
        for (std::string& element : elements)
            transfer.Transfer(element, "data");
        // The managed array is obtained once all strings have been read; the loop below then
        // replaces every entry, also in a kept array.
        EnsureArray(slot, command.elementClass, count);
        for (int i = 0; i < count; ++i)
            SetObjectElement(slot.array, i,
                             reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString(elements[i].c_str())));
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        std::int32_t count = slot.count;
        transfer.GetCursor().Write(count);
        for (int i = 0; i < count; ++i)
        {
            std::string element =
                ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(ObjectElement(slot.array, i)));
            transfer.Transfer(element, "data");
        }
    }
}

template <class TransferFunction>
void TransferReferenceElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    if constexpr (TransferFunction::kIsTypeTree)
    {
        // The element class becomes part of the type name: a class called Texture2D gives
        // "PPtr<$Texture2D>".
        const std::string typeName = std::string("PPtr<$") + mono_class_get_name(command.elementClass) + ">";
        DescribeVector(transfer, command, "vector", false,
                       [&]
                       {
                           transfer.BeginField("data", typeName.c_str(), nullptr, kMetaNone);
                           TransferReferenceTypeTree(transfer);
                           transfer.EndField();
                       });
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        const int count = ReadElementCount(transfer, command);
        std::vector<int> ids(static_cast<std::size_t>(count));
        // All ids are taken from the stream before any is turned into an object, so the lookups
        // below do not interleave with reading.
        for (int& id : ids)
            id = ReadReference(transfer);
        EnsureArray(slot, command.elementClass, count);
        for (int i = 0; i < count; ++i)
            SetObjectElement(slot.array, i,
                             TransferInstanceIDToScriptingObject(ids[i], command.elementClass, transfer.GetFlags()));
    }
    else
    {
        // Writing and remapping share the loop below. Writing needs the count in front, while
        // remapping works on the array in memory and pushes the field's flags instead, to be
        // popped after the loop.
        if constexpr (TransferFunction::kIsWriting)
        {
            std::int32_t count = slot.count;
            transfer.GetCursor().Write(count);
        }
        else
        {
            transfer.PushMetaFlag(command.metaFlags);
        }
        for (int i = 0; i < slot.count; ++i)
        {
            ScriptingObjectPtr element = ObjectElement(slot.array, i);
            // A null entry travels as id 0, so it keeps its place in the sequence.
            int id = element != nullptr ? ScriptingObjectGetInstanceID(element) : 0;
            if constexpr (TransferFunction::kIsWriting)
            {
                WriteReference(transfer, id);
            }
            else
            {
                // Called on every remapping pass so that the transfer sees each id, but its answer
                // replaces the id only when the pass reads back.
                const int remapped = transfer.GenerateInstanceID(id);
                if (transfer.IsReadingBack())
                    id = remapped;
                SetObjectElement(slot.array, i,
                                 TransferInstanceIDToScriptingObject(id, command.elementClass, transfer.GetFlags()));
            }
        }
        if constexpr (TransferFunction::kIsRemapping)
            transfer.PopMetaFlag();
    }
}

template <ScriptFieldKind Kind, class TransferFunction>
void TransferWrapperElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    using Record = typename ScriptWrapperTypes<Kind>::Record;
    // The record type follows from Kind, so one body serves several wrapper classes. There is no
    // remapping branch; GUI styles, which do hold references, have their own function.
    if constexpr (TransferFunction::kIsTypeTree)
    {
        DescribeVector(transfer, command, "vector", false,
                       [&]
                       {
                           Record element{};
                           transfer.Transfer(element, "data");
                       });
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        const int count = ReadElementCount(transfer, command);
        std::vector<Record> elements(static_cast<std::size_t>(count));
        for (Record& element : elements)
            transfer.Transfer(element, "data");
        EnsureArray(slot, command.elementClass, count);
        for (int i = 0; i < count; ++i)
        {
            // An array kept by EnsureArray still has its wrapper objects, and these are
            // overwritten in place, so other script references to them see the new values. Entries
            // of a new array are null and get an object first.
            ScriptingObjectPtr wrapper = ObjectElement(slot.array, i);
            if (wrapper == nullptr)
            {
                wrapper = NewScriptObjectConstructed(command.elementClass);
                SetObjectElement(slot.array, i, wrapper);
            }
            // If no object could be created the entry stays null. Its record has already been
            // read, so the stream position is unaffected.
            if (wrapper != nullptr)
                WriteWrapperRecord<Kind>(wrapper, elements[static_cast<std::size_t>(i)]);
        }
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        std::int32_t count = slot.count;
        transfer.GetCursor().Write(count);
        for (int i = 0; i < count; ++i)
        {
            // One record is written for each entry, null ones included, and nothing marks an entry
            // as null. Reading the data into a new array therefore constructs an object there.
            Record element = ReadWrapperRecord<Kind>(ObjectElement(slot.array, i));
            transfer.Transfer(element, "data");
        }
    }
}

// Like the other wrappers, and remapped too: each style's backgrounds and font are references.
template <class TransferFunction>
void TransferGUIStyleElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    if constexpr (TransferFunction::kIsTypeTree)
    {
        DescribeVector(transfer, command, "vector", false,
                       [&]
                       {
                           // The description uses the record that stands for a missing style, so
                           // no managed object is needed.
                           ScriptGUIStyleRecord element = ReadGUIStyleRecord(nullptr);
                           transfer.Transfer(element, "data");
                       });
    }
    else if constexpr (TransferFunction::kIsReading)
    {
        const int count = ReadElementCount(transfer, command);
        std::vector<ScriptGUIStyleRecord> elements(static_cast<std::size_t>(count));
        for (ScriptGUIStyleRecord& element : elements)
            transfer.Transfer(element, "data");
        EnsureArray(slot, command.elementClass, count);
        for (int i = 0; i < count; ++i)
        {
            ScriptingObjectPtr style = ObjectElement(slot.array, i);
            // As with the other wrappers, an existing style object is updated and an empty entry
            // gets a new one.
            if (style == nullptr)
            {
                style = NewScriptObjectConstructed(command.elementClass);
                SetObjectElement(slot.array, i, style);
            }
            if (style != nullptr)
                WriteGUIStyleRecord(style, elements[static_cast<std::size_t>(i)]);
        }
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        std::int32_t count = slot.count;
        transfer.GetCursor().Write(count);
        for (int i = 0; i < count; ++i)
        {
            ScriptGUIStyleRecord element = ReadGUIStyleRecord(ObjectElement(slot.array, i));
            transfer.Transfer(element, "data");
        }
    }
    else
    {
        // Pushed once around the whole loop, so that the references inside each style are visited
        // with the field's flags. The pop below must stay paired with it, which is why the loop
        // skips with continue and has no return.
        transfer.PushMetaFlag(command.metaFlags);
        for (int i = 0; i < slot.count; ++i)
        {
            ScriptingObjectPtr style = ObjectElement(slot.array, i);
            ScriptGUIStyleRecord element = ReadGUIStyleRecord(style);
            transfer.Transfer(element, "data");
            // A pass that does not read back merely shows the references to the transfer; it
            // neither creates styles nor changes them.
            if (!transfer.IsReadingBack())
                continue;
            if (style == nullptr)
            {
                style = NewScriptObjectConstructed(command.elementClass);
                SetObjectElement(slot.array, i, style);
            }
            // The record now holds the remapped references, and writing it back puts them into the
            // managed style.
            if (style != nullptr)
                WriteGUIStyleRecord(style, element);
        }
        transfer.PopMetaFlag();
    }
}

// The instance of element index: value data in place, or the element object
// (a null entry gets a new default-constructed object).
ScriptFieldTransferContext ElementContext(const ScriptFieldCommand& command, ScriptingArrayPtr array, int index)
{
    ScriptFieldTransferContext element;
    element.klass = command.elementClass;
    // A value type lives inside the array, so the instance points straight at its storage and the
    // child commands change the array itself. A class element is reached through its reference,
    // and isObject tells the two apart.
    if (mono_class_is_valuetype(command.elementClass))
    {
        element.isObject = false;
        element.instance = ElementAddress(array, index);
        return element;
    }
    ScriptingObjectPtr object = ObjectElement(array, index);
    if (object == nullptr)
    {
        object = NewScriptObjectConstructed(command.elementClass);
        // Stored at once so the array owns the new object. This happens on writing and remapping
        // passes too, so walking an array of a class type fills its null entries.
        SetObjectElement(array, index, object);
    }
    element.isObject = true;
    element.instance = reinterpret_cast<char*>(object);
    return element;
}

template <class TransferFunction>
void TransferNestedClassArrayField(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    // The child commands sit directly behind their parent in one contiguous block: a parent at
    // index 4 with childCount 3 runs 5, 6 and 7. The command must therefore be passed by reference
    // from that block, because behind a copy there would be no children.
    const ScriptFieldCommand* children = &command + 1;
    const ScriptFieldCommand* childrenEnd = children + command.childCount;
    if constexpr (TransferFunction::kIsTypeTree)
    {
        DescribeVector(transfer, command, command.elementTypeName, false,
                       [&]
                       {
                           transfer.BeginField("data", "Generic Mono", nullptr, kMetaNone);
                           // The null instance goes with describing the layout, where no element
                           // object exists.
                           RunScriptFieldCommands(children, childrenEnd, transfer,
                                                  ScriptFieldTransferContext{true, nullptr, command.elementClass});
                           transfer.EndField();
                       });
        return;
    }
    else
    {
        // The array has to exist before the elements are read, unlike for the other kinds, because
        // the child commands write straight into it. There is no temporary native sequence.
        if constexpr (TransferFunction::kIsReading)
            EnsureArray(slot, command.elementClass, ReadElementCount(transfer, command));
        if constexpr (TransferFunction::kIsWriting)
        {
            std::int32_t count = slot.count;
            transfer.GetCursor().Write(count);
        }
        if constexpr (TransferFunction::kIsRemapping)
            transfer.PushMetaFlag(command.metaFlags);
        // All modes except the type tree run this loop, and elements are handled strictly in index
        // order. A child that is itself an array or nested class is reached through the same
        // command runner.
        for (int i = 0; i < slot.count; ++i)
            RunScriptFieldCommands(children, childrenEnd, transfer, ElementContext(command, slot.array, i));
        if constexpr (TransferFunction::kIsRemapping)
            transfer.PopMetaFlag();
    }
}

template <class TransferFunction>
void TransferElements(const ScriptFieldCommand& command, TransferFunction& transfer, ArraySlot& slot)
{
    // Picks the element function by the element's kind, not the field's, which says only that
    // there is a sequence. A new kind needs a case here, and its function must treat the count the
    // same way on reading and writing.
    switch (command.elementKind)
    {
    case ScriptFieldKind::UInt8:
        // Bytes are the one kind transferred with the align flag, as their total length can be any
        // number.
        TransferPlainElements<std::uint8_t>(command, transfer, slot, true);
        break;
    case ScriptFieldKind::Int:
        TransferPlainElements<std::int32_t>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Float:
        TransferPlainElements<float>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Double:
        TransferPlainElements<double>(command, transfer, slot, false);
        break;
    // The engine value types go through native records, whose size has to match the managed struct
    // for the block copy to apply.
    case ScriptFieldKind::Vector2:
        TransferPlainElements<ScriptVector2Record>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Vector3:
        TransferPlainElements<ScriptVector3Record>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Vector4:
        TransferPlainElements<ScriptVector4Record>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Rect:
        TransferPlainElements<ScriptRectRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Quaternion:
        TransferPlainElements<ScriptQuaternionRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Matrix4x4:
        TransferPlainElements<ScriptMatrixRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Bounds:
        TransferPlainElements<ScriptBoundsRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Color:
        TransferPlainElements<ScriptColorRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::Color32:
        TransferPlainElements<ScriptColor32Record>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::LayerMask:
        TransferPlainElements<ScriptLayerMaskRecord>(command, transfer, slot, false);
        break;
    case ScriptFieldKind::String:
        TransferStringElements(command, transfer, slot);
        break;
    case ScriptFieldKind::Reference:
        TransferReferenceElements(command, transfer, slot);
        break;
    // The kind is passed as a template argument, so the record type and its conversion functions
    // are chosen at compile time.
    case ScriptFieldKind::AnimationCurve:
        TransferWrapperElements<ScriptFieldKind::AnimationCurve>(command, transfer, slot);
        break;
    case ScriptFieldKind::Gradient:
        TransferWrapperElements<ScriptFieldKind::Gradient>(command, transfer, slot);
        break;
    case ScriptFieldKind::RectOffset:
        TransferWrapperElements<ScriptFieldKind::RectOffset>(command, transfer, slot);
        break;
    case ScriptFieldKind::GUIStyle:
        TransferGUIStyleElements(command, transfer, slot);
        break;
    case ScriptFieldKind::NestedClass:
        TransferNestedClassArrayField(command, transfer, slot);
        break;
    // A kind not listed moves nothing, not even a count, and leaves the slot as it was.
    default:
        break;
    }
}

} // namespace

// Entry point for one array or list field. It locates the array, loads it into a slot, lets the
// element function for the kind work on that slot, and stores the slot back if the pass brings in
// data. On a writing pass nothing is stored, so a null list is written from a temporary list and
// its owner keeps the null.
template <class TransferFunction>
void TransferScriptArrayField(const ScriptFieldCommand& command, TransferFunction& transfer,
                              const ScriptFieldTransferContext& context)
{
    // Without an owner the transfer still runs: reading consumes the stored elements into an array
    // that is then dropped, and writing produces a count of 0.
    const bool ownerPresent = context.instance != nullptr;
    const ArrayAccessor accessor = MakeAccessor(command, context);
    ArraySlot slot;
    if (ownerPresent)
        slot = GetScriptArrayFieldData(accessor);
    if constexpr (TransferFunction::kIsWriting || TransferFunction::kIsRemapping)
    {
        // Written as an empty sequence; the field itself stays as it is.
        if (slot.array == nullptr)
        {
            // Gives the element functions a real array, so they can ask for its element size and
            // loop from 0 to count without a null check.
            slot.array = mono_array_new(mono_domain_get(), command.elementClass, 0);
            slot.count = 0;
        }
    }
    TransferElements(command, transfer, slot);
    if constexpr (TransferFunction::kIsReading)
    {
        // A count of -1 means the element function never obtained an array, so the field is left
        // untouched. Reading 3 elements into a list of 5 ends here with a new array, size 3 and
        // the list reference stored.
        if (ownerPresent && slot.count != -1)
            SetScriptArrayFieldData(accessor, slot);
    }
    if constexpr (TransferFunction::kIsRemapping)
    {
        // Other remapping passes only visit the references, so the field is stored back just when
        // the pass returns new ids.
        if (ownerPresent && transfer.IsReadingBack() && slot.count != -1)
            SetScriptArrayFieldData(accessor, slot);
    }
}

// The template's body is visible in this source alone, so callers elsewhere link against these
// four instantiations. Another transfer type needs its own line here as well as the constants
// tested by the if constexpr branches.
template void TransferScriptArrayField(const ScriptFieldCommand&, TypeTreeTransfer&, const ScriptFieldTransferContext&);
template void TransferScriptArrayField(const ScriptFieldCommand&, BinaryReadTransfer&,
                                       const ScriptFieldTransferContext&);
template void TransferScriptArrayField(const ScriptFieldCommand&, BinaryWriteTransfer&,
                                       const ScriptFieldTransferContext&);
template void TransferScriptArrayField(const ScriptFieldCommand&, RemapPPtrTransfer&,
                                       const ScriptFieldTransferContext&);

} // namespace Orvex
