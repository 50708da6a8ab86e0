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

        [SetUp]
        public void Begin()
        {
            Loader.ResetLoadState();
            MissionServices.StartupReady = () => false;
            RaceSession.LoaderReady = () => false;
            GameAudio.GameReady = () => false;
        }

        [TearDown]
        public void End()
        {
            MissionServices.Clear();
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
        }
    }
}
