using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The sound service on the engine's audio. The mixer runs offline in the
    // test host, so a one-shot keeps playing until a test stops it.
    [TestFixture]
    public class GameAudioTests
    {
        const int Rate = 44100;
        const string Table = @"{
            ""music"": { ""volume"": 0.8, ""path"": ""music"", ""autoUnload"": false },
            ""music2"": { ""volume"": 0.6, ""path"": ""music2"", ""autoUnload"": false },
            ""sting"": { ""volume"": 1.0, ""path"": ""sting"", ""autoUnload"": true },
            ""hit"": { ""volume"": 0.5, ""path"": ""hit"", ""autoUnload"": true, ""cooldown"": 0.5 },
            ""click"": { ""volume"": 0.5, ""path"": ""click"", ""autoUnload"": true, ""minPitch"": 0.5 },
            ""ranged"": { ""volume"": 0.5, ""path"": ""click"", ""minPitch"": 2, ""maxPitch"": 2, ""minVolume"": ""x"", ""maxVolume"": 0.25 }
        }";

        GameObject host;
        GameAudio audio;
        readonly Dictionary<string, AudioClip> clips = new Dictionary<string, AudioClip>();
        readonly List<Object> unloaded = new List<Object>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameAudio.GameReady = () => true;
            clips.Clear();
            unloaded.Clear();
            AddClip("music", 10f);
            AddClip("music2", 10f);
            AddClip("sting", 2f);
            AddClip("hit", 3f);
            AddClip("click", 0.5f);
            SoundClips.Load = path => clips.ContainsKey(path) ? clips[path] : null;
            SoundClips.Unload = asset => unloaded.Add(asset);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (host != null)
                Object.Destroy(host);
            foreach (AudioClip clip in clips.Values)
                Object.Destroy(clip);
            SoundClips.UseEngineResources();
            GameAudio.GameReady = () => GameUtility.Instance.GetLoadResponse().done;
            Frames.Run(1);
        }

        void AddClip(string name, float seconds)
        {
            clips[name] = AudioClip.Create(name, (int)(seconds * Rate), 1, Rate, false, false);
        }

        GameAudio Start(string table = Table)
        {
            GameUtility.SetPrefString(GameAudio.TablePreference, table);
            host = new GameObject("audio");
            audio = host.AddComponent<GameAudio>();
            Frames.Run(1);
            Assert.IsTrue(audio.ready);
            return audio;
        }

        // Seconds of frames at the test step.
        static void Run(float seconds)
        {
            Frames.Run(Mathf.RoundToInt(seconds / Frames.Step));
        }

        [Test]
        public void RangesNeedBothEndsAndUnparsableValuesReadAsZero()
        {
            Start();
            Assert.IsFalse(audio.GetDefinition("click").HasPitchRange);
            Assert.AreEqual(1.0f, audio.GetPitch("click"));
            Assert.AreEqual(2.0f, audio.GetPitch("ranged"));
            // "x" reads as 0, so the volume is drawn from 0..0.25.
            Assert.That(audio.GetVolume("ranged"), Is.InRange(0f, 0.25f));
            Assert.IsTrue(audio.GetDefinition("ranged").autoUnload == false, "a missing member reads as false");
            Assert.AreEqual(1.0f, GameAudio.SemitonePitch(0f));
            Assert.AreEqual(2.0f, GameAudio.SemitonePitch(12f), 0.001f);
        }

        // (clips load, clips file named, errors naming the file)
        [TestCase(false, true, 1, TestName = "ClipsThatDoNotLoadNameTheClipsFileOnce")]
        [TestCase(true, true, 0, TestName = "ClipsThatLoadNameNoClipsFile")]
        [TestCase(false, false, 0, TestName = "ClipsFromElsewhereNameNoClipsFile")]
        public void TheClipsFileIsNamedWhenTheTablesClipsDoNotLoad(bool load, bool named, int errors)
        {
            LogProbe.LogStart();
            if (!load)
                SoundClips.Load = path => null;
            GameUtility.SetPrefString(GameAudio.TablePreference, Table);
            host = new GameObject("audio");
            host.SetActive(false);
            audio = host.AddComponent<GameAudio>();
            if (named)
                audio.clipsFile = "no-such-clips.assets";
            host.SetActive(true);
            Frames.Run(1);
            Assert.IsTrue(audio.ready);
            Assert.AreEqual(errors, FoundationFixture.Logged(0, "no-such-clips.assets is missing; the game goes on without its sounds"));
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ""));
        }

        [TestCase("{ not json")]
        [TestCase("[1, 2]")]
        public void ABrokenTableLogsOnceAndEveryPlayIsANoOp(string table)
        {
            LogProbe.LogStart();
            Start(table);
            Assert.AreEqual(1, FoundationFixture.Logged(0, GameAudio.TablePreference));
            Assert.AreEqual(0, audio.definitions.Count);
            audio.PlaySound("hit");
            Assert.AreEqual(0, audio.oneShotSources.Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no sound hit"));
        }

        [Test]
        public void AnIdleClipUnloadsAfterItsLengthPlusGraceAndEveryReuse()
        {
            Start();
            int announced = 0;
            EventBus.AddListener("hit" + SoundDefinition.UnloadedSuffix, this, p => ++announced);
            SoundDefinition hit = audio.GetDefinition("hit");
            hit.GetClip();
            Run(1f);
            hit.GetClip();
            Run(8.7f);
            Assert.IsTrue(hit.IsLoaded, "3 s + 5 s + 2 s have not passed");
            Run(0.4f);
            Assert.IsFalse(hit.IsLoaded);
            Assert.AreEqual(1, announced);
            CollectionAssert.AreEqual(new Object[] { clips["hit"] }, unloaded);
            Run(1f);
            Assert.AreEqual(1, announced);
            EventBus.RemoveListenersOf(this);
        }

        [Test]
        public void ACooldownRefusesAReplayUntilItEnds()
        {
            Start();
            audio.PlaySound("hit");
            Assert.AreEqual(1, audio.oneShotSources.Count);
            Run(0.2f);
            audio.PlaySound("hit");
            Assert.AreEqual(1, audio.oneShotSources.Count, "refused at 0.2 s");
            Run(0.4f);
            audio.PlaySound("hit");
            Assert.AreEqual(2, audio.oneShotSources.Count, "played at 0.6 s");
        }

        [Test]
        public void OverlappingPlaysAddSourcesAndLaterPlaysReuseFinishedOnes()
        {
            Start();
            for (int i = 0; i < 4; ++i)
                audio.PlaySound("click");
            Assert.AreEqual(4, audio.oneShotSources.Count);
            Assert.IsTrue(audio.oneShotSources.TrueForAll(s => s.isPlaying));
            audio.oneShotSources[1].Stop();
            audio.oneShotSources[3].Stop();
            audio.PlaySound("click");
            audio.PlaySound("click");
            Assert.AreEqual(4, audio.oneShotSources.Count);
            audio.PlaySound("click");
            Assert.AreEqual(5, audio.oneShotSources.Count);
        }

        [Test]
        public void OptionsOffPlayNothingAndLogNothing()
        {
            Start();
            SaveManager.Options.soundOption = 0;
            SaveManager.Options.musicOption = 0;
            LogProbe.LogStart();
            audio.PlaySound("hit");
            audio.PlayStinger("sting", 0.2f, false);
            audio.PlayMusic("music", 0f);
            Assert.AreEqual(0, audio.oneShotSources.Count + audio.musicSources.Count);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        // Music "music" playing at 0.8 before a change.
        void StartFirstTrack()
        {
            audio.PlayMusic("music", 0f);
            Frames.Run(2);
            Assert.IsTrue(audio.IsMusicPlaying("music"));
            Assert.AreEqual(0.8f, audio.musicSources[0].volume, 1e-5f);
        }

        // (seconds after the change, old volume, new volume) for overlap 0 and 1.
        [TestCase(0f, 0.5f, 0.4f, 0f)]
        [TestCase(0f, 1.0f, 0f, 0f)]
        [TestCase(0f, 1.5f, 0f, 0.3f)]
        [TestCase(0f, 2.0f, 0f, 0.6f)]
        [TestCase(1f, 0.5f, 0.6f, 0.15f)]
        [TestCase(1f, 1.0f, 0.4f, 0.3f)]
        [TestCase(1f, 2.0f, 0f, 0.6f)]
        public void AMusicChangeFadesByItsOverlap(float overlap, float at, float oldVolume, float newVolume)
        {
            Start();
            StartFirstTrack();
            AudioSource old = audio.musicSources[0];
            audio.PlayMusic("music2", 2f, overlap);
            Run(at);
            AudioSource next = audio.musicSources[1];
            Assert.AreEqual(oldVolume, old.volume, 0.03f);
            Assert.AreEqual(newVolume, next.volume, 0.03f);
            Run(2.2f - at);
            Assert.IsFalse(audio.musicChanging);
            Assert.IsFalse(old.isPlaying);
            Assert.IsTrue(audio.IsMusicPlaying("music2"));
        }

        // (fade time, overlap, old track's fade, new track's start)
        [TestCase(2f, 0.5f, 1.5f, 0.5f)]
        [TestCase(2f, 0f, 1f, 1f)]
        [TestCase(2f, 1f, 2f, 0f)]
        [TestCase(2f, 1.5f, 2f, 0f)]
        [TestCase(2f, -1f, 1f, 1f)]
        [TestCase(0f, 0.5f, 0f, 0f)]
        public void TheOverlapSplitsTheFadeTime(float fadeTime, float overlap, float fadeOut, float fadeInStart)
        {
            float outTime, inStart;
            GameAudio.MusicFadeTimes(fadeTime, overlap, out outTime, out inStart);
            Assert.AreEqual(fadeOut, outTime, 1e-6f);
            Assert.AreEqual(fadeInStart, inStart, 1e-6f);
        }

        [Test]
        public void AnIntroStartsWithTheNewTracksFadeAndTheTrackFollowsItsEnd()
        {
            Start();
            StartFirstTrack();
            // Overlap 0.5 over 2 s: the old track fades over 1.5 s, the intro
            // (2 s) starts at 0.5 s and the new track 0.5 s later.
            audio.PlayMusic("music2", 2f, 0.5f, false, "sting");
            Run(0.4f);
            Assert.IsFalse(audio.oneShotSources.Exists(s => s.isPlaying), "no intro before 0.5 s");
            Run(0.2f);
            AudioSource intro = audio.oneShotSources.Find(s => s.isPlaying);
            Assert.IsNotNull(intro, "the intro by 0.6 s");
            Assert.AreEqual("sting", intro.clip.name);
            Assert.IsFalse(audio.IsMusicPlaying("music2"), "the new track waits for the intro");
            Run(0.5f);
            Assert.IsTrue(audio.IsMusicPlaying("music2"), "the new track by 1.1 s");
            Run(1.6f);
            Assert.IsFalse(audio.musicChanging);
            Assert.IsFalse(audio.IsMusicPlaying("music"));
        }

        [TestCase(0f, 1)]
        [TestCase(0.05f, 3)]
        [TestCase(0.51f, 26)]
        public void TheMasterVolumeFadeEndsOnItsTarget(float duration, int frames)
        {
            Start();
            audio.StartCoroutine(audio.CreateFadeMasterVolume(0.25f, duration));
            Frames.Run(frames - 1);
            if (duration > 0f)
                Assert.Greater(audio.volumeScale, 0.25f, "still fading");
            Frames.Run(1);
            Assert.AreEqual(0.25f, audio.volumeScale, 1e-6f);
            Assert.AreEqual(0.8f * 0.25f, audio.GetVolume("music"), 1e-6f, "every volume takes the new scale");
        }

        [Test]
        public void PlayingTheTrackThatPlaysDoesNothing()
        {
            Start();
            StartFirstTrack();
            audio.PlayMusic("music", 2f);
            Assert.IsFalse(audio.musicChanging);
            Assert.AreEqual(1, audio.musicSources.Count);
        }

        [Test]
        public void AStingerDucksTheMusicForItsLength()
        {
            Start();
            StartFirstTrack();
            AudioSource music = audio.musicSources[0];
            audio.PlayStinger("sting", 0.2f, false);
            Run(0.22f);
            Assert.AreEqual(0.2f, music.volume, 0.02f);
            Run(1.76f);
            Assert.AreEqual(0.2f, music.volume, 0.02f, "held until 2.0 s");
            Run(0.26f);
            Assert.AreEqual(0.8f, music.volume, 0.02f, "back by 2.2 s, within a frame");
            Assert.IsTrue(audio.duckActive, "the stinger still plays");
            AudioSource stinger = audio.oneShotSources.Find(s => s.isPlaying);
            Assert.AreEqual(1, audio.oneShotSources.Count, "played once");
            stinger.Stop();
            Frames.Run(2);
            Assert.IsFalse(audio.duckActive);
            Assert.IsNull(stinger.clip);
        }

        [Test]
        public void AManualSoundKeepsItsClipWhileATrackedPlayRuns()
        {
            Start();
            audio.PlayTracked("music", true);
            audio.PlayTracked("music", true);
            Assert.AreEqual(2, audio.playCounts["music"]);
            Assert.AreEqual(2, audio.trackedSources.Count);
            audio.StopTracked("music");
            Assert.AreEqual(0, audio.trackedSources.Count);
            Assert.AreEqual(0, audio.playCounts["music"]);
            CollectionAssert.AreEqual(new Object[] { clips["music"] }, unloaded, "released once, by the last play");
        }

        // A table entry whose clip is not in the data: each play that tries
        // to load it says which file is missing and plays nothing.
        [Test]
        public void AMissingClipIsReportedByItsPathAtEveryLoadAndPlaysNothing()
        {
            LogProbe.LogStart();
            Start(@"{ ""gone"": { ""volume"": 0.5, ""path"": ""sfx/gone"", ""autoUnload"": true } }");
            audio.PlaySound("gone");
            audio.PlayMusic("gone", 0f);
            Frames.Run(2);
            Assert.AreEqual(2, FoundationFixture.Logged(0, "Sound gone: no audio clip at sfx/gone"));
            Assert.IsFalse(audio.oneShotSources.Exists(s => s.isPlaying));
            Assert.IsFalse(audio.IsMusicPlaying("gone"));
            Assert.IsFalse(audio.GetDefinition("gone").IsLoaded);
        }
    }
}
