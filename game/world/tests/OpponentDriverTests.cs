using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class OpponentDriverTests : TrackTest
    {

        static OpponentDriver MakeDriver(string name = "opponent", int lane = 1)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, name);
            racer.GetComponent<TestLaneFollower>().lane = lane;
            var driver = racer.gameObject.AddComponent<OpponentDriver>();
            Frames.Run(1);
            return driver;
        }

        static void Wall(float x)
        {
            GameObject wall = RaceFixture.Make("wall");
            wall.transform.position = new Vector3(x, 0f, 60f);
            wall.layer = TestTrackLayers.Sensed;
            wall.AddComponent<BoxCollider>().size = new Vector3(2f, 4f, 2f);
        }

        // An idle racer in an outer lane moves inwards; in the middle lane it
        // moves away from the side whose ray meets an obstacle, the left ray
        // tested first.
        [TestCase(0, false, false, 1f)]
        [TestCase(2, true, true, -1f)]
        [TestCase(1, true, false, 1f)]
        [TestCase(1, false, true, -1f)]
        [TestCase(1, true, true, 1f)]
        public void AnIdleRacerChangesLaneAwayFromObstacles(int lane, bool leftWall, bool rightWall, float step)
        {
            if (leftWall)
                Wall(-5f);
            if (rightWall)
                Wall(5f);
            OpponentDriver driver = MakeDriver("opponent", lane);
            driver.racer.transform.position = Vector3.zero;
            driver.racer.transform.rotation = Quaternion.identity;
            Frames.Run(1);
            driver.PickLaneChange();
            Assert.AreEqual(step, driver.horizontalStep);
            Assert.AreEqual(step, driver.rememberedDirection);
        }

        // A road of four lanes: the outer right lane is no middle lane, so
        // whatever its rays meet the racer turns inwards, never off the road.
        [TestCase(true, false)]
        [TestCase(false, true)]
        [TestCase(true, true)]
        public void OnAFourLaneRoadTheOuterLaneTurnsInwards(bool leftWall, bool rightWall)
        {
            OpponentDriver driver = MakeDriver("opponent", 3);
            driver.GetComponent<TestLaneFollower>().laneCount = 4;
            Frames.Run(1);
            // The follower keeps the racer on its lane: the walls go beside it.
            float x = driver.transform.position.x;
            if (leftWall)
                Wall(x - 5f);
            if (rightWall)
                Wall(x + 5f);
            Frames.Run(1);
            driver.PickLaneChange();
            Assert.AreEqual(-1f, driver.horizontalStep);
            Assert.AreEqual(-1f, driver.rememberedDirection);
        }

        [Test]
        public void TheSensorIsPutBackOnTheRacerOnlyWhenItHasLeftIt()
        {
            OpponentDriver driver = MakeDriver();
            Transform racer = driver.racer.transform;
            Transform sensor = driver.sensor.transform;
            // The controller places the racer on its lane every frame, which marks the sensor too.
            driver.racer.enabled = false;
            Frames.Run(2);
            racer.hasChanged = false;
            sensor.hasChanged = false;
            Frames.Run(3);
            Assert.IsFalse(racer.hasChanged, "the racer stands");
            Assert.IsFalse(sensor.hasChanged, "a sensor on the racer's origin is left alone");
            sensor.localPosition = new Vector3(0f, 1f, 2f);
            sensor.localRotation = Quaternion.Euler(0f, 30f, 0f);
            Frames.Run(1);
            Assert.AreEqual(Vector3.zero, sensor.localPosition);
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.identity, sensor.localRotation), 1e-3f);
        }

        [Test]
        public void IdlingFiveSecondsStartsALaneChange()
        {
            OpponentDriver driver = MakeDriver("opponent", 0);
            var follower = driver.GetComponent<TestLaneFollower>();
            Frames.Run(200);
            Assert.AreEqual(0, follower.lane, "4 s idle");
            Assert.IsTrue(Frames.RunUntil(() => follower.lane == 1, 60));
        }

        [Test]
        public void TwoLaneChangesInTheMemoryGoTheSameWay()
        {
            OpponentDriver driver = MakeDriver();
            driver.transform.position = new Vector3(0f, -500f, 0f);
            driver.PickLaneChange();
            float first = driver.horizontalStep;
            for (int i = 0; i < 10; ++i)
            {
                driver.PickLaneChange();
                Assert.AreEqual(first, driver.horizontalStep);
            }
        }

        [Test]
        public void TheReactionChanceFallsPerObstacleDownToTheDifficultyChance()
        {
            OpponentServices.DifficultyChance = () => 88;
            OpponentDriver driver = MakeDriver();
            float[] expected = { 95f, 90f, 88f, 88f };
            foreach (float chance in expected)
            {
                driver.lastObstacle = driver.sensedObstacle;
                driver.sensedObstacle = TestTrackLayers.MakeUnder<BreakableObstacle>("row", Vector3.zero);
                driver.RollReaction();
                Assert.AreEqual(chance, driver.reactionChance);
            }
            driver.lastObstacle = driver.sensedObstacle;
            Assert.IsFalse(driver.RollReaction(), "the same obstacle again");
            driver.sensedObstacle = null;
            driver.lastObstacle = null;
            Assert.IsFalse(driver.RollReaction(), "no obstacle twice");
            Assert.AreEqual(88f, driver.reactionChance);
        }

        [Test]
        public void AnObstacleBothJumpableAndSlidableIsACoinToss()
        {
            OpponentDriver driver = MakeDriver();
            var obstacle = TestTrackLayers.MakeUnder<BreakableObstacle>("row", Vector3.zero);
            obstacle.reportFlag1 = true;
            obstacle.reportFlag2 = true;
            driver.sensedObstacle = obstacle;
            var seen = new HashSet<int>();
            for (int i = 0; i < 50; ++i)
            {
                Assert.IsTrue(driver.TryDodge());
                Assert.AreEqual((float)driver.lastDodgeChoice, driver.verticalStep);
                seen.Add(driver.lastDodgeChoice);
            }
            Assert.AreEqual(2, seen.Count);
            obstacle.reportFlag2 = false;
            driver.TryDodge();
            Assert.AreEqual(1f, driver.verticalStep);
        }

        [Test]
        public void AbilitiesStartedTogetherRunFiveSecondsApartInStartOrder()
        {
            var drivers = new List<OpponentDriver> { MakeDriver("a"), MakeDriver("b"), MakeDriver("c") };
            var times = new List<KeyValuePair<GameObject, float>>();
            EventBus.AddListener(RacerEvents.UseAbility, this,
                                 p => times.Add(new KeyValuePair<GameObject, float>(p.Get<GameObject>(0), Time.time)));
            Frames.Run(260);
            foreach (OpponentDriver driver in drivers)
                driver.StartAbility();
            Assert.IsTrue(Frames.RunUntil(() => times.Count == 3, 900));
            for (int i = 0; i < 3; ++i)
                Assert.AreEqual(drivers[i].gameObject, times[i].Key);
            Assert.GreaterOrEqual(times[1].Value - times[0].Value, 5f - 1e-3f);
            Assert.GreaterOrEqual(times[2].Value - times[1].Value, 5f - 1e-3f);
        }

        [Test]
        public void AnElapsedTimeOfExactlyTheCooldownDoesNotWaitAndTheNextInTheFrameWaitsTheWholeCooldown()
        {
            OpponentDriver first = MakeDriver("a");
            OpponentDriver second = MakeDriver("b");
            var times = new Dictionary<GameObject, float>();
            EventBus.AddListener(RacerEvents.UseAbility, this, p => times[p.Get<GameObject>(0)] = Time.time);
            Frames.Run(100);
            // A cooldown of about two seconds that the elapsed time equals exactly.
            OpponentDriver.lastAbilityTime = Time.time - 2f;
            float cooldown = Time.time - OpponentDriver.lastAbilityTime;
            OpponentTuning.Instance.decisionCooldown = cooldown;
            try
            {
                float start = Time.time;
                first.StartAbility();
                Assert.IsTrue(times.ContainsKey(first.gameObject), "no wait");
                second.StartAbility();
                Assert.IsTrue(Frames.RunUntil(() => times.ContainsKey(second.gameObject), 200));
                Assert.GreaterOrEqual(times[second.gameObject] - start, cooldown - 1e-4f);
                Assert.Less(times[second.gameObject] - start, cooldown + 2 * Frames.Step);
            }
            finally
            {
                OpponentTuning.Reset();
            }
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AfterARaceEndNoAbilityStartsButChargeReleasesMay(bool first)
        {
            OpponentDriver driver = MakeDriver();
            var log = new EventLog(RacerEvents.UseAbility, ChargeMeter.ReleaseCharge);
            EventBus.Broadcast(first ? RacerController.RaceEndedFirst : RacerController.RaceEndedPlaced, 1);
            driver.StartAbility();
            Assert.IsFalse(driver.usingAbility);
            driver.decisionProfile = new RacerTuning { first = 0.01f, second = 0f, third = 100f };
            driver.decisionTimer = 0f;
            Frames.Run(5);
            Assert.AreEqual(0, log.Count(RacerEvents.UseAbility));
            Assert.Greater(log.Count(ChargeMeter.ReleaseCharge), 0);
        }

        [Test]
        public void TheChargeReleaserWaitsForThePlayerAheadAndCountsItsUses()
        {
            GameObject player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            OpponentDriver driver = MakeDriver();
            driver.chargeReleases = 2;
            driver.transform.position = Vector3.zero;
            var meter = driver.gameObject.AddComponent<ChargeMeter>();
            var releaser = driver.gameObject.AddComponent<OpponentChargeReleaser>();
            driver.gameObject.AddComponent<OpponentActionSet>();
            var log = new EventLog(ChargeMeter.ReleaseCharge);
            player.transform.position = new Vector3(0f, 0f, -20f);
            for (int i = 0; i < 10; ++i)
            {
                meter.fraction = 1f;
                Frames.Run(1);
            }
            Assert.AreEqual(0, log.entries.Count, "the player is behind");
            player.transform.position = new Vector3(0f, 0f, 20f);
            for (int i = 0; i < 10; ++i)
            {
                meter.fraction = 1f;
                Frames.Run(1);
            }
            Assert.AreEqual(2, log.entries.Count);
            Assert.AreEqual(0, driver.chargeReleases);
            Assert.IsNotNull(releaser);
        }

        [Test]
        public void ADestroyedUserInTheSetIsSkipped()
        {
            OpponentDriver driver = MakeDriver();
            var set = driver.gameObject.AddComponent<OpponentActionSet>();
            Frames.Run(1);
            GameObject elsewhere = RaceFixture.Make("elsewhere");
            set.users[1] = elsewhere.AddComponent<OpponentAbilityUser>();
            Object.Destroy(elsewhere);
            Frames.Run(3);
            Assert.IsTrue(set.users[1] == null);
        }

        [Test]
        public void WithoutStatsTheDefaultsStayAndAnErrorIsLogged()
        {
            OpponentDriver driver = MakeDriver();
            Assert.AreEqual(1.1f, driver.fastMultiplier);
            Assert.AreEqual(0.9f, driver.minimumMultiplier);
            Assert.AreEqual(0, driver.abilityUses);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "OpponentDriver: no stats"));
        }

        [TestCase(60f, 3f, 3f, 60f)]
        [TestCase(60f, 10f, 3f, 43f)]
        [TestCase(60f, 3f, 18f, 89.5f)]
        [TestCase(100f, 3f, 18f, 102f)]
        public void TheComputerRacersSpeedFollowsTheTuningFormula(float raceValue, float stat, float bias, float speed)
        {
            Assert.AreEqual(speed, OpponentTuning.Instance.ComputeSpeed(raceValue, stat, bias), 1e-3f);
        }

        // The follower is asked for the tuned speed times the multiplier,
        // less the handicap.
        [TestCase(1f)]
        [TestCase(1.1f)]
        [TestCase(0.5f)]
        public void TheSpeedMultiplierScalesTheTunedSpeedBeforeTheHandicap(float multiplier)
        {
            OpponentDriver driver = MakeDriver();
            driver.playerStat = 3f;
            driver.speedBias = 18f;
            driver.handicap = 2;
            driver.SetSpeedMultiplier(multiplier);
            float tuned = OpponentTuning.Instance.ComputeSpeed(RaceFixture.Session.speed, 3f, 18f);
            Assert.AreEqual(tuned * multiplier - 2f, driver.GetComponent<TestLaneFollower>().speed, 1e-3f);
        }

        sealed class HintedFollower : ScaledFollower, ILaneRecordFollower
        {
            public string LaneRecordName { get { return "tileA"; } }
        }

        static void Spot(Transform list, string name, int lane, float z)
        {
            GameObject spot = RaceFixture.Make(name);
            spot.transform.parent = list;
            spot.transform.position = new Vector3(0f, 0f, z);
            spot.AddComponent<LaneMarker>().lane = lane;
        }

        [Test]
        public void TheNearestHintSpotOfTheTileSetsTheLaneAfterItsCooldown()
        {
            Transform root = RaceFixture.Make("root").transform;
            OpponentServices.TilesetRoot = () => root;
            Transform list = root;
            foreach (string name in new[] { "tileA", OpponentDriver.HintGroupName, OpponentDriver.HintSetName,
                                            OpponentDriver.HintListName })
            {
                Transform child = RaceFixture.Make(name).transform;
                child.parent = list;
                list = child;
            }
            Spot(list, "Other", 0, 1f);
            Spot(list, OpponentDriver.HintSpotB, 0, 30f);
            Spot(list, OpponentDriver.HintSpotA, 2, 10f);
            GameObject go = RaceFixture.Make("opponent");
            go.AddComponent<HintedFollower>();
            var driver = go.AddComponent<OpponentDriver>();
            Frames.Run(1);
            Assert.IsFalse(driver.FollowLaneHints(), "cooling down from the start");
            driver.laneHintTimer = -0.1f;
            Assert.IsTrue(driver.FollowLaneHints());
            Assert.AreEqual(1f, driver.horizontalStep);
            Assert.AreEqual(OpponentTuning.Instance.decisionCooldown, driver.laneHintTimer);
        }

        // With no root installed the tile set's root is the transition
        // manager's own object: a hint spot laid under it sets the lane.
        [Test]
        public void TheTransitionManagersObjectIsTheTileSetRootWhenNoneIsInstalled()
        {
            OpponentServices.TilesetRoot = null;
            GameObject manager = RaceFixture.Make("Tilesets");
            manager.AddComponent<TilesetTransitionManager>();
            Transform list = manager.transform;
            foreach (string name in new[] { "tileA", OpponentDriver.HintGroupName, OpponentDriver.HintSetName,
                                            OpponentDriver.HintListName })
            {
                Transform child = RaceFixture.Make(name).transform;
                child.parent = list;
                list = child;
            }
            Spot(list, OpponentDriver.HintSpotA, 0, 5f);
            Assert.AreSame(manager.transform, OpponentServices.CurrentTilesetRoot());
            GameObject go = RaceFixture.Make("opponent");
            go.AddComponent<HintedFollower>();
            var driver = go.AddComponent<OpponentDriver>();
            Frames.Run(1);
            driver.laneHintTimer = -0.1f;
            Assert.IsTrue(driver.FollowLaneHints());
            Assert.AreEqual(-1f, driver.horizontalStep);
            Object.DestroyImmediate(manager);
            Assert.IsNull(OpponentServices.CurrentTilesetRoot(), "no manager, no root");
        }

        // A lane follower's lane record is its lane's group, by name.
        [Test]
        public void ASplineFollowersLaneRecordIsItsLanesGroup()
        {
            GameObject section = RaceFixture.Make("RidgeCollapse");
            section.AddComponent<SplineGroup>();
            GameObject laneObject = RaceFixture.Make("Lane1");
            laneObject.transform.parent = section.transform;
            var lane = laneObject.AddComponent<Spline>();
            var follower = RaceFixture.Make("follower").AddComponent<SplineFollower>();
            Frames.Run(1);
            Assert.IsNull(follower.LaneRecordName, "no lane, no record");
            follower.spline = lane;
            Assert.AreEqual("RidgeCollapse", follower.LaneRecordName);
        }
    }
}
