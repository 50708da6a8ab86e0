using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class TilesetViewTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            heard.Clear();
            DebugMenu.UnlockEverything = false;
            EventBus.AddListener(TilesetSlotView.SelectionChangedEvent, listener, p => heard.Add(SaveManager.Data.selectionName));
            EventBus.AddListener(DailyTilesetSlotView.DailySelectionEvent, listener, p => heard.Add("daily " + SaveManager.Data.selectionName));
        }

        [TearDown]
        public void End()
        {
            DebugMenu.UnlockEverything = false;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        T View<T>() where T : TilesetSlotView
        {
            GameObject o = made.Make("slot");
            o.SetActive(false);
            var view = o.AddComponent<T>();
            view.selectButton = made.Make("select").AddComponent<UIItem>();
            view.lockedMarker = made.Make("locked");
            view.tilesetSprite = made.Make("sprite").AddComponent<RecordingSprite>();
            o.SetActive(true);
            return view;
        }

        static TilesetEntry Entry(string name, bool locked)
        {
            return new TilesetEntry { name = name, spriteName = name + "_sprite", imageKey = name + "_image", locked = locked };
        }

        [TestCase(false, false, true)]
        [TestCase(true, false, false)]
        [TestCase(true, true, true)]
        public void ALockedTilesetWithTheDebugUnlockBehavesUnlocked(bool locked, bool unlockAll, bool unlocked)
        {
            DebugMenu.UnlockEverything = unlockAll;
            TilesetSlotView view = View<TilesetSlotView>();
            view.Data = Entry("beach", locked);
            Assert.AreEqual(unlocked, view.selectButton.gameObject.activeSelf);
            Assert.AreEqual(!unlocked, view.lockedMarker.activeSelf);
            Assert.AreEqual("beach_sprite", ((RecordingSprite)view.tilesetSprite).Last);
        }

        [Test]
        public void APressSavesOneFrameLaterAndPressingTheSelectedOneSavesAgain()
        {
            TilesetSlotView view = View<TilesetSlotView>();
            view.Data = Entry("beach", false);
            view.selectButton.Click();
            Assert.AreNotEqual("beach", SaveManager.Data.selectionName, "nothing is saved within the press");
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual("beach", SaveManager.Data.selectionName);
            view.selectButton.Click();
            LoopProbe.LoopRunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "beach", "beach" }, heard);
        }

        [Test]
        public void TheDailyViewAnnouncesItsOwnSelection()
        {
            DailyTilesetSlotView view = View<DailyTilesetSlotView>();
            view.Data = Entry("day", false);
            view.OnSelectClicked();
            LoopProbe.LoopRunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "daily day" }, heard);
        }

        static MissionReward Reward(int[] amounts, float multiplier)
        {
            return new MissionReward
            {
                ProgressPoints = amounts[0], DisplayAmount = amounts[1], CounterAmount = amounts[2],
                CurrencyAmount = amounts[3], SecondCurrencyAmount = amounts[4], Multiplier = multiplier,
            };
        }

        [TestCase(new[] { 0, 0, 3, 0, 0 }, 0f, 1, 3f)]
        [TestCase(new[] { 9, 2, 3, 0, 0 }, 0f, 0, 2f)]
        [TestCase(new[] { 0, 0, 0, 4, 5 }, 0f, 2, 4f)]
        [TestCase(new[] { 0, 0, 0, 0, 5 }, 0f, 3, 5f)]
        [TestCase(new[] { 6, 0, 0, 0, 0 }, 2f, 4, 6f)]
        [TestCase(new[] { 0, 0, 0, 0, 0 }, 1.5f, 5, 1.5f)]
        [TestCase(new[] { 0, -1, 0, 0, 0 }, 0f, -1, 0f)]
        public void TheFirstPositiveAmountChoosesTheIcon(int[] amounts, float multiplier, int icon, float value)
        {
            float shown;
            Assert.AreEqual(icon, DailyTilesetSlotView.ChooseIcon(Reward(amounts, multiplier), out shown));
            Assert.AreEqual(value, shown);
        }

        DailyTilesetSlotView DailyWithSchedule(out RecordingSprite icon)
        {
            made.Make("clock").AddComponent<DailyClock>();
            for (int day = 0; day < 3; ++day)
            {
                var entry = new DailyScheduleEntry { Day = day };
                entry.Rewards[0] = Reward(new[] { 0, 0, day == 1 ? 1 : 10 + day, 0, 0 }, 0f);
                SaveManager.Data.schedule.Add(entry);
            }
            DailyTilesetSlotView view = View<DailyTilesetSlotView>();
            icon = made.Make("reward icon").AddComponent<RecordingSprite>();
            view.rewardIcon = icon;
            view.rewardAmountText = made.Make("amount").AddComponent<LocalizedTextMesh>();
            return view;
        }

        [TestCase(0, true, "10")]
        [TestCase(1, true, null)]
        [TestCase(0, false, null)]
        [TestCase(7, true, "12")]
        [TestCase(-4, true, "10")]
        public void TheDayIsClampedToTheStoredRecordsAndAnAmountOfOneShowsNoText(int dayIndex, bool current, string text)
        {
            RecordingSprite icon;
            DailyTilesetSlotView view = DailyWithSchedule(out icon);
            SaveManager.Data.dayIndex = dayIndex;
            view.ShowReward(current);
            Assert.AreEqual(DailyTilesetSlotView.RewardIcons[1], icon.Last);
            Assert.AreEqual(text, view.rewardAmountText.Key);
        }

        [Test]
        public void ARewardWithNoPositiveAmountLogsAndChangesNothing()
        {
            RecordingSprite icon;
            DailyTilesetSlotView view = DailyWithSchedule(out icon);
            SaveManager.Data.schedule[0].Rewards[0] = Reward(new[] { 0, 0, 0, 0, 0 }, 0f);
            SaveManager.Data.dayIndex = 0;
            LogProbe.LogStart();
            view.ShowReward(true);
            int logged = LogProbe.LogEntryCount();
            string message = logged > 0 ? LogProbe.LogEntryMessage(0) : string.Empty;
            LogProbe.LogStop();
            Assert.AreEqual(1, logged);
            StringAssert.Contains("day 0", message);
            Assert.IsEmpty(icon.names);
            Assert.IsNull(view.rewardAmountText.Key);
        }

        [TestCase(3, 2, true)]
        [TestCase(2, 2, false)]
        [TestCase(0, 1, false)]
        public void TheStateIsChosenOnceAtStartByTheReachedDays(int reached, int dayIndex, bool newDay)
        {
            SaveManager.Data.claimedDays = reached;
            SaveManager.Data.dayIndex = dayIndex;
            GameObject o = made.Make("daily");
            o.SetActive(false);
            var view = o.AddComponent<DailyTilesetSlotView>();
            view.newDayGroup = made.Make("new day");
            view.waitingGroup = made.Make("waiting");
            view.riderGroup = made.Make("rider");
            view.stateImage = made.Make("state").AddComponent<LocalizedTemplateText>();
            o.SetActive(true);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(newDay, view.newDayGroup.activeSelf);
            Assert.AreEqual(!newDay, view.waitingGroup.activeSelf);
            Assert.AreEqual(!newDay, view.riderGroup.activeSelf, "the rider shows while waiting");
            Assert.AreEqual(newDay ? DailyTilesetSlotView.NewDayImage : DailyTilesetSlotView.WaitingImage, view.stateImage.Key);
        }

        [Test]
        public void TheClockShowsTheHoursWithinTheDayAndFilledMinutesAndSeconds()
        {
            Assert.AreEqual("2:05:07", DailyTilesetSlotView.ClockText(new TimeSpan(1, 2, 5, 7)));
            Assert.AreEqual("23:59:10", DailyTilesetSlotView.ClockText(new TimeSpan(0, 23, 59, 10)));
        }

        [TestCase("", "beach", false)]
        [TestCase(null, "beach", false)]
        [TestCase("beach", "beach", true)]
        [TestCase("city", "beach", false)]
        public void ThePickViewMarksOnlyTheSecondStoredTileset(string stored, string entry, bool marked)
        {
            SaveManager.Data.textA = stored;
            var view = made.Make("pick").AddComponent<TilesetPickView>();
            view.currentMarker = made.Make("current");
            view.Data = Entry(entry, false);
            Assert.AreEqual(marked, view.currentMarker.activeSelf);
        }

        [Test]
        public void ThePickViewSavesAFrameLaterAndWaitsForTheTransition()
        {
            made.Make("popups").AddComponent<PopupManager>();
            var view = made.Make("pick").AddComponent<TilesetPickView>();
            view.Data = Entry("beach", false);
            view.OnSelectClicked();
            Assert.IsNull(view.waitingPopup);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual("beach", SaveManager.Data.selectionName);
            Assert.IsNotNull(view.waitingPopup, "waiting while the tileset is prepared");
            LoopProbe.LoopRunFrames(3, 0.02f);
            Assert.IsNotNull(view.waitingPopup, "no transition manager, still waiting");
        }

        [Test]
        public void APickViewWithoutItsTilesetPicksNothing()
        {
            made.Make("popups").AddComponent<PopupManager>();
            var view = made.Make("pick").AddComponent<TilesetPickView>();
            string before = SaveManager.Data.selectionName;
            LogProbe.LogStart();
            try
            {
                view.OnSelectClicked();
                LoopProbe.LoopRunFrames(2, 0.02f);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "TilesetPickView pick has no tileset to pick"));
                Assert.AreEqual(0, FoundationFixture.Logged(4, "NullReferenceException"), "no press throws");
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.AreEqual(before, SaveManager.Data.selectionName);
            Assert.IsNull(view.waitingPopup);
        }
    }
}
