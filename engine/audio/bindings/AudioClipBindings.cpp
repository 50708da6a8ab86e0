// Internal calls of OrvexEngine.AudioClip.

#include "engine/audio/AudioClip.h"
#include "engine/audio/bindings/AudioObjectConversion.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// Raises a script exception for a dead object or one of another class, so callers use the
// reference without a test.
AudioClip& Clip(ScriptingObjectPtr self)
{
    return ScriptingObjectToAudioObjectOrRaise<AudioClip>(self);
}

// Frames that fit in the array: its length / the clip's channels.
int FramesOf(ScriptingArrayPtr data, const AudioClip& clip)
{
    // The division drops an incomplete frame: 1001 floats for a stereo clip give 500 frames. A
    // clip without channels gives 0, which avoids dividing by zero and makes the callers skip the
    // copy.
    return clip.GetChannelCount() > 0 ? GetScriptingArrayLength(data) / clip.GetChannelCount() : 0;
}

float* FloatElements(ScriptingArrayPtr data)
{
    // Takes the address of element 0, so the array must not be empty; callers make sure of it by
    // testing for at least one frame first.
    return static_cast<float*>(GetScriptingArrayElementAddress(data, 0, sizeof(float)));
}
} // namespace

ORVEX_INTERNAL_CALL float OrvexEngine_AudioClip_get_length(ScriptingObjectPtr self)
{
    return Clip(self).GetLength();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AudioClip_get_samples(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Clip(self).GetSampleCount());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AudioClip_get_channels(ScriptingObjectPtr self)
{
    return Clip(self).GetChannelCount();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AudioClip_get_frequency(ScriptingObjectPtr self)
{
    return Clip(self).GetFrequency();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_AudioClip_get_isReadyToPlay(ScriptingObjectPtr self)
{
    return Clip(self).ReadyToPlay();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioClip_GetData(ScriptingObjectPtr self, ScriptingArrayPtr data,
                                                       std::int32_t offsetSamples)
{
    AudioClip& clip = Clip(self);
    // A null array raises, while one too short for a single frame leaves the call without effect.
    ScriptingNullCheck(data);
    const int frames = FramesOf(data, clip);
    if (frames > 0)
        clip.GetData(FloatElements(data), frames, offsetSamples);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioClip_SetData(ScriptingObjectPtr self, ScriptingArrayPtr data,
                                                       std::int32_t offsetSamples)
{
    AudioClip& clip = Clip(self);
    // The negative test comes first, as the cast would turn -1 into a huge value. A clip of 100
    // samples accepts 0 to 99, and an empty clip rejects even 0.
    if (offsetSamples < 0 || static_cast<std::uint32_t>(offsetSamples) >= clip.GetSampleCount())
        RaiseArgumentException("AudioClip.SetData failed; invalid offsetSamples");
    if (data == nullptr || GetScriptingArrayLength(data) == 0)
        RaiseArgumentException("AudioClip.SetData failed; invalid data");
    // An array with fewer values than channels passes the checks above but holds no whole frame,
    // so nothing is written.
    const int frames = FramesOf(data, clip);
    if (frames > 0)
        clip.SetData(FloatElements(data), frames, offsetSamples);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AudioClip_Construct_Internal()
{
    // The new clip has no format or length yet; Init_Internal sets them in a second call.
    return ScriptingWrapperFor(ProduceObject<AudioClip>());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioClip_Init_Internal(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                             std::int32_t lengthSamples, std::int32_t channels,
                                                             std::int32_t frequency, MonoBoolean is3D,
                                                             MonoBoolean stream)
{
    AudioClip& clip = Clip(self);
    // The channel count is a signed 16-bit value in the clip's record.
    const int channelCount = static_cast<std::int16_t>(channels);
    // The check uses the narrowed count: 40000 becomes -25536 and is refused, while 65538 becomes
    // 2 and passes. Once the length is known to be positive, its cast to unsigned keeps the value.
    if (lengthSamples <= 0 || channelCount <= 0 || frequency <= 0)
        RaiseArgumentException("AudioClip.Create failed; length, channels and frequency must be larger than 0");
    clip.InitFromScript(ScriptingStringToStdString(name), static_cast<std::uint32_t>(lengthSamples), channelCount,
                        frequency, is3D != 0, stream != 0);
}

} // namespace Orvex
