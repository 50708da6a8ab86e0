// Internal calls of OrvexEngine.AudioSource.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/bindings/AudioObjectConversion.h"
#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"

#include <cmath>
#include <cstdint>

namespace Orvex
{
namespace
{
AudioSource& Source(ScriptingObjectPtr self)
{
    // Raises for a dead object or one of another class, so the calls below need no null test.
    return ScriptingObjectToAudioObjectOrRaise<AudioSource>(self);
}

int ContextOf(ScriptingObjectPtr self)
{
    // Uses the form that does not raise, so a warning can be logged for a dead source too; its
    // context is then 0.
    const AudioSource* source = ScriptingObjectToAudioObject<AudioSource>(self);
    return source != nullptr ? source->GetInstanceID() : 0;
}
} // namespace

ORVEX_INTERNAL_CALL float OrvexEngine_AudioSource_get_volume(ScriptingObjectPtr self)
{
    return Source(self).GetVolume();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_volume(ScriptingObjectPtr self, float value)
{
    Source(self).SetVolume(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_pitch(ScriptingObjectPtr self, float value)
{
    // NaN and infinity are turned away before the source is resolved. A bad pitch on a dead source
    // therefore logs a warning and raises nothing.
    if (std::isnan(value))
    {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", ContextOf(self));
        return;
    }
    if (std::isinf(value))
    {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", ContextOf(self));
        return;
    }
    Source(self).SetPitch(value);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AudioSource_get_clip(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Source(self).GetClip());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    // A null, dead or wrongly typed clip arrives as null, so assigning null from script reaches
    // SetClip as a null pointer.
    Source(self).SetClip(ScriptingObjectToAudioObject<AudioClip>(clip));
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_Play(ScriptingObjectPtr self, std::uint64_t delay)
{
    // A nonzero delay brings the warning but still takes effect.
    if (delay != 0)
        WarningStringObject(
            "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
            ContextOf(self));
    // The delay counts samples at a fixed 44100 per second, whatever the clip's own frequency.
    // Play takes delays as negative seconds, so 88200 becomes -2.0.
    Source(self).Play(-(static_cast<double>(delay) / 44100.0));
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_PlayDelayed(ScriptingObjectPtr self, float delay)
{
    // A negative delay means starting at once; 1.5 seconds is passed as -1.5, the same sign
    // convention as in Play above.
    Source(self).Play(delay < 0.0f ? 0.0 : -static_cast<double>(delay));
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_Stop(ScriptingObjectPtr self)
{
    Source(self).Stop(true);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_AudioSource_get_isPlaying(ScriptingObjectPtr self)
{
    return Source(self).IsPlaying();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip,
                                                             float volumeScale)
{
    // The source is resolved first, so a dead source raises even when the clip is missing. A
    // missing clip alone is ignored silently.
    AudioSource& source = Source(self);
    if (AudioClip* native = ScriptingObjectToAudioObject<AudioClip>(clip))
        source.PlayOneShot(*native, volumeScale);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_loop(ScriptingObjectPtr self, MonoBoolean value)
{
    // Script booleans arrive as numbers, so any nonzero value counts as true here and in the two
    // setters below.
    Source(self).SetLoop(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_playOnAwake(ScriptingObjectPtr self, MonoBoolean value)
{
    Source(self).SetPlayOnAwake(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_bypassEffects(ScriptingObjectPtr self, MonoBoolean value)
{
    Source(self).SetBypassEffects(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_dopplerLevel(ScriptingObjectPtr self, float value)
{
    // Unlike the pitch, the value goes on without a NaN or infinity test; the same holds for the
    // distance and pan setters.
    Source(self).SetDopplerLevel(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_maxDistance(ScriptingObjectPtr self, float value)
{
    Source(self).SetMaxDistance(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_pan(ScriptingObjectPtr self, float value)
{
    Source(self).SetPan(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioSource_set_rolloffMode(ScriptingObjectPtr self, std::int32_t value)
{
    // The mode is handed over as a plain integer, with no conversion to an enum at this level.
    Source(self).SetRolloffMode(value);
}

} // namespace Orvex
