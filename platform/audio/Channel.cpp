/*
 * Implements the calls on a voice handle. Each method first uses ORVEX_AUDIO_CHANNEL to get the
 * slot behind the handle, then reads or changes that slot's fields; the handle itself holds no
 * playback state. Copies of a handle therefore act on the same voice. Setters either limit a value
 * to its range or refuse it with kErrInvalidParameter, and those that refuse do so before writing,
 * so the old setting stays.
 */
#include "platform/audio/Channel.h"

#include "platform/audio/System.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>
#include <cmath>

namespace platform::audio
{
// The handle is not cleared: IsNull still answers false after a stop, so ask through another call
// whether the voice is gone.
Result Channel::Stop()
{
    ORVEX_AUDIO_CHANNEL(slot, )
    m_System->State().FreeSlot(*slot);
    return kOk;
}

// Looks at inUse alone, so a paused voice still counts as playing.
Result Channel::IsPlaying(bool* playing) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *playing = slot->inUse;
    return kOk;
}

Result Channel::SetPaused(bool paused)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->paused = paused;
    return kOk;
}

Result Channel::GetPaused(bool* paused) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *paused = slot->paused;
    return kOk;
}

// Negative, infinite and NaN volumes become 0. There is no upper limit: 1.5 is stored as 1.5.
Result Channel::SetVolume(float volume)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    return kOk;
}

Result Channel::GetVolume(float* volume) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *volume = slot->volume;
    return kOk;
}

Result Channel::SetFrequency(float frequency)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (!std::isfinite(frequency))
        return kErrInvalidParameter;
    // Backwards playback is not offered: negative rates play silent.
    slot->frequency = frequency;
    return kOk;
}

Result Channel::GetFrequency(float* frequency) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *frequency = slot->frequency;
    return kOk;
}

// Both ends are allowed: 0 and 256 pass, while 257 is refused.
Result Channel::SetPriority(int priority)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (priority < 0 || priority > 256)
        return kErrInvalidParameter;
    slot->priority = priority;
    return kOk;
}

Result Channel::SetPan(float pan)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->pan = std::clamp(pan, -1.0f, 1.0f);
    return kOk;
}

Result Channel::SetMute(bool mute)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->mute = mute;
    return kOk;
}

// Works on two independent pairs of bits, loop and 2D/3D. A pair absent from the argument keeps
// its setting, so passing kMode3D alone leaves looping as it was. Bits outside the two pairs are
// ignored.
Result Channel::SetMode(std::uint32_t mode)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if ((mode & (kModeLoopOff | kModeLoopNormal)) != 0)
        slot->mode = (slot->mode & ~(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
    if ((mode & (kMode2D | kMode3D)) != 0)
        slot->mode = (slot->mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    // Runs after the bits are merged, so the 3D update sees the new mode.
    m_System->State().Update3D(*slot);
    return kOk;
}

Result Channel::GetMode(std::uint32_t* mode) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *mode = slot->mode;
    return kOk;
}

// Null is refused and does not mean "no group"; the slot keeps a plain pointer to the group.
Result Channel::SetChannelGroup(ChannelGroup* group)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (group == nullptr)
        return kErrInvalidParameter;
    slot->group = group;
    return kOk;
}

Result Channel::GetChannelGroup(ChannelGroup** group) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *group = slot->group;
    return kOk;
}

// Either pointer may be null to leave that vector unchanged. The values are only stored; unlike
// SetMode, this runs no 3D update.
Result Channel::Set3DAttributes(const Vector3* position, const Vector3* velocity)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (position != nullptr)
        slot->position3D = *position;
    if (velocity != nullptr)
        slot->velocity3D = *velocity;
    return kOk;
}

Result Channel::Set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // The comparisons are written negated so that NaN, which fails every comparison, is refused
    // too. Equal distances are accepted.
    ORVEX_AUDIO_CHANNEL(slot, )
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParameter;
    slot->minDistance = minDistance;
    slot->maxDistance = maxDistance;
    return kOk;
}

Result Channel::Set3DDopplerLevel(float level)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->dopplerLevel = std::clamp(level, 0.0f, 5.0f);
    return kOk;
}

Result Channel::Set3DPanLevel(float level)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->panLevel3D = std::clamp(level, 0.0f, 1.0f);
    return kOk;
}

Result Channel::Set3DSpread(float degrees)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->spread = std::clamp(degrees, 0.0f, 360.0f);
    return kOk;
}

// Only the outside volume is limited, to 0 through 1; the angles are stored as given.
Result Channel::Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->coneInside = insideAngle;
    slot->coneOutside = outsideAngle;
    slot->coneOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
    return kOk;
}

// A null orientation changes nothing and still returns kOk.
Result Channel::Set3DConeOrientation(const Vector3* orientation)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (orientation != nullptr)
        slot->coneOrientation = *orientation;
    return kOk;
}

Result Channel::SetReverbProperties(const ChannelReverbProperties& properties)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->reverb = properties;
    return kOk;
}

// The pointer is kept for the caller and never followed here.
Result Channel::SetUserData(void* userData)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    slot->userData = userData;
    return kOk;
}

Result Channel::GetUserData(void** userData) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *userData = slot->userData;
    return kOk;
}

Result Channel::SetPosition(unsigned int position, int unit)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (unit == kTimeUnitPCM)
        slot->position = position;
    else if (unit == kTimeUnitMs && slot->sound != nullptr)
    {
        // Milliseconds are converted with the sound's default rate, not the voice's current one,
        // so a changed playback rate does not move the target.
        float frequency = 0;
        slot->sound->GetDefaults(&frequency);
        // At a default of 44100, 500 ms gives 500 * 44100 / 1000 = 22050 samples. The cast comes
        // first so that the product is not computed in integers.
        slot->position = static_cast<double>(position) * frequency / 1000.0;
    }
    else
        return kErrInvalidParameter;
    return kOk;
}

// Positions are read back in PCM samples only, with any fraction cut off: 22050.9 gives 22050.
Result Channel::GetPosition(unsigned int* position, int unit) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    if (unit != kTimeUnitPCM)
        return kErrInvalidParameter;
    *position = static_cast<unsigned int>(slot->position);
    return kOk;
}

Result Channel::SetDelay(int type, std::uint64_t clock)
{
    ORVEX_AUDIO_CHANNEL(slot, )
    if (type != kDelayDspClockStart)
        return kErrInvalidParameter;
    // A separate flag is needed because 0 is itself a possible start clock.
    slot->hasStartClock = true;
    slot->startClock = clock;
    return kOk;
}

// Gives 0 when no start was set, the same answer as for a start at clock 0.
Result Channel::GetDelay(int type, std::uint64_t* clock) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    if (type != kDelayDspClockStart)
        return kErrInvalidParameter;
    *clock = slot->hasStartClock ? slot->startClock : 0;
    return kOk;
}

Result Channel::GetCurrentSound(Sound** sound) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *sound = slot->sound;
    return kOk;
}

// The stored 3D gain is used only while the 3D bit is set, so a value left from an earlier 3D mode
// does not show on a 2D voice.
Result Channel::Get3DGain(float* gain) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *gain = (slot->mode & kMode3D) != 0 ? slot->gain3D : 1.0f;
    return kOk;
}

// Unlike Get3DGain, this returns the stored factor whatever the mode.
Result Channel::Get3DDopplerFactor(float* factor) const
{
    ORVEX_AUDIO_CHANNEL(slot, const)
    *factor = slot->doppler;
    return kOk;
}

} // namespace platform::audio
