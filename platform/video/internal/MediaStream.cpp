/*
 * Opens one stream of a media file and hands out its decoded frames. Open builds the chain from
 * demuxer to decoder, and ReceiveFrame moves packets along it until a frame comes out. The packet
 * and the frame are reused throughout, so a frame's contents last only until the next
 * ReceiveFrame.
 */
#include "platform/video/internal/MediaStream.h"

namespace platform
{
std::string MediaErrorText(const MediaFunctions& av, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av.av_strerror(code, text, sizeof(text));
    return text;
}

MediaStream::~MediaStream()
{
    // Without the function table Open got no further than loading, so there is nothing to free.
    if (av == nullptr)
        return;
    // These calls accept pointers that are still null, so an Open that failed halfway is cleaned
    // up here too.
    av->av_frame_free(&frame);
    av->av_packet_free(&packet);
    av->avcodec_free_context(&codec);
    av->avformat_close_input(&format);
}

bool MediaStream::Open(const std::string& path, AVMediaType type, const char* what, std::string* error)
{
    auto fail = [&](const std::string& why)
    {
        if (error != nullptr)
            *error = why;
        return false;
    };
    av = LoadMediaFunctions(error);
    if (av == nullptr)
        return false;
    int result = av->avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (result < 0)
        return fail("cannot open " + path + ": " + MediaErrorText(*av, result));
    if ((result = av->avformat_find_stream_info(format, nullptr)) < 0)
        return fail("no stream information: " + MediaErrorText(*av, result));
    const AVCodec* decoder = nullptr;
    // The two -1 values ask for no particular stream and no related one. The call also picks the
    // decoder, and its result is negative when no stream fits.
    stream = av->av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr)
        return fail(std::string("no ") + what + " stream");
    codec = av->avcodec_alloc_context3(decoder);
    if (codec == nullptr)
        return fail(std::string("cannot make the ") + what + " decoder");
    // The decoder takes its size, sample rate and setup data from the container, and needs them
    // before it is opened.
    av->avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    if ((result = av->avcodec_open2(codec, decoder, nullptr)) < 0)
        return fail(std::string("cannot open the ") + what + " decoder: " + MediaErrorText(*av, result));
    packet = av->av_packet_alloc();
    frame = av->av_frame_alloc();
    if (packet == nullptr || frame == nullptr)
        return fail("out of memory");
    return true;
}

bool MediaStream::ReceiveFrame()
{
    for (;;)
    {
        // Asked before feeding, since one packet can give several frames and those must be taken
        // first.
        const int received = av->avcodec_receive_frame(codec, frame);
        if (received == 0)
            return true;
        // EAGAIN means the decoder wants more input. After draining has begun there is none to
        // give, so that and any other code end the stream.
        if (received != AVERROR(EAGAIN) || draining)
            return false;
        // Feed the decoder the next packet of our stream, or start draining.
        bool fed = false;
        while (!fed)
        {
            if (av->av_read_frame(format, packet) < 0)
            {
                // A null packet tells the decoder that input is over, so frames it still holds
                // back come out before it reports the end. A failed read is handled the same way
                // as the end of the file.
                av->avcodec_send_packet(codec, nullptr);
                draining = true;
                fed = true;
            }
            else
            {
                if (packet->stream_index == stream)
                {
                    av->avcodec_send_packet(codec, packet);
                    fed = true;
                }
                // Packets of other streams are released here as well, before the next read reuses
                // the packet.
                av->av_packet_unref(packet);
            }
        }
    }
}

} // namespace platform
