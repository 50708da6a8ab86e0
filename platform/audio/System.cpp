/*
 * Runs the audio system from creation to release: it picks an output, makes sounds, DSPs, groups
 * and reverbs, and assigns voices to channel slots. The shared data sits in one SystemState behind
 * a recursive lock, recursive because methods such as Init call others that lock again. Create
 * comes first, then the settings, then Init; sounds can be made and played only between Init and
 * Close, and Release ends it all. Process-wide preferences are kept outside the state as atomics
 * and take effect when Init reads them. The play calls return a Channel built from a slot index
 * and a generation, not a pointer to the slot.
 */
#include "platform/audio/System.h"

#include "platform/audio/AudioDecoding.h"
#include "platform/audio/internal/Outputs.h"
#include "platform/audio/internal/StreamDecoder.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

namespace platform::audio
{
namespace
{
// Shared by all systems in the process and not covered by any system's lock, hence atomic.
std::atomic<OutputPreference> g_Preference{OutputPreference::kDevice};
std::atomic<int> g_DebugLevel{0};
std::atomic<double (*)()> g_NullOutputClock{nullptr};

using Guard = std::lock_guard<std::recursive_mutex>;

// A kModeUnicode name is UTF-16 (native order) ending in a zero unit.
std::string NameToUtf8(const char* name, bool unicode)
{
    if (!unicode)
        return name;
    std::string out;
    const auto* units = reinterpret_cast<const char16_t*>(name);
    for (std::size_t i = 0; units[i] != 0; ++i)
    {
        std::uint32_t c = units[i];
        // A high surrogate followed by a low one is joined into one code point, and ++i consumes
        // the second unit. D83D DE00 becomes 0x1F600, written as F0 9F 98 80. Looking one unit
        // ahead stays within the string, because the terminating zero fails the range test. An
        // unpaired surrogate falls through to the three-byte form.
        if (c >= 0xD800 && c < 0xDC00 && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

Result ReadFileStretch(const std::string& path, unsigned int offset, unsigned int length,
                       std::vector<std::uint8_t>& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return kErrFileNotFound;
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(file.tellg());
    // Must come before the subtraction, which would wrap for an offset past the end. An offset
    // equal to the size passes and gives an empty result.
    if (offset > size)
        return kErrCannotSeek;
    const std::uint64_t available = size - offset;
    // A length of 0 means up to the end of the file, and a longer one is cut: offset 900 with
    // length 200 in a 1000-byte file reads 100.
    const std::uint64_t wanted = length == 0 ? available : std::min<std::uint64_t>(length, available);
    out.resize(static_cast<std::size_t>(wanted));
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(wanted));
    // A read that comes up short sets the stream's fail state, so a partly filled buffer is
    // reported as kErrFormat.
    return file ? kOk : kErrFormat;
}

// Reads what the owner's file callbacks serve (downloads).
Result ReadThroughCallbacks(const char* name, const CreateSoundInfo& info, std::vector<std::uint8_t>& out)
{
    void* handle = nullptr;
    void* user = nullptr;
    unsigned int size = 0;
    // If the open fails there is no handle, so the close callback is not called. The reported size
    // is not used; the loop reads until the data ends.
    if (int r = info.fileOpen(name, 0, &size, &handle, &user); r != kOk)
        return static_cast<Result>(r);
    Result result = kOk;
    std::uint8_t buffer[16384];
    for (;;)
    {
        unsigned int got = 0;
        const int r = info.fileRead(handle, buffer, sizeof(buffer), &got, user);
        // Bytes are kept before the result is looked at, because the last ones may arrive together
        // with kErrEndOfFile. The count is capped at the buffer's size in case the callback
        // reports more than it was offered.
        out.insert(out.end(), buffer, buffer + std::min<unsigned int>(got, sizeof(buffer)));
        if (r == kErrEndOfFile || got == 0)
            break;
        if (r != kOk)
        {
            result = static_cast<Result>(r);
            break;
        }
    }
    // Reached after a failed read as well, so an opened handle is closed on both paths.
    if (info.fileClose != nullptr)
        info.fileClose(handle, user);
    return result;
}
} // namespace

void SetOutputPreference(OutputPreference preference)
{
    // A system that is already running keeps its output; Init reads the preference.
    g_Preference = preference;
}

void SetNullOutputClock(double (*seconds)())
{
    g_NullOutputClock = seconds;
}

OutputPreference GetOutputPreference()
{
    return g_Preference;
}

Result SetDebugLevel(int level)
{
    g_DebugLevel = level;
    return kOk;
}

System::System() : m_State(std::make_unique<SystemState>())
{
}

// Defined here, where SystemState is complete, as deleting it through its smart pointer requires.
System::~System() = default;

// The new system has no channels and no output until Init. The caller ends its life with Release,
// not with delete.
Result System::Create(System** system)
{
    if (system == nullptr)
        return kErrInvalidParameter;
    *system = new System();
    return kOk;
}

Result System::Release()
{
    // Close goes first: it stops the output and frees the slots, so nothing still plays the
    // objects deleted below.
    Close();
    {
        // This guard needs its own scope. The mutex is part of m_State, which delete this
        // destroys, so it has to be unlocked before that. Everything the system made is deleted
        // here, so the caller's pointers to those objects end with it.
        Guard guard(m_State->lock);
        for (Sound* sound : m_State->sounds)
            delete sound;
        for (Dsp* dsp : m_State->dsps)
            delete dsp;
        for (ChannelGroup* group : m_State->groups)
            delete group;
        for (Reverb3D* reverb : m_State->reverbs)
            delete reverb;
        m_State->sounds.clear();
        m_State->dsps.clear();
        m_State->groups.clear();
        m_State->reverbs.clear();
    }
    delete this;
    return kOk;
}

Result System::SetOutput(int type)
{
    Guard guard(m_State->lock);
    // The output is chosen in Init, so the type can change only before it or after Close.
    if (m_State->initialized)
        return kErrBadCommand;
    if (type != kOutputAutoDetect && type != kOutputNoSound && type != kOutputDevice)
        return kErrInvalidParameter;
    m_State->outputType = type;
    return kOk;
}

// Before Init this is the type asked for, afterwards the one in use: auto-detect on a machine
// without devices turns into kOutputNoSound.
Result System::GetOutput(int* type) const
{
    Guard guard(m_State->lock);
    *type = m_State->initialized ? m_State->activeOutput : m_State->outputType;
    return kOk;
}

Result System::GetNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    // Reporting no drivers when the process prefers another output also steers auto-detect in Init
    // to kOutputNoSound.
    if (m_State->outputType == kOutputNoSound || GetOutputPreference() != OutputPreference::kDevice)
        *count = 0;
    else
        *count = internal::CountPlaybackDevices();
    return kOk;
}

Result System::GetDriver(int* driver) const
{
    Guard guard(m_State->lock);
    *driver = m_State->driver;
    return kOk;
}

Result System::SetDriver(int driver)
{
    Guard guard(m_State->lock);
    if (driver < 0)
        return kErrInvalidParameter;
    m_State->driver = driver;
    return kOk;
}

Result System::GetDriverCaps(int, int* caps, int* speakerMode)
{
    if (caps != nullptr)
        *caps = 0;
    // The driver index is ignored, as the answer is the same for each.
    if (speakerMode != nullptr)
        *speakerMode = 2; // every output here mixes stereo
    return kOk;
}

Result System::SetSpeakerMode(int mode)
{
    Guard guard(m_State->lock);
    if (m_State->initialized)
        return kErrBadCommand;
    if (mode < 0 || mode > 8)
        return kErrInvalidParameter;
    m_State->speakerMode = mode;
    return kOk;
}

Result System::GetSpeakerMode(int* mode) const
{
    Guard guard(m_State->lock);
    *mode = m_State->speakerMode;
    return kOk;
}

Result System::SetDSPBufferSize(unsigned int length, int count)
{
    Guard guard(m_State->lock);
    // Init passes the block length to the output when it starts, so the size is fixed while the
    // system runs.
    if (m_State->initialized)
        return kErrBadCommand;
    if (length < 64 || length > 16384 || count < 2)
        return kErrInvalidParameter;
    m_State->blockLength = length;
    m_State->blockCount = count;
    return kOk;
}

Result System::GetDSPBufferSize(unsigned int* length, int* count) const
{
    Guard guard(m_State->lock);
    if (length != nullptr)
        *length = m_State->blockLength;
    if (count != nullptr)
        *count = m_State->blockCount;
    return kOk;
}

Result System::SetStreamBufferSize(unsigned int size, int unit)
{
    // Only checks the arguments and stores nothing; the size of a stream's chunks is set in
    // Sound::FillUserStream.
    return size == 0 || unit == 0 ? kErrInvalidParameter : kOk;
}

Result System::SetCallback(SystemCallback callback)
{
    Guard guard(m_State->lock);
    m_State->systemCallback = callback;
    return kOk;
}

Result System::Set3DRolloffCallback(RolloffCallback callback)
{
    Guard guard(m_State->lock);
    m_State->rolloffCallback = callback;
    return kOk;
}

// Sets up the slots, the master group and one of three ways to drive mixing: offline, where the
// owner pulls blocks through RenderOffline; a clock supplied by the owner; or an output object.
// The flags and the extra pointer are ignored.
Result System::Init(int maxChannels, std::uint32_t, void*)
{
    Guard guard(m_State->lock);
    if (m_State->initialized)
        return kErrBadCommand;
    if (maxChannels <= 0 || maxChannels > 4093)
        return kErrInvalidParameter;
    m_State->channels.assign(static_cast<std::size_t>(maxChannels), ChannelSlot());
    // The master group survives Close, so a second Init reuses it along with the groups beneath
    // it. CreateChannelGroup fills in its out pointer last, so while the master itself is being
    // made the pointer is still null and it is not added to itself.
    if (m_State->master == nullptr)
    {
        CreateChannelGroup("master", &m_State->master);
        m_State->master->Detach();
    }
    const OutputPreference preference = GetOutputPreference();
    int wanted = m_State->outputType;
    if (wanted == kOutputAutoDetect)
    {
        int drivers = 0;
        GetNumDrivers(&drivers);
        wanted = drivers > 0 ? kOutputDevice : kOutputNoSound;
    }
    // The process-wide preference wins even over an explicit SetOutput: kOutputDevice with
    // kOffline ends as kOutputNoSound with offline set.
    if (preference != OutputPreference::kDevice)
        wanted = kOutputNoSound;
    m_State->offline = wanted == kOutputNoSound && preference == OutputPreference::kOffline;
    m_State->activeOutput = wanted;
    m_State->initialized = true;
    // The clock is read once here, so a later SetNullOutputClock matters only to the next Init.
    // The starting value is kept because the clock need not begin at zero.
    m_State->nullClock = wanted == kOutputNoSound && !m_State->offline ? g_NullOutputClock.load() : nullptr;
    m_State->nullClockStart = m_State->nullClock != nullptr ? m_State->nullClock() : 0;
    m_State->nullClockFrames = 0;
    if (!m_State->offline && m_State->nullClock == nullptr)
    {
        // Started last, when the state is filled in. The output thread takes the lock to mix, so
        // it cannot mix a block until Init lets go.
        m_State->output = wanted == kOutputDevice ? internal::MakeDeviceOutput() : internal::MakeNullOutput();
        if (m_State->output->Start(*this, m_State->sampleRate, m_State->blockLength) != kOk)
        {
            // Undoing both lets the caller try Init again, perhaps with another output type.
            m_State->output.reset();
            m_State->initialized = false;
            return kErrOutputInit;
        }
    }
    return kOk;
}

Result System::Close()
{
    std::unique_ptr<internal::Output> output;
    {
        Guard guard(m_State->lock);
        // Moving the output out under the lock means that only one caller gets to stop it. A
        // second Close, or one before Init, finds null and just clears the slots.
        output = std::move(m_State->output);
    }
    // The output thread takes the lock to mix: stop it without holding the lock.
    if (output)
        output->Stop();
    Guard guard(m_State->lock);
    // Only voices end here. Sounds, DSPs, groups and reverbs stay until they are released or the
    // system is.
    for (ChannelSlot& slot : m_State->channels)
        if (slot.inUse)
            m_State->FreeSlot(slot);
    m_State->channels.clear();
    m_State->initialized = false;
    return kOk;
}

bool System::IsInitialized() const
{
    Guard guard(m_State->lock);
    return m_State->initialized;
}

Result System::GetDSPClock(std::uint64_t* clock) const
{
    if (clock == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    *clock = m_State->dspClock;
    return kOk;
}

Result System::GetSoftwareFormat(int* rate, int* outputChannels, int* maxInputChannels) const
{
    Guard guard(m_State->lock);
    if (rate != nullptr)
        *rate = m_State->sampleRate;
    if (outputChannels != nullptr)
        *outputChannels = 2;
    // The same limit that CreateSound puts on user-fed and raw sounds.
    if (maxInputChannels != nullptr)
        *maxInputChannels = 8;
    return kOk;
}

Result System::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    Guard guard(m_State->lock);
    m_State->dopplerScale = dopplerScale;
    m_State->distanceFactor = distanceFactor;
    m_State->rolloffScale = rolloffScale;
    return kOk;
}

Result System::Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) const
{
    Guard guard(m_State->lock);
    *dopplerScale = m_State->dopplerScale;
    *distanceFactor = m_State->distanceFactor;
    *rolloffScale = m_State->rolloffScale;
    return kOk;
}

Result System::Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                       const Vector3* forward, const Vector3* up)
{
    // There is a single listener, number 0. A null vector leaves that part of it unchanged.
    if (listener != 0)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    if (position != nullptr)
        m_State->listenerPosition = *position;
    if (velocity != nullptr)
        m_State->listenerVelocity = *velocity;
    if (forward != nullptr)
        m_State->listenerForward = *forward;
    if (up != nullptr)
        m_State->listenerUp = *up;
    return kOk;
}

Result System::Get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward,
                                       Vector3* up) const
{
    if (listener != 0)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    if (position != nullptr)
        *position = m_State->listenerPosition;
    if (velocity != nullptr)
        *velocity = m_State->listenerVelocity;
    if (forward != nullptr)
        *forward = m_State->listenerForward;
    if (up != nullptr)
        *up = m_State->listenerUp;
    return kOk;
}

// Tries the sources in order: a reader callback, a stream decoded from a file, then a full load
// from memory, file callbacks or a path. The full load is taken as raw samples, given to a stream
// decoder or decoded whole. On failure *sound stays null. The owner's callbacks run with the lock
// held.
Result System::CreateSound(const char* nameOrData, std::uint32_t mode, CreateSoundInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParameter;
    *sound = nullptr;
    Guard guard(m_State->lock);
    if (!m_State->initialized)
        return kErrUninitialized;
    const CreateSoundInfo defaults;
    const CreateSoundInfo& ex = info != nullptr ? *info : defaults;
    // Sound's destructor is private and System is its friend, so the deleter has to be a lambda
    // written here; the default deleter has no access. It frees the half-made sound on each early
    // return.
    auto made = std::unique_ptr<Sound, void (*)(Sound*)>(new Sound(), [](Sound* s) { delete s; });
    Sound& s = *made;
    s.m_System = this;
    // kModeUnicode describes only the name, so it is not kept. Later tests of it use the mode
    // argument.
    s.m_Mode = mode & ~kModeUnicode;
    s.m_UserData = ex.userData;

    // A stream of Ogg Vorbis keeps its compressed bytes (in the file, or the
    // given memory) and decodes them as it plays: it holds a decoder and a
    // chunk of frames, not the whole clip.
    const auto takeStream = [](Sound& sound, std::unique_ptr<internal::StreamDecoder> decoder)
    {
        sound.m_Type = kSoundTypeOggVorbis;
        sound.m_Format = kFormatPCM16; // what the decoder's frames were before they became floats
        sound.m_Channels = decoder->Channels();
        sound.m_Frequency = static_cast<float>(decoder->Frequency());
        sound.m_Frames = decoder->FrameCount();
        sound.m_Decoder = std::move(decoder);
    };
    const auto openFileStream = [&]
    {
        const bool fromFile = (mode & (kModeOpenMemory | kModeOpenMemoryPoint | kModeOpenUser | kModeOpenRaw)) == 0 &&
                              ex.fileOpen == nullptr && nameOrData != nullptr &&
                              ex.suggestedSoundType != kSoundTypeRaw;
        // False is not an error: the caller goes on to the full load, so a file that the stream
        // decoder cannot open may still be decoded whole.
        if ((mode & kModeCreateStream) == 0 || !fromFile)
            return false;
        auto decoder = internal::StreamDecoder::OpenFile(NameToUtf8(nameOrData, (mode & kModeUnicode) != 0),
                                                         ex.fileOffset, ex.length);
        if (!decoder)
            return false;
        takeStream(s, std::move(decoder));
        return true;
    };

    if ((mode & kModeOpenUser) != 0)
    {
        // The channel limits also protect later divisions: FillUserStream divides 4096 by the
        // channel count, so 1 to 8 channels always leave a chunk of at least 512 frames.
        if (ex.numChannels <= 0 || ex.numChannels > 8 || ex.defaultFrequency <= 0)
            return kErrInvalidParameter;
        s.m_Type = kSoundTypeRaw;
        s.m_Format = kFormatFloat;
        s.m_Channels = ex.numChannels;
        s.m_Frequency = static_cast<float>(ex.defaultFrequency);
        // The reader supplies 32-bit floats, so a stereo frame takes 8 bytes and a length of
        // 352800 gives 44100 frames. For a stream, a length of 0 leaves the end open.
        s.m_Frames = ex.length / (static_cast<unsigned int>(ex.numChannels) * 4);
        s.m_Reader = ex.pcmReadCallback;
        s.m_SetPosition = ex.pcmSetPositionCallback;
        if ((mode & kModeCreateStream) == 0)
        {
            // A sample: the reader fills it once, now.
            s.m_Samples.assign(static_cast<std::size_t>(s.m_Frames) * s.m_Channels * 4, 0);
            // Filled in pieces of at most 16384 bytes, the same limit as for streams. Without a
            // reader the zeros stay, which is silence.
            for (std::size_t at = 0; s.m_Reader != nullptr && at < s.m_Samples.size();)
            {
                const auto n = static_cast<unsigned int>(std::min<std::size_t>(16384, s.m_Samples.size() - at));
                s.m_Reader(&s, s.m_Samples.data() + at, n);
                at += n;
            }
            // Clearing the reader makes Streams() false, so playback reads m_Samples and does not
            // call the reader again.
            s.m_Reader = nullptr;
        }
    }
    else if (openFileStream())
    {
        // Decoded as it plays.
    }
    else
    {
        std::vector<std::uint8_t> bytes;
        Result read = kOk;
        if ((mode & (kModeOpenMemory | kModeOpenMemoryPoint)) != 0)
        {
            if (nameOrData == nullptr || ex.length == 0)
                return kErrInvalidParameter;
            const auto* data = reinterpret_cast<const std::uint8_t*>(nameOrData);
            // Both memory modes copy the data, so the caller's buffer is not needed after this
            // call.
            bytes.assign(data, data + ex.length);
        }
        else if (ex.fileOpen != nullptr && ex.fileRead != nullptr)
            read = ReadThroughCallbacks(nameOrData, ex, bytes);
        else if (nameOrData != nullptr)
            read = ReadFileStretch(NameToUtf8(nameOrData, (mode & kModeUnicode) != 0), ex.fileOffset, ex.length, bytes);
        else
            return kErrInvalidParameter;
        if (read != kOk)
            return read;

        const bool raw = (mode & kModeOpenRaw) != 0 || ex.suggestedSoundType == kSoundTypeRaw;
        if (raw)
        {
            const int width = BytesPerSample(ex.format);
            // BytesPerSample gives 0 for a format it does not know. Raw data has no header, so
            // format, channels and frequency must all come from the caller, and a zero here would
            // break the division below.
            if (width == 0 || ex.numChannels <= 0 || ex.numChannels > 8 || ex.defaultFrequency <= 0)
                return kErrInvalidParameter;
            s.m_Type = kSoundTypeRaw;
            s.m_Format = ex.format;
            s.m_Channels = ex.numChannels;
            s.m_Frequency = static_cast<float>(ex.defaultFrequency);
            s.m_Frames = bytes.size() / static_cast<std::size_t>(width * ex.numChannels);
            // Cuts off an incomplete last frame: 10 bytes of stereo PCM16 make 2 frames, and 8
            // bytes are kept.
            bytes.resize(static_cast<std::size_t>(s.m_Frames) * static_cast<std::size_t>(width * ex.numChannels));
            s.m_Samples = std::move(bytes);
        }
        else if (auto decoder = (mode & kModeCreateStream) != 0 ? internal::StreamDecoder::OpenMemory(bytes) : nullptr)
            takeStream(s, std::move(decoder));
        else
        {
            DecodedAudio decoded;
            // Also the way for a stream request whose data no stream decoder accepts. Such a sound
            // keeps its stream flag but holds all its samples, so IsStream() is true while
            // Streams() is false.
            const Result result = DecodeAudio(bytes.data(), bytes.size(), ex.suggestedSoundType, decoded);
            if (result != kOk)
                return result;
            s.m_Type = decoded.type;
            s.m_Format = decoded.format;
            s.m_Channels = decoded.channels;
            s.m_Frequency = static_cast<float>(decoded.frequency);
            s.m_Frames = decoded.FrameCount();
            s.m_Samples = std::move(decoded.samples);
        }
    }
    // Registered only once complete, so failed sounds never enter the list. The list owns the
    // sound from here until Sound::Release or System::Release deletes it.
    m_State->sounds.push_back(made.get());
    *sound = made.release();
    return kOk;
}

Result System::PlaySound(Sound* sound, bool paused, Channel* channel)
{
    if (sound == nullptr || channel == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    if (!m_State->initialized)
        return kErrUninitialized;
    // A stream plays on one voice at a time.
    if (sound->IsStream())
        for (ChannelSlot& slot : m_State->channels)
            if (slot.inUse && slot.sound == sound)
                m_State->FreeSlot(slot);
    auto free = std::find_if(m_State->channels.begin(), m_State->channels.end(),
                             [](const ChannelSlot& slot) { return !slot.inUse; });
    // No playing voice is cut off to make room; the call fails instead.
    if (free == m_State->channels.end())
        return kErrChannelAlloc;
    ChannelSlot fresh;
    // The generation is carried over the reset because the Channel returned below is built from
    // it; a default slot would start it over.
    fresh.generation = free->generation;
    *free = std::move(fresh);
    free->inUse = true;
    free->sound = sound;
    free->group = m_State->master;
    free->frequency = sound->m_Frequency;
    free->paused = paused;
    // The slot gets its own copy of these flags, so a later Sound::SetMode does not alter the copy
    // of a voice already started.
    free->mode = (sound->m_Mode & (kModeLoopNormal | kModeLoopOff | kMode2D | kMode3D | kMode3DCustomRolloff));
    if (sound->IsStream() && sound->Streams())
    {
        // Buffer, counters and source all go back to frame 0 together. FillUserStream does not
        // seek when asked for a frame in the next chunk, so a decoder left elsewhere would have
        // its old position taken for frame 0.
        sound->m_StreamBuffer.clear();
        sound->m_StreamStart = sound->m_StreamNext = 0;
        if (sound->m_SetPosition != nullptr)
            sound->m_SetPosition(sound, 0, 0, kTimeUnitPCM);
        if (sound->m_Decoder)
            sound->m_Decoder->Seek(0);
    }
    const int index = static_cast<int>(free - m_State->channels.begin());
    *channel = Channel(this, index, free->generation);
    m_State->Update3D(*free);
    return kOk;
}

// Takes a slot as PlaySound does, but with the DSP as its source. There is no sound to supply a
// frequency, so the voice runs at the system's own sample rate.
Result System::PlayDSP(Dsp* dsp, bool paused, Channel* channel)
{
    if (dsp == nullptr || channel == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    if (!m_State->initialized)
        return kErrUninitialized;
    auto free = std::find_if(m_State->channels.begin(), m_State->channels.end(),
                             [](const ChannelSlot& slot) { return !slot.inUse; });
    if (free == m_State->channels.end())
        return kErrChannelAlloc;
    ChannelSlot fresh;
    fresh.generation = free->generation;
    *free = std::move(fresh);
    free->inUse = true;
    free->dspSource = dsp;
    free->group = m_State->master;
    free->frequency = static_cast<float>(m_State->sampleRate);
    free->paused = paused;
    *channel = Channel(this, static_cast<int>(free - m_State->channels.begin()), free->generation);
    return kOk;
}

Result System::CreateChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    auto* made = new ChannelGroup();
    made->m_System = this;
    made->m_Name = name != nullptr ? name : "";
    m_State->groups.push_back(made);
    // Once a master exists, a new group is placed under it from the start.
    if (m_State->master != nullptr)
        m_State->master->AddGroup(made);
    *group = made;
    return kOk;
}

Result System::GetMasterChannelGroup(ChannelGroup** group)
{
    Guard guard(m_State->lock);
    // Tests the pointer and not initialized, so the group made by the first Init can still be
    // fetched after Close.
    if (m_State->master == nullptr)
        return kErrUninitialized;
    *group = m_State->master;
    return kOk;
}

Result System::CreateDSPByType(int type, Dsp** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    // Made before the Dsp, so an unknown type returns with nothing to clean up.
    auto effect = internal::MakeEffect(type);
    if (!effect)
        return kErrInvalidParameter;
    auto* made = new Dsp();
    made->m_System = this;
    made->m_Type = type;
    made->m_Effect = std::move(effect);
    internal::DefaultParameters(type, made->m_Parameters, Dsp::kMaxParameters);
    m_State->dsps.push_back(made);
    *dsp = made;
    return kOk;
}

Result System::CreateDSP(const DspDescription& description, Dsp** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    auto* made = new Dsp();
    made->m_System = this;
    // The description is stored in the Dsp, and no built-in effect or default parameters are set
    // up on this path.
    made->m_Description = description;
    made->m_UserData = description.userData;
    m_State->dsps.push_back(made);
    *dsp = made;
    return kOk;
}

Result System::CreateReverb(Reverb3D** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_State->lock);
    auto* made = new Reverb3D();
    // Needed before the reverb is handed out, since its methods reach the lock through this
    // pointer. The reverb starts active, with both distances 0.
    made->m_System = this;
    m_State->reverbs.push_back(made);
    *reverb = made;
    return kOk;
}

Result System::RenderOffline(float* out, unsigned int frames)
{
    Guard guard(m_State->lock);
    // Only an offline system is rendered this way; in the other modes the owner's clock or an
    // output object drives the mixing.
    if (!m_State->initialized || !m_State->offline)
        return kErrBadCommand;
    while (frames > 0)
    {
        // Works in blocks no longer than the configured one: with a block length of 1024, 2500
        // frames are mixed as 1024, 1024 and 452. Frames are stereo, so out needs room for twice
        // as many floats as frames.
        const unsigned int block = std::min(frames, m_State->blockLength);
        MixBlock(out, block);
        out += static_cast<std::size_t>(block) * 2;
        frames -= block;
    }
    return kOk;
}

int System::GetChannelsPlaying() const
{
    Guard guard(m_State->lock);
    // Counts slots in use, so paused voices are included. After Close there are no slots and the
    // count is 0.
    return static_cast<int>(std::count_if(m_State->channels.begin(), m_State->channels.end(),
                                          [](const ChannelSlot& slot) { return slot.inUse; }));
}

} // namespace platform::audio
