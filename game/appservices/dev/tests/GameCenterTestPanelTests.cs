using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class GameCenterTestPanelTests
    {
        RecordingGameCenter native;
        GameObject managerHost, panelHost;
        GameCenterManager manager;
        GameCenterTestPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            native = new RecordingGameCenter();
            GameCenterManager.Native = native;
            managerHost = new GameObject("StaticUtils");
            manager = managerHost.AddComponent<GameCenterManager>();
            panelHost = new GameObject("game centre panel");
            panel = panelHost.AddComponent<GameCenterTestPanel>();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(panelHost);
            Object.DestroyImmediate(managerHost);
            GameCenterManager.Native = new GameCenterNative();
            LoadStepOrder.ResetToDefaults();
        }

        [Test]
        public void SignedOutThePanelOffersTheSignInAndTheDashboard()
        {
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[]
            {
                "button " + GameCenterTestPanel.SignInCaption, "begin scroll", "end scroll",
                "button " + GameCenterTestPanel.DashboardCaption,
            }, idle.drawn);

            panel.Draw(new ScriptedLayout(GameCenterTestPanel.SignInCaption));
            Assert.IsTrue(manager.IsSigningIn);
            panel.Draw(new ScriptedLayout(GameCenterTestPanel.DashboardCaption));
            CollectionAssert.Contains(native.calls, "OpenGCDashboard");
        }

        [Test]
        public void SignedInThePanelShowsThePlayerLoadsFriendsAndListsThem()
        {
            native.authenticated = true;
            manager.SendMessage("PlayerInformation", "G1//!!//Ann");
            manager.SendMessage("FriendsInformation", "[[]][[G2//!!//Bo");

            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[]
            {
                "label Id: G1", "label Alias: Ann", "label Score: 0", "label Photo: no",
                "button " + GameCenterTestPanel.FriendsCaption, "begin scroll",
                "label Id: G2", "label Alias: Bo", "label Score: 0", "label Photo: no", "end scroll",
                "button " + GameCenterTestPanel.DashboardCaption,
            }, idle.drawn);

            native.calls.Clear();
            panel.Draw(new ScriptedLayout(GameCenterTestPanel.FriendsCaption));
            CollectionAssert.AreEqual(new[] { "LoadFriends" }, native.calls);
        }

        [Test]
        public void WithoutAManagerThePanelOnlySaysSo()
        {
            Object.DestroyImmediate(managerHost);
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[] { "label " + GameCenterTestPanel.NoManagerText }, idle.drawn);
        }
    }
}
