using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.SocialPlatforms;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The bridge over a social platform whose answers the test sets.
    [TestFixture]
    public class SocialPlatformBridgeTests
    {
        TestSocialPlatform platform;
        ISocialPlatform saved;
        readonly List<string> raised = new List<string>();

        [SetUp]
        public void Begin()
        {
            saved = Social.Active;
            platform = new TestSocialPlatform();
            Social.Active = platform;
            SocialPlatformBridge.Reset();
            raised.Clear();
            SocialPlatformBridge.AuthenticationSucceeded += () => raised.Add("AuthenticationSucceeded");
            SocialPlatformBridge.AuthenticationFailed += () => raised.Add("AuthenticationFailed");
            SocialPlatformBridge.FriendsLoaded += () => raised.Add("FriendsLoaded");
            SocialPlatformBridge.FriendsLoadFailed += () => raised.Add("FriendsLoadFailed");
            SocialPlatformBridge.AchievementsLoaded += () => raised.Add("AchievementsLoaded");
            SocialPlatformBridge.NoAchievements += () => raised.Add("NoAchievements");
            SocialPlatformBridge.ScoreReported += () => raised.Add("ScoreReported");
            SocialPlatformBridge.ScoreReportFailed += () => raised.Add("ScoreReportFailed");
            SocialPlatformBridge.ProgressReported += () => raised.Add("ProgressReported");
            SocialPlatformBridge.ProgressReportFailed += () => raised.Add("ProgressReportFailed");
            SocialPlatformBridge.NotAuthenticated += () => raised.Add("NotAuthenticated");
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            SocialPlatformBridge.Reset();
            Social.Active = saved;
        }

        void SignIn()
        {
            SocialPlatformBridge.Authenticate();
            raised.Clear();
        }

        static TestSocialPlatform.Profile Friend(string name, string id)
        {
            return new TestSocialPlatform.Profile { userName = name, id = id };
        }

        [Test]
        public void ASignInLoadsFriendsAndAchievementsBeforeAnnouncingSuccess()
        {
            platform.friendList = new IUserProfile[] { Friend("Bo", "G2"), Friend("Cy", "G3") };
            platform.loadedAchievements = new IAchievement[] { new TestSocialPlatform.TestAchievement { id = "lap" } };
            SocialPlatformBridge.Authenticate();
            Assert.AreEqual(new[] { "FriendsLoaded", "AchievementsLoaded", "AuthenticationSucceeded" }, raised.ToArray());
            Assert.AreEqual("G-local", SocialPlatformBridge.LocalUserId);
            Assert.AreEqual(2, SocialPlatformBridge.Friends.Count);
            Assert.AreEqual("Cy", SocialPlatformBridge.GetFriend("G3").Name);
            Assert.AreEqual(string.Empty, SocialPlatformBridge.GetFriend("G3").Note);
            Assert.AreSame(SocialPlatformBridge.GetFriend("G2"), SocialPlatformBridge.FindFriendByName("Bo"));
            Assert.IsNull(SocialPlatformBridge.GetFriend("G9"));
        }

        [Test]
        public void FailuresAreAnnouncedAsSuch()
        {
            platform.signInSucceeds = false;
            SocialPlatformBridge.Authenticate();
            platform.signInSucceeds = true;
            platform.friendsSucceed = false;
            SocialPlatformBridge.Authenticate();
            Assert.AreEqual(new[] { "AuthenticationFailed", "FriendsLoadFailed", "NoAchievements", "AuthenticationSucceeded" },
                            raised.ToArray());
        }

        [Test]
        public void SignedOutEveryGatedCallAnnouncesNotAuthenticatedAndDoesNothing()
        {
            SocialPlatformBridge.ReportScore(5L, "scores");
            SocialPlatformBridge.ReportProgress("lap", 10f);
            SocialPlatformBridge.ShowLeaderboards();
            SocialPlatformBridge.ShowAchievements();
            SocialPlatformBridge.LoadAchievements();
            Assert.AreEqual(5, raised.FindAll(r => r == "NotAuthenticated").Count);
            Assert.AreEqual(5, raised.Count);
            Assert.IsEmpty(platform.reports);
            Assert.AreEqual(0, platform.leaderboardViews + platform.achievementViews);
        }

        [Test]
        public void ProgressBeforeAnyAchievementLoadLogsAndReportsNothing()
        {
            platform.signedIn = true;
            SocialPlatformBridge.ReportProgress("lap", 50f);
            Assert.IsEmpty(platform.reports);
            Assert.IsEmpty(raised);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "unknown achievement \"lap\""));
        }

        [Test]
        public void ProgressOfALoadedAchievementIsReportedWidened()
        {
            platform.loadedAchievements = new IAchievement[]
            {
                new TestSocialPlatform.TestAchievement { id = "lap", completed = true },
                new TestSocialPlatform.TestAchievement { id = "jump" }
            };
            SignIn();
            SocialPlatformBridge.ReportProgress("jump", 12.5f);
            platform.reportsSucceed = false;
            SocialPlatformBridge.ReportProgress("jump", 20f);
            Assert.AreEqual(new[] { "progress jump 12.5", "progress jump 20" }, platform.reports.ToArray());
            Assert.AreEqual(new[] { "ProgressReported", "ProgressReportFailed" }, raised.ToArray());
            Assert.AreEqual(new[] { "lap" }, System.Array.ConvertAll(SocialPlatformBridge.GetCompletedAchievements(), a => a.id));
            Assert.AreEqual(new[] { "jump" }, System.Array.ConvertAll(SocialPlatformBridge.GetIncompleteAchievements(), a => a.id));
            Assert.IsNull(SocialPlatformBridge.FindAchievement("none"));
        }

        [Test]
        public void ScoresOfEveryWidthAreReportedAndAFloatIsTruncated()
        {
            SignIn();
            SocialPlatformBridge.ReportScore(12.9f, "scores");
            SocialPlatformBridge.ReportScore(-3.7f, "scores");
            SocialPlatformBridge.ReportScore(7, "scores");
            SocialPlatformBridge.ReportScore(5000000000L, "scores");
            Assert.AreEqual(new[] { "score scores 12", "score scores -3", "score scores 7", "score scores 5000000000" },
                            platform.reports.ToArray());
            Assert.AreEqual(4, raised.FindAll(r => r == "ScoreReported").Count);
        }

        [Test]
        public void AnUnknownFriendNameIsNullWithAnError()
        {
            SignIn();
            Assert.IsNull(SocialPlatformBridge.FindFriendByName("Nobody"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Nobody"));
        }

        [Test]
        public void TheViewsOpenWhenSignedIn()
        {
            SignIn();
            SocialPlatformBridge.ShowLeaderboards();
            SocialPlatformBridge.ShowAchievements();
            Assert.AreEqual(1, platform.leaderboardViews);
            Assert.AreEqual(1, platform.achievementViews);
        }
    }
}
