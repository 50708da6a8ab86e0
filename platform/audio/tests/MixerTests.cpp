/*
 * Checks the mixer from the outside: sounds are encoded in memory, played, and the rendered
 * samples compared with values worked out by hand or by a simple reference resampler. Most tests
 * use the offline fixture, where voices can be set up after PlaySound and still be heard from
 * their first sample, as mixing waits for Render. The last test instead builds its own System on
 * the null output with a clock it moves by hand, and puts the process-wide settings back
 * afterwards.
 */
#include "platform/audio/AudioDecoding.h"
#include "platform/audio/ErrorText.h"
#include "platform/audio/tests/KitTestSupport.h"
#include "tests/support/audio/TestSounds.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace platform::audio
{
namespace
{
using audio_test::ChannelRms;
using audio_test::Container;

constexpr int kRate = 44100;

// 1 s of a 440 Hz full-scale sine at volume 0.5: RMS 0.5 / sqrt(2) on both sides.
struct CodecCase
{
    const char* name;
    Container container;
    int type;
};

class SineThroughCodec : public OfflineKitTest, public ::testing::WithParamInterface<CodecCase>
{
};

// Sends the same sine through each container and checks both the type the decoder reports and the
// level. The level would be off if a decoder scaled its samples wrongly or the volume were applied
// twice.
TEST_P(SineThroughCodec, PlaysAtTheExpectedLevel)
{
    const auto bytes = audio_test::Encode(GetParam().container, audio_test::Sine(440, 1.0f, kRate, kRate), 1, kRate);
    Sound* sound = MemorySound(bytes);
    ASSERT_NE(nullptr, sound);
    int type = 0;
    sound->GetFormat(&type, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParam().type, type);
    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    channel.SetVolume(0.5f);
    const auto out = Render(kRate);
    // About 0.3536, with 1% or 0.0035 allowed for lossy coding.
    const double expected = 0.5 / std::sqrt(2.0);
    // Encoders add a little delay at the start: measure the middle 0.8 s.
    EXPECT_NEAR(expected, ChannelRms(out, 2, 0, kRate / 10, kRate * 8 / 10), expected * 0.01);
    // The mono sound must reach the right side at the same level as the left, without a loss for
    // centre panning.
    EXPECT_NEAR(expected, ChannelRms(out, 2, 1, kRate / 10, kRate * 8 / 10), expected * 0.01);
}

// The last argument turns the name field into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Codecs, SineThroughCodec,
                         ::testing::Values(CodecCase{"Wav", Container::kWav16, kSoundTypeWAV},
                                           CodecCase{"Ogg", Container::kOggVorbis, kSoundTypeOggVorbis},
                                           CodecCase{"Mp3", Container::kMp3, kSoundTypeMPEG}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each tracker format reports its own type (it decides streaming and the
// sound mode) and plays.
struct TrackerCase
{
    const char* name;
    audio_test::Tracker tracker;
    int type;
};

class TrackerModuleType : public OfflineKitTest, public ::testing::WithParamInterface<TrackerCase>
{
};

// Checks the type twice, by sniffing the bytes and by loading them, since the loader also has to
// agree when it is told the type beforehand.
TEST_P(TrackerModuleType, IsReportedAndPlays)
{
    const auto bytes = audio_test::TrackerModule(GetParam().tracker);
    EXPECT_EQ(GetParam().type, SniffSoundType(bytes.data(), bytes.size()));
    // Decoded without a suggested type and with it.
    for (int suggested : {static_cast<int>(kSoundTypeUnknown), GetParam().type})
    {
        CreateSoundInfo info;
        info.length = static_cast<unsigned int>(bytes.size());
        info.suggestedSoundType = suggested;
        Sound* sound = nullptr;
        ASSERT_EQ(kOk, m_System->CreateSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kMode2D,
                                             &info, &sound));
        int type = 0;
        sound->GetFormat(&type, nullptr, nullptr, nullptr);
        EXPECT_EQ(GetParam().type, type) << "suggested " << suggested;
        Channel channel;
        ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
        const auto out = Render(kRate / 2);
        // A low floor: it proves that the module makes sound, not that it is played correctly.
        EXPECT_GT(ChannelRms(out, 2, 0, 0, kRate / 2), 0.01);
        // Both passes use one system, so the first sound is freed before the second is loaded.
        sound->Release();
    }
}

INSTANTIATE_TEST_SUITE_P(Trackers, TrackerModuleType,
                         ::testing::Values(TrackerCase{"Mod", audio_test::Tracker::kMod, kSoundTypeMOD},
                                           TrackerCase{"S3m", audio_test::Tracker::kS3m, kSoundTypeS3M},
                                           TrackerCase{"It", audio_test::Tracker::kIt, kSoundTypeIT},
                                           TrackerCase{"Xm", audio_test::Tracker::kXm, kSoundTypeXM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineKitTest, ANonLoopingVoiceEndsAndItsHandleGoesStale)
{
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, audio_test::Sine(440, 1, kRate, 100), 1, kRate));
    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    bool playing = false;
    EXPECT_EQ(kOk, channel.IsPlaying(&playing));
    EXPECT_TRUE(playing);
    // The sound has 100 frames, so it ends within these 512 and its slot is given up. The handle
    // then no longer resolves and calls on it return an invalid-handle error.
    Render(512);
    bool paused = false;
    EXPECT_EQ(kErrInvalidHandle, channel.GetPaused(&paused));
    EXPECT_EQ(0, m_System->GetChannelsPlaying());
}

TEST_F(OfflineKitTest, AStartClockDelaysTheVoiceToTheExactSample)
{
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, std::vector<float>(4096, 0.5f), 1, kRate));
    Channel channel;
    // Started paused so that the start clock is in place before the voice can sound.
    ASSERT_EQ(kOk, m_System->PlaySound(sound, true, &channel));
    ASSERT_EQ(kOk, channel.SetDelay(kDelayDspClockStart, 1500));
    channel.SetPaused(false);
    const auto out = Render(2048);
    // Frame 1499 must be exactly silent and 1500 already at full level. With the default block of
    // 1024 frames the start falls 476 frames into the second block, so a start rounded to a block
    // edge would fail here.
    EXPECT_EQ(0.0f, out[1499 * 2]);
    EXPECT_NEAR(0.5f, out[1500 * 2], 1e-4f);
    std::uint64_t clock = 0;
    m_System->GetDSPClock(&clock);
    // The clock counts rendered frames from zero, including those before the voice began.
    EXPECT_EQ(2048u, clock);
}

// Simple inverse distance, so a voice 4 units away gets 0.25. The distance must be above zero.
float CustomGain(void*, float distance)
{
    return 1.0f / distance;
}

TEST_F(OfflineKitTest, ThreeDVoicesTakeTheirGainFromTheRolloffCallback)
{
    m_System->Set3DRolloffCallback(&CustomGain);
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, std::vector<float>(4096, 0.5f), 1, kRate),
                               kModeOpenMemory | kMode3D | kMode3DCustomRolloff);
    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    const Vector3 at{0, 0, 4};
    channel.Set3DAttributes(&at, nullptr);
    // Gain and pan come from the last 3D update, so the new position has to be processed before
    // the gain is read.
    m_System->Update();
    float gain = 0;
    channel.Get3DGain(&gain);
    EXPECT_FLOAT_EQ(0.25f, gain);
    const auto out = Render(64);
    // The sample 0.5 times the gain 0.25 is 0.125 per side. The check asks that both sides add up
    // to 0.25, so it does not pin the balance between them.
    EXPECT_NEAR(0.125f, out[10 * 2] + out[10 * 2 + 1] - 0.125f, 1e-3f);
}

TEST_F(OfflineKitTest, AnApproachingVoiceIsPitchedUp)
{
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, std::vector<float>(4096, 0.5f), 1, kRate),
                               kModeOpenMemory | kMode3D);
    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    const Vector3 at{0, 0, 10};
    // The voice is 10 units ahead on z and moves towards the resting listener at 34 units per
    // second.
    const Vector3 towards{0, 0, -34};
    channel.Set3DAttributes(&at, &towards);
    m_System->Update();
    float factor = 0;
    channel.Get3DDopplerFactor(&factor);
    // With sound at 340 units per second the factor is 340 / (340 - 34), about 1.111.
    EXPECT_NEAR(340.0f / 306.0f, factor, 1e-4f);
}

TEST_F(OfflineKitTest, GroupVolumesMultiplyDownTheTree)
{
    ChannelGroup* parent = nullptr;
    ChannelGroup* child = nullptr;
    m_System->CreateChannelGroup("parent", &parent);
    m_System->CreateChannelGroup("child", &child);
    parent->AddGroup(child);
    parent->SetVolume(0.5f);
    child->SetVolume(0.5f);
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, std::vector<float>(4096, 0.5f), 1, kRate));
    Channel channel;
    m_System->PlaySound(sound, false, &channel);
    channel.SetChannelGroup(child);
    const auto out = Render(64);
    // 0.5 for the sample, 0.5 for the child and 0.5 for the parent give 0.125. Index 20 is the
    // left side of frame 10.
    EXPECT_NEAR(0.125f, out[20], 1e-4f);
    // The child already hangs below the parent, so this would close a loop in the tree and has to
    // be refused.
    EXPECT_EQ(kErrInvalidParameter, child->AddGroup(parent));
}

// Voices at odd pitches through windows, loop ends and a one-shot's end,
// beside a plain linear resampler over the sound's own 16-bit samples.
struct PitchCase
{
    // The step is the number of source frames per output frame: 1 keeps the pitch, 2 doubles it.
    int channels;
    double step;
    bool loop;
};

class PitchedVoice : public OfflineKitTest, public ::testing::WithParamInterface<PitchCase>
{
};

// Walks a second position through the sound in plain arithmetic and compares each output frame
// with it. An error at a mixing window's edge, at the loop seam or at the end shows up at the
// exact frame that the message names.
TEST_P(PitchedVoice, FollowsAPlainResampler)
{
    const PitchCase c = GetParam();
    constexpr int kFrames = 1531; // several mixing windows, the last one partial
    const std::vector<float> source = audio_test::WhiteNoise(0.8f, kFrames * c.channels, 11);
    Sound* sound = MemorySound(audio_test::Encode(Container::kWav16, source, c.channels, kRate),
                               kModeOpenMemory | kMode2D | (c.loop ? kModeLoopNormal : kModeLoopOff));
    ASSERT_NE(nullptr, sound);
    void* bytes = nullptr;
    unsigned int length = 0;
    // The range is in bytes: frames times channels times 2 for 16-bit samples.
    ASSERT_EQ(kOk, sound->Lock(0, kFrames * c.channels * 2, &bytes, nullptr, &length, nullptr));
    // The reference uses the samples the system stored, not the noise they came from. Rounding to
    // 16 bits can move a value by more than the 1e-5 allowed below, as one step is about 3e-5.
    std::vector<float> stored(length / 2);
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        std::int16_t v;
        std::memcpy(&v, static_cast<char*>(bytes) + i * 2, 2);
        stored[i] = static_cast<float>(v) / 32768.0f;
    }
    sound->Unlock(bytes, nullptr, length, 0);
    // A mono sound has one sample per frame, which serves both sides.
    auto sample = [&](int frame, int side) { return stored[frame * c.channels + (c.channels > 1 ? side : 0)]; };

    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    // The pitch is set through the playback rate: step 0.73 is 32193 Hz.
    ASSERT_EQ(kOk, channel.SetFrequency(static_cast<float>(kRate * c.step)));
    // Long enough to pass the end in each case: at step 0.73 it covers 3650 source frames, two
    // wraps of 1531, and at 0.61 the one-shot ends before output frame 2510.
    constexpr int kOut = 5000;
    const auto out = Render(kOut);

    double position = 0;
    for (int i = 0; i < kOut; ++i, position += c.step)
    {
        if (position >= kFrames && !c.loop)
        {
            // A one-shot's position is not wrapped, so from here on it stays past the end and the
            // output must be exactly zero.
            ASSERT_EQ(0.0f, out[i * 2]) << i;
            continue;
        }
        // Keeps the fraction over the seam: 1531.25 becomes 0.25, not 0.
        position = std::fmod(position, static_cast<double>(kFrames));
        const int at = static_cast<int>(position);
        // The last frame blends into the first when looping; a one-shot has nothing after it, so
        // the last frame is held.
        const int next = at + 1 < kFrames ? at + 1 : (c.loop ? 0 : at);
        const auto frac = static_cast<float>(position - at);
        for (int side = 0; side < 2; ++side)
        {
            const float expected = sample(at, side) + (sample(next, side) - sample(at, side)) * frac;
            ASSERT_NEAR(expected, out[i * 2 + side], 1e-5f) << "frame " << i << " side " << side;
        }
    }
}

// The steps cover slower, unchanged and faster playback, in mono and stereo. Without a name
// function these tests are numbered.
INSTANTIATE_TEST_SUITE_P(Steps, PitchedVoice,
                         ::testing::Values(PitchCase{2, 0.73, true}, PitchCase{1, 1.9, true},
                                           PitchCase{2, 1.0, false}, PitchCase{1, 0.61, false},
                                           PitchCase{2, 3.3, true}));

TEST_F(OfflineKitTest, RawUserStreamsComeOutUnchanged)
{
    CreateSoundInfo info;
    info.numChannels = 2;
    info.defaultFrequency = kRate;
    // In bytes: 10000 frames of 2 channels at 4 bytes per float.
    info.length = 10000 * 2 * 4;
    // Static because the callback is a plain function pointer and cannot capture. It is reset
    // below, since it would keep its value if the test ran again in the same process.
    static int s_Next = 0;
    s_Next = 0;
    info.pcmReadCallback = [](Sound*, void* data, unsigned int length)
    {
        auto* floats = static_cast<float*>(data);
        // The counter runs over floats, so halving it gives the frame number and both channels of
        // a frame get the same value. Frame 1234 carries 0.234.
        for (unsigned int i = 0; i < length / 4; ++i)
            floats[i] = static_cast<float>((s_Next++ / 2) % 1000) / 1000.0f;
        return 0;
    };
    Sound* sound = nullptr;
    ASSERT_EQ(kOk, m_System->CreateSound(nullptr, kModeOpenUser | kModeCreateStream | kMode2D, &info, &sound));
    Channel channel;
    m_System->PlaySound(sound, false, &channel);
    const auto out = Render(3000);
    // The ramp makes each frame's value follow from its number, so a frame lost or repeated
    // between two callback reads shifts everything after it and fails.
    for (int i = 0; i < 3000; ++i)
        ASSERT_FLOAT_EQ(static_cast<float>(i % 1000) / 1000.0f, out[static_cast<std::size_t>(i) * 2]) << i;
}

TEST_F(OfflineKitTest, DamagedOrTruncatedFilesFailToLoad)
{
    auto wav = audio_test::Encode(Container::kWav16, audio_test::Sine(440, 1, kRate, 1000), 1, kRate);
    auto ogg = audio_test::Encode(Container::kOggVorbis, audio_test::Sine(440, 1, kRate, 1000), 1, kRate);
    // Two real files cut off near their start, a run of bytes with no usable header, and an Ogg
    // page marker with almost nothing behind it.
    std::vector<std::vector<std::uint8_t>> bad = {
        {wav.begin(), wav.begin() + 30},
        {ogg.begin(), ogg.begin() + 40},
        std::vector<std::uint8_t>(500, 0xFF),
        {'O', 'g', 'g', 'S', 0, 0, 0},
    };
    for (const auto& bytes : bad)
    {
        CreateSoundInfo info;
        info.length = static_cast<unsigned int>(bytes.size());
        Sound* sound = nullptr;
        EXPECT_NE(kOk,
                  m_System->CreateSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory, &info, &sound));
        // A failed load must also leave the caller's pointer null, not only return an error.
        EXPECT_EQ(nullptr, sound);
    }
}

TEST(ErrorText, CodesBeyondTheTableAreUnknown)
{
    EXPECT_STREQ("Unknown error.", ErrorText(96));
    EXPECT_STREQ("Unknown error.", ErrorText(-1));
    EXPECT_STREQ("No errors.", ErrorText(0));
    // Code 95 is the last one with a text of its own, which pins the table's upper edge together
    // with 96 above.
    EXPECT_STRNE("Unknown error.", ErrorText(95));
}

} // namespace
} // namespace platform::audio

namespace platform::audio
{
namespace
{
// A global, as the output takes its clock as a plain function without an argument.
double g_TestClock = 0;
double TestClock()
{
    return g_TestClock;
}
} // namespace

// The null sink paced by a caller's clock mixes only in Update, up to the
// clock's time: a voice ends after its length of that clock, not of the wall's.
TEST(ClockedNullOutput, AVoiceEndsWhenTheClockPassesItsLength)
{
    g_TestClock = 5.0; // the clock's time at Init is the start
    SetOutputPreference(OutputPreference::kNoSound);
    // Installed before Init, which takes the clock's reading as its starting point.
    SetNullOutputClock(&TestClock);
    // Built by hand because the fixture would select the offline output.
    System* system = nullptr;
    ASSERT_EQ(kOk, System::Create(&system));
    ASSERT_EQ(kOk, system->Init(100, 0, nullptr));
    // 0.1 s of sound.
    std::vector<std::uint8_t> bytes = audio_test::Encode(Container::kWav16, audio_test::Sine(440, 1, kRate, kRate / 10), 1, kRate);
    CreateSoundInfo info;
    info.length = static_cast<unsigned int>(bytes.size());
    Sound* sound = nullptr;
    ASSERT_EQ(kOk, system->CreateSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kMode2D, &info, &sound));
    Channel channel;
    ASSERT_EQ(kOk, system->PlaySound(sound, false, &channel));

    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // longer than the sound: the wall clock mixes nothing
    bool playing = false;
    EXPECT_EQ(kOk, channel.IsPlaying(&playing));
    EXPECT_TRUE(playing);
    // Starts at 1 so that a call which writes nothing cannot pass for a clock of zero.
    std::uint64_t clock = 1;
    EXPECT_EQ(kOk, system->GetDSPClock(&clock));
    EXPECT_EQ(clock, 0u);

    // Half the sound's length has passed, so the voice must still be playing after the update.
    g_TestClock = 5.05;
    EXPECT_EQ(kOk, system->Update());
    EXPECT_EQ(kOk, channel.IsPlaying(&playing));
    EXPECT_TRUE(playing);
    EXPECT_EQ(kOk, system->GetDSPClock(&clock));
    EXPECT_GT(clock, 0u);
    // At most 2205 frames may be mixed, the 0.05 s that passed. The exact count is left open, so
    // stopping short at a block edge is accepted.
    EXPECT_LE(clock, static_cast<std::uint64_t>(0.05 * kRate));

    // Now 0.2 s or 8820 frames after the start, twice the sound's 4410, so the voice must be gone.
    g_TestClock = 5.2;
    EXPECT_EQ(kOk, system->Update());
    EXPECT_EQ(0, system->GetChannelsPlaying());

    system->Release();
    // The clock and the output preference outlive the system, so they are put back for later
    // tests, after the release so that no live system loses its clock.
    SetNullOutputClock(nullptr);
    SetOutputPreference(OutputPreference::kOffline);
}
} // namespace platform::audio
