#pragma once

// A movie's sound on the engine's audio output: a stream voice of the mixer
// whose reader pulls samples from the movie file's sound track, at the
// output's pace. It plays on the master group, so the pause of the game's
// own sources while a movie shows does not touch it. Movies without sound,
// or a player without audio output, stay silent.

#include "platform/video/MovieSoundDecoder.h"

#include <string>

namespace platform::audio
{
class System;
class Sound;
} // namespace platform::audio

namespace Orvex
{
// The output movies play on: the audio manager's mixer unless one was set
// (tests); null when there is none.
platform::audio::System* GetMovieSoundOutput();
void SetMovieSoundOutput(platform::audio::System* system);

class MovieSound
{
public:
    MovieSound() = default;
    ~MovieSound() { Stop(); }
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    // Starts the file's sound on the output; false (and silent) when the
    // file has none or the output refuses it.
    bool Start(const std::string& path, platform::audio::System* output);
    // Stops and forgets the voice; no reader call follows.
    void Stop();
    bool IsPlaying() const { return m_Sound != nullptr; }

private:
    static int ReadSamples(platform::audio::Sound* sound, void* data, unsigned int lengthBytes);

    platform::MovieSoundDecoder m_Decoder;
    platform::audio::System* m_Output = nullptr;
    platform::audio::Sound* m_Sound = nullptr;
};

} // namespace Orvex
