using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A level run without the start scene's loader reads its data as it
    // wakes: what the store already holds is read, a text the level lacks is
    // named once, and whatever waits for the start-up goes on.
    [TestFixture]
    public class LevelAloneStartupTests : RaceTest
    {
        const string Items = "{\"classic\": {\"music\": \"classic\"}}";
        const string Config = "{\"config\": [{\"key\": \"level_alone_probe\", \"value\": \"7\"}]}";
        System.Action<string, string[], bool, bool> gamesLoadLevel;

        [SetUp]
        public void Begin()
        {
            Loader.ResetLoadState();
            gamesLoadLevel = RaceSession.LoadLevel;
            MissionServices.StartupReady = () => false;
            RaceSession.LoaderReady = () => false;
            GameAudio.GameReady = () => false;
        }

        [TearDown]
        public void End()
        {
            MissionServices.Clear();
            RaceSession.LoadLevel = gamesLoadLevel;
            RaceSession.LoaderReady = () => Loader.IsLoaded;
            GameAudio.GameReady = () => GameUtility.Instance.GetLoadResponse().done;
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, string.Empty);
            GameUtility.SetPrefString(GameConfig.DocumentPrefKey, string.Empty);
            CountedItemCatalog.Reset();
        }

        [Test]
        public void ALevelAloneReadsItsDataAsItWakesAndNamesAMissingTextOnce()
        {
            Assert.IsNull(CountedItemCatalog.TryGetItem("classic"));
            // Stored after the catalogue was first read: only a step that runs reads it.
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, Items);
            GameUtility.SetPrefString(GameConfig.DocumentPrefKey, Config);
            GameObject level = RaceFixture.Make("level");
            level.SetActive(false);
            var startup = level.AddComponent<LevelAloneStartup>();
            startup.textNames = new[] { CountedItemCatalog.DocumentKey, GameDataTables.DocumentKey };
            startup.texts = new TextAsset[] { null, null };
            level.SetActive(true);

            Assert.AreEqual("classic", CountedItemCatalog.TryGetItem("classic").musicName, "the counted items were read");
            Assert.AreEqual(7, GameConfig.GetInt("level_alone_probe"), "the configuration was read");
            Assert.IsNotNull(SaveManager.Data, "the save was read");
            Assert.IsTrue(MissionServices.StartupReady());
            Assert.IsTrue(RaceSession.LoaderReady());
            Assert.IsTrue(GameAudio.GameReady());
            Assert.AreEqual(1, FoundationFixture.Logged(0, "the level has no text " + GameDataTables.DocumentKey));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "the level has no text " + CountedItemCatalog.DocumentKey));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "LevelAloneStartup: "));
            Assert.AreEqual((System.Action<string, string[], bool, bool>)LevelAloneExits.Load, RaceSession.LoadLevel,
                            "the race's level loads go the level alone's way");
        }
    }

    // The race's ways out in a level run on its own: nothing asks for the
    // missing menu or intermediate level, and nothing is logged as an error.
    [TestFixture]
    public class LevelAloneExitsTests : RaceTest
    {
        readonly System.Collections.Generic.List<string> done = new System.Collections.Generic.List<string>();
        System.Action<string> loadLevel;
        System.Action quit;
        System.Func<string> raceLevelName;

        [SetUp]
        public void Begin()
        {
            done.Clear();
            loadLevel = LevelAloneExits.LoadLevel;
            quit = LevelAloneExits.Quit;
            raceLevelName = RaceSession.RaceLevelName;
            LevelAloneExits.LoadLevel = level => done.Add("load " + level);
            LevelAloneExits.Quit = () => done.Add("quit");
            RaceSession.RaceLevelName = () => "SampleRace";
        }

        [TearDown]
        public void End()
        {
            LevelAloneExits.LoadLevel = loadLevel;
            LevelAloneExits.Quit = quit;
            RaceSession.RaceLevelName = raceLevelName;
            RaceLaunchServices.RetryPending = false;
        }

        // The pause menu's race again sets the retry flag before it leaves
        // for the menu; the results' ways out name the menu or the level.
        [TestCase("Menu", true, "load SampleRace")]
        [TestCase("Menu", false, "quit")]
        [TestCase("SampleRace", false, "load SampleRace")]
        [TestCase("SecondTrack", true, "load SecondTrack")]
        public void EachWayOutLoadsWhatTheLevelAloneHas(string level, bool retry, string expected)
        {
            RaceLaunchServices.RetryPending = retry;
            LevelAloneExits.Load(level, new[] { RaceSession.RestartExtraScene }, true, false);
            CollectionAssert.AreEqual(new[] { expected }, done);
            Assert.AreEqual(retry && level != "Menu", RaceLaunchServices.RetryPending, "a race again takes the flag");
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""));
        }

        // The level loaded again brings its own scheduler; the one kept from
        // the level left would make it a second.
        [Test]
        public void TheKeptSchedulerGoesBeforeTheLevelLoadsAgain()
        {
            var scheduler = RaceFixture.Make("Coroutines").AddComponent<CoroutineScheduler>();
            LevelAloneExits.LoadLevel = level => done.Add("load " + level + (CoroutineScheduler.Exists ? " beside a scheduler" : ""));
            RaceLaunchServices.RetryPending = true;
            LevelAloneExits.Load("Menu", new string[0], true, false);
            CollectionAssert.AreEqual(new[] { "load SampleRace" }, done);
            Assert.IsTrue(scheduler == null);
        }
    }
}
