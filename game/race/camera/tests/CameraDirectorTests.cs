using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race camera's rig search below a stand-in race session object and
    // the rig's animation on the script host's rider controller. The camera
    // switch itself needs a graphics device: tests/scene/.
    [TestFixture]
    public class CameraDirectorTests : RaceTest
    {
        GameObject session;
        CameraDirector raceCamera;

        [SetUp]
        public void Begin()
        {
            session = null;
            CameraDirector.SessionObject = () => session;
            raceCamera = RaceFixture.Make("race camera").AddComponent<CameraDirector>();
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            CameraDirector.SessionObject = () => null;
        }

        GameObject MakeRigChild()
        {
            session = session ?? RaceFixture.Make("session");
            GameObject rigObject = RaceFixture.Make(CameraDirector.RigChildName);
            rigObject.transform.parent = session.transform;
            return rigObject;
        }

        // A rig whose animator plays the rider's states: trigger and state
        // path are the rider's.
        CinematicRig MakeAnimatedRig(GameObject rigObject = null)
        {
            rigObject = rigObject ?? RaceFixture.Make("rig");
            new GameObject("Hips").transform.parent = rigObject.transform;
            var rig = rigObject.AddComponent<CinematicRig>();
            rig.rigAnimator = rigObject.AddComponent<Animator>();
            AnimatorProbe.AnimatorAttachRider(rig.rigAnimator);
            // Held where each frame of the test poses it.
            rig.rigAnimator.speed = 0f;
            rig.trigger = "Jump";
            rig.statePath = "Base Layer.Run";
            return rig;
        }

        static void Pose(CinematicRig rig, string state, float normalizedTime)
        {
            rig.rigAnimator.Play(state, 0, normalizedTime);
            AnimatorProbe.AnimatorStep(rig.rigAnimator, 0f);
        }

        [Test]
        public void TheRigIsSearchedFrameByFrameAndHiddenOnceFound()
        {
            Frames.Run(3);
            Assert.IsNull(raceCamera.cinematicRig, "no session yet");
            GameObject child = MakeRigChild();
            Frames.Run(3);
            Assert.IsNull(raceCamera.cinematicRig, "a child without the rig is waited on");
            child.AddComponent<CinematicRig>();
            Frames.Run(1);
            Assert.IsNotNull(raceCamera.cinematicRig);
            Assert.IsFalse(child.activeSelf);
        }

        [Test]
        public void TheAnimationEndsOnTheFirstFrameOfItsStateAtEightyFivePercent()
        {
            CinematicRig rig = MakeAnimatedRig();
            bool done = false;
            raceCamera.StartCoroutine(Wrap(rig.CreatePlayAnimation(), () => done = true));
            // (state, normalized time, over after the frame)
            object[,] frames = { { "Run", 0.5f, false }, { "Idle", 0.95f, false }, { "Run", 0.84f, false }, { "Run", 0.85f, true } };
            for (int i = 0; i < frames.GetLength(0); ++i)
            {
                Pose(rig, (string)frames[i, 0], (float)frames[i, 1]);
                Frames.Run(1);
                Assert.AreEqual((bool)frames[i, 2], done, "frame " + i);
            }
        }

        [Test]
        public void ARigRemovedWhileItPlaysEndsItsAnimationQuietly()
        {
            CinematicRig rig = MakeAnimatedRig();
            bool done = false;
            raceCamera.StartCoroutine(Wrap(rig.CreatePlayAnimation(), () => done = true));
            Pose(rig, "Run", 0.1f);
            Frames.Run(2);
            Object.Destroy(rig.gameObject);
            Frames.Run(2);
            Assert.IsTrue(done);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        static System.Collections.IEnumerator Wrap(System.Collections.IEnumerator inner, System.Action done)
        {
            while (inner.MoveNext())
                yield return inner.Current;
            done();
        }

        // The rig is the finish's: the start shows the lined-up racers for
        // the fixed time, rig or not.
        [Test]
        public void WithARigTheStartSequenceStillShowsTheLineUpForItsTime()
        {
            GameObject child = MakeRigChild();
            CinematicRig rig = MakeAnimatedRig(child);
            Frames.Run(1);
            Assert.AreSame(rig, raceCamera.cinematicRig);
            raceCamera.startSequenceSeconds = 0f;
            var log = new EventLog(CameraDirector.StartSequenceStarted, CameraDirector.StartSequenceEnded);
            raceCamera.StartCoroutine(raceCamera.StartSequence());
            Assert.IsFalse(rig.gameObject.activeSelf, "the rig stays hidden");
            Frames.Run(2);
            Assert.AreEqual(1, log.Count(CameraDirector.StartSequenceEnded));
            Assert.IsFalse(rig.gameObject.activeSelf);
        }

        // Behind the player at the offset, level with the road whatever the
        // racer's height; before the podium once it has started and shows.
        [Test]
        public void TheCameraFollowsThePlayerAndStandsBeforeTheShownPodium()
        {
            GameObject player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            player.transform.position = new Vector3(1.5f, 2f, 40f);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(1.5f, 4f, 31f), raceCamera.transform.position);
            player.transform.position = new Vector3(-1.5f, 0f, 60f);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(-1.5f, 4f, 51f), raceCamera.transform.position);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "CameraDirector: following player"));
            var podium = RaceFixture.Make("podium").AddComponent<PodiumLogic>();
            podium.transform.position = new Vector3(0f, 0f, 500f);
            EventBus.Broadcast(PodiumLogic.PodiumStarted);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(-1.5f, 4f, 51f), raceCamera.transform.position, "until the podium shows");
        }

        [Test]
        public void ACinematicBeforeTheRigWasFoundIsLoggedAndEndsAtOnce()
        {
            Assert.IsNull(raceCamera.StartCoroutine(raceCamera.CreatePlayCinematic()));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        [Test]
        public void WithoutItsOwnCameraTheControllerSwitchesOff()
        {
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.IsNull(raceCamera.viewCamera);
            Assert.IsFalse(raceCamera.enabled);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        // A stand-in for the camera's image effect: only its switch is looked at.
        public sealed class EffectProbe : MonoBehaviour
        {
        }

        [Test]
        public void ThePlayersBoostSwitchesTheBoostEffectOnForAsLongAsItRuns()
        {
            GameObject player = RaceFixture.Make("player");
            GameObject computer = RaceFixture.Make("computer");
            RaceFixture.Session.player = player;
            var effect = raceCamera.gameObject.AddComponent<EffectProbe>();
            effect.enabled = false;
            raceCamera.boostEffect = effect;

            EventBus.Broadcast(RaceEvents.BoostStarted, computer);
            Assert.IsFalse(effect.enabled, "a computer racer's boost is not the player's");
            EventBus.Broadcast(RaceEvents.BoostStarted, player);
            Assert.IsTrue(effect.enabled);
            EventBus.Broadcast(RaceEvents.BoostEnded, computer, computer.tag);
            Assert.IsTrue(effect.enabled, "the computer's boost ending leaves the player's on");
            EventBus.Broadcast(RaceEvents.BoostEnded, player, player.tag);
            Assert.IsFalse(effect.enabled);
        }

        [Test]
        public void WithoutARaceSessionOrAnEffectABoostChangesNothing()
        {
            GameObject player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            EventBus.Broadcast(RaceEvents.BoostStarted, player);
            var effect = raceCamera.gameObject.AddComponent<EffectProbe>();
            effect.enabled = false;
            raceCamera.boostEffect = effect;
            RaceServices.Session = null;
            EventBus.Broadcast(RaceEvents.BoostStarted, player);
            EventBus.Broadcast(RaceEvents.BoostStarted);
            Assert.IsFalse(effect.enabled);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }
    }
}
