using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Each definition's state from the save: completion, unlocking, seen
    // marks, the deepest available definition and prerequisite faults.
    [TestFixture]
    public class ContentCatalogStateTests
    {
        ContentCatalog catalog;
        PlayerSaveData data;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            catalog = ContentCatalog.Instance;
            data = SaveManager.Data;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            CatalogFixture.Reset();
        }

        void Load(params object[] definitions)
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, definitions), false);
        }

        ContentDefinition D(string id)
        {
            return catalog.TryGetDefinition(id);
        }

        void Record(string id)
        {
            if (!data.RecordedContent.ContainsKey("g"))
                data.RecordedContent["g"] = new List<string>();
            data.RecordedContent["g"].Add(id);
        }

        [Test]
        public void WithoutAMissionADefinitionCompletesWhenTheObjectivePointsAreReached()
        {
            Load(CatalogFixture.Def("free", "g", "objectivePoints", 10), CatalogFixture.Def("linked", "g", "mission", "m", "objectivePoints", 10));
            Assert.IsTrue(catalog.IsRecordedComplete(D("free")));
            Assert.IsFalse(catalog.IsRecordedComplete(D("linked")));
            Assert.IsFalse(catalog.IsRecordedComplete(null));
            data.objectivePoints = 9;
            Assert.IsFalse(catalog.IsCompleted(D("free")));
            data.objectivePoints = 10;
            Assert.IsTrue(catalog.IsCompleted(D("free")));
            Assert.IsFalse(catalog.IsCompleted(D("linked")), "a mission definition needs its completion recorded");
            Record("linked");
            Assert.IsTrue(catalog.IsCompleted(D("linked")));
        }

        [Test]
        public void UnlockingNeedsThePrerequisitePointsAndDate()
        {
            Load(CatalogFixture.Def("first", "g", "mission", "m1"),
                 CatalogFixture.Def("second", "g", "prerequisite", "first", "pointTotal", 5, "mission", "m2"),
                 CatalogFixture.Def("dated", "g", "availableFrom", "2030-01-01 00:00:00"));
            GameClock.Now = () => new DateTime(2029, 12, 31, 23, 59, 59, DateTimeKind.Utc);
            Assert.IsTrue(catalog.IsDateReached(D("first")), "no date is always reached");
            Assert.IsFalse(catalog.IsUnlockable(D("dated"), true));
            GameClock.Now = () => new DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            Assert.IsTrue(catalog.IsUnlockable(D("dated"), true));
            Assert.IsFalse(catalog.IsUnlockable(D("second"), true), "prerequisite not complete");
            Record("first");
            Assert.IsFalse(catalog.IsUnlockable(D("second"), true), "point total short");
            data.pointTotal = 5;
            Assert.IsTrue(catalog.IsUnlockable(D("second"), true));
            Assert.IsTrue(catalog.IsAvailable(D("second")));
            Assert.IsFalse(catalog.IsAvailable(D("first")), "completed");
            Assert.IsFalse(catalog.IsUnlockable(null, true));
        }

        [Test]
        public void GetStateMarksANewlyUnlockedDefinitionSeen()
        {
            Load(CatalogFixture.Def("open", "g"), CatalogFixture.Def("shut", "g", "objectivePoints", 3));
            Assert.AreEqual(1, catalog.GetState(D("open"), false));
            Assert.AreEqual(1, catalog.GetState(D("open"), true), "the state before marking");
            Assert.AreEqual(2, catalog.GetState(D("open"), true));
            Assert.AreEqual(0, catalog.GetState(D("shut"), true));
            Assert.AreEqual(0, catalog.GetState(null, true));
            CollectionAssert.AreEqual(new[] { GameUtility.HashString("open") }, data.seenDefinitionHashes);
        }

        [Test]
        public void MarkSeenSavesEvenWhenNothingChanged()
        {
            Load(CatalogFixture.Def("open", "g"));
            catalog.MarkSeen(D("open"));
            data.objectivePoints = 42;
            catalog.MarkSeen(D("open"));
            catalog.MarkSeen(null);
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(42, SaveManager.Data.objectivePoints);
            CollectionAssert.AreEqual(new[] { GameUtility.HashString("open") }, SaveManager.Data.seenDefinitionHashes, "seen once");
        }

        [Test]
        public void TheDeepestAvailableDefinitionIsTheLongestOpenChain()
        {
            // root -> a1 -> a2 and root -> b1 -> b2; free has no prerequisite.
            Load(CatalogFixture.Def("free", "g", "mission", "mf"), CatalogFixture.Def("root", "g"),
                 CatalogFixture.Def("a1", "g", "prerequisite", "root", "mission", "ma1"),
                 CatalogFixture.Def("b1", "g", "prerequisite", "root", "mission", "mb1"),
                 CatalogFixture.Def("a2", "g", "prerequisite", "a1", "mission", "ma2"),
                 CatalogFixture.Def("b2", "g", "prerequisite", "b1", "mission", "mb2"));
            Assert.AreEqual("a1", catalog.GetDeepestAvailableDefinitionId(), "equal depths keep the first in map order");
            Record("a1");
            Record("b1");
            Assert.AreEqual("a2", catalog.GetDeepestAvailableDefinitionId());
            Record("a2");
            Assert.AreEqual("b2", catalog.GetDeepestAvailableDefinitionId());
            Record("b2");
            Assert.AreEqual("", catalog.GetDeepestAvailableDefinitionId(), "free is open but has no prerequisite");
            Assert.AreEqual(5, catalog.CountPrerequisiteDepth(D("b2"), 3));
        }

        [Test]
        public void AMissingPrerequisiteCountsAsNone()
        {
            Load(CatalogFixture.Def("orphan", "g", "prerequisite", "gone", "mission", "m"));
            ContentDefinition orphan = D("orphan");
            Assert.IsTrue(catalog.IsPrerequisiteMet(orphan, true));
            Assert.IsTrue(catalog.IsUnlockable(orphan, true));
            Assert.AreEqual(0, catalog.CountPrerequisiteDepth(orphan, 0));
            Assert.IsFalse(catalog.IsAvailable(orphan), "an unknown prerequisite is never completed");
            Assert.AreEqual("", catalog.GetDeepestAvailableDefinitionId());
            Record("orphan");
            Assert.IsTrue(catalog.IsCompletedWithPrerequisites(orphan));
        }

        [Test]
        public void APrerequisiteLoopIsReportedOnceAndStaysLocked()
        {
            // x -> y -> z -> y; none has a mission, so each counts as recorded.
            Load(CatalogFixture.Def("x", "g", "prerequisite", "y"), CatalogFixture.Def("y", "g", "prerequisite", "z"),
                 CatalogFixture.Def("z", "g", "prerequisite", "y"), CatalogFixture.Def("w", "g", "prerequisite", "x"));
            foreach (string id in new[] { "x", "y", "z", "w" })
            {
                Assert.IsFalse(catalog.IsUnlockable(D(id), true), id);
                Assert.IsFalse(catalog.IsCompletedWithPrerequisites(D(id)), id);
                Assert.AreEqual(0, catalog.GetState(D(id), false), id);
            }
            Assert.AreEqual("", catalog.GetDeepestAvailableDefinitionId());
            Assert.AreEqual(3, catalog.CountPrerequisiteDepth(D("w"), 0), "w, x, y, z: the walk stops before z repeats y");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "form a loop"));
        }
    }
}
