#pragma once

// An Ogg Vorbis stream decoded as it plays: the compressed bytes stay where
// they are (a stretch of a file, read as needed, or the bytes given in
// memory) and frames come out a chunk at a time, so a stream holds its
// decoder and a small buffer whatever the clip's length.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio::internal
{
class StreamDecoder
{
public:
    // Null when the bytes are not Ogg Vorbis or cannot be read.
    static std::unique_ptr<StreamDecoder> OpenFile(const std::string& path, std::uint64_t offset,
                                                   std::uint64_t length);
    // Takes the bytes when it opens; leaves them with the caller when it does not.
    static std::unique_ptr<StreamDecoder> OpenMemory(std::vector<std::uint8_t>& bytes);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    int Channels() const { return m_Channels; }
    int Frequency() const { return m_Frequency; }
    std::uint64_t FrameCount() const { return m_Frames; }

    // Goes to `frame`; false when the stream cannot get there.
    bool Seek(std::uint64_t frame);
    // Up to `frames` frames as floats, Channels() per frame; the number decoded (0 at the end).
    unsigned int Read(float* out, unsigned int frames);

    // The byte source the Ogg callbacks read: a file stretch or memory.
    struct Source
    {
        std::FILE* file = nullptr;
        std::uint64_t offset = 0; // of the stretch in the file
        std::vector<std::uint8_t> bytes;
        std::uint64_t size = 0;
        std::uint64_t position = 0;
    };

private:
    StreamDecoder() = default;
    // Takes the source only when the stream opens.
    static std::unique_ptr<StreamDecoder> Open(std::unique_ptr<Source>& source);

    std::unique_ptr<Source> m_Source;
    struct Vorbis;
    std::unique_ptr<Vorbis> m_Vorbis;
    int m_Channels = 0;
    int m_Frequency = 0;
    std::uint64_t m_Frames = 0;
};

} // namespace platform::audio::internal
