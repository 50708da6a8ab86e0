#pragma once

// A script filter: the kit unit whose read callback hands every block that
// passes through it to the owning script component's "OnAudioFilterRead"
// (float array, channel count) on the mixer's thread, attaching that thread
// to the script runtime for the call, and takes the processed block back.
// One per script component that has the method, made the first time a
// source or the listener builds its chain (ScriptAudioFilters.h).

#include "engine/scripting/ScriptingTypes.h"
#include "platform/audio/System.h"

namespace Orvex
{
class AudioSource;
class MonoBehaviour;

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour& owner) : m_Owner(&owner) {}
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // The unit, made first when there is none.
    platform::audio::Dsp* GetDSP();
    platform::audio::Dsp* GetExistingDSP() const { return m_DSP; }
    void Init();
    // Stops the source that plays the unit, then releases the unit.
    void ReleaseDSP();

    MonoBehaviour& GetOwner() const { return *m_Owner; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }

    // The kit's read callback (mixer thread).
    static int ReadCallback(platform::audio::DspState* state, float* in, float* out, unsigned int length,
                            int inChannels, int outChannels);

private:
    void Process(const float* in, float* out, unsigned int length, int channels);

    MonoDomain* m_Domain = nullptr;
    platform::audio::Dsp* m_DSP = nullptr;
    MonoBehaviour* m_Owner;
    AudioSource* m_PlayingSource = nullptr;
};

} // namespace Orvex
