using System;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class InformationPopupTests : PopupTest
    {
        [TearDown]
        public void EndInformation()
        {
            PopupServices.Reset();
            GameDataTables.Reset();
            RaceSession.Settings = new RaceSettings();
        }

        TwoStateDisplay Switch(string name)
        {
            return PopupKit.Part<TwoStateDisplay>(objects, name);
        }

        [Test]
        public void ClosingTheOptionsUntouchedStoresAnnouncesAndSavesBothValues()
        {
            SaveManager.Options.SetOptionA(0);
            SaveManager.Options.SetOptionB(1);
            var heard = new List<string>();
            EventBus.AddListener(OptionsPopup.OptionAChangedEvent, this, p => heard.Add("A " + p.Get<bool>(0)));
            EventBus.AddListener(OptionsPopup.OptionBChangedEvent, this, p => heard.Add("B " + p.Get<bool>(0)));
            GameObject root = objects.Make("options");
            root.SetActive(false);
            var popup = root.AddComponent<OptionsPopup>();
            popup.optionASwitch = Switch("a");
            popup.optionBSwitch = Switch("b");
            root.SetActive(true);
            Assert.AreEqual(0, popup.optionASwitch.State, "shown when it became active");

            popup.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
            CollectionAssert.AreEqual(new[] { "A False", "B True" }, heard);
            Assert.IsTrue(popup.accepted && popup.dismissed);
            Assert.AreEqual(0, RaceSession.Settings.optionA);
            Assert.AreEqual(1, RaceSession.Settings.optionB);
            Assert.AreEqual(1, PersistentDataSerialization.GetInt(SaveKeys.OptionsStored), "saved");
        }

        [Test]
        public void OptionsWithoutASwitchSkipThatOption()
        {
            SaveManager.Options.SetOptionB(0);
            var heard = new List<string>();
            EventBus.AddListener(OptionsPopup.OptionBChangedEvent, this, p => heard.Add("B"));
            EventBus.AddListener(OptionsPopup.OptionAChangedEvent, this, p => heard.Add("A"));
            var popup = PopupKit.Part<OptionsPopup>(objects, "options");
            popup.optionASwitch = Switch("a");
            popup.optionASwitch.SetState(0);
            EventBus.Broadcast(PopupEvents.CloseAllPanels);
            CollectionAssert.AreEqual(new[] { "A" }, heard);
            Assert.AreEqual(0, SaveManager.Options.OptionA);
            Assert.AreEqual(0, SaveManager.Options.OptionB, "left alone");
        }

        // time left, text
        [TestCase(0, 45, 7, "45:7")]
        [TestCase(2, 3, 4, "2:3:4")]
        [TestCase(0, 0, 0, "0:0")]
        [TestCase(26, 0, 9, "26:0:9")]
        public void TheCountdownShowsHoursOnlyWhenThereAreAny(int hours, int minutes, int seconds, string shown)
        {
            Assert.AreEqual(shown, CountdownPopup.Format(new TimeSpan(hours, minutes, seconds), new StringBuilder("old")));
        }

        sealed class TimerStandIn : ICountdownTimer
        {
            public TimeSpan Remaining { get { return new TimeSpan(0, 12, 5); } }
        }

        [Test]
        public void TheCountdownPopupWritesTheTimerEveryFrame()
        {
            PopupServices.Countdown = new TimerStandIn();
            var popup = PopupKit.Part<CountdownPopup>(objects, "countdown");
            popup.firstLabel = PopupKit.Part<LocalizedTextMesh>(objects, "first");
            popup.countdownLabel = PopupKit.Part<LocalizedTextMesh>(objects, "time");
            popup.SetArguments(PopupKit.Args("first_key", "second_key"));
            Frames.Run(1);
            Assert.AreEqual("first_key", popup.firstLabel.key);
            Assert.AreEqual("12:5", popup.countdownLabel.key);
        }

        // ability kind, value, description
        [TestCase(2, 0.15f, "BOOST 15")]
        [TestCase(3, 0.5f, "BOOST 50")]
        [TestCase(1, 0.15f, "BOOST 0.15")]
        [TestCase(0, 2f, "BOOST 2")]
        public void AnAbilityOfKindTwoOrThreeIsShownAsAPercentage(int kind, float value, string shown)
        {
            PopupKit.Strings("{ 'boost_text': 'boost {value}', 'ability_info_title': 'about {name}', 'r1_name': 'Rider' }");
            PopupKit.FirstTable("'r1': { 'name': 'r1_name', 'abilities': [ { 'key': 'ability', 'kind': " + kind + ", 'value': " +
                                value.ToString(System.Globalization.CultureInfo.InvariantCulture) + ", 'text': 'boost_text' } ] }");
            var popup = PopupKit.Part<AbilityInfoPopup>(objects, "ability");
            popup.titleLabel = PopupKit.Part<LocalizedTextMesh>(objects, "title");
            popup.descriptionLabel = PopupKit.Part<LocalizedTextMesh>(objects, "description");
            popup.SetArguments(PopupKit.Args("r1"));
            Assert.AreEqual(shown, popup.descriptionLabel.key);
            Assert.AreEqual("about RIDER", popup.titleLabel.key);
        }

        [Test]
        public void TheTextListAppendsEveryLineWithTheSeparator()
        {
            var popup = PopupKit.Part<TextListPopup>(objects, "list");
            popup.titleText = PopupKit.Part<TextLabel>(objects, "title");
            popup.listText = PopupKit.Part<TextLabel>(objects, "lines");
            popup.listScroll = PopupKit.Part<ScrollArea>(objects, "scroll");
            popup.listText.Text = "stale";
            popup.SetArguments(PopupKit.Args(7, new[] { "one", "two" }, 12.5f));
            Assert.AreEqual("7", popup.titleText.Text);
            Assert.AreEqual("one\ntwo\n", popup.listText.Text);
            Assert.AreEqual(12.5f, popup.listScroll.ContentLength);
        }

        [Test]
        public void AcknowledgingBroadcastsBothEventsThenAccepts()
        {
            var heard = new List<string>();
            EventBus.AddListener(AcknowledgeNoticePopup.NoticeAcknowledgedEvent, this, p => heard.Add("ack"));
            EventBus.AddListener(AcknowledgeNoticePopup.NoticeFollowUpEvent, this, p => heard.Add("follow"));
            var popup = PopupKit.Part<AcknowledgeNoticePopup>(objects, "ack");
            popup.acknowledgeButton = PopupKit.Part<UIItem>(objects, "button");
            popup.SetArguments(PopupKit.Args("key"));
            popup.acknowledgeButton.Click();
            CollectionAssert.AreEqual(new[] { "ack", "follow" }, heard);
            Assert.IsTrue(popup.accepted);
        }

        [Test]
        public void TheMessageLineFillsItsBarToThePercentage()
        {
            var popup = PopupKit.Part<MessageLinePopup>(objects, "line");
            popup.fillBar = PopupKit.Part<ToolkitSprite>(objects, "bar");
            popup.fillBar.transform.localScale = new Vector3(1f, 2f, 3f);
            popup.fillPercent = 40;
            popup.SetArguments(PopupKit.Args("key"));
            Frames.Run(1);
            Assert.AreEqual(new Vector3(0.4f, 2f, 3f), popup.fillBar.transform.localScale);
        }
    }
}
