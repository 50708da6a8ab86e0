using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RivalEncounterTests : RaceTest
    {
        RivalRacerPool pool;
        PowerupManager powerups;
        GameObject rivalModel;
        GameObject player;
        float clock;

        [SetUp]
        public void Begin()
        {
            PowerupServices.Clear();
            PowerupServices.RaceClock = () => clock;
            clock = 1f;
            RaceSessionTests.MakeSession();
            RaceSession.isPausedGlobal = false;
            GameUtility.SetPrefString(PowerupManager.TuningKey, "{\"kinds\":[{\"weight_low\":1}]}");
            powerups = RaceFixture.Make("powerups").AddComponent<PowerupManager>();
            powerups.prefabs = new[] { RaceFixture.Make("Pickup") };
            pool = RaceFixture.Make("rivals").AddComponent<RivalRacerPool>();
            Frames.Run(2);
            rivalModel = RaceFixture.Make("ann_rival");
            pool.ReturnRacerObject(rivalModel);
            player = RaceFixture.Make("player");
            player.transform.position = new Vector3(0f, 0f, 500f);
            RaceSession.PlayerObject = player;
        }

        [TearDown]
        public void End()
        {
            PowerupServices.Clear();
            RaceSession.PlayerObject = null;
            RaceSession.isPausedGlobal = true;
        }

        RivalEncounter Piece(int mode)
        {
            GameObject track = RaceFixture.Make("track");
            GameObject piece = RaceFixture.Make("piece");
            piece.transform.parent = track.transform;
            var encounter = piece.AddComponent<RivalEncounter>();
            encounter.alwaysRival = true;
            encounter.rivalMode = mode;
            Frames.Run(1);
            if (encounter.pickup != null)
                RaceFixture.created.Add(encounter.pickup);
            return encounter;
        }

        [Test]
        public void ModeTwoNeverShowsTheRivalAndModeOneAlwaysDoes()
        {
            RivalEncounter hidden = Piece(2);
            Assert.IsFalse(hidden.hasRival);
            Assert.IsFalse(rivalModel.activeSelf);
            Assert.AreEqual(RivalEncounter.RestingHeight, hidden.pickup.transform.localPosition.y);
            Assert.AreEqual("Pickup", hidden.pickup.name);

            hidden.ReleaseRival();
            clock = 2f;
            RivalEncounter shown = Piece(1);
            Assert.IsTrue(shown.hasRival);
            Assert.IsTrue(rivalModel.activeSelf);
            Assert.AreEqual(RivalEncounter.RaisedHeight, shown.pickup.transform.localPosition.y);
        }

        [Test]
        public void APlayerAheadOfThePieceNeverTriggersItAndOneBehindDoes()
        {
            RivalEncounter encounter = Piece(1);
            player.transform.position = new Vector3(0f, 0f, 10f);
            Frames.Run(2);
            Assert.IsFalse(encounter.triggered, "ahead along the forward axis");
            Assert.AreEqual(new Vector3(0f, -RivalEncounter.HiddenDepth, 0f), rivalModel.transform.position);
            Assert.AreEqual(new Vector3(3f, 3f, 3f), rivalModel.transform.localScale);

            player.transform.position = new Vector3(0f, 0f, 80f);
            Frames.Run(1);
            Assert.IsFalse(encounter.triggered, "too far");
            player.transform.position = new Vector3(0f, 0f, -10f);
            Frames.Run(1);
            Assert.IsTrue(encounter.triggered);
        }

        [Test]
        public void APieceThatNeverShowsItsRivalGivesItBackForAPieceLaidLater()
        {
            RivalEncounter hidden = Piece(2);
            Assert.IsNull(hidden.rival);
            Assert.AreEqual(1, pool.pool.Count);
            Assert.IsFalse(rivalModel.activeSelf);

            clock = 2f;
            RivalEncounter shown = Piece(1);
            Assert.IsTrue(shown.hasRival);
            Assert.IsNotNull(shown.rival);
            Assert.AreSame(rivalModel, shown.rival.gameObject);
            Assert.IsTrue(rivalModel.activeSelf);
            Assert.AreEqual(0, pool.pool.Count);
        }

        [Test]
        public void APieceLaidWithinReachRaisesItsRivalFromBelowIt()
        {
            // Behind the piece and within reach from the first frame on.
            player.transform.position = new Vector3(0f, 0f, -20f);
            rivalModel.transform.position = new Vector3(100f, 100f, 100f);
            RivalEncounter encounter = Piece(1);
            Frames.Run(1);
            Assert.IsTrue(encounter.triggered);
            Assert.AreEqual(new Vector3(0f, -RivalEncounter.HiddenDepth, 0f), rivalModel.transform.position);
            Assert.AreEqual(new Vector3(3f, 3f, 3f), rivalModel.transform.localScale);
        }

        [Test]
        public void WithoutAnyPickupWeightThePieceGetsNoPickupAndTheRivalGoesBack()
        {
            powerups.slots[0].weightLow = 0f;
            RivalEncounter encounter = Piece(1);
            Assert.IsNull(encounter.pickup);
            Assert.IsFalse(encounter.hasRival);
            Frames.Run(1);
            Assert.IsNull(encounter.rival);
            Assert.AreEqual(1, pool.pool.Count);
        }

        [Test]
        public void ANoRivalPieceIsDeactivatedAndGivesItsRivalBack()
        {
            GameObject piece = RaceFixture.Make("piece");
            var encounter = piece.AddComponent<RivalEncounter>();
            encounter.rivalMode = 2;
            Object.DestroyImmediate(powerups.gameObject);
            Frames.Run(1);
            Assert.IsFalse(piece.activeSelf);
            Assert.AreEqual(1, pool.pool.Count);
        }

        [Test]
        public void RivalOddsFollowTheFriendCountWithADefaultWithoutRecords()
        {
            RivalConfig none = KeyedListRegistry.Instance.GetRivalConfig(5);
            Assert.AreEqual(0.2f, none.baseRate);
            Assert.AreEqual(0f, none.rivalChance);
            Assert.AreEqual(0.2f, RaceFixture.Make("piece").AddComponent<RivalEncounter>().GetRivalConfig().baseRate);

            KeyedListRegistry.Reset();
            GameUtility.SetPrefString(KeyedListRegistry.RivalConfigKey,
                "[{\"threshold\":0,\"base_rate\":0.1,\"chance\":0.1},{\"threshold\":3,\"base_rate\":0.3,\"chance\":0.5}," +
                "{\"threshold\":3,\"base_rate\":0.9,\"chance\":0.9},{\"threshold\":10,\"base_rate\":1,\"chance\":1}]");
            Assert.AreEqual(0.1f, KeyedListRegistry.Instance.GetRivalConfig(2).baseRate);
            Assert.AreEqual(0.3f, KeyedListRegistry.Instance.GetRivalConfig(9).baseRate, "the first of equal thresholds");
            KeyedListRegistry.Reset();
            GameUtility.SetPrefString(KeyedListRegistry.RivalConfigKey, "not json");
            Assert.DoesNotThrow(() => KeyedListRegistry.Instance.GetRivalConfig(1));
            KeyedListRegistry.Reset();
        }
    }
}
