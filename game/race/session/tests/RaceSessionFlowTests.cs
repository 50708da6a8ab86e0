using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race's launch, step, end and return, the rewards it grants and the
    // items it uses up, the play mode it runs, the peer's racer and the start
    // piece.
    [TestFixture]
    public class RaceSessionFlowTests : RaceTest
    {
        RaceSession session;
        EventLog log;
        TestMissionContent content;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            session = RaceSessionTests.MakeSession();
            log = new EventLog(RaceSession.RaceStarted, RaceSession.ResultsEvent, RaceSession.RacingBegins);
            content = new TestMissionContent();
            MissionServices.Content = content;
            RaceSession.StartReturnRoutine = null;
            RaceSession.ShowScreen = null;
            RaceSession.StartSequenceBody = null;
            RaceSession.StepSequenceBody = null;
            TilesetServices.Clear();
        }

        [TearDown]
        public void End()
        {
            MissionServices.Content = null;
            RaceSession.StartReturnRoutine = null;
            RaceSession.ShowScreen = null;
            RaceSession.StartSequenceBody = null;
            RaceSession.StepSequenceBody = null;
            RaceSession.LoadPeerRacer = () => Resources.Load(RaceSession.PeerRacerResource, typeof(GameObject)) as GameObject;
            RaceSession.StopMultiplayer = Bluetooth.Stop;
            TilesetServices.Clear();
        }

        static IEnumerator Count(List<string> runs, string name)
        {
            runs.Add(name);
            yield break;
        }

        [Test]
        public void LaunchAndStepStartTheirSequencesAndGrantTheEntrysRewards()
        {
            var runs = new List<string>();
            RaceSession.StartSequenceBody = s => Count(runs, "start");
            RaceSession.StepSequenceBody = s => Count(runs, "step");
            RaceState.currentContentId = "entry_7";
            EventBus.Broadcast(RaceSession.RaceLaunchEvent);
            EventBus.Broadcast(RaceSession.RunStepEvent);
            CollectionAssert.AreEqual(new[] { "start", "step" }, runs);
            Assert.AreEqual(1, log.Count(RaceSession.RacingBegins), "the launch begins the racing");
            CollectionAssert.AreEqual(new[] { "entry_7", "entry_7" }, content.granted);

            RaceState.currentContentId = string.Empty;
            EventBus.Broadcast(RaceSession.RunStepEvent);
            Assert.AreEqual(2, content.granted.Count, "no entry, nothing granted");
        }

        // The menu scene returns through the reward routine; any other scene
        // opens the results screen with the economy's argument.
        [TestCase(RaceSession.MenuSceneName, "return True")]
        [TestCase("menu", "screen 1 arg")]
        [TestCase("race_b", "screen 1 arg")]
        public void AfterTheRaceTheSceneDecidesWhereToGo(string scene, string expected)
        {
            var calls = new List<string>();
            RaceSession.StartReturnRoutine = flag => calls.Add("return " + flag);
            RaceSession.ShowScreen = (number, argument) => calls.Add("screen " + number + " " + argument);
            RaceSession.ResultsScreenArgument = "arg";
            RaceSession.startupPending = true;
            RaceState.currentContentId = "entry_1";
            session.StartRace();
            session.EndRace(scene);
            CollectionAssert.AreEqual(new[] { expected }, calls);
            Assert.IsFalse(RaceSession.startupPending);
            CollectionAssert.Contains(content.granted, "entry_1");
        }

        [Test]
        public void TheResultsCarryFiveValuesWithTheRunCount()
        {
            AssetSetLoader.runCount = 4;
            session.StartRace();
            session.EndRace("race_b");
            EventPayload results = log.Of(RaceSession.ResultsEvent)[0];
            Assert.AreEqual("Finish", results.Get<string>(0));
            Assert.AreEqual("Finish", results.Get<string>(1));
            Assert.AreEqual(4, results.Get<int>(2));
            Assert.AreEqual("None", results.Get<string>(3));
            Assert.AreEqual("Boost", results.Get<string>(4));
        }

        [Test]
        public void StartRaceMarksTheFirstRaceCountersOnceAndAddsTheHeadStart()
        {
            PlayerSaveData data = SaveManager.Data;
            data.countedEntries["first_race_run"] = new CountedItemEntry { key = "first_race_run", count = 5 };
            var stats = new float[30];
            stats[24] = 3f;
            DefinitionRecord.Instance.Initialise(stats, new float[30]);
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            RaceSession.PlayerRacer = player;
            player.GetComponent<RacerLoadout>().firstDefinitionId = "rider_a";
            RaceSession.Settings.playMode = new PlayModeRecord { id = "mode", mode = 2 };

            session.StartRace();
            session.StartRace();
            var table = new CountedItemTable(data.countedEntries);
            Assert.AreEqual(1, table.GetCount("first_race"), "added once, with a count of 1");
            Assert.AreEqual(5, table.GetCount("first_race_run"), "an existing counter is left alone");
            Assert.AreEqual(6, player.GetComponent<RacerLoadout>().collected, "stat 24 at each start");
            EventPayload started = log.Of(RaceSession.RaceStarted)[0];
            Assert.AreEqual("rider_a", started.Get<string>(1));
            Assert.AreEqual(2, started.Get<int>(2));
        }

        [Test]
        public void ConsumingTheLoadoutUsesOneOfEachCountedItem()
        {
            PlayerSaveData data = SaveManager.Data;
            var rider = new OwnedItemRecord("rider_a", true);
            rider.SetCount(2);
            var board = new OwnedItemRecord("board_a", true);
            data.OwnedItems[0].Add(rider);
            data.OwnedItems[1].Add(board);
            RaceSession.Settings.loadout = new LoadoutRecord { firstDefinitionId = "rider_a", secondDefinitionId = "board_a" };
            session.ConsumeLoadoutItems();
            session.ConsumeLoadoutItems();
            session.ConsumeLoadoutItems();
            Assert.AreEqual(0, rider.count, "never below zero");
            Assert.AreEqual(0, board.count);
            RaceSession.Settings.loadout = new LoadoutRecord { firstDefinitionId = "missing" };
            Assert.DoesNotThrow(() => session.ConsumeLoadoutItems());
        }

        [Test]
        public void ThePlayModeComesFromTheSettingsOrTheScene()
        {
            Assert.IsNull(session.GetPlayMode(), "neither settings nor scene");
            var sceneMode = new PlayModeRecord { id = "scene_mode" };
            RaceFixture.Make(RaceSession.PlayModeObjectName).AddComponent<PlayModeHolder>().record = sceneMode;
            Assert.AreSame(sceneMode, session.GetPlayMode());
            RaceSession.Settings.playMode = new PlayModeRecord();
            Assert.AreSame(sceneMode, session.GetPlayMode(), "a settings record without id is not valid");
            var settingsMode = new PlayModeRecord { id = "settings_mode" };
            RaceSession.Settings.playMode = settingsMode;
            Assert.AreSame(settingsMode, session.GetPlayMode());

            Assert.IsNotNull(RaceSession.GetRewardSlot(0));
            Assert.IsNotNull(RaceSession.GetRewardSlot(4));
            Assert.IsNull(RaceSession.GetRewardSlot(5));
            Assert.IsNull(RaceSession.GetRewardSlot(-1));
        }

        [Test]
        public void ThePeersRacerJoinsAsARemoteRacer()
        {
            GameObject prefab = RaceFixture.Make("peer_prefab");
            prefab.AddComponent<NetObserver>();
            prefab.transform.position = new Vector3(4f, 0f, 0f);
            RaceSession.LoadPeerRacer = () => prefab;
            EventBus.Broadcast(RaceSession.PeerRacerEvent, "device_b");
            GameObject racer = GameObject.Find(RaceSession.PeerRacerPrefix + "device_b");
            Assert.IsNotNull(racer);
            RaceFixture.created.Add(racer);
            Assert.AreEqual(Vector3.zero, racer.transform.position);
            Assert.IsTrue(racer.CompareTag(RacerTags.ExtraRacerTag));
            Assert.IsFalse(racer.GetComponent<NetObserver>().IsLocal);
            Assert.IsTrue(racer.GetComponent<NetObserver>().ReceivesState);
            Assert.IsTrue(session.networkRacerSpawned);

            session.networkRacerSpawned = false;
            RaceSession.LoadPeerRacer = () => null;
            Assert.IsNull(session.SpawnNetworkRacer("device_c"));
            Assert.IsFalse(session.networkRacerSpawned, "no prefab, no racer");
            StringAssert.Contains("no peer racer prefab", LogProbe.LogConsoleText());
        }

        // The peer's racer is built through its ready flag, queued behind any
        // racer being built: from the peer's selections once they have
        // arrived, from the player's own loadout before.
        [TestCase(false, "rider_a/default board_plain/default")]
        [TestCase(true, "rider_b/red board_fast/default")]
        public void ThePeersRacerIsBuiltFromItsSelectionsOrThePlayersLoadoutThroughItsReadyFlag(bool peerChose, string built)
        {
            var requests = new List<string>();
            System.Func<GameObject, RacerModelRequest, IEnumerator> savedAssemble = RacerReadyFlag.Assemble;
            RacerReadyFlag.Assemble = (holder, request) =>
            {
                requests.Add(holder.name + " " + request.CharacterId + "/" + request.CharacterVariant + " " +
                             request.BoardId + "/" + request.BoardVariant);
                return Count(new List<string>(), "built");
            };
            try
            {
                SaveManager.Data.SetSelectedItemId(0, "rider_a");
                SaveManager.Data.SetSelectedItemId(1, "board_plain");
                BluetoothRaceLink.ClearPeerSelections();
                if (peerChose)
                {
                    var link = new BluetoothRaceLink();
                    link.Receive(BluetoothRaceLink.SelectionAEvent, new object[] { "rider_b", "red" });
                    link.Receive(BluetoothRaceLink.SelectionBEvent, new object[] { "board_fast", "" });
                }
                RaceSession.LoadPeerRacer = () => RaceFixture.Make("peer_prefab");
                GameObject racer = session.SpawnNetworkRacer("device_b");
                RaceFixture.created.Add(racer);
                RacerReadyFlag flag = racer.GetComponent<RacerReadyFlag>();
                Assert.IsNotNull(flag, "a racer without a flag gets one");
                Assert.IsFalse(flag.ready);
                Assert.IsTrue(Frames.RunUntil(() => flag.ready, 10));
                CollectionAssert.AreEqual(new[] { racer.name + " " + built }, requests);
            }
            finally
            {
                RacerReadyFlag.Assemble = savedAssemble;
                RacerReadyFlag.loadingBusy = false;
                BluetoothRaceLink.ClearPeerSelections();
            }
        }

        // Neither the peer's selections (none, or a rider without a board)
        // nor the player's own loadout: no model is asked for, and no racer
        // load holds the queue the next racer waits in.
        [TestCase(null)]
        [TestCase("rider_b")]
        public void APeersRacerWithoutALoadoutIsNotBuilt(string peerRider)
        {
            var requests = new List<string>();
            System.Func<GameObject, RacerModelRequest, IEnumerator> savedAssemble = RacerReadyFlag.Assemble;
            RacerReadyFlag.Assemble = (holder, request) =>
            {
                requests.Add(holder.name + " " + request.CharacterId + " " + request.BoardId);
                return Count(new List<string>(), "built");
            };
            try
            {
                BluetoothRaceLink.ClearPeerSelections();
                if (peerRider != null)
                    new BluetoothRaceLink().Receive(BluetoothRaceLink.SelectionAEvent, new object[] { peerRider, "red" });
                Assert.IsNull(RaceSession.NetworkRacerLoadout());
                RaceSession.LoadPeerRacer = () => RaceFixture.Make("peer_prefab");
                GameObject racer = session.SpawnNetworkRacer("device_b");
                RaceFixture.created.Add(racer);
                Frames.Run(10);
                CollectionAssert.IsEmpty(requests);
                Assert.IsNull(racer.GetComponent<RacerReadyFlag>());
                Assert.IsFalse(RacerReadyFlag.loadingBusy);
                StringAssert.DoesNotContain("rides", LogProbe.LogConsoleText());
                Assert.AreEqual(1, FoundationFixture.Logged(2, "no loadout to build the peer racer"));
            }
            finally
            {
                RacerReadyFlag.Assemble = savedAssemble;
                RacerReadyFlag.loadingBusy = false;
                BluetoothRaceLink.ClearPeerSelections();
            }
        }

        [Test]
        public void TheMultiplayerStopEventEndsTheSession()
        {
            int stops = 0;
            RaceSession.StopMultiplayer = () => ++stops;
            EventBus.Broadcast(RaceSession.MultiplayerStopEvent);
            Assert.AreEqual(1, stops);
        }

        [Test]
        public void ThePlayerStartsOnTheStartMarkerOfTheStartPiece()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            session.PlaceAtStartPiece();
            StringAssert.Contains("no track layout manager", LogProbe.LogConsoleText());

            var layout = new TestTrackLayout();
            TilesetServices.Layout = layout;
            session.lookupIndex = 3;
            session.PlaceAtStartPiece();
            StringAssert.Contains("no track piece 3", LogProbe.LogConsoleText());

            GameObject piece = RaceFixture.Make("piece_3");
            var marker = new GameObject("Start");
            marker.transform.parent = piece.transform;
            marker.transform.position = new Vector3(1f, 2f, 30f);
            layout.pieces[3] = piece;
            session.PlaceAtStartPiece();
            Assert.AreEqual(new Vector3(1f, 2f, 30f), player.transform.position);
        }
    }
}
