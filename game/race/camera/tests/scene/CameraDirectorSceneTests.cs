using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The race camera hands the picture to its rig on a graphics device:
    // its own camera is off exactly while the rig's animation runs.
    [TestFixture]
    public class CameraDirectorSceneTests
    {
        readonly TestObjects made = new TestObjects();
        GameObject session;
        CameraDirector raceCamera;
        Camera view;
        CinematicRig rig;

        [SetUp]
        public void Begin()
        {
            session = made.Make("session");
            CameraDirector.SessionObject = () => session;
            GameObject rigObject = made.Make(CameraDirector.RigChildName);
            rigObject.transform.parent = session.transform;
            rig = rigObject.AddComponent<CinematicRig>();
            rig.rigCamera = rigObject.AddComponent<Camera>();
            GameObject host = made.Make("race camera");
            view = host.AddComponent<Camera>();
            raceCamera = host.AddComponent<CameraDirector>();
            SceneProbe.LoopRunFrames(1, 0.02f);
            EventBus.Broadcast(RaceEvents.RaceStart);
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            CameraDirector.SessionObject = () => null;
        }

        static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return new WaitForEndOfFrame();
        }

        [Test]
        public void TheViewCameraIsOffAndTheRigOnExactlyWhileTheRigRuns()
        {
            Assert.AreSame(rig, raceCamera.cinematicRig);
            Assert.AreSame(view, raceCamera.viewCamera);
            Assert.IsFalse(rig.gameObject.activeSelf);
            raceCamera.StartCoroutine(raceCamera.CreateRunWithRig(Frames(3)));
            for (int i = 0; i < 3; ++i)
            {
                Assert.IsFalse(view.enabled, "frame " + i);
                Assert.IsTrue(rig.gameObject.activeSelf, "frame " + i);
                SceneProbe.LoopRunFrames(1, 0.02f);
            }
            Assert.IsTrue(view.enabled);
            Assert.IsFalse(rig.gameObject.activeSelf);
        }

        // From the staging, while the start gate has the race camera's object
        // off, the director's grid view stands where that camera stood and
        // draws; it gives way as the race camera comes back on.
        [Test]
        public void TheGridShowsThroughTheDirectorsViewWhileTheRaceCameraIsOff()
        {
            raceCamera.transform.position = new Vector3(1f, 4f, -9f);
            Assert.IsNull(raceCamera.GridView);
            EventBus.Broadcast(StartGate.RaceStaging);
            raceCamera.gameObject.SetActive(false);
            SceneProbe.LoopRunFrames(3, 0.02f);
            Camera grid = raceCamera.GridView;
            Assert.IsNotNull(grid);
            Assert.IsTrue(grid.enabled && grid.gameObject.activeInHierarchy);
            Assert.AreEqual(new Vector3(1f, 4f, -9f), grid.transform.position);
            Assert.AreEqual(view.depth, grid.depth);
            raceCamera.gameObject.SetActive(true);
            Assert.IsNull(raceCamera.GridView);
            Assert.IsTrue(view.enabled);
        }

        [Test]
        public void TheCinematicDrawsTheRigAboveAndARigWithoutAnimationGivesThePictureBack()
        {
            raceCamera.StartCoroutine(raceCamera.CreatePlayCinematic());
            Assert.AreEqual(CinematicRig.RigDepth, rig.rigCamera.depth);
            SceneProbe.LoopRunFrames(2, 0.02f);
            Assert.IsTrue(view.enabled);
            Assert.IsFalse(rig.gameObject.activeSelf);
        }

        [Test]
        public void ARigRemovedWhileItRunsGivesThePictureBack()
        {
            raceCamera.StartCoroutine(raceCamera.CreateRunWithRig(Frames(10)));
            SceneProbe.LoopRunFrames(2, 0.02f);
            Object.Destroy(rig.gameObject);
            SceneProbe.LoopRunFrames(12, 0.02f);
            Assert.IsTrue(view.enabled);
        }
    }
}
