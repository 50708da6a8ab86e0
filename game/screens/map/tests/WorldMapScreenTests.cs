using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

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
        public List<string> PendingItems { get; set; }
        public List<string> PopupQueue { get; set; }
        // A queued entry's popup removes it unless the entry is listed here.
        public HashSet<string> stuckEntries = new HashSet<string>();
        public bool CounterFlag { get; set; }
        public int CounterX { get; set; }
        public int CounterY { get; set; }
        public Dictionary<string, string> shopItems = new Dictionary<string, string>();
        public Dictionary<string, string> offers = new Dictionary<string, string>();
        public List<string> PurchasedOffers { get; set; }
        public List<string> ShownOffers { get; set; }
        public int FinalContentUnlockState { get; set; }
        public int marked;
        public bool ShopReady { get; set; }
        public bool MarkersBusy { get; set; }
        public bool StoryPanelWaiting { get; set; }
        public int storyRuns;
        public int starts;
        // Popups stay open until released, when set.
        public bool holdPopups;
        public bool releasePopups;

        public TestWorldMapServices()
        {
            CurrentLevelId = DefaultLevelId = string.Empty;
            FocusList = new List<string>();
            MissionIds = new List<string>();
            AnnouncedLevels = new List<string>();
            PendingItems = new List<string>();
            PopupQueue = new List<string>();
            PurchasedOffers = new List<string>();
            ShownOffers = new List<string>();
            ShopReady = true;
        }

        public string ShopItemOf(string levelId)
        {
            string item;
            return shopItems.TryGetValue(levelId, out item) ? item : null;
        }

        public string OfferIdFor(string itemId)
        {
            string offer;
            return offers.TryGetValue(itemId, out offer) ? offer : null;
        }

        public void MarkFinalContent() { ++marked; }
        public void ScreenStarted() { ++starts; }

        public IEnumerator StoryPanelRoutine(System.Action finished)
        {
            ++storyRuns;
            yield return null;
            finished();
        }

        public string MissionGroupOf(string missionId)
        {
            string group;
            return groups.TryGetValue(missionId, out group) ? group : null;
        }

        public bool IsCompleted(string levelId) { return completed.Contains(levelId); }
        public void Save() { ++saves; }

        public int ProgressValue { get; set; }
        public readonly List<string> closedFirst = new List<string>();

        public IEnumerator ShowPopupAfterClosing(string popup, object argument, IEnumerable<string> panelKinds)
        {
            closedFirst.AddRange(panelKinds);
            return ShowPopup(popup, argument);
        }

        public IEnumerator ShowPopup(string popup, object argument)
        {
            shown.Add(popup + " " + argument);
            yield return null;
            while (holdPopups && !releasePopups)
                yield return null;
            if (popup == WorldMapScreen.QueuedEntryPopup && !stuckEntries.Contains((string)argument))
                PopupQueue.Remove((string)argument);
        }
    }

    [TestFixture]
    public partial class WorldMapScreenTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        TestWorldMapServices services;
        WorldGlobe globe;
        ToggleButton reward;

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
            reward = Make("reward").AddComponent<ToggleButton>();
            WorldMapScreen.StartupSettled = () => true;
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
            WorldMapScreen.StartupSettled = () => Loader.IsLoaded || Loader.IsStoreLoadRunning;
            CountedItemCatalog.Reset();
            RaceState.uiFlag = false;
            TouchQuery.TouchEnabled = true;
            LogProbe.LogStop();
            Tutorial.Current = null;
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        WorldMapScreen Screen(System.Action<WorldMapScreen> configure = null)
        {
            GameObject go = Make("screen");
            go.SetActive(false);
            var screen = go.AddComponent<WorldMapScreen>();
            screen.globe = globe;
            screen.rewardButton = reward;
            if (configure != null)
                configure(screen);
            go.SetActive(true);
            Frames.Run(1);
            return screen;
        }

        [Test]
        public void WithoutServicesTheScreenLogsAndStaysIdle()
        {
            WorldMapScreen.Services = null;
            LogProbe.LogStart();
            WorldMapScreen screen = Screen();
            Assert.IsFalse(screen.enabled);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "WorldMapScreen: no world map services"));
        }

        [TestCase(2, false)]
        [TestCase(3, true)]
        public void NewPlayersNeverSeeTheRewardButton(int progress, bool shown)
        {
            services.ProgressCount = progress;
            Screen();
            Assert.AreEqual(shown, reward.gameObject.activeSelf);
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

        // Faces over worlds whose counted items carry the titles "t0", "t1", ...
        void TitledFaces(int count)
        {
            var items = new System.Text.StringBuilder("{");
            for (int i = 0; i < count; ++i)
                items.Append(i > 0 ? ", " : string.Empty).Append("\"item" + i + "\": {\"title\": \"t" + i + "\"}");
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, items.Append("}").ToString());
            CountedItemCatalog.Reset();
            globe.faces.Clear();
            for (int i = 0; i < count; ++i)
            {
                var face = Make("face" + i).AddComponent<GlobeFace>();
                face.world = new TestGlobeWorld { Id = "w" + i, ItemId = "item" + i };
                face.anchors.Add(Make("anchor" + i));
                globe.faces.Add(face);
            }
        }

        WorldMapScreen TitledScreen()
        {
            WorldMapScreen screen = Screen(s =>
            {
                s.titleImageA = Make("titleA").AddComponent<LocalizedTextMesh>();
                s.titleImageB = Make("titleB").AddComponent<LocalizedTextMesh>();
            });
            Assert.IsTrue(Frames.RunUntil(() => globe.ready));
            TitledFaces(4);
            return screen;
        }

        [Test]
        public void TheFrontWorldsTitleShowsOnBothImagesAndAChangeAnimatesIt()
        {
            WorldMapScreen screen = TitledScreen();
            screen.ShowWorldTitle(1);
            Assert.AreEqual("t1", screen.titleImageA.Key);
            Assert.AreEqual("t1", screen.titleImageB.Key);
            Assert.IsFalse(screen.titleAnimating);

            globe.currentFace = 2;
            screen.OnFaceChanged();
            Assert.AreEqual("t2", screen.titleImageA.Key);
            Assert.AreEqual("t2", screen.titleImageB.Key);
            Assert.IsTrue(screen.titleAnimating, "a new title plays its change");
            Assert.IsTrue(Frames.RunUntil(() => !screen.titleAnimating));

            LogProbe.LogStart();
            globe.currentFace = 7;
            screen.OnFaceChanged();
            Assert.AreEqual(1, FoundationFixture.Logged(0, "front face 7 outside the 4 faces"));
            Assert.AreEqual("t2", screen.titleImageA.Key, "the title stays");
        }

        [TestCase(0, true, 0, true)]
        [TestCase(1, true, 0, false)]
        [TestCase(0, false, 0, false)]
        [TestCase(0, true, 1, false)]
        public void ATutorialsFirstVisitPointsAtTheFrontFacesFirstAnchor(int face, bool tutorial, int focused, bool pointed)
        {
            WorldMapScreen screen = TitledScreen();
            var pointers = new List<object>();
            EventBus.AddListener(WorldMapScreen.PointerShowAtEvent, this, p => pointers.Add(p.Get<object>(0)));
            if (tutorial)
                Tutorial.Current = new Tutorial();
            for (int i = 0; i < focused; ++i)
                services.FocusList.Add("L" + i);
            globe.currentFace = face;
            screen.OnFaceChanged();
            if (pointed)
                CollectionAssert.AreEqual(new object[] { globe.faces[0].anchors[0] }, pointers);
            else
                CollectionAssert.IsEmpty(pointers);
        }

        [Test]
        public void ThePendingBadgeShowsPendingItemsAndAsksForItsCueOnce()
        {
            GameObject badge = Make("pending");
            WorldMapScreen screen = Screen(s => s.pendingBadge = badge);
            var cues = new List<string>();
            EventBus.AddListener(CueTrigger.CueRequest, this, p => cues.Add(p.Get<string>(0)));
            badge.SetActive(true);
            screen.UpdatePendingBadge();
            Assert.IsFalse(badge.activeSelf, "nothing pending hides it");

            services.PendingItems.Add("board7");
            services.MarkersBusy = true;
            EventBus.Broadcast(WorldMapScreen.PendingChangedEvent);
            EventBus.Broadcast(WorldMapScreen.PendingRecountEvent);
            Assert.IsTrue(badge.activeSelf);
            Frames.Run(6);
            CollectionAssert.IsEmpty(cues, "the cue waits for the markers");
            services.MarkersBusy = false;
            Assert.IsTrue(Frames.RunUntil(() => cues.Count > 0));
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { WorldMapScreen.PendingCueText }, cues, "one cue for both changes");

            EventBus.Broadcast(SequenceToggle.MenuCollapse);
            Assert.IsFalse(badge.activeSelf);
        }

        [Test]
        public void PopupDHidesTheTutorialPointerItWasShownFor()
        {
            GameObject badge = Make("pending");
            var buttonD = Make("d").AddComponent<ClickButton>();
            WorldMapScreen screen = Screen(s => { s.pendingBadge = badge; s.buttonD = buttonD; });
            var pointer = new List<string>();
            EventBus.AddListener(WorldMapScreen.PointerShowEvent, this, p => pointer.Add("show " + p.Get<string>(1)));
            EventBus.AddListener(WorldMapScreen.PointerHideEvent, this, p => pointer.Add("hide"));
            EventBus.Broadcast(WorldMapScreen.PendingPointerRequestEvent);
            buttonD.Click();
            buttonD.Click();
            Assert.IsTrue(Frames.RunUntil(() => services.shown.Count == 2));
            CollectionAssert.AreEqual(new[] { "show " + WorldMapScreen.PointerStyle, "hide" }, pointer);
            CollectionAssert.AreEqual(new[] { "popupD True", "popupD True" }, services.shown);
            Assert.IsFalse(screen.pointerShown);
        }

        [Test]
        public void TheShopButtonWaitsForTheShop()
        {
            services.ShopReady = false;
            var shop = Make("shop").AddComponent<ToggleButton>();
            shop.enabledObject = Make("shopOn");
            GameObject shopBadge = Make("shopBadge");
            Screen(s => { s.shopButton = shop; s.shopBadge = shopBadge; });
            Assert.IsFalse(shop.enabledObject.activeSelf);
            Assert.IsFalse(shopBadge.activeSelf);
            services.ShopReady = true;
            Assert.IsTrue(Frames.RunUntil(() => shop.enabledObject.activeSelf && shopBadge.activeSelf));
        }

        // The return panel first closes the shared panel kinds; the progress
        // summary shows over it at once, and the globe holds still until the
        // return panel, not the summary, has closed.
        [Test]
        public void AReturnFromARaceShowsTheReturnPanelWithTheProgressSummaryOverIt()
        {
            GameUtility.SetPrefString("strings_en", "{\"map_return\": \"Back on the map\", \"map_progress_summary\": \"{points} points\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            RaceState.uiFlag = true;
            services.ProgressValue = 1045;
            services.holdPopups = true;
            var input = new List<bool>();
            var muffle = new List<bool>();
            EventBus.AddListener(GlobeEvents.InputEnabled, this, p => input.Add(p.Get<bool>(0)));
            EventBus.AddListener(WorldMapScreen.PopupSoundEvent, this, p => muffle.Add(p.Get<bool>(0)));
            Screen(s => { });
            Assert.IsFalse(RaceState.uiFlag, "the return is handled once");
            Frames.Run(3);
            CollectionAssert.AreEqual(new[]
            {
                WorldMapScreen.ReturnPanelPopup + " Back on the map",
                WorldMapScreen.ProgressSummaryPopup + " 1,045 points",
            }, services.shown, "both are up while the return panel is open");
            CollectionAssert.AreEqual(PopupManager.panelKindsToClose, services.closedFirst);
            Assert.IsFalse(input[0], "the globe holds still");
            CollectionAssert.AreEqual(new[] { true }, muffle);
            int before = input.Count;
            services.releasePopups = true;
            Assert.IsTrue(Frames.RunUntil(() => muffle.Count == 2));
            Assert.AreEqual(before + 1, input.Count);
            Assert.IsTrue(input[before]);
            CollectionAssert.AreEqual(new[] { true, false }, muffle);
        }

        [Test]
        public void HoldTouchKeepsTouchesOffForASecondOfFrames()
        {
            WorldMapScreen screen = Screen(s => { });
            screen.StartCoroutine(screen.CreateHoldTouch());
            Assert.IsFalse(TouchQuery.TouchEnabled);
            float start = Time.time;
            Assert.IsTrue(Frames.RunUntil(() => TouchQuery.TouchEnabled, 600));
            float held = Time.time - start;
            Assert.That(held, Is.InRange(1f, 1.1f));
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AnOpenPopupHoldsTheGlobeAndThePendingBadge(bool popupOpen)
        {
            GameObject badge = Make("pending");
            WorldMapScreen screen = Screen(s => s.pendingBadge = badge);
            var popups = Make("popups").AddComponent<PopupManager>();
            if (popupOpen)
                popups.entries.Add(new PopupEntry(Make("popup"), Vector3.zero, false));
            var turning = new List<string>();
            EventBus.AddListener(GlobeEvents.CanTurnBack, this, p => turning.Add("back " + p.Count + " " + p.Get<bool>(0)));
            EventBus.AddListener(GlobeEvents.CanTurnOn, this, p => turning.Add("on " + p.Get<bool>(0)));
            WorldMapScreen.EnableGlobeTurning();
            services.PendingItems.Add("board7");
            screen.UpdatePendingBadge();
            if (popupOpen)
                CollectionAssert.AreEqual(new[] { "back 2 False", "on False" }, turning);
            else
                CollectionAssert.AreEqual(new[] { "back 1 True", "on True" }, turning);
            Assert.AreEqual(!popupOpen, badge.activeSelf);
        }
    }
}
