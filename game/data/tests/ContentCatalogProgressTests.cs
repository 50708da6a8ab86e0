using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Completions from mission objectives, the mission event and the
    // recommended roster entry.
    [TestFixture]
    public class ContentCatalogProgressTests
    {
        ContentCatalog catalog;
        TestCatalogMissions missions;
        readonly List<string> granted = new List<string>();
        readonly List<int> reports = new List<int>();

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            catalog = ContentCatalog.Instance;
            missions = new TestCatalogMissions();
            granted.Clear();
            reports.Clear();
            ContentCatalogServices.Missions = missions;
            ContentCatalogServices.GrantReward = d => granted.Add(d.Id);
            ContentCatalogServices.ReportProgress = reports.Add;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            CatalogFixture.Reset();
        }

        void Complete(string objectiveId)
        {
            catalog.OnObjectiveCompleted(new EventPayload(new object[] { objectiveId }));
        }

        [Test]
        public void AnObjectiveAddsItsPointsAndCompletesTheDefinitionOnce()
        {
            missions.Add("m1", "o1", 3, "o2", 4);
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, CatalogFixture.Def("d1", "g", "mission", "m1")), false);
            SaveManager.Data.completionPending = true;
            int announced = 0;
            EventBus.AddListener(PlayerSaveData.ObjectivePointsChangedEvent, this, p => ++announced);
            Complete("o2");
            PlayerSaveData data = SaveManager.Data;
            Assert.AreEqual(4, data.objectivePoints);
            Assert.AreEqual(1, announced);
            CollectionAssert.AreEqual(new[] { "d1" }, data.RecordedContent["g"]);
            Assert.AreEqual("d1", data.lastCompletedDefinitionId);
            Assert.IsFalse(data.completionPending);
            CollectionAssert.AreEqual(new[] { "d1" }, missions.notified);
            Assert.IsTrue(catalog.IsCompleted(catalog.TryGetDefinition("d1")));

            data.lastCompletedDefinitionId = "other";
            data.completionPending = true;
            Complete("o1");
            Assert.AreEqual(7, data.objectivePoints, "points still count");
            CollectionAssert.AreEqual(new[] { "d1" }, data.RecordedContent["g"], "completed once");
            Assert.AreEqual("other", data.lastCompletedDefinitionId);
            Assert.IsTrue(data.completionPending);
            Assert.AreEqual(1, missions.notified.Count);

            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(7, SaveManager.Data.objectivePoints, "saved outside a race");
            Assert.IsTrue(SaveManager.Data.IsContentRecorded(catalog.TryGetDefinition("d1")));
        }

        [Test]
        public void ObjectivesOfNoKnownMissionOrDefinitionRecordNothing()
        {
            missions.Add("lonely", "o1", 5);
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, CatalogFixture.Def("d1", "g", "mission", "m1")), false);
            Complete("unknown");
            Assert.AreEqual(0, SaveManager.Data.objectivePoints);
            Complete("o1");
            Assert.AreEqual(5, SaveManager.Data.objectivePoints, "the points come before the definition look-up");
            Assert.IsEmpty(SaveManager.Data.RecordedContent);
            Assert.IsEmpty(granted);
        }

        [Test]
        public void EveryFifthCompletionIsReportedAsProgress()
        {
            var definitions = new List<object>();
            for (int i = 1; i <= 11; ++i)
            {
                missions.Add("m" + i, "o" + i, 0);
                definitions.Add(CatalogFixture.Def("d" + i, "g", "mission", "m" + i));
            }
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, definitions.ToArray()), false);
            for (int i = 1; i <= 11; ++i)
                Complete("o" + i);
            Complete("o5");
            CollectionAssert.AreEqual(new[] { 5, 10 }, reports);
            Assert.AreEqual(12, granted.Count, "the grant itself keeps its once-per-definition rule");
        }

        [Test]
        public void AMissionEventOfAMissionEventDefinitionIsAnnounced()
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("e", "g", "mission", "me", "type", "missionevent"), CatalogFixture.Def("s", "g", "mission", "ms")), false);
            int heard = 0;
            EventBus.AddListener(ContentCatalog.SpecialDefinitionEvent, this, p => ++heard);
            foreach (string mission in new[] { "ms", "none", "me" })
                catalog.OnMissionEvent(new EventPayload(new object[] { mission }));
            Assert.AreEqual(1, heard);
        }

        ContentDefinition Candidate(string filter, string argument, string ranking = "BaseLevel")
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, CatalogFixture.Def("d", "g",
                "candidateFilter", filter, "candidateArgument", argument, "candidateRanking", ranking, "candidateTable", "Items")), false);
            return catalog.TryGetDefinition("d");
        }

        [Test]
        public void TheRecommendedEntryFollowsFilterAndRanking()
        {
            var roster = new TestCatalogRoster()
                .Add("locked", false, false, 10, 0, 9, 9, 9)
                .Add("cheap", true, false, 5, 2, 1, 2, 3)
                .Add("owned", false, true, 50, 0, 2, 2, 2)
                .Add("dear", true, false, 100, 0, 1, 1, 8);
            ContentCatalogServices.Roster = roster;
            SaveManager.Data.pointTotal = 20;
            var cases = new[] {
                new[] { "Named", "locked", "BaseLevel", "locked" },
                new[] { "Named", "nobody", "BaseLevel", "selected1" },
                new[] { "None", "speed", "BaseLevel", null },
                new[] { "Eligible", "speed", "BaseLevel", "owned" },
                new[] { "Eligible", "speed", "CurrentLevel", "cheap" },
                new[] { "Eligible", "speed", "LastLevel", "dear" },
                new[] { "Eligible", "not a stat", "LastLevel", "cheap" },
                new[] { "Affordable", "speed", "LastLevel", "cheap" },
                new[] { "Owned", "", "BaseLevel", "owned" },
            };
            foreach (string[] c in cases)
                Assert.AreEqual(c[3], catalog.ResolveEntry(Candidate(c[0], c[1], c[2])), string.Join(" ", c));
            SaveManager.Data.pointTotal = 4;
            Assert.AreEqual("selected1", catalog.ResolveEntry(Candidate("Affordable", "speed")), "nothing affordable");
        }
    }
}
