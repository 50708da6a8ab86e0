using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A video plug-in whose notices a test sends.
    sealed class VideoPluginStandIn : IVideoRecording
    {
        public int viewsShown;
        public bool enabled = true;
        public bool IsEnabled { get { return enabled; } }
        public string Status { get { return "ready"; } }
        public bool IsRecording { get { return false; } }
        public bool IsPaused { get { return false; } }
        public void StartRecording() { }
        public void PauseRecording() { }
        public void ResumeRecording() { }
        public void StopRecording() { }
        public void ShowViewer() { ++viewsShown; }
        public void ShowLastRecording() { }
        public void SetRecordingText(string text) { }
        public void SetMetadata(int kind, string name, string value) { }
        public void SetMetadata(int kind, string name, double value) { }
        public string NotificationKey { get { return "video"; } }
        public void TakeNotification(LocalNotification notification) { }
        public event Action<string, object> Notified;

        public void Send(string notice, object payload)
        {
            if (Notified != null)
                Notified(notice, payload);
        }
    }

    sealed class RatePluginStandIn : IRateAppPlugin
    {
        public readonly List<string> calls = new List<string>();
        public bool dismissed;
        public void SetID(string appId) { calls.Add("id"); }
        public void Setup(string appId, string title, string body, string rateLabel, string laterLabel, string noLabel) { calls.Add("setup"); }
        public void SetShowAlertThreshold(int threshold) { calls.Add("threshold " + threshold); }
        public void ShowRateAppAlert(bool force) { calls.Add("show " + force); }
        public bool DidUserPermanentlyDismissAlert() { return dismissed; }
    }

    public class SocialSharePanelTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();
        SocialSharePanel panel;
        VideoPluginStandIn video;
        RatePluginStandIn rate;
        PopupManager manager;
        GameObject questionTemplate;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            heard.Clear();
            SocialSharePanel.ratePromptRequests = 0;
            video = new VideoPluginStandIn();
            ShareServices.VideoPlugin = () => video;
            ShareServices.RewardValue = channel => 10 + channel;
            ShareServices.DeviceGeneration = () => 16;
            rate = new RatePluginStandIn();
            FoundationServices.RateAppPlugin = rate;
            manager = made.Make("popups").AddComponent<PopupManager>();
            questionTemplate = made.Make("question");
            questionTemplate.AddComponent<RecordingPanel>();
            questionTemplate.SetActive(false);
            foreach (string name in new[] { SocialSharePanel.ShareStartedEvent, SocialSharePanel.ShareFinishedEvent,
                                            SocialSharePanel.CurrencyEarnedEvent, PopupEvents.Opening })
            {
                string recorded = name;
                EventBus.AddListener(recorded, listener, p => heard.Add(recorded));
            }
            panel = made.Make("share").AddComponent<SocialSharePanel>();
            panel.facebookButton = made.Make("facebook").AddComponent<UIItem>();
            panel.twitterButton = made.Make("twitter").AddComponent<UIItem>();
            panel.videoButton = made.Make("video").AddComponent<UIItem>();
            panel.videoRowDisplay = made.Make("video row").AddComponent<TwoStateDisplay>();
            panel.facebookRowDisplay = made.Make("facebook row").AddComponent<TwoStateDisplay>();
            panel.videoRewardLabel = made.Make("video reward").AddComponent<LocalizedTextMesh>();
            LoopProbe.LoopRunFrames(1, 0.02f);
        }

        [TearDown]
        public void End()
        {
            ShareServices.VideoPlugin = () => FoundationServices.VideoRecording;
            ShareServices.RewardValue = ShareServices.MissionRewardValue;
            ShareServices.DeviceGeneration = () => iPhone.generation;
            SocialSharePanel.RateQuestion = () => new RateQuestionRequest();
            SocialSharePanel.ratePromptRequests = 0;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        int Count(string name)
        {
            return heard.FindAll(h => h == name).Count;
        }

        [Test]
        public void APressWhileInputIsLockedSendsNothingButFacebookStillLogs()
        {
            panel.inputLocked = true;
            LogProbe.LogStart();
            panel.twitterButton.Click();
            panel.videoButton.Click();
            panel.facebookButton.Click();
            int logged = LogProbe.LogEntryCount();
            string message = logged > 0 ? LogProbe.LogEntryMessage(0) : string.Empty;
            int level = logged > 0 ? LogProbe.LogEntryType(0) : -1;
            LogProbe.LogStop();
            // The press is the player's, not a fault: an information line.
            Assert.AreEqual((int)LogType.Log, level);
            LoopProbe.LoopRunFrames(3, 0.02f);
            CollectionAssert.IsEmpty(heard);
            Assert.AreEqual(0, video.viewsShown);
            Assert.AreEqual(1, logged);
            Assert.AreEqual(SocialSharePanel.FacebookClickedLog, message);
        }

        // The cancellable wait ends accepted with the share's wait and tells
        // the attempt nothing; any other ending tells it the player gave up, once.
        [TestCase(true, 0, TestName = "TheWaitsEndClosesTheCancellableWaitAccepted")]
        [TestCase(false, 1, TestName = "ACancelledWaitTellsTheAttemptOnce")]
        public void TheCancellableWaitTellsOnlyACancel(bool waitEnds, int cancels)
        {
            int heardCancels = 0;
            EventBus.AddListener(SocialSharePanel.WaitingCancelledEvent, listener, p => ++heardCancels);
            var wait = made.Make("wait").AddComponent<CancellableWaitPanel>();
            wait.SetArguments(new EventPayload(new object[] { "posting" }));
            if (waitEnds)
                EventBus.Broadcast(SocialSharePanel.CloseWaitingPopupEvent);
            else
                wait.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
            EventBus.Broadcast(PopupEvents.CloseAllPanels);
            Assert.AreEqual(cancels, heardCancels);
            Assert.AreEqual(waitEnds, wait.accepted);
            Assert.AreEqual(!waitEnds, wait.dismissed);
        }

        [Test]
        public void TheRewardLabelsShowEachChannelsAmount()
        {
            Assert.AreEqual("12", panel.videoRewardLabel.Key);
        }

        [TestCase(15, false)]
        [TestCase(14, false)]
        [TestCase(1, false)]
        [TestCase(11, true)]
        [TestCase(16, true)]
        [TestCase(0, true)]
        public void TheVideoRowShowsOnlyOnTheNewerDevices(int generation, bool shown)
        {
            ShareServices.DeviceGeneration = () => generation;
            panel.Start();
            Assert.AreEqual(shown, panel.videoRowDisplay.gameObject.activeSelf);
        }

        [Test]
        public void TheRatePromptRunsOnTheThirdRequestAndThenRestsUntilCleared()
        {
            SaveManager.Data.rank = 2;
            SocialSharePanel.RateQuestion = () => new TemplateDescriptor { template = questionTemplate };
            EventBus.Broadcast(SocialSharePanel.RatePromptRequestedEvent);
            EventBus.Broadcast(SocialSharePanel.RatePromptRequestedEvent);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(0, Count(PopupEvents.Opening), "two requests ask nothing");
            Assert.AreEqual(2, SocialSharePanel.ratePromptRequests);

            EventBus.Broadcast(SocialSharePanel.RatePromptRequestedEvent);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(1, Count(PopupEvents.Opening));
            manager.entries[0].popupObject.GetComponent<RecordingPanel>().Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
            LoopProbe.LoopRunFrames(5, 0.02f);
            CollectionAssert.AreEqual(new[] { "id", "threshold 1", "setup", "show False" }, rate.calls);
            Assert.IsTrue(SaveManager.Data.RatePromptAnswered);
            Assert.AreEqual(0, SocialSharePanel.ratePromptRequests);

            for (int i = 0; i < 4; ++i)
                EventBus.Broadcast(SocialSharePanel.RatePromptRequestedEvent);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(1, Count(PopupEvents.Opening), "answered once, not asked again");
        }

        [TestCase(1, false, false)]
        [TestCase(2, true, false)]
        [TestCase(2, false, true)]
        public void TheRatePromptNeedsTheRankAndAnAlertNotDismissed(int rank, bool answered, bool dismissed)
        {
            SaveManager.Data.rank = rank;
            SaveManager.Data.RatePromptAnswered = answered;
            rate.dismissed = dismissed;
            for (int i = 0; i < 3; ++i)
                EventBus.Broadcast(SocialSharePanel.RatePromptRequestedEvent);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(0, Count(PopupEvents.Opening));
            Assert.AreEqual(3, SocialSharePanel.ratePromptRequests, "the counter is kept");
        }

        [Test]
        public void AnUploadMakesEveryLaterClosingOfTheVideoViewGrantTheReward()
        {
            int before = SaveManager.Data.counterA;
            panel.videoButton.Click();
            Assert.AreEqual(0, panel.videoRowDisplay.State);
            video.Send(SocialSharePanel.VideoViewClosedNotice, null);
            Assert.AreEqual(before, SaveManager.Data.counterA, "closed without an upload");
            Assert.AreEqual(1, panel.videoRowDisplay.State);

            panel.videoButton.Click();
            video.Send(SocialSharePanel.VideoUploadNotice, new[] { "clip", "https://video.example/1" });
            video.Send(SocialSharePanel.VideoViewClosedNotice, null);
            Assert.AreEqual(before + 12, SaveManager.Data.counterA);
            panel.videoButton.Click();
            video.Send(SocialSharePanel.VideoViewClosedNotice, null);
            Assert.AreEqual(before + 24, SaveManager.Data.counterA, "the upload flag is never cleared");
            Assert.AreEqual(3, Count(SocialSharePanel.ShareFinishedEvent));
            Assert.AreEqual(2, Count(SocialSharePanel.CurrencyEarnedEvent));
        }

        // A plug-in that cannot show a video never reports its view closed:
        // the press says so and the row does not read shared.
        [Test]
        public void AVideoPressWithoutAVideoPlugInSaysSoAndKeepsTheRowOffered()
        {
            video.enabled = false;
            panel.videoRowDisplay.SetState(1);
            int before = SaveManager.Data.counterA;
            panel.videoButton.Click();
            Assert.AreEqual(0, video.viewsShown);
            Assert.AreEqual(1, panel.videoRowDisplay.State);
            Assert.IsInstanceOf<PopupKind28>(panel.resultPopup);
            Assert.AreEqual(1, Count(PopupEvents.Opening));
            LoopProbe.LoopRunFrames(3, 0.02f);
            Assert.AreEqual(1, Count(SocialSharePanel.ShareFinishedEvent));
            Assert.AreEqual(before, SaveManager.Data.counterA);
        }

        [Test]
        public void AFacebookSuccessAfterTheTimeOutGrantsWithoutASuccessPopup()
        {
            int before = SaveManager.Data.counterA;
            EventBus.Broadcast(FacebookFlow.ShareSucceededEvent);
            Assert.AreEqual(before + 11, SaveManager.Data.counterA);
            Assert.IsNull(panel.resultPopup);
            Assert.AreEqual(0, Count(PopupEvents.Opening));
            Assert.AreEqual(0, panel.facebookRowDisplay.State);
        }

        [Test]
        public void AFacebookSuccessWithTheWaitingPopupOpenShowsTheSuccess()
        {
            panel.pendingWaitPopup = new PopupKind32("waiting");
            EventBus.Broadcast(FacebookFlow.ShareSucceededEvent);
            Assert.IsNull(panel.pendingWaitPopup);
            Assert.IsInstanceOf<PopupKind28>(panel.resultPopup);
        }

        [Test]
        public void FailureTextsFollowThePayload()
        {
            Assert.AreEqual(SocialSharePanel.FailedKey, SocialSharePanel.FailureMessage(new EventPayload(new object[0])));
            Assert.AreEqual(SocialSharePanel.AccountMissingKey, SocialSharePanel.FailureMessage(new EventPayload(new object[] { "no_account" })));
            Assert.AreEqual(SocialSharePanel.DeniedKey, SocialSharePanel.FailureMessage(new EventPayload(new object[] { "denied" })));
            Assert.IsNull(SocialSharePanel.FailureMessage(new EventPayload(new object[] { "DENIED" })), "compared whole and ordinal");
        }

        [TestCase(null)]
        [TestCase("unknown")]
        public void AFailedPostEndsTheAttemptOnce(string code)
        {
            object[] payload = code == null ? new object[0] : new object[] { code };
            int callbacks = 0;
            panel.ShareFinishedCallback = () => ++callbacks;
            panel.facebookRowDisplay.SetState(0);
            EventBus.Broadcast(FacebookFlow.ShareFailedEvent, payload);
            LoopProbe.LoopRunFrames(5, 0.02f);
            Assert.AreEqual(1, Count(SocialSharePanel.ShareFinishedEvent));
            Assert.AreEqual(1, callbacks);
            Assert.AreEqual(1, panel.facebookRowDisplay.State, "the row is offered again");
        }

        [Test]
        public void AMessageWithNoPopupOpenShowsNothingButStillFinishes()
        {
            panel.StartCoroutine(panel.ShowShareMessage(SocialSharePanel.FailedKey));
            LoopProbe.LoopRunFrames(3, 0.02f);
            Assert.IsNull(panel.resultPopup);
            Assert.AreEqual(0, Count(PopupEvents.Opening));
            Assert.AreEqual(1, Count(SocialSharePanel.ShareFinishedEvent));
        }

        [Test]
        public void OnlyACancellableWaitIsClearedByTheCancel()
        {
            var plain = new PopupKind32("waiting");
            panel.pendingWaitPopup = plain;
            EventBus.Broadcast(SocialSharePanel.WaitingCancelledEvent);
            Assert.AreSame(plain, panel.pendingWaitPopup);
            panel.pendingWaitPopup = new CancellableWaitRequest("posting");
            EventBus.Broadcast(SocialSharePanel.WaitingCancelledEvent);
            Assert.IsNull(panel.pendingWaitPopup);
        }
    }
}
