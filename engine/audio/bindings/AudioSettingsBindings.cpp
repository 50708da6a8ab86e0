// Internal calls of OrvexEngine.AudioSettings and OrvexEngine.AudioListener.

#include "engine/audio/AudioManager.h"
#include "engine/scripting/InternalCallTable.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AudioSettings_get_speakerMode()
{
    // The manager can be absent, in which case this getter and the two below answer 0 and raise no
    // script exception.
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr ? manager->GetDefaultSpeakerMode() : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AudioSettings_get_outputSampleRate()
{
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr ? manager->GetOutputSampleRate() : 0;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AudioListener_get_volume()
{
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr ? manager->GetVolume() : 0.0f;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AudioListener_set_volume(float volume)
{
    // Without a manager the new volume is dropped: nothing here remembers it, so a manager that
    // appears later does not receive it.
    if (AudioManager* manager = GetAudioManager())
        manager->SetVolume(volume);
}

} // namespace Orvex
