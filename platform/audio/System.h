#pragma once

// The audio kit's system object: the mixer and everything made through it.
// It mixes 32-bit float stereo at 44100 Hz in blocks (1024 frames unless
// set), counts mixed frames on a 64-bit DSP clock, positions 3D voices
// against one listener through the owner's roll-off callback, and sends the
// result to an SDL2 device, to a null sink running in real time, or nowhere
// until RenderOffline asks for frames. Every call takes the system's lock,
// which the mixer holds while it mixes a block; callbacks run under it.

#include "platform/audio/Channel.h"
#include "platform/audio/ChannelGroup.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/KitTypes.h"
#include "platform/audio/Reverb3D.h"
#include "platform/audio/Sound.h"

#include <cstdint>
#include <memory>

namespace platform::audio
{
struct SystemState;

// Process-wide choice of output, read when a system is initialised.
void SetOutputPreference(OutputPreference preference);
OutputPreference GetOutputPreference();
Result SetDebugLevel(int level);
// A clock in seconds that paces the null sink instead of the wall clock: its
// blocks are then mixed by Update, on the caller's thread, up to the clock's
// time, so voices end after as many frames of a fixed clock however busy the
// machine is. Read when a system is initialised; null (the default) keeps
// the real-time thread.
void SetNullOutputClock(double (*seconds)());

class System
{
public:
    static Result Create(System** system);
    Result Release();

    // Before Init.
    Result SetOutput(int type);
    Result GetOutput(int* type) const;
    Result GetNumDrivers(int* count);
    Result GetDriver(int* driver) const;
    Result SetDriver(int driver);
    Result GetDriverCaps(int driver, int* caps, int* speakerMode);
    Result SetSpeakerMode(int mode);
    Result GetSpeakerMode(int* mode) const;
    Result SetDSPBufferSize(unsigned int length, int count);
    Result GetDSPBufferSize(unsigned int* length, int* count) const;
    Result SetStreamBufferSize(unsigned int size, int unit);
    Result SetCallback(SystemCallback callback);
    Result Set3DRolloffCallback(RolloffCallback callback);

    Result Init(int maxChannels, std::uint32_t flags, void* extraDriverData);
    // Stops the output and every voice; the object can be initialised again.
    Result Close();
    bool IsInitialized() const;
    // 3D positions, gains and reverbs of every voice; ends finished voices.
    Result Update();

    Result GetDSPClock(std::uint64_t* clock) const;
    Result GetSoftwareFormat(int* rate, int* outputChannels, int* maxInputChannels) const;
    Result Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) const;
    Result Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                   const Vector3* forward, const Vector3* up);
    Result Get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward,
                                   Vector3* up) const;

    // nameOrData: a file name (UTF-16 with kModeUnicode), the data itself
    // with kModeOpenMemory, ignored with kModeOpenUser.
    Result CreateSound(const char* nameOrData, std::uint32_t mode, CreateSoundInfo* info, Sound** sound);
    Result PlaySound(Sound* sound, bool paused, Channel* channel);
    // Plays a custom unit as a voice: its read callback produces the samples.
    Result PlayDSP(Dsp* dsp, bool paused, Channel* channel);
    Result CreateChannelGroup(const char* name, ChannelGroup** group);
    Result GetMasterChannelGroup(ChannelGroup** group);
    Result CreateDSPByType(int type, Dsp** dsp);
    Result CreateDSP(const DspDescription& description, Dsp** dsp);
    Result CreateReverb(Reverb3D** reverb);

    // Offline output only: mixes `frames` frames into out (interleaved stereo).
    Result RenderOffline(float* out, unsigned int frames);
    // Number of voices in use.
    int GetChannelsPlaying() const;

    // The mixer's entry (output threads and RenderOffline).
    void MixBlock(float* out, unsigned int frames);
    SystemState& State() const { return *m_State; }

private:
    System();
    ~System();

    std::unique_ptr<SystemState> m_State;
};

} // namespace platform::audio
