using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The leaderboard's script classes against the fake cloud, signed in.
    [TestFixture]
    public class HalveryLeaderboardTests
    {
        const string ScorePath = "/api/leaderboard/1.0/score";
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
            Halvery.HalveryLeaderboardImpl.Destroy();
            Halvery.HalveryLeaderboardImpl.Initialize();
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void ScoreTextsHoldPropertiesOnlyWhenThereAreAny()
        {
            var plain = new HalveryScore("track");
            plain.points = 1L << 40;
            Assert.AreEqual("{\"_levelId\":\"track\",\"_points\":1099511627776}", plain.ToJson());
            plain.properties["car"] = "red";
            Assert.AreEqual("{\"_levelId\":\"track\",\"_points\":1099511627776,\"_properties\":{\"car\":\"red\"}}",
                            plain.ToJson());
            Assert.IsNotNull(new HalveryScore().properties);
            Assert.IsNotNull(new HalveryLeaderboardScore().score);
        }

        [Test]
        public void ASubmittedScoreReachesTheServiceAndReleasesBothHandles()
        {
            CloudProbe.CloudScript("POST", ScorePath, 200, "");
            int before = CloudProbe.CloudCount("POST", ScorePath);
            int open = HalveryHandles.Open;
            bool submitted = false;
            var score = new HalveryScore("track");
            score.points = 42;
            HalveryLeaderboard.SubmitScore(score, () => submitted = true, error => Assert.Fail("error " + error));
            Assert.AreEqual(open + 2, HalveryHandles.Open);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => submitted));
            Assert.AreEqual(before + 1, CloudProbe.CloudCount("POST", ScorePath));
            Assert.AreEqual(open, HalveryHandles.Open);
        }

        [Test]
        public void AScoreWithoutALevelSendsNothingAndNeverCallsBack()
        {
            int before = CloudProbe.CloudCount("POST", ScorePath);
            bool called = false;
            var score = new HalveryScore();
            score.points = 5;
            HalveryLeaderboard.SubmitScore(score, () => called = true, error => called = true);
            HalveryLeaderboard.SubmitScores(new List<HalveryScore> { score }, () => called = true,
                                            error => called = true);
            Assert.IsFalse(CloudProbe.RunFramesUntil(() => called, 100));
            Assert.AreEqual(before, CloudProbe.CloudCount("POST", ScorePath));
        }

        [Test]
        public void AFetchedEntryCarriesRankPointsAndProperties()
        {
            CloudProbe.CloudScript("GET", "/api/leaderboard/1.0/lb-big", 200,
                                   "{\"scores\":[{\"accountId\":\"acc-1\",\"score\":{\"points\":1099511627776," +
                                   "\"ranking\":{\"rank\":3},\"laps\":2}}]}");
            HalveryLeaderboardScore entry = null;
            HalveryLeaderboard.FetchScore("lb", "big", s => entry = s, error => Assert.Fail("error " + error));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => entry != null));
            Assert.AreEqual(3, entry.rank);
            Assert.AreEqual(1L << 40, entry.score.points);
            Assert.AreEqual("big", entry.score.levelId);
            Assert.AreEqual("acc-1", entry.score.accountId);
            Assert.AreEqual("2", entry.score.properties["laps"]);
        }

        [Test]
        public void QueriesAskForTopOrNeighboursAndAnEmptyListIsNoEntries()
        {
            CloudProbe.CloudScript("GET", "/api/leaderboard/1.0/lb-q/query/top", 200,
                                   "{\"scores\":[{\"accountId\":\"a\",\"score\":{\"points\":9}}]}");
            CloudProbe.CloudScript("GET", "/api/leaderboard/1.0/lb-q/query/neighbors", 200, "{\"scores\":[]}");
            var param = new HalveryLeaderboardQueryParam();
            param.leaderboardId = "lb";
            param.levelId = "q";
            param.amount = 5;
            List<HalveryLeaderboardScore> top = null;
            List<HalveryLeaderboardScore> around = null;
            HalveryLeaderboard.QueryScores(param, s => top = s, error => Assert.Fail("top " + error));
            param.neighbors = 1;
            HalveryLeaderboard.QueryScores(param, s => around = s, error => Assert.Fail("around " + error));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => top != null && around != null));
            Assert.AreEqual(1, top.Count);
            Assert.AreEqual(9, top[0].score.points);
            Assert.AreEqual(0, around.Count);
        }

        [Test]
        public void AFailureReachesTheErrorCallbackAndReleasesBothHandles()
        {
            CloudProbe.CloudScript("GET", "/api/leaderboard/1.0/lb-gone/query/friends", 404, "");
            int open = HalveryHandles.Open;
            HalveryLeaderboard.Error? failure = null;
            HalveryLeaderboard.FetchScores(new List<string> { "acc-1" }, "lb", "gone",
                                           s => Assert.Fail("answered"), error => failure = error);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => failure.HasValue));
            Assert.AreEqual(HalveryLeaderboard.Error.NotFound, failure.Value);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
