// Internal calls of OrvexEngine.AudioHighPassFilter.

#include "engine/audio/AudioFilters.h"
#include "engine/audio/bindings/AudioObjectConversion.h"
#include "engine/scripting/InternalCallTable.h"

namespace Orvex
{
ORVEX_INTERNAL_CALL float OrvexEngine_AudioHighPassFilter_get_cutoffFrequency(ScriptingObjectPtr self)
{
    // Reads the stored setting directly.
    return ScriptingObjectToAudioObjectOrRaise<AudioHighPassFilter>(self).m_CutoffFrequency;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioHighPassFilter_set_cutoffFrequency(ScriptingObjectPtr self, float value)
{
    AudioHighPassFilter& filter = ScriptingObjectToAudioObjectOrRaise<AudioHighPassFilter>(self);
    // The field is written without a setter, so Update has to follow for the filter to act on the
    // new value. The value is stored as given, with no clamping here.
    filter.m_CutoffFrequency = value;
    filter.Update();
}

} // namespace Orvex
