// Clips made from web requests to a loopback server started by the test,
// played through the offline output.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Thread.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/serialize/streaming/WWW.h"
#include "tests/support/audio/TestSounds.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <string>
#include <thread>

namespace Orvex
{
namespace
{
namespace kit = platform::audio;
using audio_test::Container;

// Sample rate of the generated sounds; a sound of kRate samples lasts one second.
constexpr int kRate = 44100;

// Owns the manager, the server with its thread, and the requests. Clips belong to the tests: each
// one destroys its source first, sets m_Source to null, then destroys the clip.
class AudioDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the manager is created, because the manager has its kit system as soon as it
        // exists.
        kit::SetOutputPreference(kit::OutputPreference::kOffline);
        m_Manager = static_cast<AudioManager*>(CreateGameManagerFromCode(kAudioManagerClassID));
        SetManagerPtrInContext(kAudioManager, m_Manager);
        ASSERT_NE(nullptr, m_Manager->GetKitSystem());
        // Routes are added before the server thread starts, so the handler table does not change
        // while requests are served.
        Serve("/sine.wav", audio_test::Encode(Container::kWav16, audio_test::Sine(440, 1, kRate, kRate), 1, kRate));
        Serve("/music.ogg", audio_test::Encode(Container::kOggVorbis, audio_test::Sine(440, 1, kRate, 4410), 1, kRate));
        Serve("/song.xm", audio_test::TrackerModule(audio_test::Tracker::kXm));
        Serve("/SONG.IT", audio_test::TrackerModule(audio_test::Tracker::kIt));
        Serve("/noextension", {1, 2, 3});
        // The system picks a free port. Binding here, ahead of the thread, makes m_Port final
        // before a test builds a URL from it.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
            ThreadSleep(0.002);
    }
    void TearDown() override
    {
        // Non-null only when a test ended before its own cleanup, for example at a failed ASSERT.
        // The source goes while the manager still exists.
        if (m_Source != nullptr)
            engine_test::DestroyHierarchy(m_Source->GetGameObject());
        // Download records each request, so tests do not release them.
        for (WWW* request : m_Requests)
            request->Release();
        DestroySingleObject(m_Manager);
        SetManagerPtrInContext(kAudioManager, nullptr);
        m_Server.stop();
        // stop() ends listen_after_bind, which lets the join return. The thread is not joinable
        // when SetUp failed before starting it.
        if (m_Thread.joinable())
            m_Thread.join();
    }

    void Serve(const std::string& path, std::vector<std::uint8_t> bytes)
    {
        // The handler runs on the server's side long after Serve returns, so it holds its own copy
        // of the bytes. All paths answer with the same content type, which therefore tells no
        // format from another.
        m_Server.Get(path, [bytes](const httplib::Request&, httplib::Response& response)
                     { response.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "audio/x"); });
    }
    // With wait false the request is returned while its transfer may still be running.
    WWW* Download(const std::string& path, bool wait = true)
    {
        WWW* request = WWW::Create("http://127.0.0.1:" + std::to_string(m_Port) + path, false, 0, 0);
        m_Requests.push_back(request);
        if (wait)
            request->BlockUntilDone();
        return request;
    }
    // Plays the clip from its start for the frames; the rendered output.
    std::vector<float> Play(AudioClip& clip, unsigned int frames)
    {
        // Each call replaces m_Source, so a test that plays several clips destroys the previous
        // source first.
        GameObject& go = engine_test::NewGameObject("source");
        m_Source = &engine_test::AddNew<AudioSource>(go);
        m_Source->SetPlayOnAwake(false);
        m_Source->SetClip(&clip);
        m_Source->Play();
        m_Manager->Update();
        // Two floats per frame, as the output is interleaved stereo.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_EQ(kit::kOk, m_Manager->GetKitSystem()->RenderOffline(out.data(), frames));
        return out;
    }

    AudioManager* m_Manager = nullptr;
    AudioSource* m_Source = nullptr;
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::vector<WWW*> m_Requests;
};

TEST_F(AudioDownloadTest, ADownloadedWavClipPlays)
{
    // The clip is made without waiting for the download, yet its type must already be known;
    // readiness is checked only after BlockUntilDone.
    WWW* request = Download("/sine.wav", false);
    AudioClip* clip = CreateAudioClipFromDownload(request, false, false, 0);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(kit::kSoundTypeWAV, clip->GetType());
    EXPECT_TRUE(clip->IsFromDownload());
    request->BlockUntilDone();
    ASSERT_TRUE(clip->ReadyToPlay());
    EXPECT_FALSE(clip->IsStream()) << "a complete download becomes a sample";
    EXPECT_EQ(static_cast<std::uint32_t>(kRate), clip->GetSampleCount());
    const auto out = Play(*clip, kRate);
    // A full-scale sine has an RMS of 1 / sqrt(2), about 0.707. The measured window skips the
    // first 4410 frames, and 1% of deviation is allowed.
    const double expected = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(expected, audio_test::ChannelRms(out, 2, 0, kRate / 10, kRate * 8 / 10), expected * 0.01);
    engine_test::DestroyHierarchy(m_Source->GetGameObject());
    // Cleared so that TearDown does not destroy the same object again.
    m_Source = nullptr;
    DestroySingleObject(clip);
}

TEST_F(AudioDownloadTest, AStreamedWavDownloadPlaysWhatHasArrived)
{
    // The whole file is here before the clip is made, but the stream flag still keeps it a stream
    // instead of a sample.
    WWW* request = Download("/sine.wav");
    AudioClip* clip = CreateAudioClipFromDownload(request, false, true, 0);
    ASSERT_NE(nullptr, clip);
    ASSERT_TRUE(clip->ReadyToPlay());
    EXPECT_TRUE(clip->IsStream());
    const auto out = Play(*clip, kRate / 2);
    // A loose lower bound: the sine's RMS is about 0.707, so 0.5 proves sound without fixing the
    // exact level.
    EXPECT_GT(audio_test::ChannelRms(out, 2, 0, kRate / 10, kRate / 4), 0.5);
    engine_test::DestroyHierarchy(m_Source->GetGameObject());
    m_Source = nullptr;
    DestroySingleObject(clip);
}

TEST_F(AudioDownloadTest, TrackerDownloadsPlayWholeWithTheirOwnType)
{
    // The upper-case path shows that the extension is matched without regard to case.
    const std::pair<const char*, int> cases[] = {{"/song.xm", kit::kSoundTypeXM}, {"/SONG.IT", kit::kSoundTypeIT}};
    for (const auto& [path, type] : cases)
    {
        AudioClip* clip = CreateAudioClipFromDownload(Download(path), false, false, 0);
        ASSERT_NE(nullptr, clip) << path;
        ASSERT_TRUE(clip->ReadyToPlay());
        EXPECT_EQ(type, clip->GetType()) << path;
        const auto out = Play(*clip, kRate / 2);
        // Only tells sound from silence; the module's exact level is not part of the test.
        EXPECT_GT(audio_test::ChannelRms(out, 2, 0, 0, kRate / 2), 0.01) << path;
        engine_test::DestroyHierarchy(m_Source->GetGameObject());
        m_Source = nullptr;
        DestroySingleObject(clip);
    }
}

TEST_F(AudioDownloadTest, DownloadsThatCannotBeClipsAreRefused)
{
    const std::string base = "http://127.0.0.1:";
    // A type of 0 leaves the choice to the URL's extension; another value names the type outright.
    struct Case
    {
        const char* path;
        bool stream;
        int type;
        std::string error;
    };
    // Passing kSoundTypeMOD for a path with no extension gets the tracker refusal, which shows
    // that the explicit type is used. Ogg is refused with the same text whether or not a stream is
    // asked for.
    const Case cases[] = {
        {"/song.xm", true, 0,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
        {"/noextension", true, kit::kSoundTypeMOD, "Tracker files (XM/IT/MOD/S3M) cannot be streamed"},
        {"/music.ogg", true, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"/music.ogg", false, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"/noextension", false, 0,
         "Unable to determine the audio type from the URL (" + base + std::to_string(m_Port) +
             "/noextension) . Please specify the type."},
    };
    for (const Case& c : cases)
    {
        engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
        EXPECT_EQ(nullptr, CreateAudioClipFromDownload(Download(c.path), false, c.stream, c.type)) << c.path;
        // Exactly one entry, so a refusal is neither silent nor reported twice.
        EXPECT_EQ(1u, capture.EntriesContaining(c.error)) << c.path << ": " << capture.Text();
    }
    // Looks through all live objects, since a refused clip is not returned and could not be found
    // otherwise.
    std::vector<int> clips;
    Object::FindAllDerivedObjects(kAudioClipClassID, &clips, false);
    EXPECT_TRUE(clips.empty()) << "refused clips are destroyed";
}

} // namespace
} // namespace Orvex
