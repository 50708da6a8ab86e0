#pragma once

// Reads the first video stream of a file frame by frame, converted to 8-bit
// RGBA. One decoder per file; not shared between threads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
struct VideoFrame
{
    double time = 0; // presentation time stamp, seconds
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

class VideoDecoder
{
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False with the reason when the file has no decodable video stream.
    bool Open(const std::string& path, std::string* error);
    void Close();
    bool IsOpen() const;
    int Width() const;
    int Height() const;
    // Seconds; 0 when the file does not say.
    double Duration() const;
    // The next frame in presentation order; false at the end or on an error.
    bool NextFrame(VideoFrame& frame);
    // Back to the start.
    bool Rewind();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace platform
