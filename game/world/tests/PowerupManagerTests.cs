using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class PowerupManagerTests : RaceTest
    {
        PowerupManager manager;
        float clock;
        GameObject[] prefabs;

        [SetUp]
        public void Begin()
        {
            PowerupServices.Clear();
            PowerupServices.RaceClock = () => clock;
            clock = 1f;
        }

        [TearDown]
        public void End()
        {
            PowerupServices.Clear();
            if (manager != null)
                Object.DestroyImmediate(manager.gameObject);
        }

        void Make(string tuning)
        {
            if (tuning != null)
                GameUtility.SetPrefString(PowerupManager.TuningKey, tuning);
            manager = RaceFixture.Make("powerups").AddComponent<PowerupManager>();
            prefabs = new GameObject[PowerupManager.KindCount];
            for (int i = 0; i < prefabs.Length; ++i)
                prefabs[i] = RaceFixture.Make("prefab" + i);
            manager.prefabs = prefabs;
            Frames.Run(1);
        }

        // Kind i weighs i + 1 (0 with noWeights) and cools down for 10 s.
        static string Tuning(bool noWeights)
        {
            var text = new System.Text.StringBuilder("{\"kinds\":[");
            for (int i = 0; i < PowerupManager.KindCount; ++i)
                text.Append(i == 0 ? "" : ",").Append("{\"weight_low\":").Append(noWeights ? 0 : i + 1)
                    .Append(",\"weight_high\":").Append(noWeights ? 0 : 100).Append(",\"cooldown\":10}");
            return text.Append("]}").ToString();
        }

        [TestCase(null)]
        [TestCase("not json")]
        [TestCase("[1, 2]")]
        [TestCase("{\"kinds\": 5}")]
        public void AnAbsentOrMalformedTuningLeavesZeroWeightsAndKindZero(string tuning)
        {
            GameUtility.SetPrefString(PowerupManager.TuningKey, tuning ?? string.Empty);
            Make(null);
            foreach (PowerupManager.PowerUpData slot in manager.slots)
                Assert.AreEqual(0f, slot.GetWeight() + slot.GetCooldown());
            Assert.AreSame(prefabs[0], manager.TryGrant(PowerupKind.None));
            Assert.IsNull(manager.TryGrant(PowerupKind.Kind5), "a named kind without weight");
        }

        [Test]
        public void ExtraTuningRecordsAreIgnoredAndMissingKeysReadZero()
        {
            Make("{\"kinds\":[{\"weight_low\":2}," + string.Join(",", new string[13]).Replace(",", "{},") + "{}]}");
            Assert.AreEqual(2f, manager.slots[0].weightLow);
            Assert.AreEqual(0f, manager.slots[0].cooldown);
            Assert.AreEqual(PowerupKind.Kind11, manager.slots[11].kind);
        }

        [TestCase(-1)]
        [TestCase(13)]
        [TestCase(100)]
        public void AKindOutsideTheTwelveIsRefused(int kind)
        {
            Make(Tuning(false));
            Assert.IsNull(manager.TryGrant((PowerupKind)kind));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "PowerupManager"));
        }

        [Test]
        public void AGrantedKindWaitsStrictlyPastItsCooldown()
        {
            Make(Tuning(false));
            clock = 5f;
            Assert.AreSame(prefabs[3], manager.TryGrant(PowerupKind.Kind3));
            Assert.AreEqual(5f, manager.slots[3].lastGrantTime);
            clock = 15f;
            Assert.IsFalse(manager.IsKindAvailable(PowerupKind.Kind3), "exactly t + cooldown");
            clock = 15.01f;
            Assert.IsTrue(manager.IsKindAvailable(PowerupKind.Kind3));
        }

        [Test]
        public void NoKindIsGrantedBeforeTheContentsStartTimeOrWhileAllCoolDown()
        {
            Make("{\"kinds\":[{\"weight_low\":1,\"cooldown\":10}]}");
            var content = new RaceContentRules { powerupStartTime = 3f };
            PowerupServices.ContentRules = id => content;
            clock = 2f;
            Assert.IsNull(manager.TryGrant(PowerupKind.None));
            clock = 3f;
            for (int i = 0; i < PowerupManager.KindCount; ++i)
                manager.MarkGranted((PowerupKind)i);
            Assert.IsFalse(manager.CanGrantAny(), "kinds without cooldown pass only after the clock moves");
            clock = 3.01f;
            Assert.IsTrue(manager.CanGrantAny());
        }

        [Test]
        public void AHintWithChance99AlwaysWins()
        {
            Make(Tuning(false));
            PowerupServices.Hint = () => new PowerupHint { enabled = true, chance = 99f, kind = PowerupKind.Kind7 };
            for (int i = 0; i < 200; ++i)
                Assert.AreEqual(PowerupKind.Kind7, manager.PickKind());
            PowerupServices.Hint = () => new PowerupHint { enabled = true, chance = 0f, kind = PowerupKind.Kind7 };
            manager.slots[7].weightLow = 0f;
            for (int i = 0; i < 200; ++i)
                Assert.AreNotEqual(PowerupKind.Kind7, manager.PickKind());
        }

        [Test]
        public void KindNineIsNeverPickedWhileThePlayerIsInMovementStateOne()
        {
            Make("{\"kinds\":[{},{},{},{},{},{},{},{},{},{\"weight_low\":100},{\"weight_low\":1}]}");
            PowerupServices.PlayerMovementState = () => 1;
            for (int i = 0; i < 100; ++i)
                Assert.AreEqual(PowerupKind.Kind10, manager.PickWeightedKind());
            PowerupServices.PlayerMovementState = () => 0;
            int nines = 0;
            for (int i = 0; i < 100; ++i)
                if (manager.PickWeightedKind() == PowerupKind.Kind9)
                    ++nines;
            Assert.Greater(nines, 80);
        }

        [Test]
        public void AForcedKindWhoseChanceIsBelowTheRollStillJoinsTheCandidates()
        {
            Make("{\"kinds\":[{},{},{},{\"weight_low\":1}]}");
            string forcedName = PowerupManager.NameOf(PowerupKind.Kind3);
            Assert.AreEqual(PowerupKind.Kind3, PowerupManager.KindFromName(forcedName));
            PowerupServices.ContentRules = id => new RaceContentRules
            {
                forcedPowerupName = forcedName, forcedPowerupChance = -1f,
            };
            Assert.AreEqual(PowerupKind.Kind3, manager.PickWeightedKind(), "the only weighted candidate");
            PowerupServices.MissionStage = () => 3;
            PowerupServices.ContentRules = id => new RaceContentRules
            {
                forcedPowerupName = forcedName, forcedPowerupChance = 1f,
            };
            Assert.AreEqual(PowerupKind.Kind0, manager.PickWeightedKind(), "late stage: no weight, no forcing");
            PowerupServices.MissionStage = () => 2;
            manager.slots[3].weightLow = 0f;
            Assert.AreEqual(PowerupKind.Kind3, manager.PickWeightedKind(), "forced at the early stage");
        }

        [TestCase("PowerupA", PowerupKind.Kind11)]
        [TestCase("PowerupB", PowerupKind.Kind0)]
        [TestCase("PowerupE", PowerupKind.Kind8)]
        [TestCase("PowerupL", PowerupKind.Kind9)]
        [TestCase("powerupa", PowerupKind.None)]
        [TestCase(null, PowerupKind.None)]
        public void KindNamesMapInTableOrder(string name, PowerupKind kind)
        {
            Assert.AreEqual(kind, PowerupManager.KindFromName(name));
        }

        [Test]
        public void ATrackPieceRequestWithoutWeightsGetsNoPickupAndOneWarning()
        {
            Make(Tuning(true));
            Assert.IsNull(manager.GetPrefab(PowerupKind.None));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "no power-up kind has weight"));
            foreach (PowerupManager.PowerUpData slot in manager.slots)
                Assert.AreEqual(0f, slot.lastGrantTime, "nothing was handed out");
            Assert.AreEqual(PowerupKind.None, manager.PickRandomType());
        }

        [Test]
        public void ATrackPieceGetsAWeightedKindAndANeverUsedKindIsAvailableDespiteItsCooldown()
        {
            Make("{\"kinds\":[{},{},{\"weight_low\":1,\"cooldown\":1000}]}");
            clock = 0.5f;
            Assert.IsTrue(manager.IsKindAvailable(PowerupKind.Kind2));
            Assert.AreSame(prefabs[2], manager.GetPrefab(PowerupKind.None));
            Assert.AreEqual(0.5f, manager.slots[2].lastGrantTime);
            clock = 2f;
            Assert.IsFalse(manager.IsKindAvailable(PowerupKind.Kind2));
        }

        [TestCase("PowerupA", PowerupKind.Kind11)]
        [TestCase("POWERUPA", PowerupKind.Kind11)]
        [TestCase("powerupl", PowerupKind.Kind9)]
        [TestCase("PowerupZ", PowerupKind.None)]
        [TestCase(null, PowerupKind.None)]
        public void TrackPieceKindNamesIgnoreLetterCase(string name, PowerupKind kind)
        {
            Assert.AreEqual(kind, PowerupManager.TypeFromName(name));
        }

        [Test]
        public void ABoxSpawnedAtARacerIsAnchoredToIt()
        {
            Make(Tuning(false));
            GameObject prefab = RaceFixture.Make("boxPrefab");
            prefab.AddComponent<PowerupBox>();
            prefab.SetActive(false);
            manager.boxPrefab = prefab;
            GameObject anchor = RaceFixture.Make("anchor");
            anchor.transform.position = new Vector3(1f, 2f, 3f);
            GameObject box = manager.SpawnBoxAt(anchor);
            RaceFixture.created.Add(box);
            Assert.AreEqual(anchor.transform.position, box.transform.position);
            Assert.AreSame(anchor, box.GetComponent<PowerupBox>().anchor);
        }

        // The spot waits for the player's racer itself: not a computer racer,
        // not another part carrying the player's tag; it drops one box per
        // laying of its piece.
        [Test]
        public void ASpotDropsOneBoxAtItsAnchorWhenThePlayersRacerRidesIn()
        {
            Make(Tuning(false));
            GameObject prefab = RaceFixture.Make("boxPrefab");
            prefab.AddComponent<PowerupBox>();
            prefab.SetActive(false);
            manager.boxPrefab = prefab;
            var spot = RaceFixture.Make("spot").AddComponent<AnchoredBoxSpot>();
            spot.anchor = RaceFixture.Make("Box Anchor");
            GameObject player = RaceFixture.Make("Player");
            player.tag = RacerTags.PlayerTag;
            player.AddComponent<RacerController>();
            var playerCollider = player.AddComponent<BoxCollider>();
            GameObject sensor = RaceFixture.Make("sensor");
            sensor.tag = RacerTags.PlayerTag;
            var sensorCollider = sensor.AddComponent<BoxCollider>();
            GameObject computer = RaceFixture.Make("Computer1");
            computer.tag = RacerTags.OpponentTag;
            computer.AddComponent<RacerController>();
            var computerCollider = computer.AddComponent<BoxCollider>();

            spot.OnTriggerEnter(computerCollider);
            spot.OnTriggerEnter(sensorCollider);
            Assert.AreEqual(0, FoundationFixture.Logged(3, "AnchoredBoxSpot: a box at"));
            spot.OnTriggerEnter(playerCollider);
            spot.OnTriggerEnter(playerCollider);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "AnchoredBoxSpot: a box at Box Anchor"));
            spot.gameObject.SetActive(false);
            spot.gameObject.SetActive(true);
            spot.OnTriggerEnter(playerCollider);
            Assert.AreEqual(2, FoundationFixture.Logged(3, "AnchoredBoxSpot: a box at Box Anchor"), "laid again");
            foreach (PowerupBox box in Object.FindObjectsOfType<PowerupBox>())
                if (box.anchor == spot.anchor)
                    RaceFixture.created.Add(box.gameObject);
        }
    }
}
