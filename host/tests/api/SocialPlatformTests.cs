using System;
using NUnit.Framework;
using OrvexEngine.SocialPlatforms;
using OrvexEngine.SocialPlatforms.GameCenter;

namespace OrvexEngine.Tests
{
    // The social platform over the local game center: results arrive
    // through the callback queue, one per frame of the real frame loop.
    [TestFixture]
    public class SocialPlatformTests
    {
        // The local game center's store: Ada signed in on this device, Bo her
        // friend, Cy another player.
        const string Players = @"
  ""localPlayer"": ""P-ada"",
  ""players"": [
    {""playerID"": ""P-ada"", ""alias"": ""Ada"", ""friends"": [""P-bo""]},
    {""playerID"": ""P-bo"", ""alias"": ""Bo""},
    {""playerID"": ""P-cy"", ""alias"": ""Cy""}
  ],
  ""achievementDescriptions"": [
    {""identifier"": ""first-win"", ""title"": ""First win"", ""points"": 10},
    {""identifier"": ""hundred-laps"", ""title"": ""Hundred laps"", ""hidden"": true, ""points"": 50}
  ],
  ""leaderboardTitles"": {""oval"": ""Oval track""},
  ""achievements"": {},";

        static long Now()
        {
            return (long)(DateTime.UtcNow - new DateTime(1970, 1, 1)).TotalSeconds;
        }

        // Other players' scores, as the store holds them: Bo best this week, Cy today, Bo long ago.
        static string Scores()
        {
            long now = Now();
            return "\"scores\": {\"oval\": {" +
                   "\"P-bo\": [{\"value\": 300, \"date\": " + (now - 3 * 86400) + "}, {\"value\": 900, \"date\": " + (now - 30 * 86400) + "}]," +
                   "\"P-cy\": [{\"value\": 200, \"date\": " + (now - 60) + "}]}}";
        }

        static void Reset(bool available)
        {
            HostProbe.SocialWriteStore("{" + Players + Scores() + "}");
            HostProbe.SocialRestart(available);
        }

        static void Authenticate()
        {
            bool? result = null;
            Social.localUser.Authenticate(success => result = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, result);
        }

        [SetUp]
        public void Begin()
        {
            Reset(true);
        }

        [TearDown]
        public void End()
        {
            HostProbe.LogStop();
            HostProbe.LoopRunFrames(3);
        }

        [Test]
        public void AuthenticationAnswersInTheNextFrame()
        {
            bool? result = null;
            Social.localUser.Authenticate(success => result = success);
            Assert.IsNull(result, "not during the call");
            Assert.AreEqual(1, HostProbe.SocialQueued());
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, result);
            Assert.IsTrue(Social.localUser.authenticated);
            Assert.AreEqual("Ada", Social.localUser.userName);
            Assert.AreEqual("P-ada", Social.localUser.id);
            Assert.IsFalse(Social.localUser.underage);
        }

        [Test]
        public void PicturesReachTheProfilesAsTextures()
        {
            Authenticate();
            Assert.IsNotNull(Social.localUser.image, "no photo in the store: the placeholder");
            IUserProfile[] users = null;
            Social.Active.LoadUsers(new[] { "P-bo", "P-cy" }, list => users = list);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(2, users.Length);
            Assert.IsNotNull(users[0].image);
            Assert.IsNotNull(users[1].image);
            Assert.AreNotSame(users[0].image, users[1].image);
            IAchievementDescription[] descriptions = null;
            Social.LoadAchievementDescriptions(list => descriptions = list);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(2, descriptions.Length);
            Assert.IsNull(descriptions[0].image, "an achievement without an image has none");
        }

        [Test]
        public void OnlyTheLastOfTwoAuthenticateCallbacksIsCalled()
        {
            int first = 0, second = 0;
            Social.localUser.Authenticate(success => ++first);
            Social.localUser.Authenticate(success => ++second);
            HostProbe.LoopRunFrames(2);
            Assert.AreEqual(0, first);
            Assert.AreEqual(2, second, "the second request found the player signed in and answered at once");
        }

        [Test]
        public void ScoreAndAchievementResultsComeOneQueuedCallPerFrame()
        {
            Authenticate();
            bool? score = null, progress = null;
            Social.ReportScore(5000000000L, "oval", success => score = success);
            Social.ReportProgress("first-win", 100.0, success => progress = success);
            Assert.AreEqual(2, HostProbe.SocialQueued());
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, score);
            Assert.IsNull(progress, "one queued call per frame");
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, progress);

            IAchievement[] achievements = null;
            Social.LoadAchievements(list => achievements = list);
            Assert.AreEqual(1, achievements.Length, "delivered at once");
            Assert.AreEqual("first-win", achievements[0].id);
            Assert.IsTrue(achievements[0].completed);

            IScore[] top = null;
            Social.LoadScores("oval", list => top = list);
            Assert.AreEqual(1, top.Length, "the all-time top score");
            Assert.AreEqual(5000000000L, top[0].value, "beyond 32 bits, whole");
            Assert.AreEqual("P-ada", top[0].userID);
            Assert.AreEqual(1, top[0].rank);
        }

        [TestCase("first-win", 40.0, true)]
        [TestCase("no-such-achievement", 40.0, false)]
        public void ProgressOfAnAchievement(string id, double percent, bool reported)
        {
            Authenticate();
            bool? result = null;
            Social.ReportProgress(id, percent, success => result = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(reported, result);
        }

        [Test]
        public void ProgressThatDoesNotRiseIsNotReported()
        {
            Authenticate();
            bool? result = null;
            Social.ReportProgress("hundred-laps", 60.0, success => result = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, result);
            Social.ReportProgress("hundred-laps", 30.0, success => result = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(false, result);
        }

        [Test]
        public void ScoresAndAchievementsSurviveARestart()
        {
            Authenticate();
            Social.ReportScore(1234L, "oval", null);
            Social.ReportProgress("first-win", 50.0, null);
            HostProbe.LoopRunFrames(2);
            HostProbe.SocialRestart(true);
            Authenticate();
            IAchievement[] achievements = null;
            Social.LoadAchievements(list => achievements = list);
            Assert.AreEqual(1, achievements.Length);
            Assert.AreEqual(50.0, achievements[0].percentCompleted);
            StringAssert.Contains("1234", HostProbe.SocialReadStore());
        }

        [Test]
        public void RequestsBeforeAuthenticationFailAtOnce()
        {
            Reset(false);
            bool? authenticated = null;
            Social.localUser.Authenticate(success => authenticated = success);
            Assert.AreEqual(false, authenticated, "an unavailable service answers at once");
            Assert.IsFalse(Social.localUser.authenticated);

            HostProbe.LogStart();
            bool? score = null;
            IAchievement[] achievements = null;
            Social.ReportScore(10L, "oval", success => score = success);
            Social.LoadAchievements(list => achievements = list);
            Assert.AreEqual(false, score);
            Assert.AreEqual(0, achievements.Length);
            Assert.AreEqual(0, HostProbe.SocialQueued(), "nothing was started");
            StringAssert.Contains("authenticate", HostProbe.LogText());
        }

        [TestCase(UserScope.Global, TimeScope.AllTime, 1, 10, "P-bo:900:1,P-cy:200:2", 2u)]
        [TestCase(UserScope.Global, TimeScope.Week, 1, 10, "P-bo:300:1,P-cy:200:2", 2u)]
        [TestCase(UserScope.Global, TimeScope.Today, 1, 10, "P-cy:200:1", 1u)]
        [TestCase(UserScope.FriendsOnly, TimeScope.AllTime, 1, 10, "P-bo:900:1", 1u)]
        [TestCase(UserScope.Global, TimeScope.AllTime, 2, 1, "P-cy:200:2", 2u)]
        public void LeaderboardsRankEachPlayersBest(UserScope users, TimeScope time, int from, int count, string expected,
                                                    uint maxRange)
        {
            Authenticate();
            ILeaderboard board = Social.Active.CreateLeaderboard();
            board.id = "oval";
            board.userScope = users;
            board.timeScope = time;
            board.range = new OrvexEngine.SocialPlatforms.Range(from, count);
            bool? result = null;
            board.LoadScores(success => result = success);
            Assert.IsFalse(board.loading);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, result);
            string[] entries = new string[board.scores.Length];
            for (int i = 0; i < entries.Length; ++i)
                entries[i] = board.scores[i].userID + ":" + board.scores[i].value + ":" + board.scores[i].rank;
            Assert.AreEqual(expected, string.Join(",", entries));
            Assert.AreEqual(maxRange, board.maxRange);
            Assert.AreEqual("Oval track", board.title);
        }

        [Test]
        public void ALeaderboardForChosenPlayersAndTheLocalScore()
        {
            Authenticate();
            Social.ReportScore(250L, "oval", null);
            HostProbe.LoopRunFrames(1);
            ILeaderboard board = Social.Active.CreateLeaderboard();
            board.id = "oval";
            board.SetUserFilter(new[] { "P-ada", "P-cy" });
            board.LoadScores(null);
            Assert.AreEqual(2, board.scores.Length);
            Assert.AreEqual("P-ada", board.scores[0].userID);
            Assert.AreEqual(250L, board.localUserScore.value);
            Assert.AreEqual(1, board.localUserScore.rank);
        }

        [Test]
        public void FriendsAndUsersLoadAsProfiles()
        {
            Authenticate();
            bool? friends = null;
            Social.localUser.LoadFriends(success => friends = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, friends);
            Assert.AreEqual(1, Social.localUser.friends.Length);
            Assert.AreEqual("Bo", Social.localUser.friends[0].userName);
            Assert.IsTrue(Social.localUser.friends[0].isFriend);

            IUserProfile[] users = null;
            Social.Active.LoadUsers(new[] { "P-cy", "P-unknown" }, list => users = list);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(1, users.Length);
            Assert.AreEqual("Cy", users[0].userName);
            Assert.AreEqual(UserState.Offline, users[0].state);
        }

        [Test]
        public void AchievementDescriptionsComeFromTheStore()
        {
            Authenticate();
            IAchievementDescription[] descriptions = null;
            Social.LoadAchievementDescriptions(list => descriptions = list);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(2, descriptions.Length);
            Assert.AreEqual("Hundred laps", descriptions[1].title);
            Assert.IsTrue(descriptions[1].hidden);
            Assert.AreEqual(50, descriptions[1].points);
        }

        [Test]
        public void ResettingAchievementsClearsThem()
        {
            Authenticate();
            Social.ReportProgress("first-win", 100.0, null);
            HostProbe.LoopRunFrames(1);
            bool? reset = null;
            GameCenterPlatform.ResetAllAchievements(success => reset = success);
            HostProbe.LoopRunFrames(1);
            Assert.AreEqual(true, reset);
            IAchievement[] achievements = null;
            Social.LoadAchievements(list => achievements = list);
            Assert.AreEqual(0, achievements.Length);
        }

        [Test]
        public void TheSocialLayerLogsNoPlayerIdentifiers()
        {
            HostProbe.LogStart();
            Authenticate();
            Social.ReportScore(77L, "oval", null);
            Social.LoadScores("oval", null);
            ILeaderboard board = Social.Active.CreateLeaderboard();
            board.id = "oval";
            board.LoadScores(null);
            Social.ShowLeaderboardUI();
            HostProbe.LoopRunFrames(3);
            string log = HostProbe.LogText();
            StringAssert.DoesNotContain("P-ada", log);
            StringAssert.DoesNotContain("P-bo", log);
            StringAssert.DoesNotContain("P-cy", log);
        }
    }
}
