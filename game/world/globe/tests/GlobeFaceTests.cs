using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class GlobeFaceTests
    {
        GameObject root;
        GameObject prefab;
        GlobeFace face;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            root = new GameObject("face");
            face = root.AddComponent<GlobeFace>();
            for (int i = 0; i < 2; ++i)
            {
                var anchor = new GameObject("anchor" + i);
                anchor.transform.parent = root.transform;
                anchor.transform.position = new Vector3(i * 10f, 0f, 0f);
                face.anchors.Add(anchor);
            }
            prefab = new GameObject("marker");
            prefab.AddComponent<TestLevelMarker>();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.Destroy(root);
            Object.Destroy(prefab);
            Frames.Run(1);
        }

        static TestGlobeLevel Level(string id, int anchor)
        {
            return new TestGlobeLevel { Id = id, AnchorIndex = anchor };
        }

        [Test]
        public void LevelsGetMarkersAtTheirAnchorsAndAnAnchorPastTheEndGetsNone()
        {
            var world = new TestGlobeWorld { Id = "w", Levels = new List<IGlobeLevel> { Level("a", 1), Level("b", 2), Level("c", 1), Level("d", 0) } };
            face.SetWorld(world, prefab);
            Assert.AreEqual(3, face.markers.Count);
            CollectionAssert.AreEqual(new[] { "a", "c", "d" }, face.markers.ConvertAll(m => ((TestLevelMarker)m).level.Id));
            Assert.AreSame(face.anchors[1].transform, face.markers[0].transform.parent);
            Assert.AreSame(face.anchors[1].transform, face.markers[1].transform.parent, "two levels share an anchor");
            Assert.AreEqual(new Vector3(10f, 0f, 0f), face.markers[0].transform.position);
        }

        [Test]
        public void AnchorsOutOfRangeOrWithoutAWorldLogAndGiveNothing()
        {
            LogProbe.LogStart();
            Assert.AreEqual(Vector3.zero, face.AnchorPosition(0));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "GlobeFace: no world"));
            face.SetWorld(new TestGlobeWorld { Id = "w", Levels = new List<IGlobeLevel>() }, prefab);
            Assert.AreEqual(new Vector3(10f, 0f, 0f), face.AnchorPosition(1));
            Assert.AreEqual(Vector3.zero, face.AnchorPosition(2));
            Assert.IsNull(face.AnchorTransform(-1));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "anchor -1 of 2"));
        }
    }
}
