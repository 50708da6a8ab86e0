#pragma once

// FFmpeg's functions, from its libraries opened on the first media file
// rather than linked into the player: with what they pull in they are over a
// hundred shared libraries, whose loading and symbol binding would otherwise
// be on every start's path.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace platform
{
// The functions the decoders call: (library, name).
#define ORVEX_MEDIA_FUNCTIONS(X)                                                                                       \
    X(avutil, av_strerror)                                                                                             \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_frame_unref)                                                                                          \
    X(avutil, av_get_bytes_per_sample)                                                                                 \
    X(avutil, av_get_packed_sample_fmt)                                                                                \
    X(avutil, av_sample_fmt_is_planar)                                                                                 \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_flush_buffers)                                                                                  \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avformat, av_find_best_stream)                                                                                   \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, av_seek_frame)                                                                                         \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, avformat_find_stream_info)                                                                             \
    X(avformat, avformat_open_input)                                                                                   \
    X(swscale, sws_freeContext)                                                                                        \
    X(swscale, sws_getCachedContext)                                                                                   \
    X(swscale, sws_scale)

struct MediaFunctions
{
#define ORVEX_MEDIA_FUNCTION_MEMBER(library, name) decltype(&::name) name = nullptr;
    ORVEX_MEDIA_FUNCTIONS(ORVEX_MEDIA_FUNCTION_MEMBER)
#undef ORVEX_MEDIA_FUNCTION_MEMBER
};

// Opens the libraries once per process (any thread); the functions, or null
// when a library or a function is missing, with the reason in `error`.
const MediaFunctions* LoadMediaFunctions(std::string* error);

} // namespace platform
