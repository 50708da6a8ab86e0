using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PresentationComponentTests : ComponentTest
    {
        [Test]
        public void TheTierTable()
        {
            // exact, selector, tier, shown
            var cases = new[]
            {
                new object[] { false, -1, 1, true }, new object[] { false, -1, 2, false },
                new object[] { false, -1, -1, true }, new object[] { true, -1, -1, false },
                new object[] { true, 0, 3, false }, new object[] { true, 0, 2, true },
                new object[] { true, -1, 1, true }, new object[] { true, 1, 3, true },
                new object[] { false, 0, 2, true }, new object[] { false, 0, 1, false },
                new object[] { false, 1, 3, true }, new object[] { false, 1, 2, false },
                new object[] { true, -1, 4, false }, new object[] { true, 0, 4, false }, new object[] { true, 1, 4, false },
                new object[] { false, 0, 4, true }, new object[] { false, 1, 4, true },
            };
            foreach (object[] c in cases)
                Assert.AreEqual(c[3], RewardButton.IsShown((bool)c[0], (int)c[1], (int)c[2]),
                                string.Format("exact {0}, selector {1}, tier {2}", c));
            for (int tier = -1; tier <= 5; ++tier)
            {
                Assert.IsFalse(RewardButton.IsShown(true, 2, tier), "selector 2, tier " + tier);
                Assert.IsFalse(RewardButton.IsShown(false, 2, tier), "selector 2, tier " + tier);
            }
        }

        [Test]
        public void TheButtonWaitsForTheSessionThenDecidesOnce()
        {
            int tier = 2;
            bool ready = false;
            SceneRaceLink.SessionExists = () => true;
            SceneRaceLink.DataReady = () => ready;
            SceneRaceLink.Tier = () => tier;
            GameObject o = Make("button");
            var button = o.AddComponent<RewardButton>();
            button.exactTier = false;
            button.tierSelector = -1;
            Frames.Run(3);
            Assert.IsTrue(o.activeSelf, "keeps its scene state while waiting");

            ready = true;
            Frames.Run(2);
            Assert.IsFalse(o.activeSelf, "tier 2 hides it");
            o.SetActive(true);
            tier = 1;
            Frames.Run(2);
            Assert.IsTrue(o.activeSelf, "a later tier change does nothing");
        }

        [Test]
        public void TheTierLookup()
        {
            int[] thresholds = { 0, 10, 20 };
            int[] values = { 1, 2, 3 };
            var cases = new[] { new[] { 0, 1 }, new[] { 9, 1 }, new[] { 10, 2 }, new[] { 25, 3 }, new[] { -5, 3 } };
            foreach (int[] c in cases)
                Assert.AreEqual(c[1], TierTable.Lookup(thresholds, values, c[0]), "counter " + c[0]);
            Assert.AreEqual(-1, TierTable.Lookup(new int[0], new int[0], 4), "an empty table");
        }

        [Test]
        public void TheRiserHeightByCameraDistance()
        {
            var riser = Make("riser").AddComponent<CameraDistanceRiser>();
            riser.transform.position = new Vector3(4f, 0f, 6f);
            riser.Start();
            var cases = new[] { new[] { 0f, 100f }, new[] { 299f, 1f / 3f }, new[] { 300f, 0f }, new[] { 450f, 0f } };
            foreach (float[] c in cases)
            {
                riser.Place(c[0]);
                AreNear(new Vector3(4f, c[1], 6f), riser.transform.position, "distance " + c[0]);
            }
        }

        [Test]
        public void MirroringAtFiftyButNotFiftyOne()
        {
            Assert.AreEqual(new Vector3(-1f, 1f, 1f), RandomMirror.ScaleFor(0));
            Assert.AreEqual(new Vector3(-1f, 1f, 1f), RandomMirror.ScaleFor(50));
            Assert.AreEqual(Vector3.one, RandomMirror.ScaleFor(51));
        }

        [Test]
        public void KeyPairs()
        {
            var table = Make("table").AddComponent<KeyPairValueTable>();
            table.Set("car", "red", 3);
            table.Set("car", "blue", 0);
            table.Set("car", "red", 7);
            Assert.AreEqual(2, table.entries.Count, "the first match is overwritten");
            Assert.AreEqual(7, table.Get("car", "red"));
            Assert.AreEqual(0, table.Get("car", "blue"));
            Assert.AreEqual(0, table.Get("car", "Red"), "ordinal; a missing pair answers 0");
        }

        [Test]
        public void TheNearestLaneTiesGoToTheEarlierLane()
        {
            var build = new LaneBuilder();
            try
            {
                // Lanes at x = 0, 4, 8.
                SplineGroup group = build.Group("section", 3, 3, 0f);
                Transform probe = Make("probe").transform;
                var cases = new[] { new[] { 2f, 0f }, new[] { 2.1f, 1f }, new[] { 6f, 1f }, new[] { 20f, 2f } };
                foreach (float[] c in cases)
                {
                    probe.position = new Vector3(c[0], 0f, 10f);
                    Assert.AreEqual((int)c[1], NearestLaneFinder.FindNearestLane(group, probe).id, "x " + c[0]);
                }
                Assert.AreEqual(0, Logged(0, "Nearest lane"));
                Assert.IsNull(NearestLaneFinder.FindNearestLane(null, probe));
                Assert.AreEqual(1, Logged(0, "Nearest lane: no lane group"));
            }
            finally
            {
                build.DestroyAll();
            }
        }

        [Test]
        public void TheSectionAroundAnObjectGivesItsLanes()
        {
            var build = new LaneBuilder();
            IndexedChoice.CreateServices();
            SectionGroupRegistry registry = IndexedChoice.GroupRegistry;
            try
            {
                GameObject section = Make("section");
                Make(NearestLaneFinder.SectionMarker, section);
                GameObject prop = Make("prop", Make("props", section));
                prop.transform.position = new Vector3(7f, 0f, 0f);
                SplineGroup older = build.Group("older", 3, 3, 0f), group = build.Group("lanes", 3, 3, 0f);
                older.sectionObject = section;
                group.sectionObject = section;
                registry.Groups.Add(older);
                registry.Groups.Add(group);

                Assert.AreSame(section, NearestLaneFinder.FindSectionRoot(prop.transform));
                Assert.AreSame(group, NearestLaneFinder.FindGroupFor(prop.transform), "the last matching group");
                Assert.AreSame(group.GetSpline(2), NearestLaneFinder.FindNearestLaneFor(prop.transform));

                GameObject stray = Make("stray");
                Assert.IsNull(NearestLaneFinder.FindNearestLaneFor(stray.transform));
                Assert.AreEqual(0, Logged(0, "Nearest lane"), "no section is not an error");
                registry.Groups.Remove(older);
                registry.Groups.Remove(group);
            }
            finally
            {
                build.DestroyAll();
            }
        }
    }
}
