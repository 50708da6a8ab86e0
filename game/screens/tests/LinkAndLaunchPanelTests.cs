using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class LinkAndLaunchPanelTests
    {
        sealed class RecordingLaunch : IRaceLaunchServices
        {
            public readonly List<string> calls = new List<string>();
            public int LaunchMode { get; set; }

            public void LaunchSpecial()
            {
                calls.Add("special");
                LaunchMode = RaceLaunchPanel.SpecialLaunchMode;
            }

            public void StartSelectedContentRace()
            {
                calls.Add("race " + LaunchMode + " " + RaceLaunchServices.LevelName);
            }

            public PopupDescriptor LockedItemRequest(string itemId)
            {
                calls.Add("locked " + itemId);
                return new PopupKind28(itemId);
            }
        }

        readonly TestObjects objects = new TestObjects();
        readonly List<string> opened = new List<string>();
        ScriptedPopups popups;
        Func<bool> savedReachable;
        bool online;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            popups = new ScriptedPopups();
            opened.Clear();
            LinksPanel.OpenUrl = opened.Add;
            savedReachable = GameUtility.NetworkReachable;
            online = true;
            GameUtility.NetworkReachable = () => online;
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            ScreenPopups.Reset();
            LinksPanel.OpenUrl = Application.OpenURL;
            GameUtility.NetworkReachable = savedReachable;
            RaceLaunchServices.Current = null;
            RaceLaunchServices.LevelName = string.Empty;
            RaceLaunchServices.StartedFromMap = false;
            RaceState.Reset();
        }

        [TestCase(1, true, LinksPanel.CommunityAddress, false)]
        [TestCase(2, true, null, false)]
        [TestCase(0, true, null, false)]
        [TestCase(1, false, null, true)]
        public void ALinkOpensOnlyWhenAcceptedAndOnline(int answer, bool isOnline, string expectedOpen, bool noConnectionShown)
        {
            online = isOnline;
            LinksPanel panel = objects.Make("links").AddComponent<LinksPanel>();
            panel.OnCommunityLink(null);
            Assert.AreEqual(1, popups.Count);
            Assert.AreEqual(LocalizationStringTable.Instance.GetString(LinksPanel.CommunityMessageKey), popups.TextOf(0, 1));
            if (answer == 0)
                popups.CloseWithoutAnswer();
            else
                popups.Answer(answer);
            Frames.Run(3);

            CollectionAssert.AreEqual(expectedOpen == null ? new string[0] : new[] { expectedOpen }, opened);
            Assert.AreEqual(noConnectionShown ? 2 : 1, popups.Count);
            if (noConnectionShown)
                Assert.AreEqual(LocalizationStringTable.Instance.GetString(LinksPanel.NoConnectionKey), popups.TextOf(1, 0));
        }

        [Test]
        public void EachLinkOpensItsOwnFixedAddress()
        {
            LinksPanel panel = objects.Make("links").AddComponent<LinksPanel>();
            panel.OnWebsiteLink(null);
            popups.Answer(1);
            panel.OnSupportLink(null);
            popups.Answer(1);
            Frames.Run(3);
            CollectionAssert.AreEquivalent(new[] { LinksPanel.WebsiteAddress, LinksPanel.SupportAddress }, opened);
        }

        RaceLaunchPanel LaunchPanel(RecordingLaunch launch, bool unlocked)
        {
            RaceLaunchServices.Current = launch;
            SaveManager.Data.SetSelectedItemId(0, "rider_a");
            var record = new OwnedItemRecord { id = "rider_a", count = unlocked ? 1 : 0 };
            SaveManager.Data.ownedItems[0].Add(record);
            return objects.Make("launch").AddComponent<RaceLaunchPanel>();
        }

        // The race launched is the level the request names, or the default one.
        [TestCase("track", 0, new[] { "race 8 track" })]
        [TestCase("", 0, new[] { "race 8 " })]
        [TestCase("track", RaceLaunchPanel.SpecialLaunchMode, new string[0])]
        [TestCase(RaceLaunchPanel.SpecialArgument, 0, new[] { "special" })]
        public void TheRaceStartsOnlyOnceTheNoticeHasClosed(string argument, int modeBefore, string[] expected)
        {
            var launch = new RecordingLaunch { LaunchMode = modeBefore };
            RaceLaunchPanel panel = LaunchPanel(launch, true);
            panel.announce = true;
            int announced = 0;
            EventBus.AddListener(RaceLaunchPanel.LaunchAnnouncedEvent, this, p => ++announced);
            // The busy notice holds until told nothing is pending; the launch
            // tells it as it opens and never forces it shut.
            var busyEnded = new List<string>();
            EventBus.AddListener(PopupEvents.BusyFinished, this,
                                 p => busyEnded.Add(popups.Count + (p.Count > 0 ? " forced" : " held")));

            EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, argument);
            Assert.IsTrue(Frames.RunUntil(() => popups.Count == 1), "the notice follows a frame end");
            Assert.AreSame(panel.openNotice, popups.Last);
            CollectionAssert.AreEqual(new[] { "1 held" }, busyEnded);
            Frames.Run(3);
            CollectionAssert.IsEmpty(launch.calls, "nothing starts while the notice is up");

            popups.Answer(2);
            Frames.Run(2);
            CollectionAssert.AreEqual(expected, launch.calls);
            Assert.AreEqual(1, announced);
        }

        // A race the pause menu's retry left starts again, with its level,
        // as the menu's panel starts; without a retry the panel waits.
        [TestCase(true, "track", new[] { "race 8 track" })]
        [TestCase(false, "track", new string[0])]
        public void ARetriedRaceStartsAgainAsThePanelStarts(bool retry, string level, string[] expected)
        {
            RaceLaunchServices.RetryPending = retry;
            RaceLaunchServices.LevelName = level;
            try
            {
                var launch = new RecordingLaunch();
                LaunchPanel(launch, true);
                Frames.Run(3);
                Assert.AreEqual(retry ? 1 : 0, popups.Count, "the launch's notice");
                if (retry)
                    popups.Answer(2);
                Frames.Run(2);
                CollectionAssert.AreEqual(expected, launch.calls);
                Assert.IsFalse(RaceLaunchServices.RetryPending, "a retry starts one race");
            }
            finally
            {
                RaceLaunchServices.RetryPending = false;
                RaceLaunchServices.LevelName = string.Empty;
            }
        }

        [Test]
        public void ALockedRiderIsShownLockedAndNoNoticeIsShown()
        {
            var launch = new RecordingLaunch();
            LaunchPanel(launch, false);
            EventBus.Broadcast(RaceLaunchPanel.QuickLaunchRequestEvent, "track");
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "locked rider_a" }, launch.calls);
            Assert.AreEqual(1, popups.Count);
        }

        // Only the map's node asks with its mark; every other launch clears the
        // one a map's race left, so the map's return panel follows its races
        // alone, and the content the node named for its race.
        [TestCase(new object[] { "track", true }, true)]
        [TestCase(new object[] { "track" }, false)]
        [TestCase(new object[] { "" }, false)]
        [TestCase(new object[] { RaceLaunchPanel.SpecialArgument }, false)]
        public void ALaunchMarksItsRaceAsTheMapsOnlyWhenTheMapAsked(object[] request, bool fromMap)
        {
            LaunchPanel(new RecordingLaunch(), true);
            RaceLaunchServices.StartedFromMap = !fromMap;
            RaceState.currentContentId = "coast_sprint";
            EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, request);
            Assert.AreEqual(fromMap, RaceLaunchServices.StartedFromMap);
            Assert.AreEqual(fromMap ? "coast_sprint" : string.Empty, RaceState.currentContentId);
        }

        // The game's own launch: the level the request names, else its own
        // race; a locked rider gets the game's message.
        [TestCase("track", "track")]
        [TestCase("", "OwnRace")]
        public void TheGamesLaunchLoadsTheNamedLevelOrItsOwnAndNamesALockedRider(string named, string loaded)
        {
            var launch = new LevelRaceLaunch("OwnRace");
            RaceLaunchServices.LevelName = named;
            Assert.AreEqual(loaded, launch.LevelToLoad());

            RaceLaunchServices.Current = launch;
            SaveManager.Data.SetSelectedItemId(0, "rider_a");
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord { id = "rider_a", count = 0 });
            objects.Make("launch").AddComponent<RaceLaunchPanel>();
            EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, named);
            Frames.Run(3);
            Assert.AreEqual(1, popups.Count);
            Assert.AreEqual(LocalizationStringTable.Instance.GetString(LevelRaceLaunch.LockedItemKey), popups.TextOf(0, 0));
        }
    }
}
