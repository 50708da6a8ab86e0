/*
 * Plays a movie file's sound by letting the mixer pull samples out of a decoder. Start opens the
 * decoder, creates a user-fed float stream and plays it; from then on the mixer calls ReadSamples,
 * which reaches the object through the sound's user data. Stop undoes this in the reverse order,
 * and Start runs it first, so one object drives at most one voice.
 */
#include "host/movies/MovieSound.h"

#include "engine/audio/AudioManager.h"
#include "platform/audio/System.h"

#include <algorithm>

namespace Orvex
{
namespace
{
namespace kit = platform::audio;

bool g_OutputSet = false;
kit::System* g_Output = nullptr;
} // namespace

kit::System* GetMovieSoundOutput()
{
    if (g_OutputSet)
        return g_Output;
    AudioManager* audio = GetAudioManager();
    return audio != nullptr && !audio->IsAudioDisabled() ? audio->GetKitSystem() : nullptr;
}

void SetMovieSoundOutput(kit::System* system)
{
    // Passing null removes the override, so GetMovieSoundOutput goes back to the audio manager's
    // mixer.
    g_OutputSet = system != nullptr;
    g_Output = system;
}

bool MovieSound::Start(const std::string& path, kit::System* output)
{
    Stop();
    if (output == nullptr || !output->IsInitialized() || !m_Decoder.Open(path, nullptr))
        return false;
    kit::CreateSoundInfo info;
    info.numChannels = m_Decoder.Channels();
    info.defaultFrequency = m_Decoder.SampleRate();
    info.format = kit::kFormatFloat;
    info.pcmReadCallback = &MovieSound::ReadSamples;
    // The reader gets this raw pointer back, so the object must stay at its address while the
    // sound exists.
    info.userData = this;
    // No length: the voice runs until the movie stops it; past the end of
    // the track the reader gives silence.
    kit::Sound* sound = nullptr;
    if (output->CreateSound(nullptr, kit::kModeOpenUser | kit::kModeCreateStream | kit::kMode2D, &info, &sound) !=
        kit::kOk)
    {
        m_Decoder.Close();
        return false;
    }
    kit::Channel channel;
    if (output->PlaySound(sound, false, &channel) != kit::kOk)
    {
        // m_Sound is not set yet, so Stop could not release this sound later.
        sound->Release();
        m_Decoder.Close();
        return false;
    }
    m_Output = output;
    m_Sound = sound;
    return true;
}

void MovieSound::Stop()
{
    // Releasing the sound stops its voice under the mixer's lock: the reader
    // is not called again after this.
    if (m_Sound != nullptr)
        m_Sound->Release();
    m_Sound = nullptr;
    m_Output = nullptr;
    // Closed after the release, because the reader pulls from this decoder.
    m_Decoder.Close();
}

int MovieSound::ReadSamples(kit::Sound* sound, void* data, unsigned int lengthBytes)
{
    void* user = nullptr;
    sound->GetUserData(&user);
    auto* self = static_cast<MovieSound*>(user);
    auto* out = static_cast<float*>(data);
    const std::size_t floats = lengthBytes / sizeof(float);
    // At least 1, as it divides below. For 4096 bytes of stereo, 1024 floats are 512 frames; if
    // the decoder gives 200, 400 floats are filled and the other 624 become silence.
    const auto channels = static_cast<std::size_t>(std::max(1, self->m_Decoder.Channels()));
    const std::size_t read = self->m_Decoder.Read(out, floats / channels) * channels;
    std::fill(out + read, out + floats, 0.0f);
    return 0;
}

} // namespace Orvex
