using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The menus, saved lists and catalogue as the world map screen asks for them.
    public sealed class TestWorldMapServices : IWorldMapServices
    {
        public string CurrentLevelId { get; set; }
        public string DefaultLevelId { get; set; }
        public string DefaultLinkedLevelId { get; set; }
        public int ProgressCount { get; set; }
        public List<string> FocusList { get; set; }
        public List<string> MissionIds { get; set; }
        public Dictionary<string, string> groups = new Dictionary<string, string>();
        public List<string> AnnouncedLevels { get; set; }
        public string FinalContentLevelId { get; set; }
        public HashSet<string> completed = new HashSet<string>();
        public readonly List<string> shown = new List<string>();
        public int saves;

        public TestWorldMapServices()
        {
            CurrentLevelId = DefaultLevelId = string.Empty;
            FocusList = new List<string>();
            MissionIds = new List<string>();
            AnnouncedLevels = new List<string>();
        }

        public string MissionGroupOf(string missionId)
        {
            string group;
            return groups.TryGetValue(missionId, out group) ? group : null;
        }

        public bool IsCompleted(string levelId) { return completed.Contains(levelId); }
        public void Save() { ++saves; }

        public IEnumerator ShowPopup(string popup, object argument)
        {
            shown.Add(popup + " " + argument);
            yield return null;
        }
    }

    [TestFixture]
    public class WorldMapScreenTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        TestWorldMapServices services;
        WorldGlobe globe;
        GameObject reward;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestWorldMapServices();
            WorldMapScreen.Services = services;
            List<IGlobeWorld> worlds = TestGlobeWorld.Many(3);
            worlds[1].Levels.Add(new TestGlobeLevel { Id = "L1", AnchorIndex = 2 });
            GlobeServices.Worlds = () => worlds;
            globe = Make("globe").AddComponent<WorldGlobe>();
            reward = Make("reward");
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Object.Destroy(go);
            made.Clear();
            Frames.Run(1);
            GlobeServices.Worlds = () => null;
            WorldMapScreen.Services = null;
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        WorldMapScreen Screen()
        {
            GameObject go = Make("screen");
            go.SetActive(false);
            var screen = go.AddComponent<WorldMapScreen>();
            screen.globe = globe;
            screen.rewardButton = reward;
            go.SetActive(true);
            Frames.Run(1);
            return screen;
        }

        [TestCase(2, false)]
        [TestCase(3, true)]
        public void NewPlayersNeverSeeTheRewardButton(int progress, bool shown)
        {
            services.ProgressCount = progress;
            Screen();
            Assert.AreEqual(shown, reward.activeSelf);
        }

        [Test]
        public void NoSavedLevelAndNoDefaultBuildsTheFirstWorld()
        {
            Screen();
            Assert.IsTrue(Frames.RunUntil(() => globe.ready));
            Assert.AreEqual(0, globe.windowFirstWorld);
            Assert.AreEqual(0f, globe.Angle);
        }

        [Test]
        public void TheLevelTheDefaultLinksToFocusesTheDefaultAndRemembersIt()
        {
            services.CurrentLevelId = "L0";
            services.DefaultLevelId = "L1";
            services.DefaultLinkedLevelId = "L0";
            Screen();
            CollectionAssert.AreEqual(new[] { "L1" }, services.FocusList);
            Assert.IsTrue(Frames.RunUntil(() => globe.ready), "a globe without face slots still ends its build");
            string worldId;
            int world, anchor;
            Assert.IsTrue(WorldMapScreen.FindLevel("L1", out worldId, out world, out anchor));
            Assert.AreEqual(1, world);
            Assert.AreEqual(2, anchor);
            Assert.IsFalse(WorldMapScreen.FindLevel("nowhere", out worldId, out world, out anchor));
        }

        [Test]
        public void MissionPopupsFollowRunsOfOneGroup()
        {
            services.MissionIds.AddRange(new[] { "m1", "m2", "m3", "m4" });
            services.groups["m1"] = "g1";
            services.groups["m2"] = "g1";
            services.groups["m3"] = "g2";
            services.groups["m4"] = "g1";
            bool done = false;
            EventBus.AddListener(WorldMapScreen.ArrivalDoneEvent, this, p => done = true);
            Screen();
            Assert.IsTrue(Frames.RunUntil(() => done), "the arrival follows the globe's build");
            CollectionAssert.AreEqual(new[] { "mission g1", "mission g2", "mission g1" }, services.shown);
        }

        [Test]
        public void TheFinalContentPopupShowsOncePerLevel()
        {
            services.CurrentLevelId = "L9";
            services.FinalContentLevelId = "L9";
            services.completed.Add("L9");
            int arrivals = 0;
            EventBus.AddListener(WorldMapScreen.ArrivalDoneEvent, this, p => ++arrivals);
            WorldMapScreen screen = Screen();
            Assert.IsTrue(Frames.RunUntil(() => arrivals == 1));
            screen.StartCoroutine(screen.ArrivalChain("L9"));
            Assert.IsTrue(Frames.RunUntil(() => arrivals == 2));
            CollectionAssert.AreEqual(new[] { "finalContent L9" }, services.shown);
            Assert.AreEqual(1, services.saves);
        }
    }
}
