using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RaceSceneStarterTests : RaceTest
    {
        readonly List<string> calls = new List<string>();

        [SetUp]
        public void Begin()
        {
            calls.Clear();
            RaceSession.Settings = new RaceSettings();
            TilesetTransitionManager.HoldLightmaps = false;
            RaceSceneStarter.ApplyItem = item => calls.Add("apply " + item.id);
            RaceSceneStarter.CheckLoadout = (name, slot) => calls.Add("check " + name + " " + slot);
            RaceSceneStarter.ClearEffectGroup = group => calls.Add("clear " + group);
            RaceSceneStarter.PrepareEffectGroup = group => calls.Add("prepare " + group);
        }

        [TearDown]
        public void End()
        {
            RaceSceneStarter.ApplyItem = null;
            RaceSceneStarter.CheckLoadout = RaceSceneStarter.DefaultCheckLoadout;
            RaceSceneStarter.ClearEffectGroup = null;
            RaceSceneStarter.PrepareEffectGroup = null;
            TilesetTransitionManager.HoldLightmaps = false;
            AbstractCoinSpawner.coinPrefab = null;
        }

        [Test]
        public void WakingAddsADefaultLoadoutOnlyWhenNoneIsSetAndHoldsTheLightmaps()
        {
            var kept = new LoadoutRecord { firstDefinitionId = "rider_a" };
            RaceSession.Settings.loadout = kept;
            RaceFixture.Make("starter").AddComponent<RaceSceneStarter>();
            Assert.AreSame(kept, RaceSession.Settings.loadout);
            Assert.IsTrue(TilesetTransitionManager.HoldLightmaps);

            RaceSession.Settings.loadout = null;
            Object.DestroyImmediate(SingletonBehaviour<RaceSceneStarter>.Instance.gameObject);
            RaceFixture.Make("starter2").AddComponent<RaceSceneStarter>();
            Assert.IsNotNull(RaceSession.Settings.loadout);
        }

        [Test]
        public void TheSceneEventsApplyTheItemPrepareTheRaceAndTrackStartAndEnd()
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, "{\"classic\": {\"title\": \"t\"}}");
            RaceSceneStarter starter = RaceFixture.Make("starter").AddComponent<RaceSceneStarter>();
            var log = new EventLog(RaceSceneStarter.RacePreparedEvent);
            LogProbe.LogStart();
            EventBus.Broadcast(RaceSceneStarter.ItemAppliedEvent);
            Assert.AreEqual(1, LogProbe.LogEntryCount(), "the missing coin prefab is logged");
            EventBus.Broadcast(RaceSceneStarter.LoadoutEventB);
            CollectionAssert.AreEqual(new[] { "apply classic", "clear race_effects", "clear pickup_effects", "prepare pickup_effects",
                                              "check classic 1" }, calls);
            Assert.AreEqual(1, log.Count(RaceSceneStarter.RacePreparedEvent));

            EventBus.Broadcast(RaceSceneStarter.StartEvent);
            Assert.IsTrue(starter.startReceived);
            EventBus.Broadcast(RaceSceneStarter.ContinueEvent);
            Assert.IsFalse(starter.startReceived);
            EventBus.Broadcast(RaceSceneStarter.EndEvent);
            Assert.IsTrue(starter.endReceived);

            Object.DestroyImmediate(starter.gameObject);
            EventBus.Broadcast(RaceSceneStarter.ItemAppliedEvent);
            Assert.AreEqual(1, log.Count(RaceSceneStarter.RacePreparedEvent), "no listeners once destroyed");
        }

        // The game's loadout check answers both loadout events: the race's
        // loadout and track set come from the saved selections, its counts
        // start afresh, and the content it was entered for stays.
        [TestCase(RaceSceneStarter.LoadoutEventA)]
        [TestCase(RaceSceneStarter.LoadoutEventB)]
        public void TheLoadoutEventsRunTheGamesLoadoutCheckKeepingTheRacesContent(string loadoutEvent)
        {
            RaceSceneStarter.CheckLoadout = RaceSceneStarter.DefaultCheckLoadout;
            PlayerSaveData data = SaveManager.Data;
            data.selectionName = "sprint";
            data.SetSelectedItemId(0, "rider_a");
            data.SetSelectedItemId(1, "board_b");
            RaceState.currentContentId = "coast_sprint";
            RaceState.coinsCollected = 7;
            RaceSceneStarter starter = RaceFixture.Make("starter").AddComponent<RaceSceneStarter>();
            EventBus.Broadcast(loadoutEvent);
            Assert.AreEqual("sprint", RaceSession.Settings.trackSet);
            Assert.AreEqual("rider_a", RaceSession.Settings.loadout.firstDefinitionId);
            Assert.AreEqual("board_b", RaceSession.Settings.loadout.secondDefinitionId);
            Assert.AreEqual(0, RaceState.coinsCollected);
            Assert.AreEqual("coast_sprint", RaceState.currentContentId);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "RaceSceneStarter: the loadout for sprint is checked"));
            Object.DestroyImmediate(starter.gameObject);
            RaceState.Reset();
        }
    }
}
