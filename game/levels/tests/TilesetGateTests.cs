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
        }

        [TearDown]
        public void End()
        {
            TilesetGate.MarkLoadPending = () => { };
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

        [Test]
        public void BehindTheCoverTheRacerGoesBackToTheOriginAndTheNextSetIsAskedForOnce()
        {
            var log = new EventLog(RaceSession.CoverRequestEvent, TilesetGate.PassedEvent);
            GameObject player;
            TilesetGate gate = MakeGate(new Vector3(0f, 0f, 3f), out player);
            Frames.Run(5);
            Assert.IsTrue(gate.waitingForCover);
            Assert.AreEqual(0, log.Count(TilesetGate.PassedEvent));
            Assert.AreEqual(new Vector3(0f, 0f, 3f), player.transform.position);

            EventBus.Broadcast(RaceSession.FadeFinishedEvent);
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(RaceSession.CoverRequestEvent), "a passed gate triggers once");
            Assert.AreEqual(1, log.Count(TilesetGate.PassedEvent));
            Assert.AreEqual(Vector3.zero, player.transform.position);
            Assert.AreEqual(Quaternion.identity, player.transform.rotation);
            Assert.AreEqual(1, pendingMarks);
        }

        // The race overlay answers the gate's request: the racer is moved only
        // once the cover stands at full alpha.
        [Test]
        public void TheRaceOverlayCoversTheScreenBeforeTheRacerIsMoved()
        {
            RaceOverlayScreen overlay = RaceFixture.Make("overlay").AddComponent<RaceOverlayScreen>();
            overlay.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
            overlay.coverSprite.Color = new Color(1f, 1f, 1f, 0f);
            overlay.coverSprite.gameObject.SetActive(false);
            float alphaWhenMoved = -1f;
            TilesetGate.MarkLoadPending = () =>
            {
                ++pendingMarks;
                alphaWhenMoved = overlay.coverSprite.Color.a;
            };
            GameObject player;
            MakeGate(new Vector3(0f, 0f, 3f), out player);
            Frames.Run(3);
            Assert.IsTrue(overlay.coverSprite.gameObject.activeSelf, "the cover comes up");
            Assert.AreNotEqual(Vector3.zero, player.transform.position, "not moved while the cover fades in");
            Assert.IsTrue(Frames.RunUntil(() => pendingMarks > 0, 120));
            Assert.AreEqual(1f, alphaWhenMoved);
            Assert.AreEqual(Vector3.zero, player.transform.position);
            Frames.Run(60);
            Assert.AreEqual(1, pendingMarks);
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
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "nothing is thrown or logged");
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
