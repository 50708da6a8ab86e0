using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The options panel's services as a test sets them; connectivity answers
    // only when the test says so.
    public sealed class TestOptionsPanelServices : IOptionsPanelServices
    {
        public readonly List<string> calls = new List<string>();
        // Every text the panel looked up, in order.
        public readonly List<string> texts = new List<string>();
        public Action pendingOnline;
        public bool ownsSocialReward = true;
        public bool loggedIn;

        public bool InternetReachable { get { return true; } }
        public bool SocialLoggedIn { get { return loggedIn; } }
        public bool OwnsSocialReward { get { return ownsSocialReward; } }
        public void SocialLogIn() { calls.Add("log in"); }
        public void SocialLogOut() { calls.Add("log out"); }
        public bool NotificationsRegistered { get { return false; } }
        public void SetNotificationsRegistered(bool registered) { calls.Add("notifications " + registered); }
        public bool RestoreRunning { get { return false; } }
        public void StartRestore() { calls.Add("restore"); }
        public bool FollowAvailable { get { return false; } }
        public bool Followed { get { return false; } }
        public void RequestFollow(bool follow) { }
        public void ShowRateDialog() { }

        public void CheckConnectivity(MonoBehaviour host, Action online, Action offline)
        {
            calls.Add("check");
            pendingOnline = online;
        }

        public PopupDescriptor Request(string prefab, params object[] arguments)
        {
            calls.Add("popup " + prefab);
            return new MenuPopupRequest(prefab, arguments);
        }

        public string Localize(string key)
        {
            texts.Add(key);
            return key;
        }
        public void ResetProgress() { calls.Add("reset"); }
    }

    public class OptionsPanelTests
    {
        readonly TestObjects objects = new TestObjects();
        TestOptionsPanelServices services;
        OptionsPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestOptionsPanelServices();
            OptionsPanelServices.Current = services;
            panel = objects.Make("options").AddComponent<OptionsPanel>();
            panel.optionASwitch = objects.Make("a").AddComponent<TwoStateDisplay>();
            panel.optionBSwitch = objects.Make("b").AddComponent<TwoStateDisplay>();
            panel.notificationsDisplay = objects.Make("notifications").AddComponent<TwoStateDisplay>();
            panel.optionAButton = objects.Make("a button").AddComponent<MenuButton>();
            panel.SetArguments(new EventPayload(new object[0]));
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            OptionsPanelServices.Current = null;
        }

        [Test]
        public void RestoreExtraPopupAndConnectDoNothingWhileBusy()
        {
            panel.OnRestoreClicked();
            Assert.IsTrue(panel.busy);
            services.calls.Clear();
            panel.OnRestoreClicked();
            panel.OnExtraPopupClicked();
            panel.OnSocialClicked();
            CollectionAssert.IsEmpty(services.calls);

            services.pendingOnline();
            Assert.IsFalse(panel.busy);
            CollectionAssert.Contains(services.calls, "restore");
        }

        [Test]
        public void TheExtraPopupFreesThePanelOnceItClosed()
        {
            panel.OnExtraPopupClicked();
            Frames.Run(1);
            Assert.IsFalse(panel.busy);
            CollectionAssert.Contains(services.calls, "popup " + OptionsPanel.ExtraPrefab);
        }

        [Test]
        public void OptionAToggledTwiceReturnsAndIsSavedEachTime()
        {
            var announced = new List<bool>();
            EventBus.AddListener(OptionsPopup.OptionAChangedEvent, this, p => announced.Add(p.Get<bool>(0)));
            panel.OnOptionAClicked();
            Assert.AreEqual(0, SaveManager.Options.OptionA);
            Assert.AreEqual(0, PersistentDataSerialization.GetInt(SaveKeys.MusicOption));
            panel.OnOptionAClicked();
            Assert.AreEqual(1, SaveManager.Options.OptionA);
            Assert.AreEqual(1, PersistentDataSerialization.GetInt(SaveKeys.MusicOption));
            CollectionAssert.AreEqual(new[] { false, true }, announced);
        }

        [Test]
        public void ClosingWritesTheDisplaysEvenWhenNothingWasToggled()
        {
            panel.optionBSwitch.SetState(0);
            panel.notificationsDisplay.SetState(1);
            panel.Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
            Assert.AreEqual(0, SaveManager.Options.OptionB);
            Assert.AreEqual(1, SaveManager.Options.optionC);
            Assert.IsTrue(panel.accepted);
        }

        [Test]
        public void WithoutTheSocialRewardTheRewardOfferOpensInsteadOfALogin()
        {
            services.ownsSocialReward = false;
            panel.OnSocialClicked();
            CollectionAssert.AreEqual(new[] { "popup " + OptionsPanel.SocialRewardPrefab }, services.calls);
            Assert.IsFalse(panel.busy);
        }

        // The offer is the game's social login reward popup; the login's end
        // closes the waiting notice (it listens to the popups' busy-finished
        // event) and a login shows in the display; a second press logs out.
        [Test]
        public void TheLoginsEndClosesTheWaitingNoticeAndShowsTheConnection()
        {
            Assert.AreEqual("Popups/PopupKind11", MenuPopupRequest.Folder + OptionsPanel.SocialRewardPrefab);
            panel.socialDisplay = objects.Make("social").AddComponent<TwoStateDisplay>();
            var closes = new List<EventPayload>();
            EventBus.AddListener(PopupEvents.BusyFinished, this, p => closes.Add(p));
            services.loggedIn = true;
            panel.OnSocialLoginChanged();
            Assert.AreEqual(1, closes.Count);
            Assert.AreEqual(1, panel.socialState);
            Assert.AreEqual(1, panel.socialDisplay.State);

            panel.OnSocialClicked();
            CollectionAssert.AreEqual(new[] { "log out" }, services.calls);
            Assert.AreEqual(0, panel.socialDisplay.State);
            EventBus.RemoveListenersOf(this);
        }
    }

    public class OptionsFollowTests
    {
        readonly TestObjects objects = new TestObjects();
        TestOptionsPanelServices services;
        OptionsPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestOptionsPanelServices();
            OptionsPanelServices.Current = services;
            panel = objects.Make("options").AddComponent<OptionsPanel>();
            panel.SetArguments(new EventPayload(new object[0]));
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            OptionsPanelServices.Current = null;
        }

        // Frames.Step a frame: 600 frames are 12 s, past the 10 s time-out.
        const int PastTheTimeOut = 600;

        [Test]
        public void WithoutAnAnswerTheFollowRequestEndsOnItsTimeOut()
        {
            panel.OnAwaitFollowClicked();
            Frames.Run(400);
            CollectionAssert.DoesNotContain(services.texts, OptionsPanel.FollowTimeoutKey);
            Frames.Run(PastTheTimeOut - 400);
            CollectionAssert.Contains(services.texts, OptionsPanel.FollowTimeoutKey);
        }

        [Test]
        public void ASuccessOrAFailureEndsTheWaitOnItsAnswer()
        {
            string[] events = { OptionsPanel.FollowSucceededEvent, OptionsPanel.FollowFailedEvent };
            string[] keys = { OptionsPanel.FollowedKey, OptionsPanel.FollowFailedKey };
            for (int i = 0; i < events.Length; ++i)
            {
                services.texts.Clear();
                panel.OnAwaitFollowClicked();
                Frames.Run(5);
                EventBus.Broadcast(events[i]);
                Frames.Run(PastTheTimeOut);
                CollectionAssert.AreEqual(new[] { keys[i] }, services.texts, events[i]);
            }
        }

        [Test]
        public void ACodedResultShowsItsTextAndAnUnknownCodeOnlyEndsTheWait()
        {
            var closes = new List<int>();
            EventBus.AddListener(OptionsPanel.WaitingPopupCloseEvent, this, p => closes.Add(p.Count));
            panel.OnAwaitFollowClicked();
            Frames.Run(5);
            EventBus.Broadcast(OptionsPanel.FollowResultEvent, OptionsPanel.FollowAccountMissingCode);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { OptionsPanel.FollowAccountMissingKey }, services.texts);
            // Closed at once: the waiting popup gets the [true] argument.
            CollectionAssert.AreEqual(new[] { 1 }, closes);

            services.texts.Clear();
            panel.OnAwaitFollowClicked();
            Frames.Run(5);
            EventBus.Broadcast(OptionsPanel.FollowResultEvent, "some other code");
            Frames.Run(PastTheTimeOut);
            CollectionAssert.IsEmpty(services.texts);
            EventBus.RemoveListenersOf(this);
        }

        // Each known code ends the wait at once with its own text, and no time-out follows.
        [TestCase(OptionsPanel.FollowAlreadyCode, OptionsPanel.FollowAlreadyKey)]
        [TestCase(OptionsPanel.FollowAccountMissingCode, OptionsPanel.FollowAccountMissingKey)]
        public void EachKnownResultCodeShowsItsOwnText(string code, string key)
        {
            panel.OnAwaitFollowClicked();
            Frames.Run(5);
            EventBus.Broadcast(OptionsPanel.FollowResultEvent, code);
            Frames.Run(PastTheTimeOut);
            CollectionAssert.AreEqual(new[] { key }, services.texts);
        }

        [Test]
        public void AShareLinkAsksFirstAndNotWhileAFlowRuns()
        {
            panel.busy = true;
            panel.OnShareAClicked();
            CollectionAssert.IsEmpty(services.texts);
            panel.busy = false;
            // A link the content gives no address opens nothing and says so.
            LogProbe.LogStart();
            panel.OnShareBClicked();
            CollectionAssert.IsEmpty(services.texts);
            Assert.AreEqual(1, FoundationFixture.Logged(2, "OptionsPanel: the link options_share_b has no address"));
            LogProbe.LogStop();
            panel.shareBAddress = "https://127.0.0.1/share/community";
            panel.OnShareBClicked();
            CollectionAssert.AreEqual(new[] { OptionsPanel.ShareBKey, OptionsPanel.LinkTitleKey }, services.texts);
            Assert.IsTrue(panel.busy);
            // No popup manager here: the question ends unanswered and frees the panel.
            Frames.Run(2);
            Assert.IsFalse(panel.busy);
        }

        [Test]
        public void TheResetButtonAsksAndDoesNothingWithoutAYes()
        {
            // The panel wires the button it is given as it opens.
            panel.resetButton = objects.Make("reset button").AddComponent<MenuButton>();
            panel.SetArguments(new EventPayload(new object[0]));
            panel.resetButton.Fire(SequencePlayer.ReleaseClipName);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { OptionsPanel.ResetTitleKey, OptionsPanel.ResetMessageKey }, services.texts);
            CollectionAssert.DoesNotContain(services.calls, "reset");
        }
    }

    public class OptionsResetTests
    {
        [Test]
        public void AResetKeepsTheDefaultRiderOwnedInItsBasicOutfitAndSelected()
        {
            FoundationFixture.Reset();
            string rider = RiderSelectScreen.DefaultRiderId;
            FoundationServices.DataTables = new TestDataTables().Add(0, rider, false).Add(0, "bob", false);
            PlayerSaveData data = SaveManager.Data;
            data.AddItemVariant(0, rider, PlayerSaveData.DefaultVariantId, false, true, false);
            data.AddItemVariant(0, rider, "red", true, true, false);
            data.AddItemVariant(0, "bob", PlayerSaveData.DefaultVariantId, true, true, false);
            data.SetSelectedItemId(0, "bob");
            var announced = new List<string>();
            EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, this,
                p => announced.Add(p.Get<string>(0) + "/" + p.Get<string>(1) + "/" + data.GetSelectedItemId(0)));
            new GameOptionsPanelServices().ResetProgress();
            EventBus.RemoveListenersOf(this);
            CollectionAssert.AreEqual(new[] { rider + "/" + PlayerSaveData.DefaultVariantId + "/" + rider }, announced,
                "the new choice announced once it is saved, so the menu's icon and the perks follow it");
            Assert.AreEqual(rider, data.GetSelectedItemId(0));
            Assert.IsTrue(data.HasDefaultVariant(0, rider));
            Assert.IsFalse(data.HasItemVariant(0, rider, "red"));
            Assert.AreEqual(PlayerSaveData.DefaultVariantId, data.FindOwnedItem(0, rider).selectedVariant);
        }
    }
}
