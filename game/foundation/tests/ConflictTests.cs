using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The cloud copy changed from outside: the player chooses in a popup.
    [TestFixture]
    public class ConflictTests
    {
        sealed class TestConflictPopup : IConflictPopup
        {
            public int shown;
            public int? answer;
            public ConflictChoiceData last;

            public bool Exists
            {
                get { return true; }
            }

            public IEnumerator Show(ConflictChoiceData data)
            {
                ++shown;
                last = data;
                while (answer == null)
                    yield return null;
                data.choice = answer.Value;
            }
        }

        TestConflictPopup popup;
        int reloads;
        List<string> menuLoads;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            popup = new TestConflictPopup();
            FoundationServices.ConflictPopup = popup;
            reloads = 0;
            menuLoads = new List<string>();
            LoaderServices.FrontEndLoad = (level, extra, showLoading, reveal) =>
                menuLoads.Add(level + "+" + string.Join(",", extra.ToArray()) + " " + showLoading + " " + reveal);
            var step = new SaveLoadStep();
            Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
            EventBus.AddListener(ConflictHandler.DataReloadedEvent, this, p => ++reloads);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (ConflictHandler.PendingConflict)
            {
                popup.answer = ConflictChoiceData.KeepLocal;
                Frames.RunUntil(() => !ConflictHandler.PendingConflict);
            }
            LoaderServices.FrontEndLoad = null;
            Tutorial.Clear();
            FoundationFixture.Reset();
        }

        // The cloud as another device left it: the same save with other counters.
        string OtherDeviceJson(int counterA, int counterB)
        {
            PlayerSaveData mine = SaveManager.Data;
            int oldA = mine.counterA, oldB = mine.counterB;
            mine.counterA = counterA;
            mine.counterB = counterB;
            SaveManager.Save();
            string json = FoundationFixture.Cloud.CloudJson();
            mine.counterA = oldA;
            mine.counterB = oldB;
            SaveManager.Save();
            return json;
        }

        void Choose(int choice)
        {
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            popup.answer = choice;
            Assert.IsTrue(Frames.RunUntil(() => !ConflictHandler.PendingConflict && SaveManager.IsLoaded));
            Frames.Run(2);
        }

        // The popup shows the saves as they are when it opens: this device's
        // last save (a gift granted meanwhile) and the cloud's latest report.
        [Test]
        public void ThePopupShowsBothSavesAsTheyAreWhenItOpens()
        {
            GameClock.Now = () => new System.DateTime(2026, 5, 4, 10, 0, 0);
            SaveManager.Data.SetCounterA(10);
            SaveManager.Save();
            string first = OtherDeviceJson(300, 1);
            string latest = OtherDeviceJson(555, 1);
            FoundationServices.ConflictPopup = null;
            ConflictHandler.PersistentDataConflict(first);
            Frames.Run(2);
            GameClock.Now = () => new System.DateTime(2026, 5, 4, 11, 30, 0);
            SaveManager.Data.SetCounterA(260);
            SaveManager.Save();
            ConflictHandler.PersistentDataConflict(latest);
            FoundationServices.ConflictPopup = popup;
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.AreEqual(1, popup.shown);
            Assert.AreEqual(260, popup.last.localCounterA);
            Assert.AreEqual(new System.DateTime(2026, 5, 4, 11, 30, 0), popup.last.localSaveTime);
            Assert.AreEqual(555, popup.last.cloudCounterA);
            Assert.IsFalse(popup.last.cloudDamaged);
        }

        [Test]
        public void ACloudCopyThatCannotBeReadIsAskedAboutAndNeverTaken()
        {
            SaveManager.Data.SetCounterA(40);
            SaveManager.Save();
            ConflictHandler.CloudCopyUnreadable();
            Assert.IsTrue(ConflictHandler.PendingConflict, "nothing is written until the player chooses");
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.IsTrue(popup.last.cloudUnreadable);
            Assert.AreEqual(ConflictChoiceData.UnreadableText, popup.last.cloudProfileText);
            Assert.AreEqual(1, FoundationFixture.Logged(0, ConflictChoiceData.UnreadableText));
            Choose(SaveConflictPopup.TakeCloud);
            Assert.AreEqual(0, reloads, "nothing readable to take");
            Assert.AreEqual(40, SaveManager.Data.counterA);
            Assert.AreEqual(0, FoundationFixture.Cloud.overwriteWithLocalCount, "the copy stays");
        }

        [TestCase(-500, 3, "counterA -500")]
        [TestCase(7, -2147483648, "counterB -2147483648")]
        public void ACloudCopyWithANegativeBalanceIsOfferedAsDamaged(int counterA, int counterB, string named)
        {
            string json = OtherDeviceJson(counterA, counterB);
            ConflictHandler.PersistentDataConflict(json);
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.IsTrue(popup.last.cloudDamaged);
            Assert.AreEqual(1, FoundationFixture.Logged(0, named));
        }

        // A balance stored as a text, a fraction, past 32 bits or as a flag is
        // no amount a save holds (a text reads as 0 coins once taken).
        [TestCase("\"253\"", "counterA \"253\", which is no whole number")]
        [TestCase("2.5", "counterA 2.5, which")]
        [TestCase("4294967296", "counterA 4294967296, which")]
        [TestCase("true", "counterA true, which")]
        public void ACloudCopyWhoseBalanceIsNoWholeNumberIsOfferedAsDamaged(string stored, string named)
        {
            JObject json = JObject.Parse(OtherDeviceJson(300, 1));
            string hashed = SavedValueScrambler.HashedKey(SaveKeys.CounterA);
            string key = json[hashed] != null ? hashed : SaveKeys.CounterA;
            Assert.IsNotNull(json[key], "the copy holds the balance");
            json[key] = JToken.Parse(stored);
            ConflictHandler.PersistentDataConflict(json.ToString());
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.IsTrue(popup.last.cloudDamaged);
            Assert.AreEqual(1, FoundationFixture.Logged(0, named));
        }

        [Test]
        public void TakingTheCloudCopyRewritesTheLocalStoreReloadsAndBroadcastsOnce()
        {
            SaveManager.Data.SetCounterA(10);
            SaveManager.Save();
            Tutorial.Current = new Tutorial { stage = 90 };
            FoundationServices.TutorialStage = Tutorial.Current;
            SaveManager.Data.tutorialStageNames.Add("70");
            string cloudJson = OtherDeviceJson(999, 42);
            SaveManager.Data.tutorialStageNames.Clear();
            SaveManager.Save();
            FoundationFixture.Cloud.ChangeFromOutside(cloudJson);
            Assert.IsTrue(ConflictHandler.PendingConflict);
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.AreEqual(10, popup.last.localCounterA);
            Assert.AreEqual(999, popup.last.cloudCounterA);
            Assert.AreEqual(42, popup.last.cloudCounterB);
            Assert.AreEqual("rider_default", popup.last.cloudSelectedItemId);
            Choose(0);
            Assert.AreEqual(999, SaveManager.Data.counterA);
            Assert.AreEqual(42, SaveManager.Data.counterB);
            Assert.AreEqual(999, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.AreEqual(1, reloads);
            Assert.AreEqual(1, popup.shown);
            Assert.AreEqual(70, Tutorial.Current.stage, "the stage comes from the reloaded save");
            CollectionAssert.AreEqual(new[] { Loader.MenuSceneName + "+" + Loader.MenuExtraSceneName + " True False" }, menuLoads);
        }

        [Test]
        public void KeepingTheLocalCopyPushesEveryValueAndWritesTheSavesHeldMeanwhile()
        {
            SaveManager.Data.SetCounterA(10);
            SaveManager.Save();
            FoundationFixture.Cloud.ChangeFromOutside(OtherDeviceJson(999, 42));
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            SaveManager.Data.SetCounterA(55);
            SaveManager.Save();
            Assert.AreEqual(10, PersistentDataSerialization.GetInt(SaveKeys.CounterA), "held while the popup is open");
            Choose(ConflictChoiceData.KeepLocal);
            Assert.AreEqual(1, FoundationFixture.Cloud.overwriteWithLocalCount);
            Assert.AreEqual(55, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.AreEqual(55, SaveManager.Data.counterA);
            string hashed = SavedValueScrambler.HashedKey(SaveKeys.CounterA);
            Assert.AreEqual((long)PlayerPrefs.GetInt(hashed), FoundationFixture.Cloud.cloud[hashed]);
            Assert.AreEqual(0, reloads);
            CollectionAssert.IsEmpty(menuLoads);
            SaveManager.Data.SetCounterA(56);
            SaveManager.Save();
            Assert.AreEqual(56, PersistentDataSerialization.GetInt(SaveKeys.CounterA), "writes resume");
        }

        [Test]
        public void TwoReportsInQuickSuccessionOpenOnePopupAndTheLaterIsApplied()
        {
            string first = OtherDeviceJson(111, 1);
            string second = OtherDeviceJson(222, 2);
            FoundationFixture.Cloud.ChangeFromOutside(first);
            FoundationFixture.Cloud.ChangeFromOutside(second);
            Choose(0);
            Assert.AreEqual(1, popup.shown);
            Assert.AreEqual(222, SaveManager.Data.counterA);
            Assert.AreEqual(1, reloads);
        }

        [Test]
        public void AReportFromAnotherThreadIsHandledOnTheMainThread()
        {
            string json = OtherDeviceJson(333, 3);
            var thread = new System.Threading.Thread(() => FoundationFixture.Cloud.ChangeFromOutside(json));
            thread.Start();
            thread.Join();
            Assert.IsFalse(ConflictHandler.PendingConflict, "not before the main thread has it");
            Choose(0);
            Assert.AreEqual(333, SaveManager.Data.counterA);
            Assert.AreEqual(1, popup.shown);
        }

        [TestCase("{}")]
        [TestCase("not json")]
        public void AReportThatLacksKeysCanStillBeResolved(string json)
        {
            FoundationFixture.Cloud.ChangeFromOutside(json);
            Assert.IsTrue(ConflictHandler.PendingConflict);
            Assert.IsTrue(Frames.RunUntil(() => popup.shown > 0));
            Assert.AreEqual(0, popup.last.cloudCounterA);
            Assert.IsNull(popup.last.cloudSelectedItemId);
            Assert.GreaterOrEqual(FoundationFixture.Logged(0, "Cloud conflict"), 1);
            Choose(ConflictChoiceData.KeepLocal);
            Assert.IsFalse(ConflictHandler.PendingConflict);
        }
    }
}
