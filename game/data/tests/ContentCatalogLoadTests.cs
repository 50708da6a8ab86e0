using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Reading the catalogue's text: members, groups, reloads and bad texts.
    [TestFixture]
    public class ContentCatalogLoadTests
    {
        static readonly string[][] ChainAB = { new[] { "a", "b" }, new[] { "b", "" } };
        ContentCatalog catalog;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            catalog = ContentCatalog.Instance;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            CatalogFixture.Reset();
        }

        [Test]
        public void AbsentMembersGiveTheirDefaults()
        {
            catalog.LoadFromText("{\"group\":[{\"id\":\"a\"}],\"definitions\":{\"main\":[{\"id\":\"d\",\"group\":\"a\",\"type\":\"standard\"}]}}", false);
            ContentDefinition d = catalog.TryGetDefinition("d");
            Assert.AreEqual("", d.MissionId);
            Assert.AreEqual("", d.PrerequisiteId);
            Assert.IsFalse(d.FlagA);
            Assert.IsTrue(d.FlagB, "FlagB is true unless given");
            Assert.IsTrue(d.FlagC, "FlagC is true unless given");
            Assert.AreEqual(0, d.RequiredObjectivePoints);
            Assert.AreEqual(DateTime.MinValue, d.AvailableFrom);
            Assert.AreEqual(CandidateFilter.Eligible, d.CandidateFilter);
            Assert.IsEmpty(d.LinkedIds);
            Assert.IsEmpty(d.Options);
            Assert.AreEqual("main", d.ListKey);
            Assert.AreSame(d, catalog.FindGroup("a").Definitions[0]);
        }

        [Test]
        public void MembersAreReadAsTextsAndConverted()
        {
            string text = CatalogFixture.Text(new[] { new[] { "a" } },
                CatalogFixture.Def("d", "a", "sort", "12", "flagA", "TRUE", "flagB", "False", "flagC", "yes", "raceFlag", "",
                    "objectivePoints", "x7", "entryFee", 250, "value", -2.7, "tilesetA", "1.5", "tilesetB", "n/a",
                    "availableFrom", "2030-05-06 07:08:09", "linked", new[] { "p", "q" }, "type", "KEYED",
                    "candidateFilter", "Named", "candidateTable", "Items", "candidateRanking", "LastLevel",
                    "options", new object[] { new Dictionary<string, object> { { "id", "o1" }, { "value", 2 }, { "valueD", "4" } }, null }));
            catalog.LoadFromText(text, false);
            ContentDefinition d = catalog.TryGetDefinition("d");
            Assert.AreEqual(12, d.SortValue);
            Assert.IsTrue(d.FlagA, "true and false in any case");
            Assert.IsFalse(d.FlagB);
            Assert.IsTrue(d.FlagC, "any other non-empty text is true");
            Assert.IsFalse(d.RaceFlag, "an empty text is false");
            Assert.AreEqual(0, d.RequiredObjectivePoints, "an integer that does not parse is 0");
            Assert.AreEqual(250, d.EntryFee);
            Assert.AreEqual(-2, d.IntegerC, "truncated toward zero");
            Assert.AreEqual(1.5f, d.TilesetValueA);
            Assert.AreEqual(0f, d.TilesetValueB);
            Assert.AreEqual(new DateTime(2030, 5, 6, 7, 8, 9), d.AvailableFrom);
            CollectionAssert.AreEqual(new[] { "p", "q" }, d.LinkedIds);
            Assert.AreEqual(ContentDefinitionType.Keyed, d.Type, "type names in any case");
            Assert.AreEqual(CandidateFilter.Named, d.CandidateFilter);
            Assert.AreEqual(RosterTable.Items, d.CandidateTable);
            Assert.AreEqual(CandidateRanking.LastLevel, d.CandidateRanking);
            Assert.AreEqual(1, d.Options.Count, "null options are skipped");
            Assert.AreEqual("o1", d.Options[0].Id);
            Assert.AreEqual(2f, d.Options[0].ValueA);
            Assert.AreEqual(4f, d.Options[0].ValueD);
            Assert.IsTrue(d.Options[0].HasId());
        }

        // A weekend special ends at the Monday midnight after the moment it
        // is looked up, a Sunday's the next day, a Monday's a week later.
        [TestCase("2027-01-04 09:00", "2027-01-11")]
        [TestCase("2027-01-09 23:59", "2027-01-11")]
        [TestCase("2027-01-10 12:00", "2027-01-11")]
        [TestCase("2027-01-11 00:00", "2027-01-18")]
        public void AWeekendSpecialEndsWithTheWeekendItIsLookedUpIn(string now, string end)
        {
            Func<DateTime> clock = GameClock.Now;
            try
            {
                GameClock.Now = () => DateTime.Parse(now, System.Globalization.CultureInfo.InvariantCulture);
                catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a" } },
                    CatalogFixture.Def("w", "a", "ends", "Weekend"), CatalogFixture.Def("d", "a")), false);
                Assert.AreEqual(DateTime.Parse(end, System.Globalization.CultureInfo.InvariantCulture), catalog.TryGetDefinition("w").endTime);
                Assert.AreEqual(default(DateTime), catalog.TryGetDefinition("d").endTime, "no end without one named");
            }
            finally
            {
                GameClock.Now = clock;
            }
        }

        [Test]
        public void AnUnknownEndIsLoggedAndEndsNothing()
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a" } }, CatalogFixture.Def("d", "a", "ends", "tuesday")), false);
            Assert.IsFalse(catalog.TryGetDefinition("d").EndsWithTheWeekend);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "ContentCatalog: definition d ends at an unknown time 'tuesday'"));
        }

        [Test]
        public void AnUnknownTypeIsLoggedAndReadAsTheFirstKind()
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a" } }, CatalogFixture.Def("d", "a", "type", "hovercraft")), false);
            Assert.AreEqual(ContentDefinitionType.Standard, catalog.TryGetDefinition("d").Type);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "hovercraft"));
        }

        [Test]
        public void AnUnknownEnumerationNameEndsTheLoadAndKeepsWhatCameBefore()
        {
            string text = CatalogFixture.Text(new[] { new[] { "a" } },
                CatalogFixture.Def("first", "a"), CatalogFixture.Def("bad", "a", "candidateFilter", "eligible"), CatalogFixture.Def("last", "a"));
            Assert.Throws<FormatException>(() => catalog.LoadFromText(text, false), "names are case-sensitive");
            Assert.IsNotNull(catalog.TryGetDefinition("first"));
            Assert.IsNull(catalog.TryGetDefinition("bad"));
            Assert.IsNull(catalog.TryGetDefinition("last"));
        }

        [Test]
        public void ATextThatIsNotJsonIsLoggedOnceAndKeepsTheLoadedChain()
        {
            catalog.LoadFromText(CatalogFixture.Text(ChainAB, CatalogFixture.Def("d", "a")), false);
            foreach (string bad in new[] { "{\"group\": [", "not json", "{\"group\":[]} trailing" })
            {
                LogProbe.LogStart();
                catalog.LoadFromText(bad, false);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "not valid JSON"), bad);
                Assert.IsNotNull(catalog.FindGroup("a"), bad);
                Assert.IsNotNull(catalog.FindGroup("b"), bad);
                Assert.AreSame(catalog.TryGetDefinition("d"), catalog.FindGroup("a").Definitions[0], bad);
            }
        }

        [Test]
        public void AnEmptyTextOrGroupListLoadsNothing()
        {
            foreach (string empty in new[] { "", "[]", "{}", "{\"group\":null}", "{\"group\":[]}" })
            {
                catalog.LoadFromText(CatalogFixture.Text(ChainAB, CatalogFixture.Def("d", "a")), false);
                catalog.LoadFromText(empty, false);
                Assert.IsNull(catalog.FindGroup("a"), "without append the groups are emptied: " + empty);
                Assert.IsNotNull(catalog.TryGetDefinition("d"), empty);
                catalog.LoadFromText(CatalogFixture.Text(ChainAB), false);
                catalog.LoadFromText(empty, true);
                Assert.IsNotNull(catalog.FindGroup("a"), "with append they stay: " + empty);
            }
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void ReloadingReplacesGroupsAndKeepsDefinitions()
        {
            string text = CatalogFixture.Text(ChainAB, CatalogFixture.Def("d1", "a"), CatalogFixture.Def("d2", "b"));
            catalog.LoadFromText(text, false);
            ContentGroup firstA = catalog.FindGroup("a");
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "c" } }, CatalogFixture.Def("d3", "c")), false);
            Assert.IsNull(catalog.FindGroup("a"));
            Assert.IsNotNull(catalog.TryGetDefinition("d1"), "definitions stay across loads");
            catalog.LoadFromText(text, false);
            Assert.AreNotSame(firstA, catalog.FindGroup("a"));
            Assert.AreEqual(1, catalog.FindGroup("a").Definitions.Count);
        }

        [Test]
        public void AppendingReplacesAGroupInPlaceAndAddsNewOnes()
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a", "", "x" }, new[] { "b", "", "x" } },
                CatalogFixture.Def("d1", "a", "mission", "m1"), CatalogFixture.Def("d2", "b", "mission", "m2")), false);
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "c", "", "x" }, new[] { "a", "", "x" } },
                CatalogFixture.Def("d1", "a", "mission", "m9"), CatalogFixture.Def("d4", "c")), true);
            var tagged = catalog.GetGroupsWithTag("x").ConvertAll(g => g.Id);
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, tagged, "a keeps its place, c comes last");
            Assert.AreEqual("m9", catalog.TryGetDefinition("d1").MissionId, "a later definition replaces the earlier");
            Assert.AreEqual(1, catalog.FindGroup("a").Definitions.Count, "the replaced group holds only the new list");
            Assert.AreEqual("b", catalog.FindGroupIdByMission("m2"));
            Assert.IsNull(catalog.FindDefinitionByMission("m1"), "the old d1 left with its group");
        }

        [Test]
        public void TheGroupChainFollowsTheLinksOnceAndStopsAtALoop()
        {
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a", "c" }, new[] { "b", "" }, new[] { "c", "b" } }), false);
            CollectionAssert.AreEqual(new[] { "a", "c", "b" }, catalog.GetOrderedGroups().ConvertAll(g => g.Id));
            catalog.GetOrderedGroups().Clear();
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "z" } }), false);
            CollectionAssert.AreEqual(new[] { "a", "c", "b" }, catalog.GetOrderedGroups().ConvertAll(g => g.Id), "built once, handed out as copies");

            ContentCatalog.ResetInstance();
            catalog = ContentCatalog.Instance;
            Assert.IsEmpty(catalog.GetOrderedGroups());
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "a", "b" }, new[] { "b", "a" } }), false);
            CollectionAssert.AreEqual(new[] { "a", "b" }, catalog.GetOrderedGroups().ConvertAll(g => g.Id));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "'a'"));
        }

        [Test]
        public void LookUpsByKindKeyAndGroupWalkInMapOrder()
        {
            string text = CatalogFixture.Text(new[] { new[] { "a" }, new[] { "b" } },
                CatalogFixture.Def("s1", "b", "type", "special"), CatalogFixture.Def("k1", "a", "type", "keyed"),
                CatalogFixture.Def("s2", "a", "type", "showcase"), CatalogFixture.Def("k2", "a", "type", "keyed"));
            catalog.LoadFromText(text, false);
            CollectionAssert.AreEqual(new[] { "s1", "s2" }, catalog.GetSpecialDefinitionIds());
            CollectionAssert.AreEqual(new[] { "k1", "k2" }, catalog.GetKeyedDefinitions("main").ConvertAll(d => d.Id));
            Assert.IsEmpty(catalog.GetKeyedDefinitions("other"));
            CollectionAssert.AreEqual(new[] { "k1", "k2" }, catalog.GetDefinitionsInGroupOfType("a", ContentDefinitionType.Keyed).ConvertAll(d => d.Id));
            Assert.IsNull(catalog.TryGetDefinition(null));
            Assert.IsNull(catalog.TryGetDefinition(""));
            SaveManager.Data.SetCurrentContentId("s2");
            Assert.AreEqual("s2", catalog.GetCurrentDefinition().Id);
        }
    }
}
