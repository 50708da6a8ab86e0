using System;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class SettingsScreenTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> opened = new List<string>();
        ScriptedPopups popups;
        RecordingFacebookSdk sdk;
        IFacebookSdk savedSdk;
        Func<bool> savedReachable;
        string savedProbe;
        LoopbackServer probe;
        SettingsScreen screen;
        int failures;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            popups = new ScriptedPopups();
            opened.Clear();
            SettingsScreen.OpenUrl = opened.Add;
            savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            probe = new LoopbackServer(Encoding.ASCII.GetBytes("ok"));
            savedProbe = TimedRoutineFactory.ProbeAddress;
            TimedRoutineFactory.ProbeAddress = probe.Url("/ping?n=");
            savedSdk = FacebookFlow.Sdk;
            sdk = new RecordingFacebookSdk { initialized = true };
            FacebookFlow.Sdk = sdk;
            objects.Make("Facebook").AddComponent<FacebookFlow>();
            screen = objects.Make("settings").AddComponent<SettingsScreen>();
            screen.facebookDisplay = objects.Make("facebook display").AddComponent<TwoStateDisplay>();
            screen.facebookDisplay.SetState(1);
            failures = 0;
            EventBus.AddListener(SettingsScreen.ConnectionFailedEvent, this, p => ++failures);
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            probe.Dispose();
            ScreenPopups.Reset();
            SettingsScreen.OpenUrl = Application.OpenURL;
            GameUtility.NetworkReachable = savedReachable;
            TimedRoutineFactory.ProbeAddress = savedProbe;
            FacebookFlow.Sdk = savedSdk;
            Tutorial.Clear();
        }

        [Test]
        public void TogglingWhileLoggedInLogsOutAndNeverStartsTheLogin()
        {
            sdk.loggedIn = true;
            screen.OnFacebookToggle(null);
            Frames.Run(30);
            Assert.AreEqual(1, sdk.logouts);
            Assert.AreEqual(0, screen.facebookDisplay.state);
            CollectionAssert.IsEmpty(sdk.logins);
            Assert.AreEqual(0, probe.requests, "no connectivity probe either");
        }

        [Test]
        public void OnlineTheProbeGoesFirstAndThenTheLogin()
        {
            screen.OnFacebookToggle(null);
            Assert.IsTrue(Frames.RunUntil(() => sdk.logins.Count == 1));
            Assert.GreaterOrEqual(probe.requests, 1);
            Assert.AreEqual(0, popups.Count);
        }

        [Test]
        public void OfflineTheFailurePopupShowsAtOnceAndTheEventFollowsItsClose()
        {
            GameUtility.NetworkReachable = () => false;
            screen.OnFacebookToggle(null);
            Assert.AreEqual(1, popups.Count, "no download is tried");
            Assert.AreEqual(LocalizationStringTable.Instance.GetString(SettingsScreen.ConnectionFailedKey), popups.TextOf(0, 0));
            Frames.Run(5);
            Assert.AreEqual(0, failures, "not while the popup is up");
            popups.Answer(2);
            Frames.Run(2);
            Assert.AreEqual(1, failures);
            Assert.AreEqual(0, probe.requests);
            CollectionAssert.IsEmpty(sdk.logins);
        }

        [Test]
        public void GameCenterShowsSignedInOnlyOnceAuthenticated()
        {
            var native = new RecordingGameCenter();
            IGameCenterNative savedNative = GameCenterManager.Native;
            GameCenterManager.Native = native;
            try
            {
                objects.Make("GameCenter").AddComponent<GameCenterManager>();
                screen.gameCenterDisplay = objects.Make("game center display").AddComponent<TwoStateDisplay>();
                screen.OnGameCenterButton(null);
                Frames.Run(30);
                CollectionAssert.Contains(native.calls, "Authenticate");
                Assert.AreEqual(0, screen.gameCenterDisplay.state, "waits without limit");
                native.authenticated = true;
                Frames.Run(1);
                Assert.AreEqual(1, screen.gameCenterDisplay.state);

                native.calls.Clear();
                screen.OnGameCenterButton(null);
                Frames.Run(3);
                CollectionAssert.IsEmpty(native.calls, "a signed-in player is not asked again");
            }
            finally
            {
                GameCenterManager.Native = savedNative;
            }
        }

        [TestCase(1, new[] { SettingsScreen.PrivacyAddress })]
        [TestCase(2, new string[0])]
        public void ALinkOpensItsAddressOnlyWhenAccepted(int answer, string[] expected)
        {
            screen.OnPrivacyLink(null);
            popups.CloseWithoutAnswer();
            Frames.Run(5);
            CollectionAssert.IsEmpty(opened, "still no answer");
            popups.Answer(answer);
            Frames.Run(2);
            CollectionAssert.AreEqual(expected, opened);
        }

        [TestCase(new string[0], 50)]
        [TestCase(new[] { "120", "x", "300", "y" }, 300)]
        public void AConfirmedResetStartsTheTutorialOverAndLeavesTheDefaultRiderItsBasicOutfit(string[] savedStages, int stage)
        {
            Tutorial.Current = new Tutorial();
            Tutorial.Current.stage = 900;
            SaveManager.Data.tutorialStageNames.AddRange(savedStages);
            SaveManager.Data.SetSelectedItemId(0, "rider_other");
            var record = new OwnedItemRecord { id = SettingsScreen.DefaultItemId };
            record.variants.AddRange(new[] { "gold", "silver" });
            SaveManager.Data.ownedItems[0].Add(record);

            var listener = objects.Make("listener");
            var announced = new List<string>();
            EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, listener, p => announced.Add(p.Get<string>(0) + "/" + p.Get<string>(1)));

            screen.OnResetButton(null);
            Assert.AreEqual(new Vector3(0f, 0f, SettingsScreen.ResetPopupDepth), popups.places[0]);
            popups.Answer(1);
            Frames.Run(2);
            Assert.AreEqual(stage, Tutorial.Current.stage);
            Assert.AreEqual(SettingsScreen.DefaultItemId, SaveManager.Data.GetSelectedItemId(0));
            // The bought outfits go; the basic one stays, so the rider is still owned.
            CollectionAssert.AreEqual(new[] { PlayerSaveData.DefaultVariantId }, record.variants);
            Assert.AreEqual(PlayerSaveData.DefaultVariantId, record.selectedVariant);
            Assert.IsTrue(SaveManager.Data.HasItemVariant(0, SettingsScreen.DefaultItemId, PlayerSaveData.DefaultVariantId));
            CollectionAssert.AreEqual(new[] { SettingsScreen.DefaultItemId + "/" + PlayerSaveData.DefaultVariantId }, announced);
            EventBus.RemoveListenersOf(listener);
        }

        MenuButton Button(string name)
        {
            GameObject button = objects.Make(name);
            button.AddComponent<UIItem>();
            return button.AddComponent<MenuButton>();
        }

        // The screen wires the buttons it is given as it starts, each once.
        [Test]
        public void EachPlacedButtonRunsItsOwnHandlerOncePerPress()
        {
            screen.websiteButton = Button("website");
            screen.privacyButton = Button("privacy");
            screen.resetButton = Button("reset");
            screen.facebookButton = Button("facebook");
            Frames.Run(1);
            screen.RegisterButtons();

            screen.websiteButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(1, popups.Count);
            Assert.AreEqual(LocalizationStringTable.Instance.GetString(SettingsScreen.WebsiteMessageKey), popups.TextOf(0, 1));
            popups.Answer(1);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { SettingsScreen.WebsiteAddress }, opened);

            screen.privacyButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(2, popups.Count);
            popups.Answer(1);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { SettingsScreen.WebsiteAddress, SettingsScreen.PrivacyAddress }, opened);

            screen.resetButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(3, popups.Count);
            Assert.AreEqual(new Vector3(0f, 0f, SettingsScreen.ResetPopupDepth), popups.places[2]);
            popups.Answer(2);
            Frames.Run(2);

            sdk.loggedIn = true;
            screen.facebookButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(1, sdk.logouts);
            Assert.AreEqual(0, screen.facebookDisplay.state);
        }

        [Test]
        public void ADeclinedResetChangesNothing()
        {
            SaveManager.Data.SetSelectedItemId(0, "rider_other");
            screen.OnResetButton(null);
            popups.Answer(2);
            Frames.Run(2);
            Assert.AreEqual("rider_other", SaveManager.Data.GetSelectedItemId(0));
        }
    }
}
