using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class WorldGlobeTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        WorldGlobe globe;
        GameObject emptyFace;
        List<object[]> canTurnOn;
        List<object[]> canTurnBack;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GlobeServices.AllUnlocked = false;
            GlobeServices.IsUnlocked = level => true;
            canTurnOn = new List<object[]>();
            canTurnBack = new List<object[]>();
            EventBus.AddListener(GlobeEvents.CanTurnOn, this, p => canTurnOn.Add(Args(p)));
            EventBus.AddListener(GlobeEvents.CanTurnBack, this, p => canTurnBack.Add(Args(p)));
        }

        static object[] Args(EventPayload p)
        {
            var args = new object[p.Count];
            for (int i = 0; i < p.Count; ++i)
                args[i] = p.Get<object>(i);
            return args;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            EventBus.RemoveListenersOf(this);
            GlobeServices.Worlds = () => null;
            GlobeServices.IsUnlocked = level => true;
            foreach (GameObject go in made)
                if (go != null)
                    Object.Destroy(go);
            made.Clear();
            Frames.Run(1);
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        // A globe over the worlds with four face slots and an empty-face template.
        WorldGlobe MakeGlobe(List<IGlobeWorld> worlds)
        {
            GlobeServices.Worlds = () => worlds;
            emptyFace = Make("empty");
            emptyFace.AddComponent<GlobeFace>();
            emptyFace.transform.position = new Vector3(0f, -1000f, 0f);
            GameObject root = Make("globe");
            globe = root.AddComponent<WorldGlobe>();
            globe.emptyFacePrefab = emptyFace;
            for (int k = 0; k < 4; ++k)
            {
                GameObject slot = Make("slot" + k);
                slot.transform.parent = root.transform;
                globe.faceSlots.Add(slot.transform);
            }
            return globe;
        }

        void Build(int world, int anchor = 0)
        {
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(globe.BuildGlobe(world, anchor)));
            foreach (GlobeFace face in globe.faces)
                if (face != null)
                    made.Add(face.gameObject);
        }

        static List<IGlobeWorld> WorldsWithFrontier(int count, int frontier)
        {
            List<IGlobeWorld> worlds = TestGlobeWorld.Many(count);
            if (frontier >= 0)
                worlds[frontier].Levels.Add(new TestGlobeLevel { Id = "locked", Kind = 2 });
            return worlds;
        }

        [TestCase(3, -1, 240f)]
        [TestCase(3, 0, 60f)]
        [TestCase(3, 1, 60f)]
        [TestCase(3, 2, 150f)]
        public void TheMaximumAngleStopsPastTheLastReachableWorld(int count, int frontier, float max)
        {
            MakeGlobe(WorldsWithFrontier(count, frontier));
            GlobeServices.IsUnlocked = level => level.Id != "locked";
            Build(0);
            Assert.AreEqual(frontier, globe.frontierWorld);
            Assert.AreEqual(max, globe.GetMaxAngle(), 1e-4f);
        }

        [Test]
        public void TurningPastEitherEndClampsAndSaysSo()
        {
            MakeGlobe(TestGlobeWorld.Many(3));
            globe.OnGlobeRotated(-10f);
            Assert.AreEqual(0f, globe.Angle);
            Assert.AreEqual(false, canTurnBack[canTurnBack.Count - 1][0]);
            globe.OnGlobeRotated(100f);
            Assert.AreEqual(true, canTurnOn[canTurnOn.Count - 1][0]);
            globe.OnGlobeRotated(500f);
            Assert.AreEqual(240f, globe.Angle);
            CollectionAssert.AreEqual(new object[] { false, 240f }, canTurnOn[canTurnOn.Count - 1]);
        }

        [Test]
        public void StepsWrapAroundTheFourFaces()
        {
            MakeGlobe(TestGlobeWorld.Many(3));
            Build(0);
            globe.currentFace = 3;
            globe.StepFace(0);
            Assert.AreEqual(0, globe.currentFace);
            Assert.AreEqual(3, globe.previousFace);
            globe.StepFace(1);
            Assert.AreEqual(3, globe.currentFace);
            Assert.AreEqual(2, globe.previousFace);
            globe.StepFace(7);
            Assert.AreEqual(3, globe.currentFace);
        }

        [Test]
        public void ABuildStartsTheWindowTwoWorldsBeforeItsTargetAndMissingBundlesShowEmptyFaces()
        {
            MakeGlobe(TestGlobeWorld.Many(10));
            Build(5);
            Assert.AreEqual(3, globe.windowFirstWorld);
            Assert.AreEqual(7, globe.nextWorldToBuild);
            Assert.AreEqual(4, globe.faces.Count);
            Assert.IsTrue(globe.faces.TrueForAll(f => f != null));
            Assert.AreEqual("w3", globe.faces[0].world.Id);
            Assert.AreEqual("empty", globe.faces[0].name);
            Assert.IsTrue(globe.ready);
            Assert.AreEqual(4, FoundationFixture.Logged(0, "WorldGlobe: bundle"));
        }

        // (worlds, target world, faces that get the empty placeholder)
        [TestCase(2, 0, 2)]
        [TestCase(3, 1, 1)]
        [TestCase(1, 1, 3)]
        public void WithFewerThanFourWorldsTheFacesPastTheLastAreEmptyAndTheWindowNeverStartsBelowZero(
            int count, int target, int placeholders)
        {
            MakeGlobe(TestGlobeWorld.Many(count));
            Build(target);
            Assert.AreEqual(0, globe.windowFirstWorld);
            Assert.AreEqual(0, globe.frontWorld);
            Assert.AreEqual(4, globe.faces.Count);
            Assert.IsTrue(globe.faceReady.TrueForAll(ready => ready));
            for (int k = 0; k < 4; ++k)
                Assert.AreEqual(k >= 4 - placeholders, globe.faces[k].world == null, "face " + k);
            Assert.IsTrue(globe.ready);
        }

        [Test]
        public void AMissingSharedBundleLeavesTheScenesLightmapsAlone()
        {
            MakeGlobe(TestGlobeWorld.Many(3));
            LogProbe.LogStart();
            bool called = false;
            Assert.IsTrue(FoundationFixture.RunToEnd(WorldGlobe.PreloadShared(globe, textures => called = true)));
            Assert.IsFalse(called);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "WorldGlobe: bundle " + WorldGlobe.SharedBundleName));
        }

        [TestCase("../secret")]
        [TestCase("a/b")]
        [TestCase("a\\b")]
        [TestCase("")]
        public void BundleNamesThatAreNotPlainFileNamesAreRefused(string name)
        {
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(WorldGlobe.LoadWorldBundle(name)));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "refused bundle name"));
            Assert.AreEqual(0, FoundationFixture.Logged(3, "loading bundle"));
        }

        [Test]
        public void ShiftsMoveTheWindowAndRecycleTheFaceBehindTheFront()
        {
            MakeGlobe(TestGlobeWorld.Many(10));
            Build(0);
            Assert.AreEqual(4, globe.nextWorldToBuild);
            globe.currentFace = 1;
            globe.previousFace = 0;
            GlobeFace recycled = globe.faces[0];
            Assert.IsTrue(FoundationFixture.RunToEnd(globe.ShiftFaces(0, 1)));
            Assert.AreEqual(1, globe.windowFirstWorld);
            Assert.AreEqual(4, globe.nextWorldToBuild);
            Assert.AreEqual("w4", globe.faces[0].world.Id, "world 4 enters the face behind the front");
            Assert.IsTrue(recycled == null);
            Assert.AreEqual(2, globe.currentFace);
            made.Add(globe.faces[0].gameObject);

            globe.currentFace = 0;
            globe.previousFace = 3;
            Assert.IsTrue(FoundationFixture.RunToEnd(globe.ShiftFaces(1, 4)));
            Assert.AreEqual(2, globe.windowFirstWorld);
            Assert.AreEqual(3, globe.currentFace);
            Assert.AreEqual("w2", globe.faces[2].world.Id, "world 2 enters the face before the front");
            made.Add(globe.faces[2].gameObject);
        }

        [Test]
        public void AForwardShiftAtTheEndOfTheWorldsPlacesAnEmptyFace()
        {
            MakeGlobe(TestGlobeWorld.Many(5));
            Build(0);
            globe.currentFace = 1;
            globe.previousFace = 0;
            Assert.IsTrue(FoundationFixture.RunToEnd(globe.ShiftFaces(0, 1)));
            Assert.AreEqual(1, globe.windowFirstWorld);
            Assert.IsNull(globe.faces[0].world);
            made.Add(globe.faces[0].gameObject);
        }

        // (now, target, speed, next)
        [TestCase(10f, 30f, 5f, 15f)]
        [TestCase(10f, 12f, 5f, 12f)]
        [TestCase(30f, 10f, 5f, 25f)]
        [TestCase(10f, 350f, 5f, 5f)]
        [TestCase(350f, 10f, 50f, 370f)]
        public void TurnsApproachTheAnchorTheShortWayWithoutPassingIt(float now, float target, float speed, float next)
        {
            Assert.AreEqual(next, WorldGlobe.ApproachAngle(now, target, speed), 1e-4f);
        }

        [Test]
        public void SettlingAcrossAWorldFromTheWindowStartStepsInPlace()
        {
            MakeGlobe(TestGlobeWorld.Many(10));
            Build(0);
            globe.SettleOnAngle(100f);
            Assert.AreEqual(1, globe.frontWorld);
            Assert.AreEqual(1, globe.currentFace);
            Assert.IsTrue(globe.atWindowStart, "the second world still fits the window");
            Assert.AreEqual(0, globe.windowFirstWorld);

            globe.SettleOnAngle(190f);
            Assert.AreEqual(2, globe.frontWorld);
            Assert.IsFalse(globe.atWindowStart, "the third world needs a shift");
            Assert.IsTrue(Frames.RunUntil(() => globe.windowFirstWorld == 1 && !globe.shiftBusy));
            Assert.AreEqual("w4", globe.faces[0].world.Id);
            made.Add(globe.faces[0].gameObject);
        }

        [Test]
        public void TurningBackAtTheWindowStartOnlyStepsTheFacesAndANegativeAngleChangesNothing()
        {
            MakeGlobe(TestGlobeWorld.Many(10));
            Build(0);
            globe.SettleOnAngle(100f);
            List<GlobeFace> before = new List<GlobeFace>(globe.faces);
            globe.SettleOnAngle(10f);
            Assert.AreEqual(0, globe.frontWorld);
            Assert.AreEqual(0, globe.currentFace);
            Assert.AreEqual(1, globe.lastDirection);
            Frames.Run(5);
            CollectionAssert.AreEqual(before, globe.faces, "no face is reloaded");
            Assert.AreEqual(0, globe.windowFirstWorld);

            globe.SettleOnAngle(-30f);
            Assert.AreEqual(0, globe.frontWorld);
            Assert.AreEqual(0, globe.currentFace);
            Assert.AreEqual(1, globe.lastDirection);
        }
    }
}
