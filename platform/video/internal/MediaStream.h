#pragma once

// One decoded stream of a media file, shared by the picture and sound
// decoders: the open demuxer, the chosen stream's decoder and the packet and
// frame they pass through. Owns every FFmpeg object it holds.

#include "platform/video/internal/MediaLibrary.h"

#include <string>

namespace platform
{
struct MediaStream
{
    const MediaFunctions* av = nullptr; // set by Open once the libraries are loaded
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool draining = false;

    MediaStream() = default;
    MediaStream(const MediaStream&) = delete;
    MediaStream& operator=(const MediaStream&) = delete;
    ~MediaStream();

    // Opens `path` and the decoder of its best stream of `type`. On failure
    // `error` (when given) says why; `what` names the stream in the message
    // ("video", "sound").
    bool Open(const std::string& path, AVMediaType type, const char* what, std::string* error);

    // Decodes the next frame into `frame`: true with a frame, false at the
    // end of the stream or on a decoding error.
    bool ReceiveFrame();
};

std::string MediaErrorText(const MediaFunctions& av, int code);

} // namespace platform
