/*
 * Turns an encoded file held whole in memory into interleaved samples in a DecodedAudio. Each
 * decoder opens its library's handle, fills in the format, channel count, frequency and type, then
 * loops from a library read to Append until the input ends or the frame limit is hit. It frees the
 * handle and lets Finish choose the result. Vorbis and libsndfile pull bytes through callbacks
 * over a MemoryReader, while mpg123 and libopenmpt take the block directly. The format and
 * channels must be set before the first Append, which derives its frame size from them.
 */
#include "platform/audio/internal/Decoders.h"

#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace platform::audio::internal
{
namespace
{
// A read position over a block of memory, shared by the readers' callbacks.
struct MemoryReader
{
    // Borrowed, not copied: the block must stay in place until the library handle reading it is
    // closed.
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;

    // Shortens a request at the end of the block: with size 10 and position 8, asking for 5 yields
    // 2. The subtraction cannot wrap because Read and Seek both keep position at or below size.
    std::size_t Read(void* buffer, std::size_t wanted)
    {
        const std::size_t n = std::min(wanted, size - position);
        std::memcpy(buffer, data + position, n);
        position += n;
        return n;
    }
    // Follows fseek, with any whence other than SEEK_SET and SEEK_CUR counted from the end. A
    // target equal to size is accepted and makes the next Read return 0; a refused seek leaves
    // position unchanged.
    bool Seek(long long offset, int whence)
    {
        long long base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<long long>(position)
                                              : static_cast<long long>(size);
        const long long target = base + offset;
        if (target < 0 || target > static_cast<long long>(size))
            return false;
        position = static_cast<std::size_t>(target);
        return true;
    }
};

// Stores nothing and returns false once the new total would pass the frame limit, or while the
// layout is still unset and a frame has no size. Callers stop decoding on false.
bool Append(DecodedAudio& out, const void* bytes, std::size_t count)
{
    const std::size_t frameBytes = static_cast<std::size_t>(BytesPerSample(out.format) * out.channels);
    if (frameBytes == 0 || (out.samples.size() + count) / frameBytes > kMaxDecodedFrames)
        return false;
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    out.samples.insert(out.samples.end(), begin, begin + count);
    return true;
}

// Hitting the limit is an error rather than a shortened sound, so it is tested before the layout.
Result Finish(DecodedAudio& out, bool withinLimit)
{
    if (!withinLimit)
        return kErrMemory;
    if (out.channels <= 0 || out.frequency <= 0 || out.FrameCount() == 0)
        return kErrFormat;
    // Cuts off a trailing partial frame, so 16-bit stereo data of 4002 bytes becomes 4000.
    out.samples.resize(out.FrameCount() * static_cast<std::size_t>(BytesPerSample(out.format) * out.channels));
    return kOk;
}

// Ogg Vorbis.
size_t OggRead(void* buffer, size_t size, size_t count, void* source)
{
    // The callback has fread's contract and returns items, not bytes, so a zero size must leave
    // before the division.
    if (size == 0)
        return 0;
    return static_cast<MemoryReader*>(source)->Read(buffer, size * count) / size;
}
int OggSeek(void* source, ogg_int64_t offset, int whence)
{
    return static_cast<MemoryReader*>(source)->Seek(offset, whence) ? 0 : -1;
}
long OggTell(void* source)
{
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

// MPEG audio.
void InitMpg123Once()
{
    // Decodes may start on several threads at once: one runs the library's set-up and the others
    // wait for it here.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// libsndfile.
sf_count_t SfLength(void* source)
{
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(source)->size);
}
sf_count_t SfSeek(sf_count_t offset, int whence, void* source)
{
    auto* reader = static_cast<MemoryReader*>(source);
    if (!reader->Seek(offset, whence))
        return -1;
    // libsndfile expects the new position from a seek, where the Ogg callback reports just 0 or
    // -1.
    return static_cast<sf_count_t>(reader->position);
}
sf_count_t SfRead(void* buffer, sf_count_t count, void* source)
{
    // A negative count would turn into a huge size in the cast below.
    if (count <= 0)
        return 0;
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(source)->Read(buffer, static_cast<std::size_t>(count)));
}
sf_count_t SfWrite(const void*, sf_count_t, void*)
{
    return 0;
}
sf_count_t SfTell(void* source)
{
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(source)->position);
}

// Chooses the sample format to keep. Doubles and the lossy codecs listed are kept as float;
// subformats not listed, such as 16-bit PCM, become 16-bit.
int SampleFormatOf(int subformat)
{
    switch (subformat)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return kFormatPCM8;
    case SF_FORMAT_PCM_24:
        return kFormatPCM24;
    case SF_FORMAT_PCM_32:
        return kFormatPCM32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return kFormatFloat;
    default:
        return kFormatPCM16;
    }
}
} // namespace

Result DecodeOggVorbis(const std::uint8_t* data, std::size_t size, DecodedAudio& out)
{
    MemoryReader reader{data, size};
    OggVorbis_File file;
    // The null entry is the close callback: the reader lives on this stack frame, so there is
    // nothing for vorbisfile to close.
    const ov_callbacks callbacks = {&OggRead, &OggSeek, nullptr, &OggTell};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        return kErrFormat;
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels <= 0 || info->channels > 8 || info->rate <= 0)
    {
        ov_clear(&file);
        return kErrFormat;
    }
    out.format = kFormatPCM16;
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.type = kSoundTypeOggVorbis;
    char buffer[8192];
    bool within = true;
    int section = 0;
    for (;;)
    {
        // Asks for little-endian, 2-byte, signed samples, matching the format set above. The
        // result is a byte count and is often less than the buffer holds.
        const long got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &section);
        // A hole is a negative code for a gap in the data, after which decoding can go on. It must
        // be tested before the check below, which would end the loop.
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        // A chained stream may change its layout; only the first one is kept.
        const vorbis_info* now = ov_info(&file, -1);
        if (now == nullptr || now->channels != out.channels)
            break;
        if (!(within = Append(out, buffer, static_cast<std::size_t>(got))))
            break;
    }
    ov_clear(&file);
    return Finish(out, within);
}

Result DecodeMpeg(const std::uint8_t* data, std::size_t size, DecodedAudio& out)
{
    InitMpg123Once();
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr)
        return kErrMemory;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted output formats, so the loop below leaves signed 16-bit as the sole
    // encoding and kFormatPCM16 holds at each rate.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool within = true;
    if (mpg123_open_feed(handle) == MPG123_OK && mpg123_feed(handle, data, size) == MPG123_OK)
    {
        unsigned char buffer[16384];
        for (;;)
        {
            std::size_t done = 0;
            const int status = mpg123_read(handle, buffer, sizeof(buffer), &done);
            // Announces the layout ahead of its samples. The first one is adopted because
            // out.channels is still 0, which relies on the caller passing in an empty result; a
            // later, different one ends decoding with the earlier frames kept.
            if (status == MPG123_NEW_FORMAT)
            {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(handle, &rate, &channels, &encoding);
                if (out.channels != 0 && (channels != out.channels || rate != out.frequency))
                    break;
                out.format = kFormatPCM16;
                out.channels = channels;
                out.frequency = static_cast<int>(rate);
            }
            // Samples are stored before the status is examined, since a read can deliver its last
            // bytes together with a status that ends the loop.
            if (done > 0 && out.channels > 0 && !(within = Append(out, buffer, done)))
                break;
            // The whole input was fed in one go, so a request for more data means the end here.
            if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
                break;
        }
    }
    mpg123_delete(handle);
    out.type = kSoundTypeMPEG;
    return Finish(out, within);
}

Result DecodeSndfile(const std::uint8_t* data, std::size_t size, DecodedAudio& out)
{
    // Ogg streams go to the Vorbis decoder: the general reader leaks what it
    // set up when a damaged Ogg Vorbis stream fails to open.
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return DecodeOggVorbis(data, size, out);
    MemoryReader reader{data, size};
    SF_VIRTUAL_IO io = {&SfLength, &SfSeek, &SfRead, &SfWrite, &SfTell};
    SF_INFO info = {};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr)
        return kErrFormat;
    if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0 || info.samplerate > 384000)
    {
        sf_close(file);
        return kErrFormat;
    }
    out.format = SampleFormatOf(info.format & SF_FORMAT_SUBMASK);
    out.channels = info.channels;
    out.frequency = info.samplerate;
    out.type = kSoundTypeWAV;
    // Item reads in libsndfile need a count divisible by the channels; 4096 frames of stereo make
    // 8192 items.
    const std::size_t samplesPerRead = 4096u * static_cast<std::size_t>(info.channels);
    std::vector<int> ints(samplesPerRead);
    std::vector<float> floats(samplesPerRead);
    std::vector<std::uint8_t> packed(samplesPerRead * 4);
    bool within = true;
    const int width = BytesPerSample(out.format);
    for (;;)
    {
        std::size_t bytes = 0;
        if (out.format == kFormatFloat)
        {
            const auto got = sf_read_float(file, floats.data(), static_cast<sf_count_t>(samplesPerRead));
            bytes = static_cast<std::size_t>(got) * 4;
            std::memcpy(packed.data(), floats.data(), bytes);
        }
        else
        {
            // libsndfile gives full-scale 32-bit integers; keep the top bytes.
            const auto got = sf_read_int(file, ints.data(), static_cast<sf_count_t>(samplesPerRead));
            for (sf_count_t i = 0; i < got; ++i)
            {
                const auto value = static_cast<std::uint32_t>(ints[static_cast<std::size_t>(i)]);
                // Writes the top bytes lowest first. For 24-bit, width is 3 and the shifts are 8,
                // 16 and 24, so 0x12345678 is stored as 56 34 12.
                for (int b = 0; b < width; ++b)
                    packed[static_cast<std::size_t>(i) * width + b] =
                        static_cast<std::uint8_t>(value >> (8 * (4 - width + b)));
            }
            bytes = static_cast<std::size_t>(got) * static_cast<std::size_t>(width);
        }
        if (bytes == 0)
            break;
        if (!(within = Append(out, packed.data(), bytes)))
            break;
    }
    sf_close(file);
    return Finish(out, within);
}

namespace
{
// The kit's type of a module by the format libopenmpt found; formats of the
// other trackers play as MOD.
int TrackerSoundType(openmpt_module* module)
{
    const char* found = openmpt_module_get_metadata(module, "type");
    // Copied before the library's string is freed; a missing type becomes an empty string and
    // falls through to MOD.
    const std::string type = found != nullptr ? found : "";
    openmpt_free_string(found);
    if (type == "xm")
        return kSoundTypeXM;
    if (type == "it")
        return kSoundTypeIT;
    if (type == "s3m")
        return kSoundTypeS3M;
    return kSoundTypeMOD;
}
} // namespace

Result DecodeTracker(const std::uint8_t* data, std::size_t size, DecodedAudio& out)
{
    int error = 0;
    // Logging and error callbacks are silenced, so a null module is the sign of failure used here.
    openmpt_module* module = openmpt_module_create_from_memory2(
        data, size, &openmpt_log_func_silent, nullptr, &openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
    if (module == nullptr)
        return kErrFormat;
    out.format = kFormatFloat;
    out.channels = 2;
    out.frequency = 44100;
    out.type = TrackerSoundType(module);
    float buffer[2 * 1024];
    bool within = true;
    for (;;)
    {
        // Renders the song at the fixed rate and returns frames, with 0 at its end; libopenmpt
        // plays a module once unless told to repeat.
        const std::size_t frames = openmpt_module_read_interleaved_float_stereo(module, 44100, 1024, buffer);
        if (frames == 0)
            break;
        if (!(within = Append(out, buffer, frames * 2 * sizeof(float))))
            break;
    }
    openmpt_module_destroy(module);
    return Finish(out, within);
}

} // namespace platform::audio::internal
