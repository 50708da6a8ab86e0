using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The catalogue as the other areas reach it: the start-up step, the
    // readers behind the foundation, popup and mission slots, completions
    // from the real mission manager and the once-only reward grant.
    [TestFixture]
    public class ContentCatalogWiringTests : MissionTest
    {
        const string Missions = @"{
            'statistics': [ 'jumps' ],
            'groups': [ { 'id': 'story', 'kind': 'Story', 'missions': [
                { 'id': 'jump_once', 'stat': 'jumps', 'target': 1, 'reward': { 'points': 4 } },
                { 'id': 'jump_more', 'stat': 'jumps', 'target': 5, 'reward': { 'points': 3 } } ] } ]
        }";

        ContentCatalog catalog;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            OwnableCatalog.Reset();
            catalog = ContentCatalog.Instance;
        }

        [TearDown]
        public void End()
        {
            OwnableCatalog.Reset();
            CatalogFixture.Reset();
        }

        void LoadCatalog(params object[] definitions)
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, definitions), false);
        }

        // Runs the catalogue's own start-up step from the default step list.
        void StartUp()
        {
            LoadStepOrder.ResetToDefaults();
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            ILoadable step = steps.Find(s => s is ContentCatalog);
            Assert.IsNotNull(step, "the catalogue is a default start-up step");
            System.Collections.IEnumerator routine = step.LoadRoutine();
            while (routine.MoveNext())
            {
            }
        }

        [Test]
        public void TheStartUpStepFillsTheEmptySlotsAndKeepsFilledOnes()
        {
            var standIn = new TestMissionContent();
            MissionServices.Content = standIn;
            StartUp();
            Assert.IsInstanceOf<ContentCatalogReaders>(FoundationServices.ContentCatalog);
            Assert.IsInstanceOf<ContentCatalogReaders>(PopupServices.Content);
            Assert.AreSame(standIn, MissionServices.Content, "a filled slot is kept");
            Assert.IsInstanceOf<GeneralMissionCatalog>(ContentCatalogServices.Missions);
            Assert.IsNotNull(ContentCatalogServices.GrantReward);
            Assert.AreEqual("PlayerProgress", ContentCatalogServices.ReportProgress.Method.Name, "progress goes to the app tracking");
        }

        [Test]
        public void AStartUpRunTwiceCountsAnObjectiveOnce()
        {
            var missions = new TestCatalogMissions();
            missions.Add("m", "o", 6);
            ContentCatalogServices.Missions = missions;
            StartUp();
            StartUp();
            EventBus.Broadcast(ContentCatalog.ObjectiveCompletedEvent, "o");
            Assert.AreEqual(6, Data.objectivePoints);
        }

        [Test]
        public void TheMissionManagerReadsTheCurrentEntryFromTheCatalogue()
        {
            LoadCatalog(CatalogFixture.Def("plain", "g", "raceFlag", false, "type", "buttonb", "value", 3),
                 CatalogFixture.Def("flagged", "g", "raceFlag", true));
            MissionServices.Content = new ContentCatalogReaders();
            var cases = new[] {
                new { id = "plain", flag = false, kind45 = true },
                new { id = "flagged", flag = true, kind45 = false },
                new { id = "unknown", flag = true, kind45 = false },
            };
            foreach (var c in cases)
            {
                RaceState.currentContentId = c.id;
                Assert.AreEqual(c.flag, GeneralMissionManager.IsCurrentEntryFlagSet(), c.id);
                Assert.AreEqual(c.kind45, GeneralMissionManager.IsCurrentEntryKind45(), c.id);
            }
            Assert.AreEqual(3, MissionServices.Content.GetEntryValue("plain"));
            RaceState.currentContentId = string.Empty;
        }

        [Test]
        public void TheForeignReadersAnswerForKnownDefinitionsOnly()
        {
            LoadCatalog(CatalogFixture.Def("open", "g"), CatalogFixture.Def("far", "g", "pointTotal", 50));
            var readers = new ContentCatalogReaders();
            RaceState.currentContentId = "open";
            Assert.AreEqual("open", readers.CurrentContentId);
            RaceState.currentContentId = "missing";
            Assert.IsNull(readers.CurrentContentId);
            RaceState.currentContentId = string.Empty;
            Assert.IsTrue(readers.IsDefinitionUnlocked(readers.TryGetDefinition("open")));
            Assert.IsFalse(readers.IsDefinitionUnlocked(readers.TryGetDefinition("far")), "short of the point total");
            Assert.IsFalse(readers.IsDefinitionUnlocked(null));
        }

        [Test]
        public void ACompletedMissionOfTheManagerCompletesItsDefinitionAndGrantsItsRewardOnce()
        {
            OwnableCatalog.Instance.Register(new OwnableEntry {
                Id = "prize", Variants = new List<OwnableVariant> { new OwnableVariant { Kind = OwnableKind.AddCounterC, Value = "2" } } });
            StartUp();
            LoadCatalog(CatalogFixture.Def("chapter", "g", "mission", "story", "reward", "prize"));
            Load(Missions);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            Manager<GeneralMissionManager>().StartGroup("story", "rider_a");
            int counter = Data.CounterC;

            Stat("jumps", 1f, string.Empty);
            Assert.AreEqual(4, Data.objectivePoints, "the completed mission's points");
            Assert.IsTrue(catalog.IsRecordedComplete(catalog.TryGetDefinition("chapter")));
            Assert.AreEqual(counter + 2, Data.CounterC, "the reward");
            Assert.AreEqual(1, catalog.GetCompletedObjectiveCount(catalog.TryGetDefinition("chapter")));
            Assert.AreEqual(2, catalog.GetObjectiveCount(catalog.TryGetDefinition("chapter")));

            Stat("jumps", 4f, string.Empty);
            Assert.AreEqual(7, Data.objectivePoints);
            Assert.AreEqual(counter + 2, Data.CounterC, "granted once per definition");
        }

        // The group's definition unlocks a board: the first completed
        // objective leaves its notice pending and starts the notices (no
        // popup manager here: they stay pending); the second objective marks
        // itself done but unlocks nothing new.
        [Test]
        public void ACompletedObjectiveWhoseDefinitionUnlocksABoardShowsItsNotice()
        {
            OwnableCatalog.Instance.Register(new OwnableEntry {
                Id = "board_prize", Variants = new List<OwnableVariant> {
                    new OwnableVariant { Kind = OwnableKind.UnlockItemCategory1, Value = "board_b" } } });
            IGameDataTables tables = FoundationServices.DataTables;
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_a", true).Add(1, "board_b", false);
            try
            {
                CompleteTheGroupsObjectives();
            }
            finally
            {
                FoundationServices.DataTables = tables;
            }
        }

        void CompleteTheGroupsObjectives()
        {
            StartUp();
            LoadCatalog(CatalogFixture.Def("chapter", "g", "mission", "story", "reward", "board_prize"));
            Load(Missions);

            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            GeneralMissionManager manager = Manager<GeneralMissionManager>();
            manager.StartGroup("story", "rider_a");

            Stat("jumps", 1f, string.Empty);
            Assert.IsTrue(Data.finishedMissionIds.Contains("jump_once"));
            Assert.IsFalse(Data.finishedMissionIds.Contains("jump_more"));
            Assert.AreEqual(1, manager.CompletionCount);
            CollectionAssert.AreEqual(new[] { "board_b" }, Data.pendingUnlockNotices);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "GeneralMissionManager: objective jump_once completed, 1 unlock notices pending"));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "no popup manager for the unlock notices"), "the notices routine started");

            Assert.IsFalse(manager.CompleteObjective("jump_once"), "a done objective is not done again");
            Assert.IsFalse(manager.CompleteObjective("unknown"));
            Assert.AreEqual(1, manager.CompletionCount);
            Assert.IsTrue(manager.CompleteObjective("jump_more"));
            CollectionAssert.AreEqual(new[] { "board_b" }, Data.pendingUnlockNotices, "the reward is granted once");
        }
    }
}
