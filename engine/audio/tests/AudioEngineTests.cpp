/*
 * Runs the audio manager, sources, clips, filters and reverb zones on the kit's offline output,
 * where a test asks for frames and measures the samples it gets back. The fixture makes a fresh
 * manager for each of its tests and records the objects and clips to be destroyed afterwards.
 * Tests of playback call Play on a source, then Update on the manager, and then render or query
 * the source's channel. Filter and zone tests set fields directly, call the method that applies
 * them, and read back the fields or the kit unit.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/managers/ManagerContext.h"
#include "tests/support/audio/TestSounds.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{
namespace kit = platform::audio;
using audio_test::Container;

// The pointer exists so that the call runs during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment({&RegisterAudioModuleClasses}));

// Objects and clips pushed to the two lists are destroyed in TearDown, so tests must not destroy
// them as well.
class AudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to precede the manager's creation, after which the kit system already exists.
        kit::SetOutputPreference(kit::OutputPreference::kOffline);
        m_Manager = static_cast<AudioManager*>(CreateGameManagerFromCode(kAudioManagerClassID));
        SetManagerPtrInContext(kAudioManager, m_Manager);
        ASSERT_NE(nullptr, m_Manager->GetKitSystem());
    }
    void TearDown() override
    {
        // Sources go before the clips they refer to, and the manager goes last. The context
        // pointer is cleared so that it does not outlive the manager.
        for (GameObject* go : m_Objects)
            engine_test::DestroyHierarchy(*go);
        for (AudioClip* clip : m_Clips)
            DestroySingleObject(clip);
        DestroySingleObject(m_Manager);
        SetManagerPtrInContext(kAudioManager, nullptr);
    }
    // Pulls the next frames as interleaved stereo, two floats per frame. Rendering is also what
    // moves the DSP clock forward.
    std::vector<float> Render(unsigned int frames)
    {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_EQ(kit::kOk, m_Manager->GetKitSystem()->RenderOffline(out.data(), frames));
        return out;
    }
    // Encodes the mono samples at 44100 Hz and loads the clip from those bytes, so the kit's
    // decoder for the container is tested too.
    AudioClip& Clip(Container container, const std::vector<float>& mono, bool is3D)
    {
        auto* clip = ProduceObject<AudioClip>();
        const auto bytes = audio_test::Encode(container, mono, 1, 44100);
        EXPECT_TRUE(clip->InitFromMemory(bytes.data(), bytes.size(), is3D, false, 0, 0, 0));
        m_Clips.push_back(clip);
        return *clip;
    }
    // Play-on-awake is turned off so that sound starts only at an explicit Play. The clip may be
    // null when a test needs just the source's settings.
    AudioSource& Source(const char* name, AudioClip* clip)
    {
        GameObject& go = engine_test::NewGameObject(name);
        m_Objects.push_back(&go);
        auto& source = engine_test::AddNew<AudioSource>(go);
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }

    AudioManager* m_Manager = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<AudioClip*> m_Clips;
};

TEST_F(AudioEngineTest, TheKitStartsWithItsFourGroupsInOrderAndNoError)
{
    const char* names[] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol"};
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
        EXPECT_EQ(names[i], m_Manager->GetGroup(i)->GetName());
    // The groups form chains: group 1 sits under group 0, which sits under the master, and group 3
    // sits under group 2.
    EXPECT_EQ(m_Manager->GetMasterGroup(), m_Manager->GetGroup(0)->GetParent());
    EXPECT_EQ(m_Manager->GetGroup(0), m_Manager->GetGroup(1)->GetParent());
    EXPECT_EQ(m_Manager->GetGroup(2), m_Manager->GetGroup(3)->GetParent());
    EXPECT_TRUE(m_Manager->GetLastErrorText().empty());
}

TEST_F(AudioEngineTest, ClipsOfEachCodecPlayThroughASourceAtItsVolume)
{
    for (Container container : {Container::kWav16, Container::kOggVorbis, Container::kMp3})
    {
        AudioSource& source = Source("s", &Clip(container, audio_test::Sine(440, 1, 44100, 44100), false));
        source.SetVolume(0.5f);
        source.Play();
        m_Manager->Update();
        const auto out = Render(44100);
        // Volume 0.5 times the RMS of a full-scale sine, 0.5 / sqrt(2), is about 0.354. The 1%
        // tolerance leaves room for the lossy codecs.
        const double expected = 0.5 / std::sqrt(2.0);
        EXPECT_NEAR(expected, audio_test::ChannelRms(out, 2, 0, 4410, 35280), expected * 0.01);
        // Earlier sources live until TearDown, so each is stopped to keep it out of the next
        // codec's render.
        source.Stop();
    }
}

TEST_F(AudioEngineTest, ListenerVolumeScalesOnlyTheVolumeFollowingGroups)
{
    m_Manager->SetVolume(0.25f);
    float volume = 0;
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
    {
        m_Manager->GetGroup(i)->GetVolume(&volume);
        // The two groups that ignore the volume stay at 1 while the other two take 0.25.
        EXPECT_FLOAT_EQ(i == AudioManager::kFXUseVol || i == AudioManager::kNoFXUseVol ? 0.25f : 1.0f, volume) << i;
    }
    EXPECT_FLOAT_EQ(0.25f, m_Manager->GetVolume());
}

TEST_F(AudioEngineTest, LogarithmicRolloffAtTwiceTheMinimumDistanceHalvesTheGain)
{
    AudioSource& source = Source("s", &Clip(Container::kWav16, std::vector<float>(44100, 0.5f), true));
    source.SetMinDistance(2.0f);
    // No listener is added, so the distance is taken from the origin: 4 units. With a minimum of 2
    // the gain is 2 / 4 = 0.5.
    source.GetGameObject().QueryTransform()->SetPosition(Vector3f(0, 0, 4));
    source.Play();
    m_Manager->Update();
    float gain = 0;
    source.GetMainChannel().Get3DGain(&gain);
    EXPECT_FLOAT_EQ(0.5f, gain);
}

TEST_F(AudioEngineTest, RolloffModesFollowTheirFormulas)
{
    AudioSource& source = Source("s", nullptr);
    struct Case
    {
        int mode;
        float minDistance, maxDistance, distance, gain;
    };
    // Mode 0 gives minimum / distance, 1 / 4 = 0.25, and stays at 1 inside the minimum. Mode 1
    // falls in a line, 1 - (6 - 1) / (11 - 1) = 0.5; equal minimum and maximum leave no range to
    // divide by and give 1. Mode 2 gives 0.5 at half the maximum distance.
    for (const Case& c : {Case{0, 1, 500, 4, 0.25f}, Case{0, 1, 500, 0.5f, 1}, Case{1, 1, 11, 6, 0.5f},
                          Case{1, 1, 1, 6, 1}, Case{2, 1, 10, 5, 0.5f}})
    {
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minDistance);
        source.SetMaxDistance(c.maxDistance);
        EXPECT_NEAR(c.gain, AudioSource::ComputeRolloffGain(&source, c.distance), 1e-5f) << c.mode;
    }
}

TEST_F(AudioEngineTest, ScheduledStartsUseTheDspClockAndMoveByThePausedTime)
{
    AudioSource& source = Source("s", &Clip(Container::kWav16, std::vector<float>(44100, 0.5f), false));
    // The argument is a delay in seconds: 1.5 x 44100 = 66150 samples on a clock that still stands
    // at 0.
    source.Play(1.5);
    m_Manager->Update();
    std::uint64_t clock = 0;
    source.GetMainChannel().GetDelay(kit::kDelayDspClockStart, &clock);
    EXPECT_EQ(66150u, clock);
    m_Manager->SetPause(true);
    // The clock runs on during the pause, so these 1000 frames would eat into the delay. Resuming
    // moves the start by the same amount, 66150 + 1000 = 67150.
    Render(1000);
    m_Manager->SetPause(false);
    source.GetMainChannel().GetDelay(kit::kDelayDspClockStart, &clock);
    EXPECT_EQ(67150u, clock);
    EXPECT_EQ(1000u, m_Manager->GetPausedTime());
}

// Needs no manager, so it is a plain test without the fixture.
TEST(AudioTypes, ExtensionsSelectTheirTypes)
{
    // Case does not matter, mp2 and mp3 share one type, and an unknown or empty extension gives 0.
    const std::pair<const char*, int> cases[] = {{"ogg", 14}, {"mp2", 13}, {"MP3", 13}, {"wav", 20}, {"it", 10},
                                                 {"xm", 21},  {"s3m", 17}, {"mod", 12}, {"flac", 0}, {"", 0}};
    for (const auto& [extension, type] : cases)
        EXPECT_EQ(type, GetAudioTypeFromExtension(extension)) << extension;
    // Ogg has a type of its own in the table above but is still not accepted as a download.
    EXPECT_FALSE(IsDownloadFormatSupported("http://host/a.ogg"));
    EXPECT_TRUE(IsDownloadFormatSupported("http://host/a.MP3"));
}

TEST_F(AudioEngineTest, ClipDataRoundTripsAndLongWritesAreCut)
{
    AudioClip& clip = Clip(Container::kWav32, std::vector<float>(1000, 0.0f), false);
    std::vector<float> data(100, 0.5f);
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    // The clip holds 1000 samples, so from offset 950 only 50 of the 100 fit; the rest is dropped
    // with a message instead of being written past the end.
    clip.SetData(data.data(), 100, 950);
    EXPECT_EQ(1u, capture.EntriesContaining("50 sample(s) discarded"));
    std::vector<float> back(50, 0.0f);
    clip.GetData(back.data(), 50, 950);
    for (float v : back)
        EXPECT_FLOAT_EQ(0.5f, v);
}

TEST_F(AudioEngineTest, ASourceAddedWithNothingToPlayWaitsQuietlyAndAnExplicitPlayWarns)
{
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    GameObject& go = engine_test::NewGameObject("channel sounds");
    m_Objects.push_back(&go);
    // Made without the Source helper, which would turn play-on-awake off.
    auto& source = engine_test::AddNew<AudioSource>(go); // playing on awake, as every new source
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(0u, capture.EntriesContaining("Only custom filters can be played"));
    // With neither a clip nor a custom filter, an explicit Play is reported; the automatic start
    // above was not.
    source.Play(0.0);
    EXPECT_EQ(1u, capture.EntriesContaining("Only custom filters can be played"));
}

TEST_F(AudioEngineTest, EchoDelayIsClampedAndSent)
{
    GameObject& go = engine_test::NewGameObject("echo");
    m_Objects.push_back(&go);
    auto& echo = engine_test::AddNew<AudioEchoFilter>(go);
    // Pairs of the value set and the value expected: 3 is raised to 10 and 6000 is cut to 5000.
    for (auto [in, out] : {std::pair<std::uint32_t, std::uint32_t>{3, 10}, {6000, 5000}})
    {
        echo.m_Delay = in;
        // Clamps the field itself; Update then sends the clamped value to the unit as parameter 0.
        echo.CheckConsistency();
        echo.Update();
        EXPECT_EQ(out, echo.m_Delay);
        float sent = 0;
        echo.GetDSP()->GetParameter(0, &sent);
        EXPECT_FLOAT_EQ(static_cast<float>(out), sent);
    }
}

TEST_F(AudioEngineTest, DisablingAFilterBypassesItAndKeepsTheUnit)
{
    GameObject& go = engine_test::NewGameObject("f");
    m_Objects.push_back(&go);
    auto& filter = engine_test::AddNew<AudioLowPassFilter>(go);
    kit::Dsp* unit = filter.GetDSP();
    ASSERT_NE(nullptr, unit);
    // Disabling only sets the unit's bypass flag. The same unit is expected afterwards, so a
    // pointer taken earlier stays valid.
    filter.SetEnabled(false);
    bool bypass = false;
    unit->GetBypass(&bypass);
    EXPECT_TRUE(bypass);
    EXPECT_EQ(unit, filter.GetDSP());
    filter.SetEnabled(true);
    unit->GetBypass(&bypass);
    EXPECT_FALSE(bypass);
}

TEST_F(AudioEngineTest, ReverbPresetsOverwriteOnlyTheirFields)
{
    GameObject& go = engine_test::NewGameObject("r");
    m_Objects.push_back(&go);
    auto& reverb = engine_test::AddNew<AudioReverbFilter>(go);
    // Preset 0 overwrites m_Room and m_RoomHF with -10000, while the dry level and reflections
    // delay set below must survive.
    reverb.m_ReverbPreset = 0;
    reverb.m_DryLevel = -500;
    reverb.m_ReflectionsDelay = 0.05f;
    reverb.Update();
    EXPECT_FLOAT_EQ(-10000.0f, reverb.m_Room);
    EXPECT_FLOAT_EQ(-10000.0f, reverb.m_RoomHF);
    EXPECT_FLOAT_EQ(-500.0f, reverb.m_DryLevel);
    EXPECT_FLOAT_EQ(0.05f, reverb.m_ReflectionsDelay);
    // These values load no preset, so Update leaves the user's own m_Room alone.
    for (int user : {27, 28, -1})
    {
        reverb.m_ReverbPreset = user;
        reverb.m_Room = -123;
        reverb.Update();
        EXPECT_FLOAT_EQ(-123.0f, reverb.m_Room) << user;
    }
}

TEST_F(AudioEngineTest, ReverbZonesLoadPresetsAndClampDistances)
{
    GameObject& go = engine_test::NewGameObject("z");
    m_Objects.push_back(&go);
    auto& zone = engine_test::AddNew<AudioReverbZone>(go);
    zone.m_ReverbPreset = 9;
    // A value that the preset must replace, which proves that LoadPreset writes the field.
    zone.m_RoomHF = -5;
    zone.LoadPreset();
    EXPECT_EQ(0, zone.m_RoomHF);
    EXPECT_FLOAT_EQ(2.91f, zone.m_DecayTime);
    EXPECT_EQ(0x1Fu, zone.GetReverbProperties(9).flags);
    EXPECT_EQ(0x33Fu, zone.GetReverbProperties(27).flags);
    // A negative minimum is raised to 0; the maximum of 3 is already above it and stays.
    zone.m_MinDistance = -5;
    zone.m_MaxDistance = 3;
    zone.CheckConsistency();
    EXPECT_FLOAT_EQ(0.0f, zone.m_MinDistance);
    EXPECT_FLOAT_EQ(3.0f, zone.m_MaxDistance);
    EXPECT_NE(nullptr, zone.GetKitReverb());
}

} // namespace
} // namespace Orvex
