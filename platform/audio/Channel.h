#pragma once

// A handle to one playing voice. Voices are reused: a handle whose voice
// ended or was stopped answers kErrInvalidHandle to every call, so holders
// find out that their sound is over by asking.

#include "platform/audio/KitTypes.h"

#include <cstdint>

namespace platform::audio
{
class ChannelGroup;
class System;

class Channel
{
public:
    Channel() = default;
    Channel(System* system, int index, std::uint32_t generation)
        : m_System(system), m_Index(index), m_Generation(generation)
    {
    }

    bool IsNull() const { return m_System == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const Channel& other) const = default;

    Result Stop();
    Result IsPlaying(bool* playing) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    Result SetFrequency(float frequency);
    Result GetFrequency(float* frequency) const;
    Result SetPriority(int priority);
    Result SetPan(float pan);
    Result SetMute(bool mute);
    Result SetMode(std::uint32_t mode);
    Result GetMode(std::uint32_t* mode) const;
    Result SetChannelGroup(ChannelGroup* group);
    Result GetChannelGroup(ChannelGroup** group) const;
    Result Set3DAttributes(const Vector3* position, const Vector3* velocity);
    Result Set3DMinMaxDistance(float minDistance, float maxDistance);
    Result Set3DDopplerLevel(float level);
    Result Set3DPanLevel(float level);
    Result Set3DSpread(float degrees);
    Result Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result Set3DConeOrientation(const Vector3* orientation);
    Result SetReverbProperties(const ChannelReverbProperties& properties);
    Result SetUserData(void* userData);
    Result GetUserData(void** userData) const;
    Result SetPosition(unsigned int position, int unit);
    Result GetPosition(unsigned int* position, int unit) const;
    // kDelayDspClockStart: the voice stays silent until the DSP clock reaches the value.
    Result SetDelay(int type, std::uint64_t clock);
    Result GetDelay(int type, std::uint64_t* clock) const;
    Result GetCurrentSound(Sound** sound) const;
    // The gain the last 3D update gave the voice (1 for 2D voices).
    Result Get3DGain(float* gain) const;
    Result Get3DDopplerFactor(float* factor) const;

    System* GetSystem() const { return m_System; }
    int GetIndex() const { return m_Index; }

private:
    System* m_System = nullptr;
    int m_Index = -1;
    std::uint32_t m_Generation = 0;
};

} // namespace platform::audio
