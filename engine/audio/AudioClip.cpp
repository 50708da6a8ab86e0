/*
 * Turns a clip's source, be it encoded bytes, a resource file range, script callbacks or a web
 * download, into a kit sound, then plays it and reads or writes its samples. GetMode and
 * FillCreateRecord translate the clip's fields into creation flags and a record, CreateKitSound
 * picks the source, and LoadSound copies the real format back from the result. The fields must
 * therefore be set before a load, and the sample methods depend on what the load stored. m_Sound
 * and the list of stream instances share ownership of the kit sounds, so ReleaseSounds is the
 * place that frees both.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "platform/audio/ErrorText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
// Converts a scaled sample to an integer, clamping where a plain cast would be undefined. For 16
// bits, 1.0 * 32768 = 32768 is above the top and becomes 32767, while -0.5 * 32768 gives -16384.
template <class Int>
Int SaturateFromFloat(double value)
{
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double high = static_cast<double>(std::numeric_limits<Int>::max());
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here
    // and yields the minimum instead of reaching the cast.
    if (!(value > low))
        return std::numeric_limits<Int>::min();
    if (value >= high)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value); // truncates toward zero
}
} // namespace

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

// The sounds go first: a download's sound reads through a plain pointer to the request, which must
// still be alive while the kit closes it.
AudioClip::~AudioClip()
{
    ReleaseSounds();
    ReleaseDownload();
}

// The order of the calls is the order of the stored fields, so it can't change without changing
// the data layout. Frequency, channels and bits per sample are not stored; LoadSound takes them
// from the kit sound.
template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Format, "m_Format", kMetaReadOnlyFact);
    transfer.Transfer(m_Type, "m_Type", kMetaReadOnlyFact);
    transfer.Transfer(m_3D, "m_3D", kMetaReadOnlyFact);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kMetaReadOnlyFact);
    // The two bools above take less than an aligned unit, so the integer that follows needs the
    // padding.
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", kMetaReadOnlyFact);
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(AudioClip)

void AudioClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // No kit sound is created when the object awakes on the loading thread.
    if ((mode & kAwakeFromLoadingThread) == 0)
        LoadSound();
}

// Tests the sources in the same order as CreateKitSound: download, script, resource file, bytes in
// memory. Keep the two in step, or a source would be opened with another source's flags.
std::uint32_t AudioClip::GetMode() const
{
    std::uint32_t mode = m_3D ? 0x04008052u : 0x0400804Au;
    if (m_Download != nullptr)
        mode |= kit::kModeCreateStream;
    else if (m_ScriptCreated)
        mode |= kit::kModeOpenUser | (m_ScriptStream ? kit::kModeCreateStream : 0u);
    else if (!m_ResourcePath.empty())
        mode |= kit::kModeCreateStream;
    else
    {
        mode |= kit::kModeOpenMemory;
        // For bytes in memory, load modes 1 and 2 take the same path and the sound type decides.
        // With m_Stream 1, type 13 (mp3) stays a compressed sample, while type 14 (ogg) is not in
        // the list and becomes a stream.
        if (m_Stream == 1 || m_Stream == 2)
        {
            static const int kCompressed[] = {2, 10, 12, 13, 17, 20, 21, 22};
            const bool compressed =
                std::find(std::begin(kCompressed), std::end(kCompressed), m_Type) != std::end(kCompressed);
            mode |= compressed ? kit::kModeCreateCompressedSample : kit::kModeCreateStream;
        }
    }
    // These are the tracker types and mp3, by the numbers GetAudioTypeFromExtension returns.
    if (m_Type == 10 || m_Type == 12 || m_Type == 13 || m_Type == 17 || m_Type == 21)
        mode |= kit::kModeAccurateTime;
    return mode;
}

// Describes the source to the kit. Download clips don't come through here;
// AudioManager::CreateSoundFromDownload fills its own record.
void AudioClip::FillCreateRecord(kit::CreateSoundInfo& info) const
{
    info = kit::CreateSoundInfo();
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.length = static_cast<unsigned int>(m_AudioData.size());
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    // The script callbacks receive only the kit sound and get back to the clip through this
    // pointer, so the sound must not outlive the clip.
    info.userData = const_cast<AudioClip*>(this);
    if (m_ScriptCreated)
    {
        // The length is in bytes: frames times channels times the 4 bytes of a float. 44100 stereo
        // frames give 352800.
        info.length = m_ScriptLength * static_cast<unsigned int>(m_Channels) * 4u;
        info.pcmReadCallback = &AudioClip::ScriptReadCallback;
        info.pcmSetPositionCallback = &AudioClip::ScriptSetPositionCallback;
    }
    else if (!m_ResourcePath.empty())
    {
        info.length = m_ResourceSize;
        info.fileOffset = m_ResourceOffset;
    }
}

// Returns a new sound that the caller must store and release, or null without a manager or any
// data. It changes no field, so CreateChannel can also call it for extra stream instances.
kit::Sound* AudioClip::CreateKitSound()
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr)
        return nullptr;
    if (m_Download != nullptr)
        return CreateDownloadSound();
    kit::CreateSoundInfo info;
    FillCreateRecord(info);
    if (m_ScriptCreated)
        return manager->CreateSound(GetName(), info, GetMode(), m_UseHardware);
    if (!m_ResourcePath.empty())
        return manager->CreateSound(m_ResourcePath.c_str(), info, GetMode(), m_UseHardware);
    if (m_AudioData.empty())
        return nullptr;
    // With the open-memory flag the name argument carries the address of the encoded bytes, not
    // text; the size travels in info.length.
    return manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, GetMode(), m_UseHardware);
}

// Replaces whatever was loaded. On failure the clip is left without a sound and the format fields
// keep their old values.
bool AudioClip::LoadSound()
{
    ReleaseSounds();
    m_Sound = CreateKitSound();
    if (m_Sound == nullptr)
        return false;
    m_LoadState = 0;
    const std::uint32_t mode = GetMode();
    // A streaming download makes a fresh sound per play instead.
    if ((mode & kit::kModeCreateStream) != 0 && !m_UseHardware && !(m_Download != nullptr && m_StreamingDownload))
        m_StreamInstances.push_back({m_Sound, kit::Channel()});
    int type = 0, format = 0, channels = 0, bits = 0;
    m_Sound->GetFormat(&type, &format, &channels, &bits);
    // A type or format that is already set wins; zero means unknown and takes what the kit
    // detected. Channels, bits and frequency are always overwritten.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0;
    m_Sound->GetDefaults(&frequency);
    m_Frequency = static_cast<int>(frequency);
    std::uint32_t soundMode = 0;
    m_Sound->GetMode(&soundMode);
    m_3D = (soundMode & kit::kMode3D) != 0;
    // Decoded data lives in the kit now.
    if ((mode & kit::kModeCreateStream) == 0)
        std::vector<std::uint8_t>().swap(m_AudioData);
    return true;
}

// Stops the instance channels before their sounds are released. Calling it again is harmless,
// because the list is emptied and m_Sound is nulled.
void AudioClip::ReleaseSounds()
{
    for (StreamInstance& instance : m_StreamInstances)
    {
        instance.channel.Stop();
        // The instance that shares m_Sound is skipped here and released once below. A null sound
        // is left by an instance whose creation failed.
        if (instance.sound != m_Sound && instance.sound != nullptr)
            instance.sound->Release();
    }
    m_StreamInstances.clear();
    if (m_Sound != nullptr)
        m_Sound->Release();
    m_Sound = nullptr;
}

// Recreates the sound from what the clip still holds. A decoded memory clip has dropped its bytes
// in LoadSound, so neither branch applies and its current sound stays.
void AudioClip::Reload()
{
    if (m_ScriptCreated)
    {
        // Nothing to read back: the script fills the new sound again.
        ReleaseSounds();
        m_Sound = CreateKitSound();
        if (m_Sound != nullptr && m_ScriptStream)
            m_StreamInstances.push_back({m_Sound, kit::Channel()});
    }
    else if (!m_AudioData.empty() || !m_ResourcePath.empty())
        LoadSound();
}

// Gives a source a channel to play on. Samples share one sound between all plays, a streaming
// download gets a new sound, and other streams use one sound per simultaneous play. An empty
// channel comes back when there is no manager or no sound.
kit::Channel AudioClip::CreateChannel(AudioSource* source)
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || m_Sound == nullptr)
        return kit::Channel();
    kit::Channel channel;
    if (!IsStream())
        channel = manager->PlaySound(m_Sound, true);
    else if (m_Download != nullptr && m_StreamingDownload)
    {
        // A fresh sound reads what has arrived by now.
        ReleaseSounds();
        m_Sound = CreateKitSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else
    {
        // Looks for an instance that isn't playing. If one play is running and a second starts,
        // the loop passes the busy entry, finds nothing and a second instance is opened; once
        // either ends, its entry is reused.
        StreamInstance* idle = nullptr;
        for (StreamInstance& instance : m_StreamInstances)
        {
            bool playing = false;
            // A failed query counts as idle, so an entry whose channel has not been used or is no
            // longer valid can be taken.
            if (instance.channel.IsPlaying(&playing) == kit::kOk && playing)
                continue;
            idle = &instance;
            break;
        }
        if (idle != nullptr)
        {
            void* owner = nullptr;
            // The idle channel may still be recorded by the source that used it last. That source
            // is told before the channel is replaced, so that it doesn't go on steering someone
            // else's play.
            if (idle->channel.GetUserData(&owner) == kit::kOk && owner != nullptr)
                AudioSource::NotifyChannelStolen(owner, idle->channel);
        }
        else
        {
            m_StreamInstances.push_back({CreateKitSound(), kit::Channel()});
            // The pointer is taken after push_back, which may move the vector's elements.
            idle = &m_StreamInstances.back();
        }
        // If the new sound could not be created, the entry keeps its empty channel and that is
        // what the caller gets.
        if (idle->sound != nullptr)
            idle->channel = manager->PlaySound(idle->sound, true);
        channel = idle->channel;
    }
    (void)source;
    if (channel)
        channel.SetMode(m_3D ? kit::kMode3D : kit::kMode2D);
    return channel;
}

// May be called before a sound exists: m_3D is then used at creation. Otherwise the sound and the
// channels of all stream instances switch at once, and CreateChannel applies the value to later
// plays.
void AudioClip::Set3D(bool is3D)
{
    m_3D = is3D;
    const std::uint32_t mode = is3D ? kit::kMode3D : kit::kMode2D;
    if (m_Sound != nullptr)
        m_Sound->SetMode(mode);
    for (StreamInstance& instance : m_StreamInstances)
        instance.channel.SetMode(mode);
}

// Asks the sound rather than m_Stream, because GetMode may choose a compressed sample even for
// load mode 2. False without a sound.
bool AudioClip::IsStream() const
{
    std::uint32_t mode = 0;
    return m_Sound != nullptr && m_Sound->GetMode(&mode) == kit::kOk && (mode & kit::kModeCreateStream) != 0;
}

// In seconds, from the kit's milliseconds: 1500 gives 1.5. Zero without a sound or when the kit
// can't tell.
float AudioClip::GetLength() const
{
    unsigned int ms = 0;
    if (m_Sound == nullptr || m_Sound->GetLength(&ms, kit::kTimeUnitMs) != kit::kOk)
        return 0.0f;
    return static_cast<float>(ms) / 1000.0f;
}

// Counts frames, not single values: one second of stereo at 44100 Hz gives 44100, and callers
// multiply by the channel count.
std::uint32_t AudioClip::GetSampleCount() const
{
    unsigned int frames = 0;
    if (m_Sound == nullptr || m_Sound->GetLength(&frames, kit::kTimeUnitPCM) != kit::kOk)
        return 0;
    return frames;
}

// Writes interleaved floats into the sound's own memory. samples must hold frameCount times
// m_Channels values; both frame arguments are counted per channel.
void AudioClip::SetData(const float* samples, int frameCount, int frameOffset)
{
    if (m_Sound == nullptr || frameCount <= 0 || frameOffset < 0)
        return;
    if (IsStream())
    {
        ErrorStringObject("Cannot set data on streamed sample", GetInstanceID());
        return;
    }
    const std::uint32_t total = GetSampleCount();
    // Added in 64 bits so that large arguments can't wrap past the check. With 1000 frames in the
    // clip, offset 900 and count 200 leave 100 frames to write; offset 1200 leaves a negative
    // count and nothing is written.
    if (static_cast<std::uint64_t>(frameOffset) + static_cast<std::uint64_t>(frameCount) > total)
    {
        const int excess = static_cast<int>(frameOffset + frameCount - static_cast<std::int64_t>(total));
        WarningStringObject(
            LogFormat("Data too long to fit the audioclip: %s. %i sample(s) discarded", GetName(), excess).c_str(),
            GetInstanceID());
        frameCount = static_cast<int>(total) - frameOffset;
        if (frameCount <= 0)
            return;
    }
    const int width = m_BitsPerSample / 8;
    void* first = nullptr;
    void* second = nullptr;
    unsigned int firstLength = 0, secondLength = 0;
    // The kit locks byte ranges: frame 100 of a 16-bit stereo clip starts at byte 100 * 2 * 2 =
    // 400.
    const int result = m_Sound->Lock(static_cast<unsigned int>(frameOffset * m_Channels * width),
                                     static_cast<unsigned int>(frameCount * m_Channels * width), &first, &second,
                                     &firstLength, &secondLength);
    if (result != kit::kOk)
    {
        ErrorStringObject(kit::ErrorText(result), GetInstanceID());
        return;
    }
    auto* bytes = static_cast<std::uint8_t*>(first);
    const std::size_t count = static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(m_Channels);
    // The second condition requires the whole sample to fit in the locked region, so a short lock
    // ends the loop early.
    for (std::size_t i = 0; i < count && (i + 1) * static_cast<std::size_t>(width) <= firstLength; ++i)
    {
        const double v = samples[i];
        switch (m_Format)
        {
        case kit::kFormatPCM8:
            // The kit's 8-bit samples are signed, so the value is clamped as a signed byte and
            // only its bits are stored as unsigned. GetData reverses this.
            bytes[i] = static_cast<std::uint8_t>(SaturateFromFloat<std::int8_t>(v * 128.0));
            break;
        case kit::kFormatPCM16:
        {
            const auto s = SaturateFromFloat<std::int16_t>(v * 32768.0);
            // Copied bytewise, which avoids assumptions about the alignment of the locked memory.
            std::memcpy(bytes + i * 2, &s, 2);
            break;
        }
        case kit::kFormatPCM32:
        {
            const auto s = SaturateFromFloat<std::int32_t>(v * 2147483648.0);
            std::memcpy(bytes + i * 4, &s, 4);
            break;
        }
        case kit::kFormatFloat:
            std::memcpy(bytes + i * 4, &samples[i], 4);
            break;
        default: // 24-bit samples are not written
            break;
        }
    }
    m_Sound->Unlock(first, second, firstLength, secondLength);
}

// Reads interleaved samples as floats. buffer must have room for frameCount times m_Channels
// values. Integer formats are divided by their negative full scale, so results run from -1 to just
// below 1.
void AudioClip::GetData(float* buffer, int frameCount, int frameOffset) const
{
    if (m_Sound == nullptr || frameCount <= 0 || frameOffset < 0)
        return;
    if (IsStream())
    {
        ErrorStringObject("Cannot get data from streamed sample", GetInstanceID());
        return;
    }
    const std::uint32_t total = GetSampleCount();
    if (total < static_cast<std::uint32_t>(frameCount))
    {
        WarningStringObject(
            LogFormat("Data longer than the AudioClip: %s. %i sample(s) copied", GetName(), static_cast<int>(total))
                .c_str(),
            GetInstanceID());
        frameCount = static_cast<int>(total);
    }
    const int width = m_BitsPerSample / 8;
    void* first = nullptr;
    void* second = nullptr;
    unsigned int firstLength = 0, secondLength = 0;
    const unsigned int wanted = static_cast<unsigned int>(frameCount * m_Channels * width);
    const int result = m_Sound->Lock(static_cast<unsigned int>(frameOffset * m_Channels * width), wanted, &first,
                                     &second, &firstLength, &secondLength);
    if (result != kit::kOk)
    {
        ErrorStringObject(kit::ErrorText(result), GetInstanceID());
        return;
    }
    // The buffer was sized for the requested bytes. If the kit locked more, nothing is copied, and
    // the lock still has to be returned before leaving.
    if (firstLength + secondLength > wanted)
    {
        WarningStringFormat("Array can not hold the number of samples (%d)",
                            static_cast<int>(firstLength + secondLength - wanted));
        m_Sound->Unlock(first, second, firstLength, secondLength);
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(first);
    // Counts single values over all channels: 800 bytes of 32-bit stereo are 200 floats, or 100
    // frames.
    const std::size_t count = firstLength / static_cast<unsigned int>(width);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint8_t* at = bytes + i * static_cast<std::size_t>(width);
        switch (m_Format)
        {
        case kit::kFormatPCM8:
            buffer[i] = static_cast<float>(static_cast<std::int8_t>(at[0])) / 128.0f;
            break;
        case kit::kFormatPCM16:
        {
            std::int16_t s;
            std::memcpy(&s, at, 2);
            buffer[i] = static_cast<float>(s) / 32768.0f;
            break;
        }
        case kit::kFormatPCM24:
        {
            // The three little-endian bytes go to the top of the word so that the shift back down
            // spreads the sign. Bytes 00 00 80 become 0x80000000, then -8388608, and so -1.0.
            const std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) << 8 |
                                                             static_cast<std::uint32_t>(at[1]) << 16 |
                                                             static_cast<std::uint32_t>(at[2]) << 24) >>
                                   8;
            buffer[i] = static_cast<float>(s) / 8388608.0f;
            break;
        }
        case kit::kFormatPCM32:
        {
            std::int32_t s;
            std::memcpy(&s, at, 4);
            buffer[i] = static_cast<float>(static_cast<double>(s) / 2147483648.0);
            break;
        }
        case kit::kFormatFloat:
            std::memcpy(&buffer[i], at, 4);
            break;
        default:
            break;
        }
    }
    m_Sound->Unlock(first, second, firstLength, secondLength);
}

// Copies the bytes, so the caller may free its own. The fields are set before LoadSound because
// the mode and the record are built from them; type or format 0 is filled in from the kit.
bool AudioClip::InitFromMemory(const std::uint8_t* data, std::size_t size, bool is3D, bool useHardware, int loadMode,
                               int type, int format)
{
    m_3D = is3D;
    m_UseHardware = useHardware;
    m_Stream = loadMode;
    m_Type = type;
    m_Format = format;
    m_AudioData.assign(data, data + size);
    return LoadSound();
}

// Only records where the data lies; a later LoadSound or Reload opens it. A clip with a path
// always opens as a stream.
void AudioClip::SetStreamedResource(const std::string& path, std::uint32_t offset, std::uint32_t size)
{
    m_ResourcePath = path;
    m_ResourceOffset = offset;
    m_ResourceSize = size;
    m_Stream = 2;
}

// Expects the extension without its dot. Lowering by hand covers ASCII letters only and doesn't
// depend on the locale.
int GetAudioTypeFromExtension(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "ogg")
        return 14;
    if (lower == "mp2" || lower == "mp3")
        return 13;
    if (lower == "wav")
        return 20;
    if (lower == "it")
        return 10;
    if (lower == "xm")
        return 21;
    if (lower == "s3m")
        return 17;
    if (lower == "mod")
        return 12;
    return 0;
}

// Accepts the extensions InitFromDownload could use without an explicit type; ogg (14) is known
// but refused there as well.
bool IsDownloadFormatSupported(const std::string& url)
{
    const std::size_t dot = url.find_last_of('.');
    const std::size_t slash = url.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/clip" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const int type = GetAudioTypeFromExtension(url.substr(dot + 1));
    return type != 0 && type != 14;
}

} // namespace Orvex
