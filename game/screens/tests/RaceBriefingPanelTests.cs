using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race briefing: the recommended entry's action, purchases, start.
    [TestFixture]
    public class RaceBriefingPanelTests
    {
        TestBriefingServices shop;
        TestCatalogRoster roster;
        int answer;
        GameObject root;
        RaceBriefingPanel panel;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            MapNodeServices.Reset();
            FoundationServices.DataTables = new TestDataTables().Add(0, "pick", false).Add(1, "pick", false);
            shop = new TestBriefingServices();
            BriefingServices.Current = shop;
            roster = new TestCatalogRoster();
            ContentCatalogServices.Roster = roster;
            answer = 1;
            MapNodeServices.ShowRequest = request => { request.result = answer; return null; };
            root = new GameObject("briefing");
            panel = root.AddComponent<RaceBriefingPanel>();
            panel.startButton = Child<UIItem>("start");
            panel.actionButton = Child<UIItem>("action");
            panel.recommendationGroup = Child<Transform>("recommended").gameObject;
            panel.noRecommendationGroup = Child<Transform>("none").gameObject;
            panel.noRecommendationImage = Child<LocalizedTemplateText>("noneImage");
            foreach (string label in new[] { "buy", "bundle", "select", "selected", "unaffordable", "offer" })
                Child<Transform>(label);
            panel.buyLabel = Find("buy");
            panel.bundleLabel = Find("bundle");
            panel.selectLabel = Find("select");
            panel.selectedMark = Find("selected");
            panel.unaffordableLabel = Find("unaffordable");
            panel.specialOfferLabel = Find("offer");
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (root != null)
                OrvexEngine.Object.DestroyImmediate(root);
            BriefingServices.Current = null;
            MapNodeServices.Reset();
            CatalogFixture.Reset();
        }

        T Child<T>(string name) where T : Component
        {
            var child = new GameObject(name);
            child.transform.parent = root.transform;
            return child.GetComponent<T>() ?? child.AddComponent<T>();
        }

        GameObject Find(string name)
        {
            return root.transform.Find(name).gameObject;
        }

        void Open(string filter, string table = "Riders")
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d", "g", "candidateFilter", filter, "candidateArgument", "pick", "candidateTable", table,
                    "textH", "fallback_key")), false);
            panel.SetArguments(new EventPayload(new object[] { ContentCatalog.Instance.TryGetDefinition("d"), false }));
        }

        // The labels and mark that are shown, and whether the button acts.
        string Shown()
        {
            var shown = new List<string>();
            foreach (string label in new[] { "buy", "bundle", "select", "selected", "unaffordable", "offer" })
                if (Find(label).activeSelf)
                    shown.Add(label);
            if (panel.actionButton.gameObject.activeSelf)
                shown.Add(panel.actionButton.onClick != null ? "button" : "inert button");
            return string.Join(" ", shown.ToArray());
        }

        [Test]
        public void WithoutARecommendationOnlyTheFallbackShows()
        {
            Open("None");
            Assert.IsFalse(panel.recommendationGroup.activeSelf);
            Assert.IsTrue(panel.noRecommendationGroup.activeSelf);
            Assert.AreEqual("fallback_key", panel.noRecommendationImage.Key);
            CollectionAssert.IsEmpty(shop.requests);
        }

        [Test]
        public void TheActionFollowsOwnershipSelectionAndPrice()
        {
            roster.Add("pick", true, false, 50, 0);
            var cases = new[] {
                new object[] { "owned, selected", true, "pick", 0, null, "Riders", "selected" },
                new object[] { "owned, other selected", true, "other", 0, null, "Riders", "select button" },
                new object[] { "special offer", false, "other", 0, "pick", "Riders", "offer button" },
                new object[] { "short of points, riders", false, "other", 49, null, "Riders", "bundle button" },
                new object[] { "short of points, items", false, "other", 49, null, "Items", "unaffordable inert button" },
                new object[] { "affordable", false, "other", 50, null, "Items", "buy button" },
            };
            foreach (object[] c in cases)
            {
                PlayerSaveData data = SaveManager.Data = new PlayerSaveData();
                int table = (string)c[5] == "Items" ? 1 : 0;
                if ((bool)c[1])
                    data.AddItemVariant(table, "pick", PlayerSaveData.DefaultVariantId, false, true, false);
                data.selectedItemIds[table] = (string)c[2];
                data.pointTotal = (int)c[3];
                shop.specialOffer = (string)c[4];
                Open("Named", (string)c[5]);
                Assert.AreEqual(c[6], Shown(), (string)c[0]);
                Assert.IsFalse(panel.noRecommendationGroup.activeSelf, (string)c[0]);
            }
        }

        [Test]
        public void SelectingKeepsAnOwnedVariantAndElseTakesTheDefault()
        {
            roster.Add("pick", true, true, 50, 0);
            PlayerSaveData data = SaveManager.Data;
            data.AddItemVariant(0, "pick", PlayerSaveData.DefaultVariantId, false, true, false);
            data.AddItemVariant(0, "pick", "gold", false, true, false);
            data.FindOwnedItem(0, "pick").selectedVariant = "gold";
            var selected = new List<string>();
            EventBus.AddListener(RaceBriefingPanel.RiderSelectedEvent, this, p => selected.Add(p.Get<string>(0) + "/" + p.Get<string>(1)));
            Open("Named");
            panel.actionButton.onClick(panel.actionButton);
            Assert.AreEqual("pick", data.selectedItemIds[0]);
            data.FindOwnedItem(0, "pick").selectedVariant = "never owned";
            panel.SelectRecommended(null);
            CollectionAssert.AreEqual(new[] { "pick/gold", "pick/" + PlayerSaveData.DefaultVariantId }, selected);
            Assert.AreEqual("selected", Shown());
        }

        [Test]
        public void ADeclinedPurchaseGrantsNothingAndAnAcceptedOneGrantsTheBonusVariants()
        {
            roster.Add("pick", true, false, 50, 0);
            SaveManager.Data.pointTotal = 60;
            Open("Named", "Items");
            answer = 2;
            panel.actionButton.onClick(panel.actionButton);
            Assert.IsTrue(Frames.RunUntil(() => shop.requests.Contains("buy 1 pick False")));
            Frames.Run(2);
            Assert.IsNull(SaveManager.Data.FindOwnedItem(1, "pick"));
            Assert.AreEqual("buy button", Shown());

            answer = 1;
            panel.actionButton.onClick(panel.actionButton);
            Assert.IsTrue(Frames.RunUntil(() => SaveManager.Data.HasDefaultVariant(1, "pick")));
            foreach (string bonus in RaceBriefingPanel.BonusVariantIds)
                Assert.IsTrue(SaveManager.Data.HasItemVariant(1, "pick", bonus), bonus);
            Assert.AreEqual("pick", SaveManager.Data.selectedItemIds[1]);
            Assert.AreEqual("selected", Shown());
        }

        [Test]
        public void TheSpecialOfferShowsTheEntryAgainOnlyWhenTaken()
        {
            roster.Add("pick", true, false, 50, 0);
            Open("Named");
            var cases = new[] { new { answer = 2, models = 1 }, new { answer = 1, models = 2 } };
            foreach (var c in cases)
            {
                shop.requests.Clear();
                answer = c.answer;
                System.Collections.IEnumerator routine = panel.ShowSpecialOffer();
                while (routine.MoveNext())
                {
                }
                Assert.AreEqual("offer", shop.requests[0], "answer " + c.answer);
                Assert.AreEqual(c.models - 1, shop.requests.FindAll(r => r == "model pick").Count, "answer " + c.answer);
            }
        }

        [Test]
        public void StartingNeedsAnUnlockedRider()
        {
            Open("None");
            panel.startButton.onClick(panel.startButton);
            CollectionAssert.AreEqual(new[] { "locked " }, shop.requests);
            Assert.IsFalse(panel.accepted);
            SaveManager.Data.selectedItemIds[0] = "rider";
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord { id = "rider", count = 1 });
            panel.startButton.onClick(panel.startButton);
            Assert.IsTrue(panel.accepted);
            panel.Close(new EventPayload(new object[0]));
            Assert.IsTrue(panel.dismissed, "an empty result declines");
        }

        [Test]
        public void ARefreshWhileOpenIsAnnouncedOnceWhenThePanelCloses()
        {
            Open("None");
            Assert.AreEqual(1, TestBriefingServices.ClosedAnnouncementsAfterTwoRefreshes(root));
            root = null;
        }
    }
}
