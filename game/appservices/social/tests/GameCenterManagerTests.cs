using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The Game Center manager with the plug-in's functions recorded and its
    // messages sent to the "StaticUtils" object as the plug-in sends them.
    [TestFixture]
    public class GameCenterManagerTests
    {
        RecordingGameCenter native;
        GameObject host;
        GameCenterManager manager;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            native = new RecordingGameCenter();
            GameCenterManager.Native = native;
            host = new GameObject("StaticUtils");
            manager = host.AddComponent<GameCenterManager>();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            GameCenterManager.Native = new GameCenterNative();
            LoadStepOrder.ResetToDefaults();
            LoaderServices.AuthenticateLocalPlayer = null;
            SavedHighScore.ResetToDefaults();
        }

        void Send(string method, string text)
        {
            manager.SendMessage(method, text);
        }

        [Test]
        public void TheManagerFillsItsLoaderSlotsAndInitInstallsTheHandler()
        {
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            Assert.Contains(manager, steps);
            LoaderServices.AuthenticateLocalPlayer();
            Assert.AreEqual(new[] { "InitGC" }, native.calls.ToArray());
        }

        [Test]
        public void AFailedSignInBeforeTheFriendsRequestEndsTheStepWithSuccessAndNoFriends()
        {
            GameCenterManager.RememberedSignIn = true;
            native.onAuthenticate = () => Send("AuthenticationFailed", "");
            Assert.IsTrue(FoundationFixture.RunToEnd(manager.LoadRoutine()));
            Assert.AreEqual(new LoadResponse(true, true, string.Empty), manager.GetLoadResponse());
            Assert.AreEqual(0, manager.FriendCount);
            Assert.IsFalse(GameCenterManager.RememberedSignIn);
            Assert.IsFalse(manager.IsSigningIn);
        }

        [Test]
        public void TheStepWaitsForTheViewThenSignsInAndWaitsForTheFriends()
        {
            native.hasView = false;
            native.onAuthenticate = () => Send("PlayerInformation", "G1//!!//Ann");
            bool finished = false;
            PersistentCoroutineHost.Get().StartCoroutine(Track(manager, () => finished = true));
            Frames.Run(3);
            Assert.IsEmpty(native.CallsStarting("Authenticate"));
            Assert.IsTrue(manager.IsSigningIn);

            native.hasView = true;
            Assert.IsTrue(Frames.RunUntil(() => native.CallsStarting("LoadFriends").Count == 1));
            Assert.AreEqual("Ann", manager.LocalPlayer.Name);
            Assert.AreEqual("G1", manager.LocalPlayer.Id);
            Assert.IsTrue(GameCenterManager.RememberedSignIn);
            Assert.AreEqual(new[] { "GetScoresForPlayerIDs G1" }, native.CallsStarting("GetScores").ToArray());
            Assert.IsFalse(finished);

            Send("FriendsInformation", "");
            Assert.IsTrue(Frames.RunUntil(() => finished));
            Assert.IsTrue(manager.GetLoadResponse().succeeded);
        }

        static System.Collections.IEnumerator Track(GameCenterManager manager, System.Action done)
        {
            yield return manager.StartCoroutine(manager.LoadRoutine());
            done();
        }

        [Test]
        public void TheFriendListYieldsExactlyTheListedFriendsAndSkipsBrokenRecords()
        {
            Send("FriendsInformation",
                 "[[]][[G2//!!//Bo[[]][[G3//!!//[[]][[//!!//NoId[[]][[G4//!!//Cy//!!//extra[[]][[garbage");
            Assert.AreEqual(2, manager.FriendCount);
            Assert.AreEqual("Bo", manager.GetFriend(0).Name);
            Assert.AreEqual("G2", manager.GetFriend(0).Id);
            Assert.AreEqual("Cy", manager.GetFriend(1).Name);
            Assert.AreSame(manager.GetFriend(1), manager.GetFriendById("G4"));
            Assert.IsNull(manager.GetFriendById("G3"));
            Assert.AreEqual(new[] { "StartPhotoLoad G2", "StartPhotoLoad G4" }, native.CallsStarting("StartPhotoLoad").ToArray());
            Assert.AreEqual(new[] { "GetScoresForPlayerIDs G2//!!//G4" }, native.CallsStarting("GetScores").ToArray());
            Assert.IsTrue(manager.FriendsLoaded);
            // A copy, not the list itself.
            manager.CopyFriends().Clear();
            Assert.AreEqual(2, manager.FriendCount);
        }

        [Test]
        public void AnEmptyIdListAsksThePlugInForNothing()
        {
            manager.GetScoresForPlayerIDs(new List<string>());
            Send("FriendsInformation", "");
            Assert.IsEmpty(native.CallsStarting("GetScores"));
        }

        [Test]
        public void ScoresReachKnownPlayersOnlyAndRaiseTheSavedBestWhenHigher()
        {
            int best = 50;
            SavedHighScore.Get = () => best;
            SavedHighScore.Set = value => best = value;
            Send("PlayerInformation", "G1//!!//Ann");
            Send("FriendsInformation", "[[]][[G2//!!//Bo");

            Send("ScoreForPlayer", "G9//!!//500");
            Send("ScoreForPlayer", "G2//!!//not-a-number");
            Send("ScoreForPlayer", "G2");
            Assert.IsFalse(manager.GetFriend(0).HasScore);
            Assert.IsFalse(manager.LocalPlayer.HasScore);
            Assert.AreEqual(50, best);

            Send("ScoreForPlayer", "G2//!!//70");
            Assert.IsTrue(manager.GetFriend(0).HasScore);
            Assert.AreEqual(70, manager.GetFriend(0).Score);
            Assert.AreEqual(50, best, "a friend's score is not the player's");

            Send("ScoreForPlayer", "G1//!!//40");
            Assert.AreEqual(40, manager.LocalPlayer.Score);
            Assert.AreEqual(50, best);
            Send("ScoreForPlayer", "G1//!!//60");
            Assert.AreEqual(60, best);
        }

        [Test]
        public void AReportRaisesTheLocalScoreOnlyUpwardsAndAlwaysReachesThePlugIn()
        {
            Send("PlayerInformation", "G1//!!//Ann");
            Send("ScoreForPlayer", "G1//!!//40");
            manager.ReportScore("scores", 30);
            Assert.AreEqual(40, manager.LocalPlayer.Score);
            manager.ReportScore("scores", 45);
            Assert.AreEqual(45, manager.LocalPlayer.Score);
            Assert.AreEqual(new[] { "ReportScore scores 30", "ReportScore scores 45" }, native.CallsStarting("ReportScore").ToArray());
        }

        [Test]
        public void AMissingPhotoIsNull()
        {
            Assert.IsNull(GameCenterManager.LoadPhoto("G2"));
            Send("FriendsInformation", "[[]][[G2//!!//Bo");
            Send("PhotoInformationReady", "G2");
            Assert.IsNull(manager.GetFriend(0).Picture);
            Send("PhotoInformationReady", "G-unknown"); // nobody to give it to
        }

        [Test]
        public void LeaderboardRowsNeedASignedInPlayerAndHoldTheLocalPlayerWithoutFacebook()
        {
            Send("PlayerInformation", "G1//!!//Ann");
            Send("FriendsInformation", "[[]][[G2//!!//Bo[[]][[G3//!!//Cy");
            Send("ScoreForPlayer", "G1//!!//20");
            Send("ScoreForPlayer", "G2//!!//30");
            Send("ScoreForPlayer", "G3//!!//10");
            Assert.IsEmpty(manager.GetLeaderboardRows());

            native.authenticated = true;
            LeaderboardRow[] rows = manager.GetLeaderboardRows();
            Assert.AreEqual(new[] { "G3", "G1", "G2" }, System.Array.ConvertAll(rows, row => row.id));
            Assert.AreEqual(new[] { false, true, false }, System.Array.ConvertAll(rows, row => row.isLocalPlayer));
            Assert.AreEqual(new[] { 10, 20, 30 }, System.Array.ConvertAll(rows, row => row.score));
        }

        [Test]
        public void AchievementAndOtherCallsPassToThePlugIn()
        {
            manager.ReportAchievementProgress("lap", 50f);
            manager.LoadAchievements();
            manager.ClearAchievements();
            manager.OpenDashboard();
            manager.ShowCompletionBanner(false);
            Assert.IsFalse(manager.CompletionBannerWillShow());
            Assert.AreEqual(new[] { "ReportAchievementProgress lap 50", "LoadAchievements", "ClearAchievements", "OpenGCDashboard" },
                            native.calls.ToArray());
            Send("AchievementInformation", "lap//!!//50.000000");
            Send("AchievementInformation", "lap//!!//half");
            Assert.IsTrue(manager.IsSupported);
        }
    }
}
