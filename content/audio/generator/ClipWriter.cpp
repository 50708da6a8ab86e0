/*
 * Turns a clip's float samples into the bytes of a finished audio file held in memory. The WAV
 * path writes a fixed header and then converts the samples one by one. The Ogg path passes data
 * through three stages: the Vorbis analysis takes blocks of frames, its bitrate stage gives out
 * packets, and the Ogg stream gathers the packets into pages that are copied to the output. Both
 * paths build on small helpers that append to a byte vector.
 */
#include "content/audio/generator/ClipWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace Orvex::sampleaudio
{
namespace
{
// Writes the low byte first whatever the host's byte order: 22050 (0x5622) in four bytes becomes
// 22 56 00 00. At most four bytes may be asked for, as a larger shift of a 32-bit value is
// undefined.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Takes exactly four characters, the size of a RIFF chunk tag, and leaves out the terminator.
void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(text[i]));
}

std::int16_t ToPcm16(float sample)
{
    // Clamping comes first so that the scaled value fits 16 bits: 2.0 gives 32767 and -1.0 gives
    // -32767. Halves round away from zero, so 0.5 gives 16383.5 and then 16384.
    const double scaled = std::round(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

// Without flush only pages that libogg considers full come out; with it the remaining packets are
// forced into a page. The page points into the stream's own memory, so its bytes are copied before
// the next call.
void AppendPages(ogg_stream_state& stream, std::vector<std::uint8_t>& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) != 0 : ogg_stream_pageout(&stream, &page) != 0)
    {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

// Encodes every block the analysis has ready and pages out what fills.
void EncodeReadyBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
                       std::vector<std::uint8_t>& out)
{
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        // No packet is passed here because the bitrate stage below hands the packets out.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
        {
            ogg_stream_packetin(&stream, &packet);
            AppendPages(stream, out, false);
        }
    }
}

constexpr int kOggSerial = 0x4f525658;
constexpr float kOggQuality = 0.4f;
constexpr std::size_t kOggBlockFrames = 1024;
} // namespace

std::vector<std::uint8_t> EncodeWav(const Clip& clip)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    // Bytes in one frame across the channels, 4 for stereo.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(clip.channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: the 44 header bytes less 8.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, static_cast<std::uint32_t>(clip.channels), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(clip.rate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(clip.rate) * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, 16, 2);
    PutText(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : clip.samples)
        PutLittleEndian(out, static_cast<std::uint16_t>(ToPcm16(sample)), 2);
    return out;
}

// Appends to out without clearing it, so the caller passes an empty vector to get just this
// stream.
bool EncodeOggVorbis(const Clip& clip, std::vector<std::uint8_t>& out, std::string& error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, clip.channels, clip.rate, kOggQuality) != 0)
    {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses " + std::to_string(clip.channels) + " channels at " +
                std::to_string(clip.rate) + " Hz";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Vorbis needs the audio to begin on a fresh page, so the three headers are flushed before any
    // sound is encoded.
    AppendPages(stream, out, true);

    const std::size_t frames = clip.Frames();
    for (std::size_t at = 0;;)
    {
        // A count of zero marks the end: 2500 frames go in as 1024, 1024, 452 and then 0.
        const std::size_t count = std::min(kOggBlockFrames, frames - at);
        if (count == 0)
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < clip.channels; ++c)
                    buffer[c][i] = clip.samples[(at + i) * clip.channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        }
        // Also runs after the zero-length write, since that is what releases the final blocks.
        EncodeReadyBlocks(dsp, block, stream, out);
        if (count == 0)
            break;
        at += count;
    }
    AppendPages(stream, out, true);

    // Torn down in reverse order of setup, because the block refers to the dsp state and that
    // state refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}
} // namespace Orvex::sampleaudio
