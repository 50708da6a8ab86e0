using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race's sound director over the sound service, with clips made here.
    [TestFixture]
    public class RaceAudioDirectorTests : RaceTest
    {
        const int Rate = 44100;
        static readonly string[] Keys =
        {
            "music_menu", "music_world1_a", "race_begun", "finish_other_sting", "finish_other", "finish_first_sting", "finish_first",
            "combo_1", "combo_2", "combo_3", "combo_short_10", "emitter_5", "carry_start", "carry_loop", "carry_end", "ui_click",
            "charge_release", "boost_loop", "boost_end", "cue_018",
            "climb_078", "climb_078_second", "pickup", "pickup_life", "powerup_loop",
            "music_world3_c", RaceAudioDirector.CollectableKey, RaceAudioDirector.CollectableLateKey,
            RaceAudioDirector.TickKey, RaceAudioDirector.TickFinalKey,
            RaceAudioDirector.TwoPartFirstKey, RaceAudioDirector.TwoPartSecondKey,
        };

        RaceAudioDirector director;
        GameObject listener;
        System.Func<string> savedTrackId;
        readonly List<AudioClip> clips = new List<AudioClip>();

        [SetUp]
        public void Begin()
        {
            GameAudio.GameReady = () => true;
            savedTrackId = RaceAudioDirector.CurrentTrackId;
            var table = new System.Text.StringBuilder("{");
            foreach (string key in Keys)
            {
                clips.Add(AudioClip.Create(key, Rate * 2, 1, Rate, false, false));
                table.Append('"').Append(key).Append("\": { \"volume\": 0.5, \"path\": \"").Append(key).Append("\" },");
            }
            table.Length -= 1;
            table.Append('}');
            SoundClips.Load = path => clips.Find(c => c.name == path);
            SoundClips.Unload = asset => { };
            GameUtility.SetPrefString(GameAudio.TablePreference, table.ToString());
            listener = RaceFixture.Make("listener");
            listener.AddComponent<AudioListener>();
            RaceAudioDirector.ListenerObject = () => listener;
            director = RaceFixture.Make("director").AddComponent<RaceAudioDirector>();
            Frames.Run(1);
            Assert.IsTrue(director.ready);
        }

        [TearDown]
        public void End()
        {
            foreach (AudioClip clip in clips)
                Object.Destroy(clip);
            clips.Clear();
            SoundClips.UseEngineResources();
            GameAudio.GameReady = () => GameUtility.Instance.GetLoadResponse().done;
            RaceAudioDirector.ListenerObject = () => null;
            RaceAudioDirector.CurrentTrackId = savedTrackId;
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, string.Empty);
            CountedItemCatalog.Reset();
            RaceAudioDirector.ContentName = id => null;
            RaceAudioDirector.ScreenBlocking = () => false;
            PowerupServices.Clear();
            CollectableServices.Clear();
            RaceState.currentContentId = string.Empty;
        }

        int OneShots(string key)
        {
            return director.oneShotSources.FindAll(s => s.clip != null && s.clip.name == key).Count;
        }

        // (content definition's name, music playing after the cue)
        [TestCase("boss_peaks", "music_world3_c")]
        [TestCase("somewhere", "music_menu")]
        [TestCase(null, "music_menu")]
        public void TheContentCueChangesTheMusicOnlyForItsFourNames(string name, string music)
        {
            RaceAudioDirector.CurrentTrackId = () => null;
            EventBus.Broadcast("RaceBegun");
            Frames.Run(100);
            RaceState.currentContentId = "content_9";
            RaceAudioDirector.ContentName = id => id == "content_9" ? name : null;
            EventBus.Broadcast("SoundCue033");
            Frames.Run(200);
            Assert.IsTrue(director.IsMusicPlaying(music));
            Assert.AreEqual(0, director.musicIndex, "the race's music choice stays");
            Assert.IsTrue(director.inRace);
        }

        // The countdown's go is the race's begun cue: the track's catalogue
        // item names its music, the lobby's setups among them; a track the
        // catalogue lacks plays the first music.
        // (track id, music playing after the go)
        [TestCase("classic", "music_world1_a")]
        [TestCase("sprint", "music_world1_a")]
        [TestCase("endurance", "music_world1_a")]
        [TestCase("ridge", "music_menu")]
        public void TheGoPlaysTheTracksMusicFromTheCatalogue(string track, string music)
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey,
                                      @"{""classic"": {""music"": ""classic""}, ""sprint"": {""music"": ""sprint""}, " +
                                      @"""endurance"": {""music"": ""endurance""}}");
            CountedItemCatalog.Reset();
            RaceAudioDirector.CurrentTrackId = () => track;
            EventBus.Broadcast(CountdownPanel.GoEvent);
            Frames.Run(100);
            Assert.IsTrue(director.IsMusicPlaying(music));
            Assert.IsTrue(director.inRace);
            Assert.AreEqual(1, OneShots("race_begun"), "the go's own sound");
        }

        // (listed by the missions, content kind, mission stage, key that plays)
        [TestCase(false, 0, 1, RaceAudioDirector.CollectableKey)]
        [TestCase(false, 0, 3, RaceAudioDirector.CollectableLateKey)]
        [TestCase(true, 0, 3, null)]
        [TestCase(false, 4, 1, null)]
        [TestCase(false, 6, 1, RaceAudioDirector.CollectableKey)]
        public void ACollectablePlaysByMissionStageUnlessTheMissionsOrTheContentClaimIt(bool listed, int kind, int stage, string key)
        {
            CollectableServices.IsExcluded = item => listed && item == "star";
            PowerupServices.ContentRules = id => kind == 0 ? null : new RaceContentRules { kind = kind };
            PowerupServices.MissionStage = () => stage;
            EventBus.Broadcast(RacerController.CollectableTaken, "star");
            Assert.AreEqual(key == RaceAudioDirector.CollectableKey ? 1 : 0, OneShots(RaceAudioDirector.CollectableKey));
            Assert.AreEqual(key == RaceAudioDirector.CollectableLateKey ? 1 : 0, OneShots(RaceAudioDirector.CollectableLateKey));
        }

        [TestCase(false, 0)]
        [TestCase(true, 1)]
        public void ABlockingScreenKeepsTheOptionsAcrossAFocusLoss(bool blocking, int optionAfter)
        {
            SaveManager.Options.soundOption = 1;
            SaveManager.Options.musicOption = 1;
            RaceAudioDirector.ScreenBlocking = () => blocking;
            director.OnApplicationFocus(false);
            Assert.AreEqual(optionAfter, SaveManager.Options.soundOption);
            Assert.AreEqual(optionAfter, SaveManager.Options.musicOption);
            RaceAudioDirector.ScreenBlocking = () => false;
            director.OnApplicationFocus(true);
            Assert.AreEqual(1, SaveManager.Options.musicOption);
        }

        // Logged exceptions: a coroutine that threw.
        static int Exceptions()
        {
            int count = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == (int)LogType.Exception || LogProbe.LogEntryMessage(i).Contains("Exception"))
                    ++count;
            return count;
        }

        float Cutoff
        {
            get { return listener.GetComponent<AudioHighPassFilter>().cutoffFrequency; }
        }

        // The filter goes beside a listener: on the race camera when it holds
        // one, else on the level's listener, never on a camera that cannot
        // take it.
        [TestCase(true, "race camera")]
        [TestCase(false, "listener")]
        public void TheMuffledListenerIsTheRaceCamerasOnlyWhenItHoldsOne(bool cameraListens, string expected)
        {
            GameObject camera = RaceFixture.Make("race camera");
            camera.AddComponent<CameraDirector>();
            if (cameraListens)
            {
                listener.GetComponent<AudioListener>().enabled = false;
                camera.AddComponent<AudioListener>();
            }
            Assert.AreEqual(expected, RaceAudioDirector.FindListener().name);
        }

        [Test]
        public void MuffleRequestsCountAndAForcedReleaseClearsAtOnce()
        {
            director.muffleTimeOutOfRace = 0f;
            director.SetMuffle(true, false, 0f);
            director.SetMuffle(true, false, 0f);
            director.SetMuffle(false, false, 0f);
            Frames.Run(1);
            Assert.IsTrue(director.muffled);
            Assert.AreEqual(director.muffledToOutOfRace, Cutoff, 1e-3f);
            director.SetMuffle(false, true, 0f);
            Assert.IsFalse(director.muffled);
            Assert.AreEqual(0, director.muffleCount);
            Frames.Run(1);
            Assert.AreEqual(director.openToOutOfRace, Cutoff, 1e-3f);
            director.SetMuffle(true, true, 0f);
            director.SetMuffle(true, true, 0f);
            Assert.AreEqual(1, director.muffleCount, "forced on is one request however often");
        }

        // A sweep of no duration keeps the cutoff for its delay, then jumps.
        [TestCase(0.5f, 0.4f, false)]
        [TestCase(0.5f, 0.6f, true)]
        [TestCase(0f, 0.02f, true)]
        public void ASweepOfNoDurationSetsTheTargetAfterItsDelay(float delay, float after, bool reached)
        {
            director.muffleTimeOutOfRace = 0f;
            float open = director.GetHighPassFilter().cutoffFrequency;
            director.SetMuffle(true, false, delay);
            Frames.Run(Mathf.RoundToInt(after / Frames.Step));
            Assert.AreEqual(reached ? director.muffledToOutOfRace : open, Cutoff, 1e-3f);
        }

        [Test]
        public void ANewMuffleStopsTheRunningSweepAndContinuesFromTheCutoffReached()
        {
            director.muffleTimeOutOfRace = 1f;
            director.openTimeOutOfRace = 1f;
            director.SetMuffle(true, false, 0f);
            Frames.Run(25);
            float reached = Cutoff;
            Assert.That(reached, Is.InRange(director.openToOutOfRace + 100f, director.muffledToOutOfRace - 100f), "half way");
            director.SetMuffle(false, false, 0f);
            Frames.Run(2);
            Assert.That(Cutoff, Is.InRange(reached - 30f, reached), "on from where the first sweep got to");
            Frames.Run(60);
            Assert.AreEqual(director.openToOutOfRace, Cutoff, 1e-3f, "the first sweep was stopped");
        }

        [Test]
        public void ASweepWhoseFilterIsDestroyedEndsQuietly()
        {
            director.muffleTimeOutOfRace = 1f;
            director.SetMuffle(true, false, 0f);
            Frames.Run(5);
            Object.DestroyImmediate(listener.GetComponent<AudioHighPassFilter>());
            Frames.Run(60);
            Assert.AreEqual(0, Exceptions());
            Assert.IsNull(listener.GetComponent<AudioHighPassFilter>());
        }

        [Test]
        public void TheTickSeriesSpeedsUpAndEndsInTheFinalSoundAtItsObject()
        {
            GameObject target = RaceFixture.Make("ticking");
            director.StartCoroutine(RaceAudioDirector.TickSequenceRoutine, target);
            // (seconds from the start, sounds at the object by then)
            float[] at = { 0.1f, 0.6f, 1.15f, 1.4f, 1.65f, 1.9f, 2.1f };
            float now = 0f;
            for (int i = 0; i < at.Length; ++i)
            {
                Frames.Run(Mathf.RoundToInt((at[i] - now) / Frames.Step));
                now = at[i];
                Assert.AreEqual(i + 1, target.GetComponents<AudioSource>().Length, "by " + at[i] + " s");
            }
            AudioSource[] sources = target.GetComponents<AudioSource>();
            Assert.AreEqual(RaceAudioDirector.TickKey, sources[0].clip.name);
            Assert.AreEqual(0.5f * RaceAudioDirector.TickVolume, sources[0].volume, 1e-5f);
            AudioSource last = sources[sources.Length - 1];
            Assert.AreEqual(RaceAudioDirector.TickFinalKey, last.clip.name);
            Assert.AreEqual(0.5f * RaceAudioDirector.TickFinalVolume, last.volume, 1e-5f);
        }

        [Test]
        public void ATickSeriesWhoseObjectIsDestroyedEndsQuietly()
        {
            GameObject target = RaceFixture.Make("ticking");
            director.StartCoroutine(RaceAudioDirector.TickSequenceRoutine, target);
            Frames.Run(30);
            int before = director.oneShotSources.Count;
            Object.Destroy(target);
            Frames.Run(100);
            Assert.AreEqual(0, Exceptions());
            Assert.AreEqual(before, director.oneShotSources.Count, "no final sound elsewhere");
        }

        [TestCase(1)]
        [TestCase(0)]
        public void TheTwoPartSoundPlaysItsSecondHalfASecondLater(int soundOption)
        {
            SaveManager.Options.soundOption = soundOption;
            director.StartCoroutine(RaceAudioDirector.TwoPartSoundRoutine);
            Assert.AreEqual(soundOption, OneShots(RaceAudioDirector.TwoPartFirstKey));
            Frames.Run(24);
            Assert.AreEqual(0, OneShots(RaceAudioDirector.TwoPartSecondKey));
            Frames.Run(2);
            Assert.AreEqual(soundOption, OneShots(RaceAudioDirector.TwoPartSecondKey), "the timing holds with the sound off");
        }

        // (the director's start music, the music playing once its table is read)
        [TestCase("woods", "music_world1_a")]
        [TestCase("menu", "music_menu")]
        [TestCase("", null)]
        public void ADirectorPlaysItsStartMusicOnceItsTableIsRead(string startMusic, string playing)
        {
            director.enabled = false;
            var scene = RaceFixture.Make("scene director").AddComponent<RaceAudioDirector>();
            scene.startMusic = startMusic;
            Frames.Run(100);
            Assert.IsTrue(scene.ready);
            foreach (string key in new[] { "music_menu", "music_world1_a" })
                Assert.AreEqual(key == playing, scene.IsMusicPlaying(key), key);
            Assert.IsFalse(director.IsMusicPlaying("music_menu"), "no music without a start music");
        }

        [Test]
        public void AnUnknownMusicIndexLogsAndPlaysTheFirstMusic()
        {
            Assert.AreEqual(RaceAudioDirector.MusicKeyFor(0), RaceAudioDirector.MusicKeyFor(77));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no music 77"));
            Assert.AreEqual(RaceAudioDirector.MusicKeyFor(0), RaceAudioDirector.MusicKeyFor(1));
            EventBus.Broadcast("SoundCue103", 77);
            Frames.Run(100);
            Assert.IsTrue(director.IsMusicPlaying("music_menu"));
        }

        [Test]
        public void TheRaceMusicFollowsTheTracksMusicName()
        {
            RaceAudioDirector.CurrentTrackId = () => null;
            EventBus.Broadcast("RaceBegun");
            Assert.IsTrue(director.inRace);
            Assert.AreEqual(0, director.musicIndex, "no track: the first music");
            Assert.AreEqual(1000, RaceAudioDirector.MusicIndexFor("woods"));
            Assert.AreEqual(0, RaceAudioDirector.MusicIndexFor("unknown"));
        }

        // (music option before the overlay, music option after it closes)
        [TestCase(1, 1)]
        [TestCase(0, 0)]
        public void AnOverlaySwitchesTheOptionsOffAndItsClosingRestoresThem(int musicBefore, int musicAfter)
        {
            SaveManager.Options.musicOption = musicBefore;
            var changes = new List<string>();
            EventBus.AddListener("MusicOptionChanged", this, p => changes.Add("music " + p.Get<bool>(0)));
            EventBus.AddListener("SoundOptionChanged", this, p => changes.Add("sound " + p.Get<bool>(0)));
            EventBus.Broadcast("OverlayAudioOff");
            Assert.AreEqual(0, SaveManager.Options.soundOption);
            Assert.AreEqual(0, SaveManager.Options.musicOption);
            EventBus.Broadcast("OverlayAudioOn");
            Assert.AreEqual(1, SaveManager.Options.soundOption);
            Assert.AreEqual(musicAfter, SaveManager.Options.musicOption);
            var expected = musicBefore == 1
                ? new[] { "sound False", "music False", "sound True", "music True" }
                : new[] { "sound False", "sound True" };
            CollectionAssert.AreEqual(expected, changes);
            EventBus.RemoveListenersOf(this);
        }

        [Test]
        public void ThePlayersTimerCuesClimbWithinTheWindowAndStartOverAfterIt()
        {
            GameObject player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            var counts = new List<int>();
            for (int i = 0; i < 3; ++i)
            {
                EventBus.Broadcast("TimerCue", player);
                counts.Add(director.comboCount);
                Frames.Run(25);
            }
            Frames.Run(50);
            EventBus.Broadcast("TimerCue", player);
            counts.Add(director.comboCount);
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 1 }, counts);
            Assert.AreEqual("combo_1", RaceAudioDirector.ComboKey(1, false));
            Assert.AreEqual("combo_short_10", RaceAudioDirector.ComboKey(11, true));
            Assert.IsNotNull(player.GetComponent<AudioSource>());
        }

        [Test]
        public void TheComboStopsAtTwentyAndAfterTheWindowPlaysTheFirstStepAgain()
        {
            GameObject player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            for (int i = 0; i < 25; ++i)
                EventBus.Broadcast("TimerCue", player);
            Assert.AreEqual(20, director.comboCount);
            Frames.Run(60);
            Assert.IsFalse(director.comboActive);
            Assert.AreEqual(1, director.comboCount);
            EventBus.Broadcast("TimerCue", player);
            Assert.AreEqual(1, director.comboCount, "a new window starts on the first step");
            Assert.IsTrue(director.comboActive);
        }

        [Test]
        public void AFifthPlaceUsesTheOtherPlacesKeysAndFades()
        {
            EventBus.Broadcast("SoundCue103", 1000);
            Frames.Run(100);
            AudioSource music = director.musicSources.Find(s => s.isPlaying);
            Assert.IsNotNull(music);
            EventBus.Broadcast("RaceEndedPlaced", 5);
            AudioSource sting = director.oneShotSources.Find(s => s.clip != null && s.clip.name == "finish_other_sting");
            AudioSource shot = director.oneShotSources.Find(s => s.clip != null && s.clip.name == "finish_other");
            Assert.IsNotNull(sting);
            Assert.IsNotNull(shot);
            Assert.AreEqual(0.5f * 0.7f, shot.volume, 1e-4f);
            Frames.Run(10);
            Assert.That(music.volume, Is.GreaterThan(0f), "the music fades over 0.4 s");
            Frames.Run(15);
            Assert.IsFalse(music.isPlaying);
        }

        [Test]
        public void EmittersPlayAtTheirObjectAndLoopingOnesStopThere()
        {
            GameObject go = RaceFixture.Make("emitting");
            var emitter = go.AddComponent<SoundEmitter>();
            emitter.soundId = 5;
            emitter.looping = true;
            emitter.rangeSet = true;
            emitter.range = 12f;
            Frames.Run(1);
            AudioSource source = go.GetComponent<AudioSource>();
            Assert.IsNotNull(source);
            Assert.IsTrue(source.isPlaying);
            Assert.AreEqual(1, director.trackedSources.Count, "a looping play is tracked");
            EventBus.Broadcast("RaceEndedFirst");
            Assert.IsFalse(source.isPlaying);
        }

        [Test]
        public void AButtonCuePlaysOnEveryClick()
        {
            GameObject go = RaceFixture.Make("button");
            var button = go.AddComponent<ClickButton>();
            go.AddComponent<SoundCueOnStart>().cueKind = 0;
            Frames.Run(1);
            Assert.AreEqual(0, director.oneShotSources.Count);
            button.Click();
            button.Click();
            Assert.AreEqual(2, director.oneShotSources.FindAll(s => s.clip != null && s.clip.name == "ui_click").Count);
        }

        [Test]
        public void ABoostLoopStartsAtTheRacerAndItsEndClosesItOnlyInARace()
        {
            GameObject racer = RaceFixture.Make("racer");
            EventBus.Broadcast("ReleaseCharge", racer);
            AudioSource[] sources = racer.GetComponents<AudioSource>();
            Assert.AreEqual(2, sources.Length);
            AudioSource loop = System.Array.Find(sources, s => s.clip.name == "boost_loop");
            Assert.IsTrue(loop.isPlaying);
            EventBus.Broadcast("BoostEnded", racer);
            Assert.IsFalse(loop.isPlaying);
            Assert.IsFalse(System.Array.Exists(racer.GetComponents<AudioSource>(), s => s.clip != null && s.clip.name == "boost_end"),
                           "no closing sound outside a race");
            director.inRace = true;
            EventBus.Broadcast("ReleaseCharge", racer);
            EventBus.Broadcast("BoostEnded", racer);
            Assert.IsTrue(System.Array.Exists(racer.GetComponents<AudioSource>(), s => s.clip != null && s.clip.name == "boost_end"));
        }

        [TestCase(false, 0)]
        [TestCase(true, 1)]
        public void SomeOneShotsPlayOnlyInARace(bool inRace, int played)
        {
            director.inRace = inRace;
            EventBus.Broadcast("SoundCue018");
            Assert.AreEqual(played, director.oneShotSources.FindAll(s => s.clip != null && s.clip.name == "cue_018").Count);
        }

        [Test]
        public void TheSecondPickupOfAClimbAddsItsSecondKey()
        {
            EventBus.Broadcast("SoundCue078", 1);
            EventBus.Broadcast("SoundCue078", 2);
            List<AudioSource> climbs = director.oneShotSources.FindAll(s => s.clip != null && s.clip.name == "climb_078");
            Assert.AreEqual(2, climbs.Count);
            Assert.AreEqual(1, director.oneShotSources.FindAll(s => s.clip != null && s.clip.name == "climb_078_second").Count,
                            "the second key plays at the second pickup only");
        }

        // (pickup name, sources the racer gets: the pickup sound and maybe the power-up loop)
        [TestCase("coin", 2)]
        [TestCase("gem", 1)]
        [TestCase("life", 1)]
        [TestCase("unknown", 0)]
        public void NamedPickupsPlayAtTheRacer(string pickup, int sources)
        {
            GameObject racer = RaceFixture.Make("racer");
            EventBus.Broadcast("PickupCollected", racer, pickup);
            Assert.AreEqual(sources, racer.GetComponents<AudioSource>().Length);
        }

        [Test]
        public void ThePlayersCarryRunsATrackedLoop()
        {
            GameObject player = RaceFixture.Make("player");
            player.tag = RacerTags.PlayerTag;
            EventBus.Broadcast("CarryChanged", true, player);
            Assert.IsTrue(director.carryLoopOn);
            Assert.AreEqual(1, director.trackedSources.Count);
            EventBus.Broadcast("CarryChanged", false, player);
            Assert.IsFalse(director.carryLoopOn);
            Assert.AreEqual(0, director.trackedSources.Count);
        }
    }

    [TestFixture]
    public class SoundCueOnStartTests
    {
        GameObject go;

        [TearDown]
        public void End()
        {
            if (go != null)
                Object.Destroy(go);
            Frames.Run(1);
            EventBus.Clear();
        }

        // (has a button, button enabled, cue kind, cue sent)
        [TestCase(true, true, 0, "ui_click")]
        [TestCase(true, true, 13, "ui_error")]
        [TestCase(true, false, 0, null)]
        [TestCase(false, true, 0, null)]
        [TestCase(true, true, 14, null)]
        public void ACueIsSentOnlyForAnEnabledButtonAndAKnownKind(bool hasButton, bool enabled, int kind, string cue)
        {
            FoundationFixture.Reset();
            string sent = null;
            EventBus.AddListener(SoundCueOnStart.CueEvent, this, p => sent = p.Get<string>(1));
            go = new GameObject("button");
            go.SetActive(false);
            if (hasButton)
                go.AddComponent<ClickButton>().enabled = enabled;
            go.AddComponent<SoundCueOnStart>().cueKind = kind;
            go.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(cue, sent);
        }
    }

    [TestFixture]
    public class SoundEmitterTests
    {
        List<object[]> plays;
        int stops;
        GameObject go;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            plays = new List<object[]>();
            stops = 0;
            EventBus.AddListener(SoundEmitter.PlayEvent, this, p => plays.Add(new object[] { p.Get<int>(7), p.Get<float>(2) }));
            EventBus.AddListener(SoundEmitter.StopEvent, this, p => ++stops);
        }

        [TearDown]
        public void End()
        {
            if (go != null)
                Object.Destroy(go);
            Frames.Run(1);
            EventBus.Clear();
        }

        [Test]
        public void AnEmitterDestroyedAfterARaceEndSendsTwoStops()
        {
            go = new GameObject("emitter");
            go.AddComponent<SoundEmitter>();
            Frames.Run(1);
            Assert.AreEqual(1, plays.Count, "id 0 still broadcasts");
            EventBus.Broadcast("RaceEndedPlaced", 4);
            Object.Destroy(go);
            Frames.Run(1);
            Assert.AreEqual(2, stops);
        }

        [Test]
        public void AWeightedSetNeverPicksAZeroWeightAndKeepsItsDrawnDelay()
        {
            go = new GameObject("weighted");
            go.SetActive(false);
            var set = go.AddComponent<WeightedClipSet>();
            set.soundIds.AddRange(new[] { 10, 20, 30 });
            set.weights.AddRange(new[] { 1f, 0f, 3f });
            set.delayMax = 2f;
            for (int i = 0; i < 300; ++i)
                set.Play();
            Assert.IsFalse(plays.Exists(p => (int)p[0] == 20));
            Assert.IsTrue(plays.Exists(p => (int)p[0] == 10));
            Assert.IsTrue(plays.Exists(p => (int)p[0] == 30));
            for (int i = 1; i < plays.Count; ++i)
                Assert.GreaterOrEqual((float)plays[i][1], (float)plays[i - 1][1], "the delay only grows");
            set.soundIds.Clear();
            plays.Clear();
            set.Play();
            Assert.AreEqual(0, plays.Count);
        }
    }
}
