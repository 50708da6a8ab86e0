/*
 * Writes a small AVI test movie by encoding one solid-colour picture per entry in the frame list
 * and, when asked, adding a PCM sound track. Both public functions end in Write, which sets up the
 * streams, writes the header, sends the sound and then the pictures, flushes the encoder and
 * writes the trailer. Drain moves finished packets from the encoder to the file after each picture
 * and once more at the flush. One packet and one frame are reused throughout, and a single ok flag
 * skips the remaining steps after a failure, so the cleanup at the end is shared.
 */
#include "platform/video/tests/support/TestMovie.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstring>

namespace platform::test
{
namespace
{
bool Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet)
{
    // A nonzero result covers both "send another frame first" and "nothing left after the flush",
    // so the loop simply ends there.
    while (avcodec_receive_packet(codec, packet) == 0)
    {
        // The encoder counts in frames, but the muxer may have picked another time base when the
        // header was written, so the stream's own value is read here.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The call takes over the packet's data and leaves the packet blank, ready for the next
        // receive.
        if (av_interleaved_write_frame(format, packet) < 0)
            return false;
    }
    return true;
}

// The whole sound as one PCM packet: raw PCM needs no encoder.
bool WriteSound(AVFormatContext* format, AVStream* stream, const TestSound& sound, AVPacket* packet)
{
    const int bytes = static_cast<int>(sound.samples.size() * sizeof(std::int16_t));
    if (av_new_packet(packet, bytes) < 0)
        return false;
    std::memcpy(packet->data, sound.samples.data(), static_cast<size_t>(bytes));
    packet->stream_index = stream->index;
    packet->pts = packet->dts = 0;
    // Time runs in sample frames, not single samples: 16000 samples in 2 channels last 8000 ticks.
    packet->duration = static_cast<std::int64_t>(sound.samples.size()) / sound.channels;
    return av_interleaved_write_frame(format, packet) >= 0;
}

bool Write(const std::string& path, const std::vector<Colour>& frames, int framesPerSecond, const TestSound* sound,
           int width, int height)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, framesPerSecond};
    // Each picture is a key frame, so it can be decoded without the ones before it.
    codec->gop_size = 1;
    codec->bit_rate = 400000;
    av_opt_set_int(codec, "qscale", 2, AV_OPT_SEARCH_CHILDREN);
    bool ok = encoder != nullptr && avcodec_open2(codec, encoder, nullptr) >= 0 &&
              avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    stream->time_base = codec->time_base;
    AVStream* soundStream = nullptr;
    if (sound != nullptr)
    {
        soundStream = avformat_new_stream(format, nullptr);
        // No encoder fills in these parameters, so they are set by hand. Mono at 8000 Hz gives 2
        // bytes per block and 128000 bits per second.
        AVCodecParameters* parameters = soundStream->codecpar;
        parameters->codec_type = AVMEDIA_TYPE_AUDIO;
        parameters->codec_id = AV_CODEC_ID_PCM_S16LE;
        parameters->sample_rate = sound->sampleRate;
        av_channel_layout_default(&parameters->ch_layout, sound->channels);
        parameters->bits_per_coded_sample = 16;
        parameters->block_align = 2 * sound->channels;
        parameters->bit_rate = std::int64_t(16) * sound->channels * sound->sampleRate;
        soundStream->time_base = AVRational{1, sound->sampleRate};
    }
    // The header describes the streams, so both must be complete before this point.
    ok =
        ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // The buffer allocation below takes its plane sizes from these three fields.
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    if (ok && soundStream != nullptr)
        ok = WriteSound(format, soundStream, *sound, packet);
    for (size_t i = 0; ok && i < frames.size(); ++i)
    {
        const Colour c = frames[i];
        // BT.601 studio range.
        const int y = (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256 + 16;
        const int u = (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256 + 128;
        const int v = (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256 + 128;
        // The encoder may still hold a reference to the previous picture; this gives the frame its
        // own buffer before it is painted again.
        ok = av_frame_make_writable(frame) >= 0;
        for (int row = 0; ok && row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                // Rows can be padded, so the row offset uses linesize and not the width.
                frame->data[0][row * frame->linesize[0] + column] = std::uint8_t(y);
                // YUV420P has one u and one v sample for each 2 x 2 block, written at the block's
                // even row and column.
                if (row % 2 == 0 && column % 2 == 0)
                {
                    frame->data[1][row / 2 * frame->linesize[1] + column / 2] = std::uint8_t(u);
                    frame->data[2][row / 2 * frame->linesize[2] + column / 2] = std::uint8_t(v);
                }
            }
        // Counted in units of the codec's time base: at 10 frames per second, frame 3 is shown at
        // 0.3 s.
        frame->pts = std::int64_t(i);
        ok = ok && avcodec_send_frame(codec, frame) >= 0 && Drain(codec, format, stream, packet);
    }
    if (ok)
        ok = avcodec_send_frame(codec, nullptr) >= 0 && Drain(codec, format, stream, packet) &&
             av_write_trailer(format) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Freeing the format context does not close the file, so the file is closed first; pb is null
    // if it was never opened.
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}
} // namespace

bool WriteTestMovie(const std::string& path, const std::vector<Colour>& frames, int framesPerSecond, int width,
                    int height)
{
    return Write(path, frames, framesPerSecond, nullptr, width, height);
}

bool WriteTestMovieWithSound(const std::string& path, const std::vector<Colour>& frames, int framesPerSecond,
                             const TestSound& sound, int width, int height)
{
    return Write(path, frames, framesPerSecond, &sound, width, height);
}

} // namespace platform::test
