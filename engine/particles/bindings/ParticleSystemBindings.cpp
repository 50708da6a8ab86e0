// Internal calls of OrvexEngine.ParticleSystem. Each resolves the receiver
// (raising for a null or destroyed one) and joins the update jobs before it
// touches the system.

#include "engine/particles/ParticleSystem.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Job workers update systems between the two particle steps, so access without the join could race
// with them. Getters pay for this wait too. A receiver that raises leaves before the join.
ParticleSystem& Resolve(ScriptingObjectPtr self)
{
    ParticleSystem& ps = ScriptingObjectToObjectOrRaise<ParticleSystem>(self);
    ParticleSimulation::SyncJobs();
    return ps;
}
} // namespace

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_ParticleSystem_get_isPaused(ScriptingObjectPtr self)
{
    return Resolve(self).IsPaused() ? 1 : 0;
}

// Any non-zero value from the script counts as true.
ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_set_loop(ScriptingObjectPtr self, MonoBoolean value)
{
    Resolve(self).GetSettings().looping = value != 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_set_playOnAwake(ScriptingObjectPtr self, MonoBoolean value)
{
    Resolve(self).GetSettings().playOnAwake = value != 0;
}

// Writes the playback time and nothing more: this call simulates no particles, and the value is
// not clamped or wrapped to the duration here.
ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_set_time(ScriptingObjectPtr self, float value)
{
    Resolve(self).GetState().time = value;
}

// The length in seconds, as held in the settings.
ORVEX_INTERNAL_CALL float OrvexEngine_ParticleSystem_get_duration(ScriptingObjectPtr self)
{
    return Resolve(self).GetSettings().lengthInSec;
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_set_enableEmission(ScriptingObjectPtr self, MonoBoolean value)
{
    ParticleSystem& ps = Resolve(self);
    ps.SetProceduralInvalid(); // emission changed from outside: the time-only rebuild no longer holds
    ps.emissionModule.enabled = value != 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_set_emissionRate(ScriptingObjectPtr self, float value)
{
    ParticleSystem& ps = Resolve(self);
    // Needed for the same reason as in set_enableEmission: a new rate breaks the assumption that
    // the particles can be rebuilt from time alone.
    ps.SetProceduralInvalid();
    ps.emissionModule.rate.SetScalar(value);
}

ORVEX_INTERNAL_CALL int OrvexEngine_ParticleSystem_get_particleCount(ScriptingObjectPtr self)
{
    return static_cast<int>(Resolve(self).GetParticleCount());
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_Internal_Play(ScriptingObjectPtr self)
{
    // The argument is fixed here; scripts cannot choose it through this call.
    Resolve(self).Play(true);
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_Internal_Stop(ScriptingObjectPtr self)
{
    Resolve(self).Stop();
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_Internal_Pause(ScriptingObjectPtr self)
{
    Resolve(self).Pause();
}

ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_Internal_Clear(ScriptingObjectPtr self)
{
    Resolve(self).Clear();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_ParticleSystem_Internal_IsAlive(ScriptingObjectPtr self)
{
    return Resolve(self).IsAlive() ? 1 : 0;
}

// Unlike set_time, this goes through the system's own Simulate. The time t is passed on unchecked,
// and any non-zero restart becomes true.
ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_Internal_Simulate(ScriptingObjectPtr self, float t,
                                                                       MonoBoolean restart)
{
    Resolve(self).Simulate(t, restart != 0);
}

// The count is handed on as it comes, including zero or a negative number.
ORVEX_INTERNAL_CALL void OrvexEngine_ParticleSystem_INTERNAL_CALL_Emit(ScriptingObjectPtr self, int count)
{
    Resolve(self).Emit(count);
}

} // namespace Orvex
