using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The friends' challenge: the social item offered to a player without
    // it, a connection for an owner who is not logged in, its bar filled a
    // hundredth at a time.
    [TestFixture]
    public class FriendsChallengePanelTests : PopupTest
    {
        ScriptedPopups popups;
        FriendsChallengePanel panel;
        IFacebookSdk previousSdk;
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();

        [SetUp]
        public void Begin()
        {
            previousSdk = FacebookFlow.Sdk;
            popups = new ScriptedPopups();
            OwnableCatalog.Reset();
            GameUtility.NetworkReachable = () => false;
            GameConfig.AddIfAbsent(SocialLoginRewardPopup.RewardEntryConfigKey, "social_reward");
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "social_reward" });
            heard.Clear();
            EventBus.AddListener(PopupEvents.BusyFinished, listener, p => heard.Add("busy finished " + (p.Is<bool>(0) && p.Get<bool>(0))));
            EventBus.AddListener(PopupEvents.SocialLoginFailed, listener, p => heard.Add("failed"));
            panel = PopupKit.Part<FriendsChallengePanel>(objects, "challenge");
        }

        [TearDown]
        public void End()
        {
            FacebookFlow.Sdk = previousSdk;
            GameUtility.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
            OwnableCatalog.Reset();
            ScreenPopups.Reset();
        }

        static void Own()
        {
            SaveManager.Data.OwnedEntryIds.Add("social_reward");
        }

        [TestCase(1, false)]
        [TestCase(2, true)]
        public void APlayerWithoutTheSocialItemIsOfferedItAndADeclineDeclinesThePanel(int answer, bool declined)
        {
            panel.SetArguments(PopupKit.Args());
            Assert.AreEqual(1, popups.Count);
            Assert.IsInstanceOf<PopupKind11>(popups.Last);
            popups.Answer(answer);
            Frames.Run(2);
            Assert.AreEqual(declined, panel.dismissed);
            Assert.IsFalse(panel.connecting);
        }

        [Test]
        public void AnOwnerLoggedInIsNeitherOfferedNorConnected()
        {
            Own();
            FacebookFlow.Sdk = new RecordingFacebookSdk { initialized = true, loggedIn = true };
            objects.Make("flow").AddComponent<FacebookFlow>();
            panel.SetArguments(PopupKit.Args());
            Frames.Run(2);
            Assert.AreEqual(0, popups.Count);
            Assert.IsFalse(panel.connecting);
            Assert.IsEmpty(heard);
        }

        [Test]
        public void AnOwnerWithoutANetworkGoesStraightToTheFailure()
        {
            Own();
            panel.SetArguments(PopupKit.Args());
            Frames.Run(2);
            Assert.AreEqual(1, popups.Count, "no status popup, the failure's message only");
            Assert.IsInstanceOf<PopupKind28>(popups.Last);
            Assert.AreEqual(new[] { "busy finished True" }, heard.ToArray());
            popups.Answer(1);
            Frames.Run(2);
            Assert.AreEqual(new[] { "busy finished True", "failed" }, heard.ToArray());
            Assert.IsFalse(panel.connecting);
        }

        [Test]
        public void WithoutASocialItemConfiguredNothingIsOffered()
        {
            OwnableCatalog.Reset();
            panel.SetArguments(PopupKit.Args());
            Frames.Run(1);
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains("FriendsChallengePanel: no social item under social_login_reward"))
                    named++;
            Assert.AreEqual(1, named);
            Assert.AreEqual(0, popups.Count);
        }

        [TestCase(0.055f, 6)]
        [TestCase(0f, 0)]
        [TestCase(-1f, 0)]
        public void TheBarFillsAHundredthAStepUpToItsTarget(float target, int steps)
        {
            panel.bar = objects.Make("bar").AddComponent<ProgressBar>();
            panel.bar.Value = 0.5f;
            var seen = new List<float>();
            panel.StartFillBar(target);
            for (int frame = 0; frame < steps + 3; ++frame)
            {
                if (seen.Count == 0 || seen[seen.Count - 1] != panel.bar.Value)
                    seen.Add(panel.bar.Value);
                Frames.Run(1);
            }
            Assert.AreEqual(steps == 0 ? 1 : steps, seen.Count, string.Join(" ", seen.ConvertAll(v => v.ToString()).ToArray()));
            if (steps == 0)
                Assert.AreEqual(0.5f, panel.bar.Value, "nothing to fill");
            else
                Assert.AreEqual((steps - 1) * FriendsChallengePanel.FillStep, panel.bar.Value, 1e-4f);
        }
    }
}
