#include "engine/scripting/internal/ScriptLivenessWalk.h"

#include "engine/scripting/RuntimeInternals.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/tokentype.h>


// Inconsistencies of the runtime's structures end the process as the runtime's own asserts do.
#define ORVEX_LIVENESS_ASSERT(condition, text)                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            monoeg_assertion_message("* Assertion at %s:%d, condition `%s' not met\n", "orvex_liveness", __LINE__,  \
                                     text);                                                                            \
    } while (false)
#define ORVEX_LIVENESS_NOT_REACHED()                                                                                   \
    monoeg_assertion_message("* Assertion: should not be reached at %s:%d\n", "orvex_liveness", __LINE__)

namespace Orvex
{
namespace
{

constexpr std::uint32_t kNoFieldOffset = 0xFFFFFFFFu;
// How far down the pending stack the next objects to look at are fetched.
constexpr std::size_t kPendingLookAhead = 4;

// Field attribute bits of the runtime's metadata.
constexpr std::uint32_t kFieldStatic = 0x10;
constexpr std::uint32_t kFieldLiteral = 0x40;

bool HasStaticStorage(MonoClassField* field)
{
    const std::uint32_t flags = mono_field_get_flags(field);
    return (flags & kFieldStatic) != 0 && (flags & kFieldLiteral) == 0;
}

// Open generic classes (and classes nested in one) have no static storage of their own.
bool IsOpenGeneric(ScriptingClassPtr klass)
{
    for (; klass != nullptr; klass = mono_class_get_nesting_type(klass))
    {
        if (std::strchr(mono_class_get_name(klass), '`') != nullptr)
            return true;
    }
    return false;
}

ScriptingObjectPtr ReadReference(const char* address)
{
    ScriptingObjectPtr object;
    std::memcpy(&object, address, sizeof(object));
    return object;
}

ScriptingObjectPtr* ArrayElements(MonoArray* array)
{
    return reinterpret_cast<ScriptingObjectPtr*>(mono_array_addr_with_size(array, sizeof(ScriptingObjectPtr), 0));
}

} // namespace

ScriptLivenessWalk::ScriptLivenessWalk(ScriptingClassPtr engineObjectClass, ReportFunction report, void* userData,
                                       ClassCache* classes)
    : m_EngineObjectClass(engineObjectClass), m_Report(report), m_UserData(userData),
      m_Classes(classes != nullptr ? classes : &m_OwnClasses),
      // A collector of one generation keeps no record of stores into old
      // objects: the holding arrays are then written directly, without a call each.
      m_PlainStores(mono_gc_max_generation() == 0)
{
    // A collection's walk meets a few thousand objects.
    m_Seen.Reserve(std::max<std::size_t>(4095, m_Classes->lastSeen));
    m_Pending.reserve(m_Classes->lastSeen / 4);
}

ScriptLivenessWalk::~ScriptLivenessWalk()
{
    Flush();
    m_Classes->lastSeen = m_Seen.Count();
    for (std::size_t index = 0; index < m_HoldingUsed; ++index)
    {
        auto* holding = reinterpret_cast<MonoArray*>(ScriptingGCHandleGetTarget(m_Classes->holding[index]));
        const std::uintptr_t held = index + 1 == m_HoldingUsed ? m_Held : kHoldCount;
        if (m_PlainStores)
            std::fill_n(ArrayElements(holding), held, nullptr);
        else
            for (std::uintptr_t slot = 0; slot < held; ++slot)
                mono_array_setref(holding, slot, nullptr);
    }
    for (std::uint32_t pin : m_YoungPins)
        ScriptingGCHandleFree(pin);
    if (m_Classes == &m_OwnClasses)
        m_OwnClasses.ReleaseHolding();
}

bool ScriptLivenessWalk::MarkSeen(ScriptingObjectPtr object)
{
    if (!m_Seen.Insert(object))
        return false;
    Hold(object);
    return true;
}

// A new array is on this thread's stack, which the collector scans, until
// its handle holds it; so is the object while the array is made.
void ScriptLivenessWalk::Hold(ScriptingObjectPtr object)
{
    if (m_Held == kHoldCount)
    {
        std::vector<std::uint32_t>& pool = m_Classes->holding;
        if (m_HoldingUsed == pool.size())
        {
            MonoArray* holding = mono_array_new(mono_domain_get(), mono_get_object_class(), kHoldCount);
            // Pinned: m_Holding keeps its address.
            pool.push_back(ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(holding), true));
        }
        m_Holding = reinterpret_cast<MonoArray*>(ScriptingGCHandleGetTarget(pool[m_HoldingUsed++]));
        m_Held = 0;
    }
    if (m_PlainStores)
        ArrayElements(m_Holding)[m_Held] = object;
    else
        mono_array_setref(m_Holding, m_Held, object);
    ++m_Held;
    // Until pinned it is in a register or on this thread's stack, which pin it.
    if (ScriptingObjectIsYoung(object))
        m_YoungPins.push_back(ScriptingGCHandleNew(object, true));
}

void ScriptLivenessWalk::RunOverStatics(const std::vector<ScriptingImagePtr>& images)
{
    MonoDomain* domain = mono_domain_get();
    if (!m_Classes->staticsKnown || m_Classes->staticsImages != images || m_Classes->staticsDomain != domain)
    {
        m_Classes->Clear();
        FindStatics(images);
        m_Classes->staticsImages = images;
        m_Classes->staticsDomain = domain;
        m_Classes->staticsKnown = true;
    }
    for (StaticsClass& statics : m_Classes->statics)
        RunOverStaticsOf(statics);
    Drain();
}

void ScriptLivenessWalk::FindStatics(const std::vector<ScriptingImagePtr>& images)
{
    for (ScriptingImagePtr image : images)
    {
        if (image == nullptr)
            continue;
        const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
        const MonoTableInfo* fields = mono_image_get_table_info(image, MONO_TABLE_FIELD);
        const int rows = mono_table_info_get_rows(types);
        const auto fieldRows = static_cast<std::uint32_t>(mono_table_info_get_rows(fields));
        // Metadata with an indirection table lists fields out of order: every class is read.
        const bool fieldsInOrder = mono_image_get_table_rows(image, MONO_TABLE_FIELD_POINTER) == 0;
        for (int row = 1; row <= rows; ++row)
        {
            // A class's fields are a run of the field table, up to where the
            // next class's begin: one without a static field to read is not
            // loaded (most of an image's classes; loading them all was most of
            // the first collection).
            const std::uint32_t first = mono_metadata_decode_row_col(types, row - 1, MONO_TYPEDEF_FIELD_LIST);
            const std::uint32_t end =
                row < rows ? mono_metadata_decode_row_col(types, row, MONO_TYPEDEF_FIELD_LIST) : fieldRows + 1;
            bool hasStatics = !fieldsInOrder;
            for (std::uint32_t field = first; field < end && field <= fieldRows && !hasStatics; ++field)
            {
                const std::uint32_t flags = mono_metadata_decode_row_col(fields, field - 1, MONO_FIELD_FLAGS);
                hasStatics = (flags & kFieldStatic) != 0 && (flags & kFieldLiteral) == 0;
            }
            if (!hasStatics)
                continue;
            ScriptingClassPtr klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row));
            if (klass != nullptr && !IsOpenGeneric(klass))
                FindStaticsOf(klass);
        }
    }
}

void ScriptLivenessWalk::FindStaticsOf(ScriptingClassPtr klass)
{
    StaticsClass statics{klass, nullptr, {}};
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if (!HasStaticStorage(field))
            continue;
        MonoType* type = mono_field_get_type(field);
        const int kind = mono_type_get_type(type);
        ScriptingClassPtr fieldClass = mono_class_from_mono_type(type);
        if (kind == MONO_TYPE_GENERICINST)
            ORVEX_LIVENESS_ASSERT(fieldClass != nullptr, "field->type->data.generic_class->cached_class");
        const bool isValue =
            kind == MONO_TYPE_VALUETYPE || (kind == MONO_TYPE_GENERICINST && mono_class_is_valuetype(fieldClass));
        const bool isReference = kind == MONO_TYPE_CLASS || kind == MONO_TYPE_OBJECT || kind == MONO_TYPE_SZARRAY ||
                                 kind == MONO_TYPE_ARRAY || (kind == MONO_TYPE_GENERICINST && !isValue);
        if (isReference && MayReachEngineObject(fieldClass))
            statics.fields.push_back({field, nullptr, 0});
        else if (isValue && HoldsReachingSlots(fieldClass))
            statics.fields.push_back(
                {field, fieldClass, static_cast<std::int32_t>(mono_class_value_size(fieldClass, nullptr))});
    }
    if (!statics.fields.empty())
        m_Classes->statics.push_back(std::move(statics));
}

void ScriptLivenessWalk::RunOverStaticsOf(StaticsClass& statics)
{
    // Made only for classes with fields worth reading; the static constructor is not run.
    if (statics.vtable == nullptr &&
        (statics.vtable = mono_class_vtable(mono_domain_get(), statics.klass)) == nullptr)
        return;
    // Read in place: the runtime's read of one field enters and leaves its
    // thread state each time, a third of the statics' walk. A thread or
    // context static (no offset in the class's storage) is read through it.
    char* storage = static_cast<char*>(mono_vtable_get_static_field_data(statics.vtable));
    std::vector<char> copy;
    for (const StaticSlot& slot : statics.fields)
    {
        const std::uint32_t offset = mono_field_get_offset(slot.field);
        const bool inPlace = storage != nullptr && offset != kNoFieldOffset;
        if (slot.valueClass == nullptr)
        {
            ScriptingObjectPtr object = nullptr;
            if (inPlace)
                object = ReadReference(storage + offset);
            else
                mono_field_static_get_value(statics.vtable, slot.field, &object);
            Push(object);
            continue;
        }
        if (inPlace)
        {
            ScanValue(storage + offset, slot.valueClass);
            continue;
        }
        copy.assign(static_cast<std::size_t>(slot.valueSize), 0);
        mono_field_static_get_value(statics.vtable, slot.field, copy.data());
        ScanValue(copy.data(), slot.valueClass);
    }
}

void ScriptLivenessWalk::AddObject(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    // An object with no field to follow (most script components) leads
    // nowhere: it is neither kept as met nor held. Met again through another
    // object's field it is looked at then, as any other.
    const ClassInfo& info = InfoOf(object);
    if (info.scan == ClassInfo::Scan::kNothing)
        return;
    MarkSeen(object);
    ScanObject(object, info);
    Drain();
}

void ScriptLivenessWalk::Flush()
{
    if (m_BatchCount > 0 && m_Report != nullptr)
        m_Report(m_Batch, m_BatchCount, m_UserData);
    m_BatchCount = 0;
}

void ScriptLivenessWalk::Drain()
{
    while (!m_Pending.empty())
    {
        // The last pushed is taken first, its fetch just begun: the one a few
        // below it is fetched now, so that it has arrived when it is taken.
        if (m_Pending.size() > kPendingLookAhead)
            __builtin_prefetch(m_Pending[m_Pending.size() - 1 - kPendingLookAhead]);
        ScriptingObjectPtr object = m_Pending.back();
        m_Pending.pop_back();
        ORVEX_LIVENESS_ASSERT(object != nullptr, "object");
        const ClassInfo& info = InfoOf(object);
        if (info.skipped)
            continue;
        if (!info.reported)
        {
            ScanObject(object, info);
            continue;
        }
        m_Batch[m_BatchCount++] = object;
        if (m_BatchCount == kBatchSize)
            Flush();
    }
}

// The object's class is read only when it is taken off the stack: reading
// its header here would wait on memory once per object, while a prefetch
// lets the headers of an array's or an object's references arrive together.
void ScriptLivenessWalk::Push(ScriptingObjectPtr object)
{
    if (object == nullptr || !MarkSeen(object))
        return;
    __builtin_prefetch(object);
    m_Pending.push_back(object);
}

// The vtable is the object's first word and one per class in the domain.
const ScriptLivenessWalk::ClassInfo& ScriptLivenessWalk::InfoOf(ScriptingObjectPtr object)
{
    MonoVTable* vtable = object->vtable;
    if (const ClassInfo* const* info = m_Classes->byVTable.Find(vtable))
        return **info;
    return AddInfo(vtable);
}

const ScriptLivenessWalk::ClassInfo& ScriptLivenessWalk::AddInfo(MonoVTable* vtable)
{
    ScriptingClassPtr klass = mono_vtable_class(vtable);
    ClassInfo info;
    if (klass == mono_get_string_class())
        info.skipped = true;
    else
    {
        info.reported = IsEngineObjectClass(klass);
        if (mono_class_get_rank(klass) == 0)
        {
            const std::vector<ReferenceSlot>& slots = ReferenceSlotsOf(klass);
            if (!slots.empty())
            {
                info.scan = ClassInfo::Scan::kFields;
                info.slots = &slots;
            }
        }
        else if (ScriptingClassPtr element = mono_class_get_element_class(klass); !mono_class_is_valuetype(element))
        {
            if (MayReachEngineObject(element))
                info.scan = ClassInfo::Scan::kReferences;
        }
        else if (HoldsReachingSlots(element))
        {
            info.scan = ClassInfo::Scan::kValues;
            info.slots = &ReferenceSlotsOf(element);
            info.elementSize = mono_array_element_size(klass);
            ORVEX_LIVENESS_ASSERT(info.elementSize > 0, "element_class->size_inited != 0");
        }
    }
    const ClassInfo& added = m_Classes->infos.emplace_back(info);
    *m_Classes->byVTable.FindOrAdd(vtable).first = &added;
    return added;
}

void ScriptLivenessWalk::ScanObject(ScriptingObjectPtr object, const ClassInfo& info)
{
    switch (info.scan)
    {
    case ClassInfo::Scan::kNothing:
        return;
    case ClassInfo::Scan::kFields:
        ScanSlots(reinterpret_cast<char*>(object), *info.slots, 0);
        return;
    case ClassInfo::Scan::kReferences:
    {
        MonoArray* array = reinterpret_cast<MonoArray*>(object);
        const uintptr_t length = mono_array_length(array);
        if (length == 0)
            return;
        // The elements lie one after another: their address is asked once, not once each.
        ScriptingObjectPtr* elements = ArrayElements(array);
        for (uintptr_t i = 0; i < length; ++i)
            Push(ReadReference(reinterpret_cast<const char*>(elements + i)));
        return;
    }
    case ClassInfo::Scan::kValues:
    {
        MonoArray* array = reinterpret_cast<MonoArray*>(object);
        const uintptr_t length = mono_array_length(array);
        // Field offsets count the object header, which an unboxed value does not have.
        if (length == 0)
            return;
        char* elements = mono_array_addr_with_size(array, info.elementSize, 0);
        for (uintptr_t i = 0; i < length; ++i)
            ScanSlots(elements + i * static_cast<uintptr_t>(info.elementSize), *info.slots,
                      static_cast<std::ptrdiff_t>(sizeof(MonoObject)));
        return;
    }
    }
}

void ScriptLivenessWalk::ScanValue(char* data, ScriptingClassPtr klass)
{
    // Field offsets count the object header, which an unboxed value does not have.
    ScanSlots(data, ReferenceSlotsOf(klass), static_cast<std::ptrdiff_t>(sizeof(MonoObject)));
}

void ScriptLivenessWalk::ScanSlots(char* data, const std::vector<ReferenceSlot>& slots, std::ptrdiff_t bias)
{
    for (const ReferenceSlot& slot : slots)
    {
        char* address = data + static_cast<std::ptrdiff_t>(slot.offset) - bias;
        if (slot.valueClass == nullptr)
            Push(ReadReference(address));
        else
            ScanValue(address, slot.valueClass);
    }
}

// The class's instance fields and its parents' (a struct's parents have none)
// that may lead to an engine object. The map's node keeps the returned list in
// place while others are added.
const std::vector<ScriptLivenessWalk::ReferenceSlot>& ScriptLivenessWalk::ReferenceSlotsOf(ScriptingClassPtr klass)
{
    auto [entry, added] = m_Classes->slots.try_emplace(klass);
    if (!added)
        return entry->second;
    std::vector<ReferenceSlot>& slots = entry->second;
    // While its list is made the class may be met again through its own
    // fields: it is taken to reach an engine object there.
    m_Classes->listing.push_back(klass);
    for (ScriptingClassPtr level = klass; level != nullptr; level = mono_class_get_parent(level))
    {
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(level, &iterator))
        {
            if ((mono_field_get_flags(field) & kFieldStatic) != 0)
                continue;
            MonoType* type = mono_field_get_type(field);
            if (mono_type_is_byref(type))
                continue;
            const std::uint32_t rawOffset = mono_field_get_offset(field);
            const auto offset = static_cast<std::int32_t>(rawOffset);
            const int kind = mono_type_get_type(type);
            if (kind == MONO_TYPE_GENERICINST)
                ORVEX_LIVENESS_ASSERT(mono_class_from_mono_type(type) != nullptr,
                                      "field->type->data.generic_class->cached_class");
            const bool mayHold = kind == MONO_TYPE_CLASS || kind == MONO_TYPE_OBJECT || kind == MONO_TYPE_SZARRAY ||
                                 kind == MONO_TYPE_ARRAY || kind == MONO_TYPE_GENERICINST ||
                                 kind == MONO_TYPE_VALUETYPE;
            if (mayHold && rawOffset == kNoFieldOffset)
                ORVEX_LIVENESS_NOT_REACHED();
            switch (kind)
            {
            case MONO_TYPE_CLASS:
            case MONO_TYPE_OBJECT:
            case MONO_TYPE_SZARRAY:
            case MONO_TYPE_ARRAY:
                if (MayReachEngineObject(mono_class_from_mono_type(type)))
                    slots.push_back({offset, nullptr});
                break;
            case MONO_TYPE_GENERICINST:
            case MONO_TYPE_VALUETYPE:
            {
                ScriptingClassPtr fieldClass = mono_class_from_mono_type(type);
                if (!mono_class_is_valuetype(fieldClass))
                {
                    if (MayReachEngineObject(fieldClass))
                        slots.push_back({offset, nullptr});
                }
                else if (HoldsReachingSlots(fieldClass))
                    slots.push_back({offset, fieldClass});
                break;
            }
            default:
                break;
            }
        }
    }
    m_Classes->listing.pop_back();
    return slots;
}

// What a field or an array element declared of this class may hold: a class
// that is not sealed may hold any subclass, an engine object is reported; a
// sealed class (strings, most delegates and small records) reaches one only
// through its own fields, an array only through its elements. Most strings
// and arrays of numbers a script holds are so never pushed nor their headers
// read.
bool ScriptLivenessWalk::MayReachEngineObject(ScriptingClassPtr klass)
{
    if (klass == nullptr ||
        std::find(m_Classes->listing.begin(), m_Classes->listing.end(), klass) != m_Classes->listing.end())
        return true;
    if (auto known = m_Classes->mayReach.find(klass); known != m_Classes->mayReach.end())
        return known->second;
    bool reaches = true;
    if (mono_class_get_rank(klass) > 0)
    {
        ScriptingClassPtr element = mono_class_get_element_class(klass);
        reaches = mono_class_is_valuetype(element) ? HoldsReachingSlots(element) : MayReachEngineObject(element);
    }
    else if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_SEALED) != 0 && !IsEngineObjectClass(klass))
        reaches = !ReferenceSlotsOf(klass).empty();
    // Answers that took a class being listed as reaching are true, so every
    // false one kept is the class's own.
    m_Classes->mayReach.emplace(klass, reaches);
    return reaches;
}

bool ScriptLivenessWalk::HoldsReachingSlots(ScriptingClassPtr valueClass)
{
    return MayHoldReferences(valueClass) && !ReferenceSlotsOf(valueClass).empty();
}

bool ScriptLivenessWalk::IsEngineObjectClass(ScriptingClassPtr klass)
{
    if (m_EngineObjectClass == nullptr)
        return false;
    auto [entry, added] = m_Classes->isEngineObject.try_emplace(klass, false);
    if (added)
        entry->second = mono_class_is_subclass_of(klass, m_EngineObjectClass, 0) != 0;
    return entry->second;
}

bool ScriptLivenessWalk::MayHoldReferences(ScriptingClassPtr valueClass)
{
    if (mono_class_is_enum(valueClass))
        return false;
    const int kind = mono_type_get_type(mono_class_get_type(valueClass));
    return kind == MONO_TYPE_VALUETYPE || kind == MONO_TYPE_GENERICINST;
}

} // namespace Orvex
