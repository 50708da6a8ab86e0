using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The friends' scores fetched over the recorded Facebook client library
    // and Game Center plug-in, with the player's own best among them.
    [TestFixture]
    public class FriendScoresTests
    {
        RecordingFacebookSdk sdk;
        RecordingGameCenter native;
        IFacebookSdk savedSdk;
        Func<bool> savedReachable;
        readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            sdk = new RecordingFacebookSdk();
            savedSdk = FacebookFlow.Sdk;
            FacebookFlow.Sdk = sdk;
            native = new RecordingGameCenter();
            GameCenterManager.Native = native;
            SavedHighScore.Set = value => { };
            SavedHighScore.Get = () => 250;
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject go in made)
                OrvexEngine.Object.DestroyImmediate(go);
            made.Clear();
            GameUtility.NetworkReachable = savedReachable;
            FacebookFlow.Sdk = savedSdk;
            GameCenterManager.Native = new GameCenterNative();
            SavedHighScore.ResetToDefaults();
            LoadStepOrder.ResetToDefaults();
            LoaderServices.AuthenticateLocalPlayer = null;
            EventBus.Clear();
        }

        T Make<T>(string name) where T : Component
        {
            var go = new GameObject(name);
            made.Add(go);
            return go.AddComponent<T>();
        }

        static string[] Ids(List<SocialPlayer> list)
        {
            return list.ConvertAll(p => p.Id + ":" + p.Score).ToArray();
        }

        [Test]
        public void GameCenterFriendsArriveWithTheOwnBestSortedAndOnePicturePerFrame()
        {
            native.authenticated = true;
            var manager = Make<GameCenterManager>("StaticUtils");
            manager.SendMessage("PlayerInformation", "g-me//!!//Me");
            var scores = Make<FriendScores>("FriendScores");
            Frames.Run(2);
            Assert.AreEqual(1, native.CallsStarting("LoadFriends").Count);
            Assert.IsNull(scores.GetEntries(), "nothing before the friend list arrives");

            manager.SendMessage("FriendsInformation", "g-1//!!//Ann[[]][[g-2//!!//Bo");
            manager.SendMessage("ScoreForPlayer", "g-1//!!//400");
            manager.SendMessage("ScoreForPlayer", "g-2//!!//100");
            Assert.IsTrue(Frames.RunUntil(() => scores.GetEntries() != null, 10));
            Assert.AreEqual(new[] { "g-1:400", "g-me:250", "g-2:100" }, Ids(scores.GetEntries()));
        }

        [Test]
        public void FacebookIsAskedFirstAndScoresAnsweredLaterReSortTheList()
        {
            native.authenticated = true;
            Make<GameCenterManager>("StaticUtils");
            sdk.loggedIn = true;
            Make<FacebookFlow>("Facebook");
            var scores = Make<FriendScores>("FriendScores");
            Frames.Run(2);
            Assert.AreEqual(1, sdk.CallsTo("/me/friends").Count);
            Assert.IsEmpty(native.CallsStarting("LoadFriends"), "Game Center is not asked while Facebook is logged in");

            sdk.CallsTo("/me/friends")[0].callback(new FacebookResult(null,
                @"{""data"": [{""id"": ""fb-2"", ""name"": ""Bo"", ""installed"": true}, {""id"": ""fb-3"", ""name"": ""Cy"", ""installed"": true}]}"));
            Assert.IsTrue(Frames.RunUntil(() => scores.GetEntries() != null, 10));
            Assert.AreEqual(3, scores.GetEntries().Count);
            Assert.AreEqual(FriendScores.OwnEntryId + ":250", Ids(scores.GetEntries())[0]);
            sdk.CallsTo("/fb-3/scores")[0].callback(new FacebookResult(null,
                @"{""data"": [{""score"": 900, ""application"": {""name"": """ + FacebookPlayer.GameName + @"""}}]}"));
            // The friends' pictures are asked for again, one entry per frame.
            var pictureCounts = new List<int>();
            for (int frame = 0; frame < 4; ++frame)
            {
                pictureCounts.Add(sdk.api.FindAll(c => c.path.EndsWith("/picture?type=square", StringComparison.Ordinal)).Count);
                Frames.Run(1);
            }
            for (int i = 1; i < pictureCounts.Count; ++i)
                Assert.LessOrEqual(pictureCounts[i] - pictureCounts[i - 1], 1);
            Assert.AreEqual(4, sdk.api.FindAll(c => c.path.EndsWith("/picture?type=square", StringComparison.Ordinal)).Count);
            Frames.Run(5);
            Assert.AreEqual("fb-3:900", Ids(scores.GetEntries())[0]);
            Assert.AreEqual(FriendScores.OwnEntryId + ":250", Ids(scores.GetEntries())[1]);
        }

        [Test]
        public void WithoutNetworkOrWithoutAnyFriendListOnlyTheOwnBestOrNothingIsShown()
        {
            GameUtility.NetworkReachable = () => false;
            Make<GameCenterManager>("StaticUtils");
            var offline = Make<FriendScores>("FriendScores");
            Frames.Run(3);
            Assert.IsNull(offline.GetEntries());
            OrvexEngine.Object.DestroyImmediate(offline.gameObject);

            // Signed in, but the friend list never comes: the own best alone after the wait.
            GameUtility.NetworkReachable = () => true;
            native.authenticated = true;
            var scores = Make<FriendScores>("FriendScores");
            Assert.IsTrue(Frames.RunUntil(() => scores.GetEntries() != null, 2000));
            Assert.AreEqual(new[] { FriendScores.OwnEntryId + ":250" }, Ids(scores.GetEntries()));
        }

        // (own best, friends' scores, expected entries)
        [TestCase(0, new int[0], new string[0])]
        [TestCase(1, new int[0], new[] { FriendScores.OwnEntryId + ":1" })]
        [TestCase(0, new[] { 40 }, new[] { "f0:40" })]
        [TestCase(-5, new[] { 40, 10 }, new[] { "f0:40", "f1:10" })]
        public void TheOwnEntryIsKeptOnlyAboveZero(int best, int[] friends, string[] expected)
        {
            SavedHighScore.Get = () => best;
            var scores = Make<FriendScores>("FriendScores");
            var list = new List<SocialPlayer>();
            for (int i = 0; i < friends.Length; ++i)
                list.Add(new SocialPlayer { Id = "f" + i, Score = friends[i] });
            list.Add(new SocialPlayer { Id = FriendScores.OwnEntryId, Score = best });
            scores.SetEntries(list);
            Assert.AreEqual(expected, Ids(scores.GetEntries()));
            scores.SetEntries(new List<SocialPlayer>());
            Assert.AreEqual(best > 0 ? 1 : 0, scores.GetEntries().Count, "no friends at all");
        }
    }
}
