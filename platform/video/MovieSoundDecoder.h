#pragma once

// Reads the best audio stream of a movie file as interleaved 32-bit float
// samples at the stream's own rate, one or two channels (wider streams keep
// their first two). The file is opened on its own, apart from the picture's
// decoder, so the sound can run ahead of the pictures at the output's pace.
// One reader per file; not shared between threads.

#include <cstddef>
#include <memory>
#include <string>

namespace platform
{
class MovieSoundDecoder
{
public:
    MovieSoundDecoder();
    ~MovieSoundDecoder();
    MovieSoundDecoder(const MovieSoundDecoder&) = delete;
    MovieSoundDecoder& operator=(const MovieSoundDecoder&) = delete;

    // False with the reason when the file has no decodable sound.
    bool Open(const std::string& path, std::string* error);
    void Close();
    bool IsOpen() const;
    int SampleRate() const;
    int Channels() const;
    // Up to `frames` frames into out (frames * Channels() floats); the number
    // written, less than asked only at the end of the sound.
    std::size_t Read(float* out, std::size_t frames);

private:
    bool DecodeMore();

    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace platform
