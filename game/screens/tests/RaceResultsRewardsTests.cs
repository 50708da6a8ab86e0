using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // What the race that ended gives the results beyond its rows: the two
    // score factors, the content reward every few races, the daily bonus
    // and the missions of a group completed in it.
    [TestFixture]
    public class RaceResultsRewardsTests : MissionTest
    {
        static readonly DateTime Now = new DateTime(2026, 5, 4, 9, 30, 0);
        readonly List<PopupDescriptor> shown = new List<PopupDescriptor>();
        readonly RaceResultsRaceServices race = new RaceResultsRaceServices();

        [SetUp]
        public void BeginRewards()
        {
            ContentCatalog.ResetInstance();
            ContentCatalogServices.Reset();
            shown.Clear();
            ScreenPopups.Show = (request, at) => { shown.Add(request); return null; };
            GameClock.Now = () => Now;
            // Process-wide: every test here reads this threshold.
            GameConfig.AddIfAbsent(RaceResultsRaceServices.ContentRewardRacesKey, "2");
        }

        [TearDown]
        public void EndRewards()
        {
            ScreenPopups.Reset();
            ContentCatalog.ResetInstance();
            ContentCatalogServices.Reset();
            GameClock.Now = () => DateTime.Now;
        }

        static void Drain(System.Collections.IEnumerator routine)
        {
            while (routine.MoveNext())
            {
            }
        }

        [Test]
        public void TheBonusesAreTheMissionsMultiplierAndWhatThePerksAddToIt()
        {
            SaveManager.Data.SetMultiplier(3f);
            FoundationServices.DataTables = new TestDataTables();
            Assert.AreEqual(3f, race.FirstBonus);
            Assert.AreEqual(0f, race.SecondBonus);
            SaveManager.Data.SetMultiplier(0.5f);
            Assert.AreEqual(1f, race.FirstBonus, "the multiplier never falls below one");
        }

        void CurrentDefinition(string table)
        {
            ContentCatalogServices.Roster = new TestCatalogRoster().Add("r1", true, true, 0, 0).Add("r2", true, false, 0, 0);
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "candidateFilter", "Named", "candidateArgument", "r1", "candidateTable", table),
                CatalogFixture.Def("d2", "g", "candidateFilter", "Named", "candidateArgument", "r2")), false);
            SaveManager.Data.currentDefinitionId = "d1";
        }

        [Test]
        public void TheContentRewardShowsEveryConfiguredRaceAndCountsAgain()
        {
            CurrentDefinition("Riders");
            Drain(race.RevealContentReward());
            CollectionAssert.IsEmpty(shown, "one race of two");
            Drain(race.RevealContentReward());
            Assert.AreEqual(1, shown.Count);
            Assert.IsInstanceOf<PopupKind06>(shown[0], "an owned rider");
            Assert.AreEqual("r1", ((PopupKind06)shown[0]).item);
            Assert.AreEqual(0, new CountedItemTable(SaveManager.Data.countedEntries).GetCount(RaceResultsRaceServices.ContentRewardCounter));
            Drain(race.RevealContentReward());
            Assert.AreEqual(1, shown.Count, "the count starts again");
        }

        [Test]
        public void WithoutACurrentDefinitionNoRaceIsCountedAndNothingShows()
        {
            Drain(race.RevealContentReward());
            Drain(race.RevealContentReward());
            CollectionAssert.IsEmpty(shown);
            Assert.AreEqual(0, new CountedItemTable(SaveManager.Data.countedEntries).GetCount(RaceResultsRaceServices.ContentRewardCounter));
        }

        [TestCase(0, true, 0)]
        [TestCase(0, false, 1)]
        [TestCase(1, true, 2)]
        [TestCase(1, false, 3)]
        public void TheRewardPopupFollowsTheTableAndTheOwnership(int table, bool owned, int kind)
        {
            Assert.AreEqual(kind, RaceResultsRaceServices.ContentRewardKind(table, owned));
        }

        [Test]
        public void EachRewardKindHasItsPopupAndNoEntryHasNone()
        {
            Assert.IsInstanceOf<PopupKind06>(RaceResultsRaceServices.ContentRewardRequest(0, "a"));
            Assert.IsInstanceOf<FirstTableItemDescriptor>(RaceResultsRaceServices.ContentRewardRequest(1, "a"));
            Assert.IsInstanceOf<PopupKind07>(RaceResultsRaceServices.ContentRewardRequest(2, "a"));
            Assert.IsInstanceOf<SecondTableItemDescriptor>(RaceResultsRaceServices.ContentRewardRequest(3, "a"));
            Assert.IsNull(RaceResultsRaceServices.ContentRewardRequest(1, null));
        }

        [Test]
        public void TheDailyBonusShowsOnceADay()
        {
            Drain(race.RevealExtras());
            Assert.AreEqual(1, shown.Count);
            Assert.IsInstanceOf<DailyBonusRequest>(shown[0]);
            SaveManager.Data.freeBonusClaimTime = Now.AddHours(-9);
            Drain(race.RevealExtras());
            Assert.AreEqual(1, shown.Count, "claimed earlier today");
            Assert.IsTrue(RaceResultsRaceServices.IsDailyBonusDue(Now.AddDays(1)));
        }

        // On a track whose messages show one at a time through the scene's
        // queue, the daily bonus waits for the message that is up and holds
        // the queue while it shows, so the next message waits for it.
        [Test]
        public void TheDailyBonusTakesItsTurnAmongTheTracksMessages()
        {
            var manager = new GameObject("popups").AddComponent<PopupManager>();
            var queue = new GameObject("messages").AddComponent<PopupMessageQueue>();
            try
            {
                queue.busy = true;
                bool queueHeldWhileShown = false;
                ScreenPopups.Show = (request, at) => { shown.Add(request); queueHeldWhileShown = queue.busy; return null; };
                System.Collections.IEnumerator extras = race.RevealExtras();
                for (int i = 0; i < 5; ++i)
                    extras.MoveNext();
                CollectionAssert.IsEmpty(shown, "a message is up");
                queue.busy = false;
                Drain(extras);
                Assert.AreEqual(1, shown.Count);
                Assert.IsInstanceOf<DailyBonusRequest>(shown[0]);
                Assert.IsTrue(queueHeldWhileShown, "the queue's turn is the bonus's while it shows");
                Assert.IsFalse(queue.busy, "and free again once it has closed");
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(queue.gameObject);
                OrvexEngine.Object.DestroyImmediate(manager.gameObject);
            }
        }

        [Test]
        public void TheGroupOfAnUnannouncedMissionShowsItsResults()
        {
            SaveManager.Data.freeBonusClaimTime = Now;
            Drain(race.RevealExtras());
            CollectionAssert.IsEmpty(shown, "nothing due without the missions' tracker");
            Load(@"{ 'groups': [ { 'id': 'g1', 'missions': [ { 'id': 'm1', 'stat': 'coins', 'target': 3 } ] },
                                 { 'id': 'g2', 'missions': [ { 'id': 'm2', 'stat': 'coins', 'target': 5 } ] } ] }");
            Drain(race.RevealExtras());
            CollectionAssert.IsEmpty(shown, "no mission completed");
            SaveManager.Data.unannouncedMissionIds.AddRange(new[] { "gone", "m2" });
            Drain(race.RevealExtras());
            Assert.AreEqual(1, shown.Count);
            var request = (MissionGroupResultsRequest)shown[0];
            Assert.AreEqual("g2", request.group.Id);
            CollectionAssert.AreEqual(new object[] { request.group }, request.GetArguments());
        }
    }
}
