// Internal calls of OrvexEngine.Event: the managed event is a shell around
// one native event record. Addresses coming back from managed code (the
// pointer constructor, the native-event setter) are used only when the
// native side handed them out and still owns them.

#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/InputEventQueue.h"
#include "engine/gui/bindings/ScriptGUIObjects.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstddef>
#include <mono/metadata/object.h>

namespace Orvex
{
namespace
{
// Returns a reference into the managed object itself, so the constructors below can assign the
// record pointer through it. It does not test self, so callers rule out null first.
GUIInputEvent*& Field(ScriptingObjectPtr self)
{
    return reinterpret_cast<GUIInputEvent*&>(ScriptGUIRecordField(self));
}

// Resolves a managed event to its native record. A null object and an object whose pointer was
// never filled in end in the same null exception, so callers use the result without a test of
// their own.
GUIInputEvent& Ref(ScriptingObjectPtr self)
{
    GUIInputEvent* record = self != nullptr ? Field(self) : nullptr;
    if (record == nullptr)
        RaiseNullException("GetRef");
    return *record;
}

// The maker's token: a weak handle that follows the event into its finalizer.
std::uint32_t OwnerToken(ScriptingObjectPtr self)
{
    return ScriptingGCHandleNewWeak(self, true);
}

// The cast reads nothing from the address. The liveness test comes before a caller can dereference
// it, and a refused address raises the same exception as Ref.
GUIInputEvent* CheckedAddress(void* address)
{
    auto* record = static_cast<GUIInputEvent*>(address);
    if (!IsLiveEventRecord(record))
        RaiseNullException("GetRef");
    return record;
}
} // namespace

// Passes no source record, where InitCopy passes one. The token goes in with the record so that
// Cleanup can later tell whether this event was the maker.
ORVEX_INTERNAL_CALL void OrvexEngine_Event_Init(ScriptingObjectPtr self)
{
    if (self != nullptr)
        Field(self) = MakeScriptEventRecord(OwnerToken(self), nullptr);
}

// Frees only a record this event made; a wrapped engine record stays the engine's.
ORVEX_INTERNAL_CALL void OrvexEngine_Event_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr || Field(self) == nullptr)
        return;
    // The record names its maker by token. An event wrapped around another event's record finds a
    // token whose target is not itself and leaves the record alone.
    const std::uint32_t owner = ScriptEventRecordOwner(Field(self));
    if (owner == 0 || ScriptingGCHandleGetTarget(owner) != self)
        return;
    // The token is freed last because freeing the record still takes it as an argument.
    FreeScriptEventRecord(Field(self), owner);
    ScriptingGCHandleFree(owner);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    // The source is resolved before a token is made, so a null source raises without leaving a
    // weak handle behind.
    const GUIInputEvent& source = Ref(other);
    if (self != nullptr)
        Field(self) = MakeScriptEventRecord(OwnerToken(self), &source);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_InitPtr(ScriptingObjectPtr self, void* pointer)
{
    // Checked before self is looked at, so a refused address raises even when self is null. No
    // token is made, because the event only borrows the record.
    GUIInputEvent* record = CheckedAddress(pointer);
    if (self != nullptr)
        Field(self) = record;
}

// The stored type as it stands, without the filtering that Internal_GetFilteredType applies.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Event_get_rawType(ScriptingObjectPtr self)
{
    return Ref(self).type;
}

// The filters read the state's current event; another record is filtered as if it were current.
template <class Filter>
std::int32_t Filtered(ScriptingObjectPtr self, Filter filter)
{
    GUIInputEvent& record = Ref(self);
    GUIState* state = GetGUIStatePtr();
    // With no GUI state there is nothing to filter against, so the stored type is the answer.
    if (state == nullptr)
        return record.type;
    // The event pointer is shared by everything that uses the state, so it has to be put back
    // after the filter; otherwise the next reader would take this record for the current event. If
    // the record is already current, both assignments set the same pointer.
    GUIInputEvent* current = &state->Event();
    state->SetEventPointer(&record);
    const std::int32_t type = filter(*state);
    state->SetEventPointer(current);
    return type;
}

// Event.type reads the type itself, from the record's first field, in a repaint or layout pass.
static_assert(offsetof(GUIInputEvent, type) == 0);

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Event_Internal_GetFilteredType(ScriptingObjectPtr self)
{
    return Filtered(self, [](const GUIState& state) { return GetFilteredEventType(state); });
}

// Writes to the native record, so other managed events wrapped around the same record see the new
// type too.
ORVEX_INTERNAL_CALL void OrvexEngine_Event_Internal_SetType(ScriptingObjectPtr self, std::int32_t type)
{
    Ref(self).type = type;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Event_GetTypeForControl(ScriptingObjectPtr self, std::int32_t controlID)
{
    // The lambda may capture controlID by reference because Filtered runs it before returning and
    // does not keep it.
    return Filtered(self, [&](const GUIState& state) { return GetEventTypeForControl(state, controlID); });
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_Internal_GetMousePosition(ScriptingObjectPtr self, ScriptingVector2* out)
{
    const GUIInputEvent& e = Ref(self);
    *out = {e.mousePosition[0], e.mousePosition[1]};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_INTERNAL_CALL_Internal_SetMousePosition(ScriptingObjectPtr self,
                                                                                   const ScriptingVector2* value)
{
    // The coordinates are stored as given; no clip offset or matrix is applied on the way in.
    GUIInputEvent& e = Ref(self);
    e.mousePosition[0] = value->x;
    e.mousePosition[1] = value->y;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_Internal_GetMouseDelta(ScriptingObjectPtr self, ScriptingVector2* out)
{
    const GUIInputEvent& e = Ref(self);
    *out = {e.delta[0], e.delta[1]};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_INTERNAL_CALL_Internal_SetMouseDelta(ScriptingObjectPtr self,
                                                                                const ScriptingVector2* value)
{
    GUIInputEvent& e = Ref(self);
    e.delta[0] = value->x;
    e.delta[1] = value->y;
}

// Makes a getter and a setter for one record field. The setter casts to the field's declared type,
// taken with decltype, which does not evaluate Ref a second time. A narrower field therefore drops
// the high bits: a key code set to 65537 (0x10001) is stored as 1 and reads back as 1.
#define ORVEX_EVENT_FIELD(Type, name, field)                                                                           \
    ORVEX_INTERNAL_CALL Type OrvexEngine_Event_get_##name(ScriptingObjectPtr self)                                     \
    {                                                                                                                  \
        return Type(Ref(self).field);                                                                                  \
    }                                                                                                                  \
    ORVEX_INTERNAL_CALL void OrvexEngine_Event_set_##name(ScriptingObjectPtr self, Type value)                         \
    {                                                                                                                  \
        Ref(self).field = decltype(Ref(self).field)(value);                                                            \
    }

ORVEX_EVENT_FIELD(std::int32_t, button, button)
ORVEX_EVENT_FIELD(std::int32_t, modifiers, modifiers)
ORVEX_EVENT_FIELD(float, pressure, pressure)
ORVEX_EVENT_FIELD(std::int32_t, clickCount, clickCount)
ORVEX_EVENT_FIELD(std::uint16_t, character, character)
// Key codes keep their low 16 bits.
ORVEX_EVENT_FIELD(std::int32_t, keyCode, keyCode)

#undef ORVEX_EVENT_FIELD

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Event_get_commandName(ScriptingObjectPtr self)
{
    // A record without a command name reads as an empty string, so scripts do not get null here.
    const char* name = Ref(self).commandName;
    return mono_string_new(mono_domain_get(), name != nullptr ? name : "");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_set_commandName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    GUIInputEvent& e = Ref(self);
    // There is no managed string to convert, so null goes straight to the record.
    if (value == nullptr)
    {
        e.SetCommandName(nullptr);
        return;
    }
    // The conversion allocates a buffer that belongs to this call, so it is given back with
    // mono_free once the name is set.
    char* utf8 = mono_string_to_utf8(value);
    e.SetCommandName(utf8);
    mono_free(utf8);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_Internal_SetNativeEvent(void* pointer)
{
    // Unlike Filtered, this leaves the new record in place as the current event. The check runs
    // first, so a refused address raises even when there is no GUI state.
    GUIInputEvent* record = CheckedAddress(pointer);
    if (GUIState* state = GetGUIStatePtr())
        state->SetEventPointer(record);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Event_Use(ScriptingObjectPtr self)
{
    // Only the type changes. The record stays where it is, and code that reads its type afterwards
    // sees a consumed event.
    Ref(self).type = GUIInputEvent::kConsumed;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Event_PopEvent(ScriptingObjectPtr outEvent)
{
    // The popped event overwrites the record outEvent already points to, so outEvent must be an
    // initialised event; if it is not, Ref raises before anything leaves the queue. An empty queue
    // leaves the record as it was.
    GUIInputEvent& record = Ref(outEvent);
    return GetInputEventQueue().Pop(record) ? 1 : 0;
}

// Counts the events still waiting, so each successful PopEvent lowers the result by one.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Event_GetEventCount()
{
    return GetInputEventQueue().GetCount();
}

} // namespace Orvex
