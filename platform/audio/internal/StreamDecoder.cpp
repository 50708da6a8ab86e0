/*
 * Lets vorbisfile pull compressed bytes from a Source through callbacks and turns what it decodes
 * into floats. Opening fills a Source from a file stretch or a swapped-in vector, then the shared
 * Open checks the stream and takes the Source only on success, so on failure the opener still has
 * it to close or give back. After that the decoder owns both, and vorbisfile keeps a raw pointer
 * to the Source. Seek and Read share one stream position, so callers must not run them at the same
 * time on one decoder.
 */
#include "platform/audio/internal/StreamDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform::audio::internal
{
namespace
{
using Source = StreamDecoder::Source;

// Follows the fread contract: returns whole items, and 0 at the end or when the file seek fails.
// Requests are cut to the bytes left in the stretch, so data after it in the same file is never
// read.
size_t SourceRead(void* buffer, size_t size, size_t count, void* opaque)
{
    auto& source = *static_cast<Source*>(opaque);
    if (size == 0 || source.position >= source.size)
        return 0;
    const auto wanted = static_cast<std::uint64_t>(size) * count;
    const std::uint64_t n = std::min(wanted, source.size - source.position);
    std::size_t got = 0;
    if (source.file != nullptr)
    {
        // The position field is what counts, not the file's own: SourceSeek only changes the
        // number, so the file is placed anew before each read.
        if (std::fseek(source.file, static_cast<long>(source.offset + source.position), SEEK_SET) != 0)
            return 0;
        got = std::fread(buffer, 1, static_cast<std::size_t>(n), source.file);
    }
    else
    {
        std::memcpy(buffer, source.bytes.data() + source.position, static_cast<std::size_t>(n));
        got = static_cast<std::size_t>(n);
    }
    source.position += got;
    return got / size;
}

// Offsets are relative to the stretch. The end itself is a valid target, which vorbisfile needs to
// learn the length; a target outside the stretch returns -1 and leaves the position alone.
int SourceSeek(void* opaque, ogg_int64_t offset, int whence)
{
    auto& source = *static_cast<Source*>(opaque);
    const auto base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source.position)
                                           : static_cast<ogg_int64_t>(source.size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(source.size))
        return -1;
    source.position = static_cast<std::uint64_t>(target);
    return 0;
}

int SourceClose(void* opaque)
{
    auto& source = *static_cast<Source*>(opaque);
    if (source.file != nullptr)
        std::fclose(source.file);
    // Nulling the pointer makes a second close do nothing.
    source.file = nullptr;
    return 0;
}

long SourceTell(void* opaque)
{
    return static_cast<long>(static_cast<Source*>(opaque)->position);
}
} // namespace

struct StreamDecoder::Vorbis
{
    OggVorbis_File file;
};

std::unique_ptr<StreamDecoder> StreamDecoder::OpenFile(const std::string& path, std::uint64_t offset,
                                                       std::uint64_t length)
{
    auto source = std::make_unique<Source>();
    source->file = std::fopen(path.c_str(), "rb");
    if (source->file == nullptr)
        return nullptr;
    std::fseek(source->file, 0, SEEK_END);
    const long end = std::ftell(source->file);
    if (end < 0 || offset > static_cast<std::uint64_t>(end))
    {
        SourceClose(source.get());
        return nullptr;
    }
    // A length of 0 means up to the end of the file, and a longer one is cut: offset 100 in a
    // 1000-byte file leaves at most 900.
    const std::uint64_t available = static_cast<std::uint64_t>(end) - offset;
    source->offset = offset;
    source->size = length == 0 ? available : std::min(length, available);
    auto decoder = Open(source);
    if (!decoder)
        SourceClose(source.get());
    return decoder;
}

std::unique_ptr<StreamDecoder> StreamDecoder::OpenMemory(std::vector<std::uint8_t>& bytes)
{
    auto source = std::make_unique<Source>();
    source->size = bytes.size();
    // Swapping avoids a copy and lets a failed open hand back the same bytes.
    source->bytes.swap(bytes);
    auto decoder = Open(source);
    if (!decoder)
        bytes.swap(source->bytes); // the caller decodes them some other way
    return decoder;
}

std::unique_ptr<StreamDecoder> StreamDecoder::Open(std::unique_ptr<Source>& source)
{
    auto vorbis = std::make_unique<Vorbis>();
    // No close callback: the source stays the opener's until the stream is known to play.
    const ov_callbacks callbacks = {&SourceRead, &SourceSeek, nullptr, &SourceTell};
    if (ov_open_callbacks(source.get(), &vorbis->file, nullptr, 0, callbacks) != 0)
        return nullptr;
    const vorbis_info* info = ov_info(&vorbis->file, -1);
    const ogg_int64_t total = ov_pcm_total(&vorbis->file, -1);
    // Only plain, seekable streams of one layout play this way; others are decoded whole.
    if (info == nullptr || info->channels <= 0 || info->channels > 8 || info->rate <= 0 || total <= 0 ||
        ov_streams(&vorbis->file) != 1)
    {
        // Frees the vorbisfile state but not the source, which has no close callback; the rewind
        // leaves it as the opener made it.
        ov_clear(&vorbis->file);
        source->position = 0;
        return nullptr;
    }
    std::unique_ptr<StreamDecoder> decoder(new StreamDecoder());
    decoder->m_Channels = info->channels;
    decoder->m_Frequency = static_cast<int>(info->rate);
    decoder->m_Frames = static_cast<std::uint64_t>(total);
    decoder->m_Vorbis = std::move(vorbis);
    // Moving the pointer leaves the Source at the same address, which vorbisfile holds as its
    // callback argument.
    decoder->m_Source = std::move(source);
    return decoder;
}

StreamDecoder::~StreamDecoder()
{
    // The Vorbis state goes first, while the source it points to still exists.
    if (m_Vorbis)
        ov_clear(&m_Vorbis->file);
    if (m_Source)
        SourceClose(m_Source.get());
}

bool StreamDecoder::Seek(std::uint64_t frame)
{
    return ov_pcm_seek(&m_Vorbis->file, static_cast<ogg_int64_t>(frame)) == 0;
}

unsigned int StreamDecoder::Read(float* out, unsigned int frames)
{
    // Decoded as 16-bit samples, as a whole decode keeps them, so both sound alike to the bit.
    const auto frameBytes = static_cast<std::size_t>(m_Channels) * 2;
    unsigned int done = 0;
    char buffer[8192];
    while (done < frames)
    {
        // Asks for whole frames that fit both the buffer and the caller's space. With 6 channels a
        // frame is 12 bytes, so a pass asks for at most 682 frames, 8184 bytes.
        const std::size_t wanted = std::min<std::size_t>(sizeof(buffer) / frameBytes, frames - done) * frameBytes;
        int section = 0;
        // Little-endian, 2 bytes per sample, signed. A call may give fewer bytes than asked, hence
        // the loop.
        const long got = ov_read(&m_Vorbis->file, buffer, static_cast<int>(wanted), 0, 2, 1, &section);
        // A hole is a gap in the data; decoding can go on after it.
        if (got == OV_HOLE)
            continue;
        // Zero is the end and a negative value an error; both return the frames decoded so far.
        if (got <= 0)
            break;
        const std::size_t samples = static_cast<std::size_t>(got) / 2;
        for (std::size_t i = 0; i < samples; ++i)
        {
            std::int16_t v;
            std::memcpy(&v, buffer + i * 2, 2);
            // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
            out[static_cast<std::size_t>(done) * static_cast<std::size_t>(m_Channels) + i] =
                static_cast<float>(v) / 32768.0f;
        }
        done += static_cast<unsigned int>(samples / static_cast<std::size_t>(m_Channels));
    }
    return done;
}

} // namespace platform::audio::internal
