using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class TilesetGateTests : RaceTest
    {
        int pendingMarks;

        [SetUp]
        public void Begin()
        {
            pendingMarks = 0;
            TilesetGate.MarkLoadPending = () => ++pendingMarks;
            TilesetGate.NextSetWaits = () => true;
        }

        [TearDown]
        public void End()
        {
            TilesetGate.MarkLoadPending = TilesetGate.MarkManagerReady;
            TilesetGate.NextSetWaits = TilesetGate.ManagerHoldsLoadedSet;
        }

        TilesetGate MakeGate(Vector3 playerPosition, out GameObject player)
        {
            GameObject gateObject = RaceFixture.Make("gate");
            var gate = gateObject.AddComponent<TilesetGate>();
            player = RaceFixture.Make("player");
            player.transform.position = playerPosition;
            player.transform.rotation = Quaternion.Euler(0f, 30f, 0f);
            gate.player = player.transform;
            return gate;
        }

        // The gate stands at the origin and faces +z.
        [TestCase(0f, 0f, -2f, false)]
        [TestCase(0f, 0f, -1.99f, true)]
        [TestCase(2f, 0f, 0f, false)]
        [TestCase(0f, 0f, 5f, true)]
        [TestCase(5f, 0f, 0.01f, true)]
        [TestCase(0f, 0f, -30f, false)]
        public void TheGateTriggersOncePassedOrWithinReach(float x, float y, float z, bool triggers)
        {
            var log = new EventLog(RaceSession.CoverRequestEvent);
            GameObject player;
            TilesetGate gate = MakeGate(new Vector3(x, y, z), out player);
            Frames.Run(2);
            Assert.AreEqual(triggers, gate.triggered);
            Assert.AreEqual(triggers ? 1 : 0, log.Count(RaceSession.CoverRequestEvent));
            if (triggers)
                Assert.AreEqual(TilesetGate.CoverSeconds, log.Of(RaceSession.CoverRequestEvent)[0].Get<float>(0));
        }

        // The next set is laid ahead of the racers where they ride: the racer
        // keeps its place and heading behind the cover.
        [Test]
        public void BehindTheCoverTheRacerKeepsItsPlaceAndTheNextSetIsLetGoOnOnce()
        {
            var log = new EventLog(RaceSession.CoverRequestEvent, TilesetGate.PassedEvent);
            GameObject player;
            TilesetGate gate = MakeGate(new Vector3(1.5f, 0.25f, 3f), out player);
            Quaternion heading = player.transform.rotation;
            Frames.Run(5);
            Assert.IsTrue(gate.waitingForCover);
            Assert.AreEqual(0, log.Count(TilesetGate.PassedEvent));
            Assert.AreEqual(0, pendingMarks, "nothing goes on before the cover stands");

            EventBus.Broadcast(RaceSession.FadeFinishedEvent);
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(RaceSession.CoverRequestEvent), "a passed gate triggers once");
            Assert.AreEqual(1, log.Count(TilesetGate.PassedEvent));
            Assert.AreEqual(new Vector3(1.5f, 0.25f, 3f), player.transform.position);
            Assert.AreEqual(heading, player.transform.rotation);
            Assert.AreEqual(1, pendingMarks);
        }

        // The race overlay answers the gate's request: the next set goes on
        // only once the cover stands at full alpha, and the racer is where it was.
        [Test]
        public void TheRaceOverlayCoversTheScreenBeforeTheNextSetGoesOn()
        {
            RaceOverlayScreen overlay = RaceFixture.Make("overlay").AddComponent<RaceOverlayScreen>();
            overlay.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
            overlay.coverSprite.Color = new Color(1f, 1f, 1f, 0f);
            overlay.coverSprite.gameObject.SetActive(false);
            float alphaWhenMarked = -1f;
            TilesetGate.MarkLoadPending = () =>
            {
                ++pendingMarks;
                alphaWhenMarked = overlay.coverSprite.Color.a;
            };
            GameObject player;
            MakeGate(new Vector3(0f, 0f, 3f), out player);
            Frames.Run(3);
            Assert.IsTrue(overlay.coverSprite.gameObject.activeSelf, "the cover comes up");
            Assert.AreEqual(0, pendingMarks, "nothing goes on while the cover fades in");
            Assert.IsTrue(Frames.RunUntil(() => pendingMarks > 0, 120));
            Assert.AreEqual(1f, alphaWhenMarked);
            Assert.AreEqual(new Vector3(0f, 0f, 3f), player.transform.position);
            Frames.Run(60);
            Assert.AreEqual(1, pendingMarks);
            Assert.AreEqual(1f, overlay.coverSprite.Color.a, "the cover stays until the race is set up again");
        }

        [Test]
        public void ARacerRemovedWhileTheCoverFadesInEndsTheTransitionQuietly()
        {
            var log = new EventLog(TilesetGate.PassedEvent);
            GameObject player;
            MakeGate(new Vector3(0f, 0f, 3f), out player);
            Frames.Run(2);
            Object.Destroy(player);
            Frames.Run(1);
            EventBus.Broadcast(RaceSession.FadeFinishedEvent);
            Frames.Run(3);
            Assert.AreEqual(1, log.Count(TilesetGate.PassedEvent));
            Assert.AreEqual(1, pendingMarks);
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                Assert.AreEqual(3, LogProbe.LogEntryType(i), "nothing is thrown or warned: " + LogProbe.LogEntryMessage(i));
        }

        // Without slots of its own the gate waits for the manager's held-back
        // set to be loaded, covers the race only then (a set that never comes
        // leaves the race uncovered) and lets the set go on: the manager's
        // ready mark, which a deferred transition waits for.
        [Test]
        public void TheGateCoversOnlyOnceTheManagersHeldBackSetIsLoadedAndLetsItGoOn()
        {
            TilesetGate.MarkLoadPending = TilesetGate.MarkManagerReady;
            TilesetGate.NextSetWaits = TilesetGate.ManagerHoldsLoadedSet;
            var log = new EventLog(RaceSession.CoverRequestEvent);
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            manager.busy = true;
            manager.allowReady = false;
            GameObject player;
            TilesetGate gate = MakeGate(new Vector3(0f, 0f, 3f), out player);
            Frames.Run(30);
            Assert.IsFalse(gate.triggered, "no set loaded, no cover");
            Assert.AreEqual(0, log.Count(RaceSession.CoverRequestEvent));
            int told = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith("TilesetGate: the player passed gate with no tile set loaded"))
                    ++told;
            Assert.AreEqual(1, told, "said once");

            manager.layoutLoaded = manager.assetsLoaded = manager.lightmapsLoaded = manager.skyboxLoaded = manager.materialsLoaded = true;
            Frames.Run(2);
            Assert.IsTrue(gate.triggered, "the set arrived late: the gate goes on");
            Assert.AreEqual(1, log.Count(RaceSession.CoverRequestEvent));
            Assert.IsFalse(manager.allowReady, "held back until the cover stands");
            EventBus.Broadcast(RaceSession.FadeFinishedEvent);
            Frames.Run(3);
            Assert.IsTrue(manager.allowReady);
            Assert.AreEqual(new Vector3(0f, 0f, 3f), player.transform.position);
        }

        [Test]
        public void OnlyThePlayersRacerArmsTheGate()
        {
            GameObject gateObject = RaceFixture.Make("gate");
            var gate = gateObject.AddComponent<TilesetGate>();
            GameObject other = RaceFixture.Make("opponent");
            other.tag = RacerTags.OpponentTag;
            var collider = other.AddComponent<BoxCollider>();
            gate.OnTriggerEnter(collider);
            Assert.IsNull(gate.player);
            other.tag = RacerTags.PlayerTag;
            gate.OnTriggerEnter(collider);
            Assert.AreSame(other.transform, gate.player);
        }
    }
}
