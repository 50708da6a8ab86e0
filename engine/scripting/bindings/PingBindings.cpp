// Internal calls of OrvexEngine.Ping: the managed ping holds one reference
// to its measurement until it is finalized.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/PingMeasurement.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL void OrvexEngine_Ping__ctor(ScriptingObjectPtr self, ScriptingStringPtr address)
{
    // The new record starts with one reference, which belongs to the managed ping; Start adds a
    // second for the thread.
    PingMeasurement* ping = new PingMeasurement(ScriptingStringToStdString(address));
    NativeHandleField<PingMeasurement>(self) = ping;
    ping->Start();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Ping_DestroyPing(ScriptingObjectPtr self)
{
    // Bound as a reference to the field itself, so the null written below lands in the managed
    // object. A second call then finds null and returns without releasing twice.
    PingMeasurement*& ping = NativeHandleField<PingMeasurement>(self);
    if (ping == nullptr)
        return;
    // Drops only the managed reference; a measurement still queued or running keeps the record
    // alive.
    ping->Release();
    ping = nullptr;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Ping_get_isDone(ScriptingObjectPtr self)
{
    const PingMeasurement* ping = NativeHandleField<PingMeasurement>(self);
    return ping != nullptr && ping->GetIsDone();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Ping_get_time(ScriptingObjectPtr self)
{
    const PingMeasurement* ping = NativeHandleField<PingMeasurement>(self);
    // -1 is also the time of an unfinished or lost ping, so a script needs isDone to tell those
    // apart.
    return ping != nullptr ? ping->GetTime() : -1;
}

} // namespace Orvex
