using System;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class TrackPlanTests
    {
        [Test]
        public void AllFixedGivesTheIdentityAndFixedPositionsKeepTheirIndex()
        {
            int[] order;
            Assert.IsTrue(TrackPlan.BuildPlayOrder(new[] { true, true, true, true }, out order));
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3 }, order);

            var flags = new[] { true, false, false, true, false, false };
            for (int run = 0; run < 50; ++run)
            {
                TrackPlan.BuildPlayOrder(flags, out order);
                Assert.AreEqual(0, order[0]);
                Assert.AreEqual(3, order[3]);
                CollectionAssert.AreEquivalent(new[] { 0, 1, 2, 3, 4, 5 }, order);
            }
        }

        // Records the piece requests a plan sends.
        sealed class RecordedRequests : ITrackPieceRequests
        {
            public readonly List<string> requests = new List<string>();
            public bool StreamingEnabled { get; set; }

            public void RequestAssets(int number, string[] keyAndName, int requestArgument, bool flag, int index)
            {
                requests.Add(string.Join(" ", number, string.Join("+", keyAndName), requestArgument, flag, index));
            }
        }

        [Test]
        public void NextPieceRequestsThePieceAtTheCursorAndStopsAtTheEnd()
        {
            var service = new RecordedRequests { StreamingEnabled = true };
            TrackPlan.PieceRequests = service;
            try
            {
                var plan = new TrackPlan { NumberA = 3 };
                plan.PlayTextC = new[] { "Bridge-Long", "tunnel" };
                plan.PlayTextD = new[] { "Set", "" };
                string part;
                Assert.AreEqual("setdefault", plan.NextPiece(9, out part));
                Assert.AreEqual("bridge", part);
                Assert.AreEqual(TrackPlan.NoAssetKey, plan.NextPiece(4, out part));
                Assert.AreEqual("tunnel", part);
                Assert.AreEqual(TrackPlan.NoAssetKey, plan.NextPiece(4, out part));
                Assert.AreEqual(string.Empty, part);
                Assert.AreEqual(2, plan.Cursor);
                CollectionAssert.AreEqual(new[] { "3 setdefault+Bridge-Long 9 False 0", "3 none+tunnel 4 False 1" },
                                          service.requests);
                Assert.AreEqual(TrackPlan.NoAssetKey, new TrackPlan().NextPiece(0, out part));
            }
            finally
            {
                TrackPlan.PieceRequests = null;
            }
        }

        static object[] Keys
        {
            get
            {
                return new object[]
                {
            new object[] { "_a-b-5", true, "a", "b", "b", 5 },
            new object[] { "_a-b-c-7", true, "a", "b", "c", 7 },
            new object[] { "a-b-c-7", false, null, null, null, 0 },
            new object[] { "_a-b-c", false, null, null, null, 0 },
            new object[] { "_a-b", false, null, null, null, 0 },
            new object[] { "", false, null, null, null, 0 },
                };
            }
        }

        [TestCaseSource("Keys")]
        public void ParseKeyReadsThreeAndFourPartKeys(string key, bool ok, string a, string b, string c, int n)
        {
            string pa, pb, pc;
            int pn;
            LogProbe.LogStart();
            try
            {
                Assert.AreEqual(ok, TrackPlan.ParseKey(key, out pa, out pb, out pc, out pn, false));
                Assert.AreEqual(0, LogProbe.LogEntryCount());
                TrackPlan.ParseKey(key, out pa, out pb, out pc, out pn, true);
                Assert.AreEqual(ok ? 0 : 1, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.AreEqual(new object[] { a, b, c, n }, new object[] { pa, pb, pc, pn });
        }

        [Test]
        public void MadeKeysParseBack()
        {
            string a, b, c;
            int n;
            Assert.IsTrue(TrackPlan.ParseKey(TrackPlan.MakeKey("x", "y", "z", 12), out a, out b, out c, out n, true));
            Assert.AreEqual(new object[] { "x", "y", "z", 12 }, new object[] { a, b, c, n });
            Assert.IsNull(TrackPlan.ParseKey(null, out a, out b, out c, out n, false) ? "parsed" : null);
        }

        [TestCase("-1234567", "-1,234,567")]
        [TestCase("123", "123")]
        [TestCase("1234", "1,234")]
        [TestCase("123456", "123,456")]
        [TestCase("-12", "-12")]
        [TestCase("", "")]
        public void GroupThousandsSeparatesGroupsOfThree(string digits, string grouped)
        {
            Assert.AreEqual(grouped, ValueHelpers.GroupThousands(digits));
        }

        [Test]
        public void ValueHelpersWorkPerComponent()
        {
            Assert.AreEqual(new Color(1f, 0f, 128f / 255f, 1f), ValueHelpers.ColorFromRgba(0xFF0080FFu));
            Assert.AreEqual(new Vector3(2f, -6f, 0f), ValueHelpers.ScaleComponents(new Vector3(1f, 2f, 3f), new Vector3(2f, -3f, 0f)));
            Assert.AreEqual(new Vector3(1f, 2f, 0f), ValueHelpers.AbsComponents(new Vector3(-1f, 2f, -0f)));
        }

        static TrackPlan Template(params bool[] fixedFlags)
        {
            var plan = new TrackPlan();
            for (int i = 0; i < fixedFlags.Length; ++i)
                plan.AddEntry(new TrackPlanEntry { Name = "Piece" + i, TextA = "a", TextB = "b", TextC = "c" + i, TextD = "d" + i, Fixed = fixedFlags[i], Variant = i });
            return plan;
        }

        [Test]
        public void ANewPlanHasItsDefaultsAndFlagTables()
        {
            var plan = new TrackPlan();
            Assert.AreEqual(TrackPlan.PlanDefaultName, plan.Id);
            Assert.AreEqual(10, plan.FlagsA.Count);
            Assert.AreEqual(9, plan.FlagsB.Count);
            Assert.IsTrue(plan.FlagsA[TrackPlanFeature.Feature0]);
            Assert.IsFalse(plan.FlagsA[TrackPlanFeature.Feature9]);
            Assert.AreEqual(-1, plan.NumberD);
            Assert.IsFalse(plan.IsFinished);
            Assert.AreEqual(0, plan.EffectiveLength);
        }

        [Test]
        public void ACopyFromATemplatePlaysItsPiecesUpToTheLimit()
        {
            TrackPlan template = Template(true, true, true, true, true);
            template.BaseCount = 3;
            template.FlagsB[TrackPlanOption.Option4] = true;
            template.ExtraNumbers.Add(7);
            var plan = new TrackPlan(template);
            Assert.AreEqual(0, plan.ExtraCount);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4 }, plan.PlayOrder);
            CollectionAssert.AreEqual(template.PieceNames, plan.PlayNames);
            Assert.IsTrue(plan.FlagsB[TrackPlanOption.Option4]);
            Assert.IsTrue(plan.HasExtraNumber(7));
            Assert.AreEqual(3, plan.EffectiveLength);
            plan.Cursor = 2;
            Assert.IsFalse(plan.IsFinished);
            Assert.AreEqual(0.4f, plan.Progress, 1e-6f);
            plan.Cursor = 3;
            Assert.IsTrue(plan.IsFinished);

            plan.BaseCount = 0;
            Assert.AreEqual(5, plan.EffectiveLength);
            Assert.IsFalse(plan.IsFinished);
            plan.Cursor = 5;
            Assert.IsTrue(plan.IsFinished);
            plan.Rewind();
            Assert.AreEqual(0, plan.Cursor);
        }

        [Test]
        public void EntriesAreReadChangedAndRemovedAcrossEveryList()
        {
            TrackPlan plan = Template(false, true, false);
            TrackPlanEntry removed = plan.RemoveEntry(1);
            Assert.AreEqual("Piece1", removed.Name);
            Assert.IsTrue(removed.Fixed);
            Assert.AreEqual(2, plan.PieceTextD.Count);
            plan.SetEntry(1, removed);
            Assert.AreEqual("d1", plan.GetEntry(1).TextD);
            Assert.AreEqual(1, plan.GetEntry(1).Variant);

            TrackPlan clone = plan.Clone();
            clone.PieceNames[0] = "changed";
            Assert.AreEqual("Piece0", plan.PieceNames[0]);
            CollectionAssert.AreEqual(plan.PieceFixed, clone.PieceFixed);
        }

        [Test]
        public void BuildKeysMakesNamesAndAssetKeys()
        {
            TrackPlan plan = Template(false, false);
            plan.BuildKeys();
            Assert.AreEqual("piece1" + TrackPlan.KeyPrefix + "1", plan.PieceNames[1]);
            Assert.AreEqual(TrackPlan.MakeKey("d1", "c1", "b", 1), plan.PieceTextD[1]);
            Assert.AreEqual("abc" + TrackPlan.PlanDefaultName, TrackPlan.MakeAssetKey("ABC"));
        }
    }

    [TestFixture]
    public class ItemGroupTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TrackObject.Clear();
        }

        [TearDown]
        public void End()
        {
            TrackObject.Clear();
        }

        static TrackObject Group(string id, params string[] items)
        {
            var record = new TrackObject { id = id };
            record.itemIds.AddRange(items);
            TrackObject.Register(id, record);
            return record;
        }

        static void Own(string item)
        {
            var record = new OwnedItemRecord(item, true);
            record.variants.Add(PlayerSaveData.DefaultVariantId);
            SaveManager.Data.ownedItems[0].Add(record);
        }

        [Test]
        public void AGroupIsAllOwnedOnlyWhenEveryItemIs()
        {
            Own("a");
            Own("c");
            Assert.IsFalse(Group("g", "a", "b", "c").AreAllItemsOwned());
            Own("b");
            Assert.IsTrue(TrackObject.Get("g").AreAllItemsOwned());
            Assert.IsTrue(Group("empty").AreAllItemsOwned());
        }

        [Test]
        public void GroupsAreFoundByIdAndByItem()
        {
            TrackObject first = Group("g1", "x", "y");
            Group("empty");
            Assert.AreSame(first, TrackObject.FindRegistered("y"));
            Assert.IsNull(TrackObject.FindRegistered("z"));
            Assert.IsNull(TrackObject.Get("missing"));
            Assert.AreEqual(2, TrackObject.GetAll().Count);
        }

        [Test]
        public void AnIndexOutsideTheGroupIsLoggedAndNotOwned()
        {
            LogProbe.LogStart();
            try
            {
                Assert.IsFalse(Group("g", "a").IsItemOwned(3));
                Assert.AreEqual(1, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        [Test]
        public void TheLoaderSkipsElementsThatAreNoObjects()
        {
            LogProbe.LogStart();
            try
            {
                TrackObject.LoadFrom(JToken.Parse(@"[
                    {""id"": ""g1"", ""text"": ""T"", ""icon"": ""_red"", ""item1"": ""a"", ""item2"": """", ""item3"": ""c"", ""tint"": ""FF000080""},
                    7,
                    {""text"": ""no id""},
                    {""id"": ""g2""}]"));
                Assert.AreEqual(1, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
            TrackObject g1 = TrackObject.Get("g1");
            CollectionAssert.AreEqual(new[] { "a", "c" }, g1.itemIds);
            Assert.AreEqual("_red", g1.iconSuffix);
            Assert.AreEqual("T", g1.secondText);
            Assert.AreEqual(new Color(1f, 0f, 0f, 128f / 255f), g1.tint);
            Assert.IsNotNull(TrackObject.Get("g2"));
            Assert.AreEqual(2, TrackObject.GetAll().Count);
        }
    }

    [TestFixture]
    public class CooldownAndDateTests
    {
        DateTime now;

        [SetUp]
        public void Begin()
        {
            now = new DateTime(2026, 3, 1, 12, 0, 0);
            CooldownRegistry.Clear();
            CooldownRegistry.Now = () => now;
        }

        [TearDown]
        public void End()
        {
            CooldownRegistry.Clear();
            CooldownRegistry.Now = () => DateTime.Now;
        }

        [TestCase(0)]
        [TestCase(-5)]
        public void NoSecondsAddNothing(int seconds)
        {
            CooldownRegistry.Add("x", seconds);
            Assert.IsTrue(CooldownRegistry.IsReady("x"));
        }

        [Test]
        public void AnExpiryAtNowHasEnded()
        {
            Assert.IsTrue(CooldownRegistry.IsExpired(now));
            Assert.IsFalse(CooldownRegistry.IsExpired(now.AddTicks(1)));
            CooldownRegistry.Add("x", 10);
            Assert.IsFalse(CooldownRegistry.IsReady("x"));
            now = now.AddSeconds(10);
            Assert.IsTrue(CooldownRegistry.IsReady("x"));
            Assert.IsTrue(CooldownRegistry.IsReady("never added"));
        }

        [Test]
        public void TheFirstEntryAddedDecidesUntilPruned()
        {
            CooldownRegistry.Add("x", 5);
            CooldownRegistry.Add("x", 60);
            now = now.AddSeconds(5);
            Assert.IsTrue(CooldownRegistry.IsReady("x"));
            CooldownRegistry.Prune();
            Assert.IsFalse(CooldownRegistry.IsReady("x"));
        }

        [Test]
        public void DatedEntriesSortFromTheEarliest()
        {
            var day = new DateTime(2026, 1, 1);
            var a = new DatedEntry { date = day.AddDays(2) };
            var b = new DatedEntry { date = day };
            var c = new DatedEntry { date = day };
            Assert.AreEqual(0, DatedEntry.CompareByDate(b, c));
            Assert.Less(DatedEntry.CompareByDate(b, a), 0);
            Assert.Greater(DatedEntry.CompareByDate(a, b), 0);
            var list = new List<DatedEntry> { a, b };
            list.Sort(DatedEntry.CompareByDate);
            Assert.AreSame(b, list[0]);
            Assert.Less(DatedEntry.CompareByDate(null, b), 0);
        }
    }
}
