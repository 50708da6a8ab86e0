using System;
using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The backend adapter over an in-process fake backend that answers at once.
    [TestFixture]
    public class BackendAdapterTests
    {
        sealed class FakeBackend : IBackendClient, IScoreService, IStorageService, ITimeService
        {
            public sealed class Stored
            {
                public string game, user, id;
                public double value;
            }

            public readonly List<Stored> scores = new List<Stored>();
            public readonly Dictionary<string, string> profiles = new Dictionary<string, string>();
            public readonly List<int> offsetsAsked = new List<int>();
            public readonly List<string> edits = new List<string>();
            public int rankRequests, saves, inserts, lookups;
            public string failScoresWith;
            public string currentUser;
            int offset;
            string attached;

            public IScoreService BuildScoreService() { return this; }
            public IStorageService BuildStorageService() { return this; }
            public ITimeService BuildTimeService() { return this; }
            public void SetCurrentUser(string userId) { currentUser = userId; }
            public void SetDatabaseName(string name) { }
            public void SetPagingOffset(int value) { offset = value; }
            public void AttachUserDocuments(string collection) { attached = collection; }

            public void Add(string game, string user, double value)
            {
                scores.Add(new Stored { game = game, user = user, value = value, id = "s" + scores.Count });
            }

            List<Stored> Ranked(string game)
            {
                List<Stored> ranked = scores.FindAll(s => s.game == game);
                ranked.Sort((a, b) => b.value.CompareTo(a.value));
                return ranked;
            }

            BackendScore Entry(Stored stored, int rank)
            {
                var entry = new BackendScore { userName = stored.user, value = stored.value, scoreId = stored.id,
                                               rank = rank.ToString(CultureInfo.InvariantCulture) };
                string profile;
                if (attached != null && profiles.TryGetValue(stored.user, out profile))
                    entry.documents.Add(new BackendDocument { id = "d-" + stored.user, json = profile });
                return entry;
            }

            public void GetScoresByUser(string game, string userId, IBackendCallback<BackendGame> callback)
            {
                if (failScoresWith != null)
                {
                    callback.OnException(new Exception(failScoresWith));
                    return;
                }
                List<Stored> own = scores.FindAll(s => s.game == game && s.user == userId);
                if (own.Count == 0)
                {
                    callback.OnException(new Exception("user " + userId + " has no score in " + game));
                    return;
                }
                var response = new BackendGame { name = game };
                foreach (Stored stored in own)
                    response.scores.Add(Entry(stored, 0));
                callback.OnSuccess(response);
            }

            public void EditScoreValue(string scoreId, double value, IBackendCallback<BackendGame> callback)
            {
                edits.Add(scoreId + "=" + value.ToString(CultureInfo.InvariantCulture));
                scores.Find(s => s.id == scoreId).value = value;
                callback.OnSuccess(new BackendGame());
            }

            public void SaveUserScore(string game, string userId, double score, IBackendCallback<BackendGame> callback)
            {
                ++saves;
                Add(game, userId, score);
                callback.OnSuccess(new BackendGame { name = game });
            }

            public void GetTopRankings(string game, int count, IBackendCallback<BackendGame> callback)
            {
                offsetsAsked.Add(offset);
                List<Stored> ranked = Ranked(game);
                var response = new BackendGame { name = game };
                for (int i = offset; i < ranked.Count && i < offset + count; ++i)
                    response.scores.Add(Entry(ranked[i], i + 1));
                callback.OnSuccess(response);
            }

            public void GetTopRankingsInGroup(string game, IList<string> userIds, IBackendCallback<BackendGame> callback)
            {
                var response = new BackendGame { name = game };
                List<Stored> ranked = Ranked(game);
                for (int i = 0; i < ranked.Count; ++i)
                    if (userIds.Contains(ranked[i].user))
                        response.scores.Add(Entry(ranked[i], i + 1));
                callback.OnSuccess(response);
            }

            public void GetUserRanking(string game, string userId, IBackendCallback<BackendGame> callback)
            {
                ++rankRequests;
                List<Stored> ranked = Ranked(game);
                int index = ranked.FindIndex(s => s.user == userId);
                if (index < 0)
                {
                    callback.OnException(new Exception("user " + userId + " has no score in " + game));
                    return;
                }
                var response = new BackendGame { name = game };
                response.scores.Add(Entry(ranked[index], index + 1));
                callback.OnSuccess(response);
            }

            public void FindDocumentsByKeyValue(string database, string collection, string key, string value,
                                                IBackendCallback<IList<BackendDocument>> callback)
            {
                ++lookups;
                string profile;
                if (profiles.TryGetValue(value, out profile))
                    callback.OnSuccess(new List<BackendDocument> { new BackendDocument { id = "d", json = profile } });
                else
                    callback.OnException(new Exception("no documents found"));
            }

            public void InsertJsonDocument(string database, string collection, string json,
                                           IBackendCallback<BackendDocument> callback)
            {
                ++inserts;
                profiles[currentUser] = json;
                callback.OnSuccess(new BackendDocument { id = "new", json = json });
            }

            public void GetCurrentTime(IBackendCallback<DateTime> callback)
            {
                callback.OnSuccess(new DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind.Utc));
            }
        }

        const string Game = "speedway";
        FakeBackend backend;
        BackendAdapter adapter;
        GameObject owner;
        Func<string> deviceId;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            backend = new FakeBackend();
            BackendServices.ClientFactory = (key, secret) => backend;
            owner = new GameObject("Backend");
            owner.SetActive(false);
            BackendServices services = owner.AddComponent<BackendServices>();
            services.applicationKey = "test-application";
            services.secretKey = "test-secret";
            adapter = owner.AddComponent<BackendAdapter>();
            owner.SetActive(true);
            deviceId = BackendAdapter.DeviceId;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.Destroy(owner);
            Frames.Run(1);
            BackendServices.ClientFactory = null;
            BackendAdapter.DeviceId = deviceId;
        }

        void AddPlayers(int count)
        {
            for (int rank = 1; rank <= count; ++rank)
                backend.Add(Game, "p" + rank, 10000 - rank);
        }

        List<LeaderboardItem> Deliver(Action<Action<List<LeaderboardItem>>> request)
        {
            List<LeaderboardItem> rows = null;
            request(list => rows = list);
            Assert.IsTrue(Frames.RunUntil(() => rows != null, 50));
            return rows;
        }

        [Test]
        public void TopScoresAddThePlayersOwnRowWhenOutsideThem()
        {
            AddPlayers(40);
            backend.profiles["p2"] = "{\"name\":\"Ada\",\"facebook\":false}";
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestTopScores(Game, "p30", 25, done, null));

            Assert.AreEqual(26, rows.Count);
            for (int i = 0; i < 25; ++i)
            {
                Assert.AreEqual(i + 1, rows[i].rank);
                Assert.IsFalse(rows[i].isMe);
            }
            Assert.AreEqual("p30", rows[25].userId);
            Assert.AreEqual(30, rows[25].rank);
            Assert.IsTrue(rows[25].isMe);
            Assert.AreEqual("Ada", rows[1].displayName);
            Assert.IsNull(rows[0].displayName);
        }

        [Test]
        public void AroundTheUserAsksFromTheRankLessHalfTheCount()
        {
            AddPlayers(60);
            List<LeaderboardItem> near = Deliver(done => adapter.RequestScoresAroundUser(Game, "p5", 25, done, null));
            Assert.AreEqual(0, backend.offsetsAsked[0]);
            Assert.AreEqual(1, near[0].rank);

            List<LeaderboardItem> far = Deliver(done => adapter.RequestScoresAroundUser(Game, "p40", 25, done, null));
            Assert.AreEqual(28, backend.offsetsAsked[1]);
            Assert.AreEqual(25, far.Count);
            Assert.AreEqual(29, far[0].rank);
            Assert.AreEqual(53, far[24].rank);
            Assert.IsTrue(far.Find(row => row.rank == 40).isMe);
        }

        [Test]
        public void AGroupLeaderboardNeverAsksForTheOwnRank()
        {
            AddPlayers(10);
            List<LeaderboardItem> rows =
                Deliver(done => adapter.RequestGroupScores(Game, "p9", new List<string> { "p2", "p9" }, done, null));
            Assert.AreEqual(2, rows.Count);
            Assert.AreEqual(0, backend.rankRequests);
        }

        [Test]
        public void SubmittingWritesOnlyAHigherScore()
        {
            backend.Add(Game, "me", 500);
            adapter.SubmitScore(Game, "me", "Me", false, 500);
            CollectionAssert.IsEmpty(backend.edits, "an equal score writes nothing");
            adapter.SubmitScore(Game, "me", "Me", false, 400);
            CollectionAssert.IsEmpty(backend.edits);
            adapter.SubmitScore(Game, "me", "Me", false, 650.5);
            CollectionAssert.AreEqual(new[] { "s0=650.5" }, backend.edits);
        }

        [Test]
        public void AFirstSubmissionSavesTheScoreAndCreatesTheProfileOnce()
        {
            adapter.SubmitScore(Game, "new", "Newcomer", true, 100);
            Assert.AreEqual(1, backend.saves);
            Assert.AreEqual(1, backend.inserts);
            StringAssert.Contains("\"name\":\"Newcomer\"", backend.profiles["new"]);
            StringAssert.Contains("\"facebook\":true", backend.profiles["new"]);

            adapter.SubmitScore("another", "new", "Newcomer", true, 100);
            Assert.AreEqual(2, backend.saves);
            Assert.AreEqual(1, backend.inserts, "the lookup found the profile");
        }

        // A read of the stored score that fails says nothing of the board:
        // the failure is logged and the score written all the same.
        [Test]
        public void AFailedReadIsLoggedAndTheScoreWrittenAllTheSame()
        {
            backend.failScoresWith = "service unavailable";
            int failures = 0;
            adapter.SubmitScore(Game, "me", "Me", false, 100, () => ++failures);
            Assert.AreEqual(0, failures, "the write went through");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "service unavailable"));
            Assert.AreEqual(1, backend.saves);
            Assert.AreEqual(0, backend.inserts, "no profile made on a failed read");
        }

        [Test]
        public void RanksAndTheServerTime()
        {
            AddPlayers(12);
            RankingItem rank = null;
            adapter.RequestUserRank(Game, "p7", item => rank = item, null);
            Assert.AreEqual(7, rank.rank);
            Assert.AreEqual(Game, rank.leaderboardName);

            int failures = 0;
            adapter.RequestUserRank(Game, null, item => Assert.Fail(), () => ++failures);
            adapter.RequestUserRank(Game, "nobody", item => Assert.Fail(), () => ++failures);
            Assert.AreEqual(2, failures);
            Assert.AreEqual(2, backend.rankRequests, "no request for a null user");

            DateTime time = default(DateTime);
            adapter.RequestServerTime(value => time = value, null);
            Assert.AreEqual(new DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind.Utc), time);
        }

        [Test]
        public void AGuestIsNamedAfterTheFirstEightCharactersOfTheDevice()
        {
            BackendAdapter.DeviceId = () => "0123456789abcdef0123456789abcdef0123";
            string name = adapter.GetDisplayName();
            StringAssert.Contains("01234567", name);
            StringAssert.DoesNotContain("012345678", name);
            Assert.AreEqual("0123456789abcdef0123456789abcdef0123", adapter.GetUserId());
            BackendAdapter.DeviceId = () => "short";
            StringAssert.Contains("short", adapter.GetDisplayName());
        }

        [Test]
        public void TheUserIdInAPictureAddressIsPercentEncoded()
        {
            string url = BackendAdapter.PictureUrl("a b/&c?");
            StringAssert.Contains("/a%20b%2F%26c%3F/", url);
        }

        [Test]
        public void WithoutKeysThereIsNoClientAndRequestsFail()
        {
            var other = new GameObject("Unconfigured");
            other.AddComponent<BackendServices>();
            int failures = 0;
            adapter.RequestTopScores(Game, "me", 10, rows => Assert.Fail(), () => ++failures);
            Assert.AreEqual(1, failures);
            Assert.GreaterOrEqual(FoundationFixture.Logged(0, "no client or no application keys"), 1);
            OrvexEngine.Object.Destroy(other);
        }
    }
}
