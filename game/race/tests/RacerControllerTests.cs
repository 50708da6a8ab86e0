using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RacerControllerTests : RaceTest
    {
        public const int PowerupSpeedBonus = 25;

        [SetUp]
        public void Begin()
        {
            Frames.Run(1);
        }

        static TestLaneFollower FollowerOf(RacerController racer)
        {
            return racer.GetComponent<TestLaneFollower>();
        }

        [TestCase(false, 20f, 100f, 20f)]
        [TestCase(true, 20f, 100f, 25f)]
        [TestCase(true, 20f, 22f, 22f)]
        [TestCase(false, 120f, 100f, 100f)]
        public void ThePlayerRunsAtTheSessionSpeedWithTheBonusButNeverAboveTheTopSpeed(bool bonus, float speed,
                                                                                        float top, float expected)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.speedBonus = 5f;
            RaceFixture.Session.bonus = bonus;
            RaceFixture.Session.speed = speed;
            RaceFixture.Session.topSpeed = top;
            racer.FixedUpdate();
            Assert.AreEqual(expected, FollowerOf(racer).speed, 1e-4f);
            Assert.AreEqual(0f, racer.speedPercent);
        }

        [Test]
        public void AOneShotSpeedPercentScalesOneStepOnly()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.speedPercent = 150f;
            racer.FixedUpdate();
            Assert.AreEqual(30f, FollowerOf(racer).speed, 1e-4f);
            racer.FixedUpdate();
            Assert.AreEqual(20f, FollowerOf(racer).speed, 1e-4f);
        }

        [Test]
        public void AnImpulseDecaysByOnePercentAndBelowTheFloorBecomesZero()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.impulse = 0.04f;
            racer.FixedUpdate();
            Assert.AreEqual(0f, racer.impulse);
            racer.impulse = 1.0f;
            racer.FixedUpdate();
            Assert.AreEqual(0.99f, racer.impulse, 1e-6f);
            racer.FixedUpdate();
            Assert.AreEqual(0.9801f, racer.impulse, 1e-6f);
        }

        [TestCase(true, 1.5f)]
        [TestCase(false, -0.2f)]
        public void ACurveValueOutsideThePhaseDirectionAddsNothingButTheImpulse(bool duck, float curveValue)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.airborne = true;
            racer.ducking = duck;
            racer.jumping = !duck;
            racer.airCurve = RaceFixture.Constant(curveValue);
            racer.airHeight = 2f;
            racer.airDuration = 10f;
            racer.impulse = 0.5f;
            racer.FixedUpdate();
            Assert.AreEqual(0.495f, racer.airOffset, 1e-5f);
            Assert.AreEqual(0.495f, racer.impulse, 1e-5f);
        }

        [Test]
        public void AJumpLiftsTheRacerAndEndsWithItsEvents()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.JumpEnded, EffectRequest.RequestedEvent);
            racer.Jump();
            racer.FixedUpdate();
            Assert.AreEqual(2f, racer.airOffset, 1e-5f);
            Assert.Greater(FollowerOf(racer).lastOffset.y, 1.9f);
            for (int i = 0; i < 40 && racer.airborne; ++i)
                racer.FixedUpdate();
            Assert.IsFalse(racer.jumping);
            Assert.AreEqual(1, log.Count(RaceEvents.JumpEnded));
            EffectRequest request = log.Of(EffectRequest.RequestedEvent)[0].Get<EffectRequest>(0);
            Assert.AreEqual(EffectRequest.AirPhaseKind, request.kind);
            Assert.IsFalse(request.on);
            racer.FixedUpdate();
            Assert.AreEqual(0f, FollowerOf(racer).lastOffset.y, 1e-5f);
        }

        [Test]
        public void ThePlayerReportsItsVerticalStateEveryStep()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.RacerVerticalState);
            racer.Jump();
            racer.FixedUpdate();
            EventPayload jumping = log.Of(RaceEvents.RacerVerticalState)[0];
            Assert.AreEqual(4f, jumping.Get<float>(0), 1e-4f);
            Assert.AreEqual(0f, jumping.Get<float>(1));
            Assert.AreEqual(2f, jumping.Get<float>(2), 1e-4f);
            Assert.IsFalse(jumping.Get<bool>(3));
            Assert.IsFalse(jumping.Get<bool>(4));
            for (int i = 0; i < 40 && racer.airborne; ++i)
                racer.FixedUpdate();
            EventPayload landing = log.Of(RaceEvents.RacerVerticalState)[log.Count(RaceEvents.RacerVerticalState) - 1];
            Assert.AreEqual(0f, landing.Get<float>(0));
            Assert.IsTrue(landing.Get<bool>(3));
        }

        [TestCase(0.2f, false, true)]
        [TestCase(0.19f, false, false)]
        [TestCase(0.5f, true, false)]
        public void UpdateCountsRidingAtTheThresholdWithoutAJumpAsFlying(float rideHeight, bool jumping, bool flying)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.FlightStarted);
            racer.rideHeight = rideHeight;
            racer.jumping = jumping;
            racer.Update();
            Assert.AreEqual(flying, racer.flying);
            Assert.AreEqual(flying ? 1 : 0, log.Count(RaceEvents.FlightStarted));
        }

        [Test]
        public void TwoRacersCloserThanTheCapsuleHeightArePushedToOppositeSides()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            var loader = new TestAssetLoader();
            loader.racers.Add(opponent.gameObject);
            RaceServices.Loader = loader;
            foreach (RacerController racer in new[] { player, opponent })
                racer.gameObject.AddComponent<CapsuleCollider>().height = 2f;
            player.transform.position = Vector3.zero;
            opponent.transform.position = new Vector3(0.5f, 0f, 0f);
            player.UpdateSeparation();
            opponent.UpdateSeparation();
            Assert.Less(player.sidePush.x, 0f);
            Assert.Greater(opponent.sidePush.x, 0f);

            opponent.transform.position = new Vector3(3f, 0f, 0f);
            Vector3 before = player.sidePush;
            player.UpdateSeparation();
            Assert.Less(player.sidePush.magnitude, before.magnitude);
        }

        // With several devices only the other players' racers push, at 3 per
        // second rather than 5; with none of them near the push fades at the
        // fixed step's rate.
        [Test]
        public void InARaceOfTwoDevicesTheRacerKeepsItsDistanceFromTheOtherPlayersOnly()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController computer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "computer");
            RacerController peer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "peer");
            var loader = new TestAssetLoader();
            loader.racers.Add(computer.gameObject);
            RaceServices.Loader = loader;
            player.gameObject.AddComponent<CapsuleCollider>().height = 2f;
            player.transform.position = Vector3.zero;
            computer.transform.position = new Vector3(0.5f, 0f, 0f);
            player.UpdateSeparation();
            float offline = player.sidePush.x;
            Assert.Less(offline, 0f, "offline the computer racer pushes");

            computer.transform.position = new Vector3(-0.5f, 0f, 0f);
            peer.transform.position = new Vector3(0.5f, 0f, 0f);
            RaceFixture.Session.otherPlayers.Add(peer.transform);
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            try
            {
                player.sidePush = Vector3.zero;
                player.UpdateSeparation();
                Assert.AreEqual(offline * 3f / 5f, player.sidePush.x, 1e-5f,
                                "pushed away from the other player, not towards the computer racer's other side");

                peer.transform.position = new Vector3(3f, 0f, 0f);
                Vector3 before = player.sidePush;
                player.UpdateSeparation();
                Assert.AreEqual(before.x * (1f - Time.fixedDeltaTime), player.sidePush.x, 1e-6f);
            }
            finally
            {
                MultiplayerState.Mode = MultiplayerMode.None;
            }
        }

        [Test]
        public void AnOpponentWithoutAPowerupKeepsItsDriversSpeed()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag);
            FollowerOf(racer).speed = 33f;
            racer.FixedUpdate();
            Assert.AreEqual(33f, FollowerOf(racer).speed);
            racer.boosting = true;
            racer.FixedUpdate();
            Assert.AreEqual(20f, FollowerOf(racer).speed);
        }

        [Test]
        public void ThePlayersDistanceIsAddedToTheRaceAndReported()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.DistanceTravelled);
            racer.transform.position = new Vector3(0f, 0f, 3f);
            racer.FixedUpdate();
            Assert.AreEqual(3f, RaceState.distanceStat, 1e-5f);
            Assert.AreEqual(3f, log.Of(RaceEvents.DistanceTravelled)[0].Get<float>(0), 1e-5f);
        }

        [Test]
        public void WithoutASessionOrAReadyFollowerTheStepDoesNothing()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.impulse = 1f;
            FollowerOf(racer).ready = false;
            racer.FixedUpdate();
            RaceServices.Session = null;
            FollowerOf(racer).ready = true;
            racer.FixedUpdate();
            Assert.AreEqual(1f, racer.impulse);
            Assert.AreEqual(0, FollowerOf(racer).moves);
        }

        [Test]
        public void OffTheTrackTheFollowerIsAttachedAgainInsteadOfMoved()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            FollowerOf(racer).onTrack = false;
            racer.FixedUpdate();
            Assert.AreEqual(1, FollowerOf(racer).attaches);
            Assert.AreEqual(0, FollowerOf(racer).moves);
        }

        [Test]
        public void TheAuraChildsEffectBecomesTheRacersAuraSwitchedOff()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var body = new GameObject("Body");
            body.transform.parent = racer.transform;
            var aura = new GameObject(RacerController.AuraChildName);
            aura.transform.parent = body.transform;
            aura.SetActive(false);
            TestEffect effect = aura.AddComponent<TestEffect>();
            racer.AttachAuraChild();
            Assert.AreSame(effect, racer.auraEffect);
            Assert.AreEqual(racer.gameObject, effect.Owner);
            Assert.IsTrue(aura.activeSelf);
            Assert.AreEqual(1, effect.deactivations);
        }

        [Test]
        public void WithTheAuraRunningTheSpeedTakesThePowerupBonus()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            TestEffect effect = racer.gameObject.AddComponent<TestEffect>();
            racer.auraEffect = effect;
            effect.running = true;
            racer.speedPercent = 150f;
            racer.FixedUpdate();
            Assert.AreEqual(20f * (100f + PowerupSpeedBonus + 150f) / 100f, FollowerOf(racer).speed, 1e-3f);
        }

        [Test]
        public void ADestroyedRacerHearsNoLaterBroadcast()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            Object.Destroy(racer.gameObject);
            Frames.Run(1);
            EventBus.Broadcast(EventDrivenBehaviour.ActionsLockedEvent);
            Assert.IsTrue(racer.canJump);
        }
    }
}
