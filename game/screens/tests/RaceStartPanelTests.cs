using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The smaller race-start panel: the rider shown, the start with or
    // without the closing transition, the shop and the tutorial hint.
    [TestFixture]
    public class RaceStartPanelTests
    {
        TestBriefingServices shop;
        TestMapNodeServices map;
        GameObject root;
        RaceStartPanel panel;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            MapNodeServices.Reset();
            shop = new TestBriefingServices();
            BriefingServices.Current = shop;
            map = new TestMapNodeServices();
            MapNodeServices.Current = map;
            MapNodeServices.ShowRequest = request => { request.result = 1; return null; };
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("plain", "g"), CatalogFixture.Def("intro", "g", "intro", "intro_a")), false);
            root = new GameObject("start");
            panel = root.AddComponent<RaceStartPanel>();
            panel.startButton = new GameObject("startButton").AddComponent<UIItem>();
            panel.shopButton = new GameObject("shopButton").AddComponent<UIItem>();
            panel.riderImage = new GameObject("riderImage").AddComponent<LocalizedTemplateText>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (Component part in new Component[] { panel.startButton, panel.shopButton, panel.riderImage })
                OrvexEngine.Object.DestroyImmediate(part.gameObject);
            if (root != null)
                OrvexEngine.Object.DestroyImmediate(root);
            BriefingServices.Current = null;
            MapNodeServices.Reset();
            CatalogFixture.Reset();
        }

        void Open(string id, string rider = "rider")
        {
            PlayerSaveData data = SaveManager.Data;
            data.selectedItemIds[0] = rider;
            if (data.FindOwnedItem(0, rider) == null)
                data.ownedItems[0].Add(new OwnedItemRecord { id = rider, count = 1 });
            panel.SetArguments(new EventPayload(new object[] { ContentCatalog.Instance.TryGetDefinition(id) }));
        }

        [Test]
        public void TheStartRunsTheClosingTransitionUnlessTheIntroIsDue()
        {
            var cases = new[] {
                new { name = "no intro", id = "plain", claimed = false, closes = true },
                new { name = "intro due", id = "intro", claimed = false, closes = false },
                new { name = "intro seen", id = "intro", claimed = true, closes = true },
            };
            foreach (var c in cases)
            {
                map.calls.Clear();
                panel.accepted = false;
                SaveManager.Data.claimedIds.Clear();
                if (c.claimed)
                    SaveManager.Data.claimedIds.Add("intro_a");
                Open(c.id);
                System.Collections.IEnumerator routine = panel.ConfirmStart();
                bool more = routine.MoveNext();
                Assert.AreEqual(c.closes, more, c.name + ": waits before accepting");
                Assert.AreEqual(!c.closes, panel.accepted, c.name + ": accepted in the first step");
                while (routine.MoveNext())
                {
                }
                Assert.IsTrue(panel.accepted, c.name);
                Assert.AreEqual(c.closes ? new[] { "close" } : new string[0], map.calls.ToArray(), c.name);
            }
        }

        [Test]
        public void ALockedRiderOpensTheLockedRequestInsteadOfStarting()
        {
            Open("plain", "locked_rider");
            SaveManager.Data.ownedItems[0].Clear();
            panel.startButton.onClick(panel.startButton);
            Frames.Run(3);
            CollectionAssert.Contains(shop.requests, "locked locked_rider");
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void TheSetUpShowsTheRiderAndHighlightsStartInTheTutorialMissions()
        {
            var highlighted = new List<string>();
            EventBus.AddListener(RaceStartPanel.TutorialHighlightEvent, this,
                                 p => highlighted.Add(p.Get<GameObject>(0).name + " " + p.Get<string>(1)));
            Open("plain");
            Assert.AreEqual("name_rider", panel.riderImage.Key);
            CollectionAssert.IsEmpty(highlighted, "no mission manager, no hint");

            var missions = new GameObject("missions").AddComponent<GeneralMissionManager>();
            try
            {
                missions.CurrentGroupId = RaceStartPanel.TutorialMissionIds[1];
                Open("plain", "not_a_rider");
                Assert.AreEqual("name_rider", panel.riderImage.Key, "an id that is no rider leaves the image");
                CollectionAssert.AreEqual(new[] { "startButton " + RaceStartPanel.StartHintKey }, highlighted);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(missions.gameObject);
            }
        }

        [Test]
        public void TheShopButtonAsksForTheShopAtItsSection()
        {
            Open("plain");
            panel.shopButton.onClick(panel.shopButton);
            CollectionAssert.AreEqual(new[] { "shop " + RaceStartPanel.ShopSection }, shop.requests);
        }

        [Test]
        public void BothRequestsNameTheirOwnPrefabWhenThePopupManagerLoadsThem()
        {
            ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition("plain");
            var requests = new PopupDescriptor[] { new RaceBriefingPopupRequest(definition, true), new RaceStartPopupRequest(definition) };
            var paths = new[] { RaceBriefingPopupRequest.PrefabPath, RaceStartPopupRequest.PrefabPath };
            for (int i = 0; i < requests.Length; ++i)
            {
                requests[i].resourcePath = null;
                requests[i].Init();
                Assert.AreEqual(paths[i], requests[i].resourcePath);
                Assert.AreSame(definition, requests[i].GetArguments()[0]);
            }
        }

        [Test]
        public void ARefreshWhileOpenIsAnnouncedOnceWhenThePanelCloses()
        {
            Open("plain");
            Assert.AreEqual(1, TestBriefingServices.ClosedAnnouncementsAfterTwoRefreshes(root));
            root = null;
        }
    }
}
