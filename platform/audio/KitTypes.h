#pragma once

// Numbers and plain records of the audio kit: result codes, sound modes and
// types, sample formats, output kinds, built-in effect types and the records
// passed when sounds, effects and reverbs are made. The numbering is the
// kit's own and is what the engine stores and compares.

#include <cstdint>

namespace platform::audio
{
class Sound;
class Dsp;
struct DspState;

// Result codes (0 to 95); ErrorText gives the text of each.
enum Result : int
{
    kOk = 0,
    kErrCannotSeek = 20,
    kErrEndOfFile = 22,
    kErrFormat = 25,
    kErrInvalidHandle = 36,
    kErrInvalidParameter = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrFileNotFound = 23,
    kErrOutputInit = 60,
    kErrUninitialized = 78,
    kErrUnsupported = 79,
    kErrChannelAlloc = 9,
    kErrDspConnection = 12,
    kErrBadCommand = 2,
    kErrInternal = 35,
    kResultCount = 96,
};

// Sound and channel mode bits.
enum Mode : std::uint32_t
{
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeIgnoreTags = 0x2000000,
    kMode3DCustomRolloff = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};

// Sound types (what a file holds).
enum SoundType : int
{
    kSoundTypeUnknown = 0,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
    kSoundTypeAudioQueue = 24,
};

// Sample formats of a sound's stored samples.
enum SampleFormat : int
{
    kFormatNone = 0,
    kFormatPCM8 = 1,
    kFormatPCM16 = 2,
    kFormatPCM24 = 3,
    kFormatPCM32 = 4,
    kFormatFloat = 5,
};

int BytesPerSample(int format);

// Output kinds. kOutputNoSound is the null sink: it mixes in real time on
// its own thread, or only when RenderOffline asks when the process chose
// offline rendering (SetOutputPreference).
enum OutputType : int
{
    kOutputAutoDetect = 0,
    kOutputNoSound = 2,
    kOutputDevice = 4,
};

enum class OutputPreference
{
    kDevice,  // a device when one opens, else no sound
    kNoSound, // never open a device
    kOffline, // never open a device; mix only in RenderOffline
};

// Built-in effect types.
enum DspType : int
{
    kDspLowPass = 3,
    kDspHighPass = 5,
    kDspEcho = 6,
    kDspDistortion = 8,
    kDspChorus = 12,
    kDspSfxReverb = 17,
};

// Length units.
enum TimeUnit : int
{
    kTimeUnitMs = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8,
};

enum DelayType : int
{
    kDelayDspClockStart = 1,
};

struct Vector3
{
    float x = 0, y = 0, z = 0;
};

// A reverb environment: 20 four-byte fields, in the kit's order.
struct ReverbProperties
{
    int instance = 0;
    int environment = -1;
    float environmentDiffusion = 1.0f;
    int room = -10000;
    int roomHF = 0;
    int roomLF = 0;
    float decayTime = 1.0f;
    float decayHFRatio = 0.5f;
    float decayLFRatio = 1.0f;
    int reflections = -10000;
    float reflectionsDelay = 0.02f;
    int reverb = 0;
    float reverbDelay = 0.04f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 100.0f;
    float density = 100.0f;
    std::uint32_t flags = 0;
};

// A channel's send into the 3D reverbs (room in millibels).
struct ChannelReverbProperties
{
    int direct = 0;
    int room = 0;
    std::uint32_t flags = 0;
};

using PcmReadCallback = int (*)(Sound* sound, void* data, unsigned int lengthBytes);
using PcmSetPositionCallback = int (*)(Sound* sound, int subsound, unsigned int position, int unit);
// Callbacks that read a "file" that is some other object (a download).
using FileOpenCallback = int (*)(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
using FileCloseCallback = int (*)(void* handle, void* userData);
using FileReadCallback = int (*)(void* handle, void* buffer, unsigned int wanted, unsigned int* read, void* userData);
using FileSeekCallback = int (*)(void* handle, unsigned int position, void* userData);

// Extra facts for creating a sound; all zero means "find out from the data".
struct CreateSoundInfo
{
    int cbsize = 136;
    unsigned int length = 0;     // bytes of memory data / of the file stretch / of user PCM
    unsigned int fileOffset = 0; // where the stretch starts in the file
    int numChannels = 0;
    int defaultFrequency = 0;
    int format = kFormatNone;
    unsigned int decodeBufferSize = 0;
    int suggestedSoundType = kSoundTypeUnknown;
    PcmReadCallback pcmReadCallback = nullptr;
    PcmSetPositionCallback pcmSetPositionCallback = nullptr;
    void* userData = nullptr;
    FileOpenCallback fileOpen = nullptr;
    FileCloseCallback fileClose = nullptr;
    FileReadCallback fileRead = nullptr;
    FileSeekCallback fileSeek = nullptr;
    int audioQueuePolicy = 0;
};

// A custom effect: the read callback processes interleaved float blocks.
using DspReadCallback = int (*)(DspState* state, float* in, float* out, unsigned int length, int inChannels,
                                int outChannels);

struct DspDescription
{
    char name[32] = {};
    unsigned int version = 0;
    int channels = 0;
    DspReadCallback read = nullptr;
    void* userData = nullptr;
};

struct DspState
{
    Dsp* instance = nullptr;
};

// Gain of a 3D channel at a distance from the listener.
using RolloffCallback = float (*)(void* channelUserData, float distance);
// Device-list changes and similar; type 0 is "the device list changed".
class System;
using SystemCallback = int (*)(System* system, int type, void* data1, void* data2);

} // namespace platform::audio
