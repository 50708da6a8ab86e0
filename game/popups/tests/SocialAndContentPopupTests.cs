using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SocialAndContentPopupTests : PopupTest
    {
        IFacebookSdk previousSdk;
        string previousProbe;

        [SetUp]
        public void BeginSocial()
        {
            previousSdk = FacebookFlow.Sdk;
            previousProbe = TimedRoutineFactory.ProbeAddress;
            // Nothing listens there: the probe fails without leaving this machine.
            TimedRoutineFactory.ProbeAddress = "http://127.0.0.1:9/ping?n=";
            GameUtility.NetworkReachable = () => true;
            OwnableCatalog.Reset();
            PopupServices.Reset();
            PopupKit.Strings(@"{ 'social_reward_coins_value': '+{value} coins', 'social_reward_gems_value': '+{value} gems',
                                 'timed_content_countdown': '{days}|{hours}|{minutes}|{seconds}',
                                 'timed_content_headline_b': 'ended', 'timed_content_title_b': 'over' }");
        }

        [TearDown]
        public void EndSocial()
        {
            FacebookFlow.Sdk = previousSdk;
            TimedRoutineFactory.ProbeAddress = previousProbe;
            GameUtility.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
            OwnableCatalog.Reset();
            PopupServices.Reset();
        }

        static OwnableVariant Attribute(int kind, string value)
        {
            return new OwnableVariant { Kind = (OwnableKind)kind, Value = value, Text3 = "image_" + value };
        }

        [Test]
        public void TheRewardShowsTheLastAttributeOfAKindUpToItsFullStop()
        {
            GameConfig.AddIfAbsent(SocialLoginRewardPopup.RewardEntryConfigKey, "social_reward");
            OwnableCatalog.Instance.Register(new OwnableEntry
            {
                Id = "social_reward",
                Variants = new List<OwnableVariant> { Attribute(1, "3"), Attribute(1, "12.5"), Attribute(2, "7"), Attribute(6, "x") },
            });
            var popup = PopupKit.Part<SocialLoginRewardPopup>(objects, "social");
            popup.firstValueLabel = PopupKit.Part<LocalizedTextMesh>(objects, "first");
            popup.secondValueLabel = PopupKit.Part<LocalizedTextMesh>(objects, "second");
            popup.primaryImage = PopupKit.Part<LocalizedTemplateText>(objects, "image");
            popup.SetArguments(PopupKit.Args());
            Assert.AreEqual("+12 coins", popup.firstValueLabel.key);
            Assert.AreEqual("+7 gems", popup.secondValueLabel.key);
            Assert.AreEqual("image_x", popup.primaryImage.Key);
        }

        // The log-in asks for its own wait (no prefab here, so it is named).
        int WaitPopupsAsked()
        {
            return FoundationFixture.Logged(0, PopupKind32.LogInWaitPath);
        }

        [Test]
        public void ConnectWhileLoggedInDoesNothingAndTwoQuickPressesStartOneAttempt()
        {
            var sdk = new RecordingFacebookSdk { initialized = true, loggedIn = true };
            FacebookFlow.Sdk = sdk;
            objects.Make("flow").AddComponent<FacebookFlow>();
            var popup = PopupKit.Part<SocialLoginRewardPopup>(objects, "social");
            popup.connectButton = PopupKit.Part<UIItem>(objects, "connect");
            popup.SetArguments(PopupKit.Args());

            popup.connectButton.Click();
            Assert.IsFalse(popup.waiting);
            Assert.AreEqual(0, WaitPopupsAsked());

            // A probe that fails only after the second press, so the press
            // meets the attempt still running whatever the machine's network.
            string savedProbe = TimedRoutineFactory.ProbeAddress;
            using (var probe = new LoopbackServer(new byte[0], 500) { delayMilliseconds = 200 })
            {
                TimedRoutineFactory.ProbeAddress = probe.Url("/ping?n=");
                try
                {
                    sdk.loggedIn = false;
                    popup.connectButton.Click();
                    popup.connectButton.Click();
                    Assert.IsTrue(popup.waiting);
                    Assert.AreEqual(1, WaitPopupsAsked());
                    var ended = new EventLog(PopupEvents.SocialLoginFailed);
                    Assert.IsTrue(Frames.RunUntil(() => !popup.waiting), "the failed probe frees the button");
                    Assert.AreEqual(0, sdk.logins.Count);
                    Assert.AreEqual(1, ended.Count(PopupEvents.SocialLoginFailed), "the failed probe ends the log-in's wait");
                }
                finally
                {
                    TimedRoutineFactory.ProbeAddress = savedProbe;
                }
            }
        }

        [Test]
        public void ALoginThatSucceedsClosesThePopup()
        {
            var sdk = new RecordingFacebookSdk { initialized = true };
            FacebookFlow.Sdk = sdk;
            objects.Make("flow").AddComponent<FacebookFlow>();
            var popup = PopupKit.Part<SocialLoginRewardPopup>(objects, "social");
            popup.SetArguments(PopupKit.Args());
            EventBus.Broadcast(SocialConnect.LoginChangedEvent);
            Frames.Run(2);
            Assert.IsFalse(popup.accepted, "still logged out");
            sdk.loggedIn = true;
            EventBus.Broadcast(SocialConnect.LoginChangedEvent);
            Assert.IsTrue(Frames.RunUntil(() => popup.accepted));
        }

        TimedContentPopup Timed(ContentDefinition definition)
        {
            var popup = PopupKit.Part<TimedContentPopup>(objects, "timed");
            popup.endedGroup = objects.Make("ended");
            popup.countdownGroup = objects.Make("countdown group");
            popup.countdownLabel = PopupKit.Part<LocalizedTextMesh>(objects, "countdown");
            popup.countLabel = PopupKit.Part<LocalizedTextMesh>(objects, "count");
            popup.headlineLabel = PopupKit.Part<LocalizedTextMesh>(objects, "headline");
            popup.titleLabel = PopupKit.Part<LocalizedTextMesh>(objects, "title");
            popup.SetArguments(PopupKit.Args(definition));
            return popup;
        }

        [Test]
        public void EndedContentShowsTheEndedTextsAndHidesTheCountdownOnTheFirstFrame()
        {
            var now = new DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind.Utc);
            GameClock.Now = () => now;
            var content = new ContentCatalogStandIn();
            PopupServices.Content = content;
            content.definitions["linked"] = new ContentDefinition { id = "linked" };
            // kind 2, and kind 7 whose linked definition is locked, behave alike
            foreach (int kind in new[] { 2, 7 })
            {
                TimedContentPopup popup = Timed(new ContentDefinition { kind = kind, count = 3, endTime = now.AddSeconds(-1), linkedDefinitionId = "linked" });
                Assert.IsTrue(popup.endedGroup.activeSelf, "kind " + kind);
                Assert.AreEqual("3", popup.countLabel.key);
                Assert.AreEqual("ended", popup.headlineLabel.key);
                Assert.AreEqual("over", popup.titleLabel.key);
                Assert.IsFalse(popup.countdownLabel.gameObject.activeSelf);
                Frames.Run(1);
                Assert.IsFalse(popup.countdownGroup.activeSelf);
            }
        }

        // seconds left, countdown text
        [TestCase(1 * 86400 + 2 * 3600 + 3 * 60 + 4, "1|2|03|04")]
        [TestCase(10 * 86400 + 11 * 3600 + 12 * 60 + 13, "10|11|12|13")]
        [TestCase(9 * 60 + 10, "0|0|09|10")]
        public void MinutesAndSecondsOfOneDigitGetTheLeadingText(int secondsLeft, string shown)
        {
            var now = new DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind.Utc);
            GameClock.Now = () => now;
            TimedContentPopup popup = Timed(new ContentDefinition { kind = 2, endTime = now.AddSeconds(secondsLeft) });
            Assert.AreEqual(shown, popup.FormatText(TimedContentPopup.CountdownKey));
            Assert.IsTrue(popup.countdownLabel.gameObject.activeSelf);
            Frames.Run(1);
            Assert.AreEqual(shown, popup.countdownLabel.key);
        }

        [Test]
        public void TheUnlockedContentPopupClosesItselfAfterFiveSeconds()
        {
            int shown = 0;
            EventBus.AddListener(ContentUnlockedPopup.ShownEvent, this, p => ++shown);
            var popup = PopupKit.Part<ContentUnlockedPopup>(objects, "unlocked");
            popup.revealObjects.Add(objects.Make("part"));
            popup.revealObjects[0].SetActive(false);
            popup.SetArguments(PopupKit.Args(new ContentDefinition { entryId = "e" }));
            Assert.AreEqual(1, shown);
            LoopProbe.LoopRunFrames(4, 0.25f);
            Assert.IsTrue(popup.revealObjects[0].activeSelf);
            Assert.IsFalse(popup.accepted);
            LoopProbe.LoopRunFrames(17, 0.25f);
            Assert.IsTrue(popup.accepted);
        }
    }
}
