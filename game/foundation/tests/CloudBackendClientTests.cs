using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's backend adapter over the cloud's leaderboard: a board of
    // the cloud kept in memory, which answers at once as the service would
    // (the best points per account, ranked best first).
    [TestFixture]
    public class CloudBackendClientTests
    {
        const string Board = "scores";
        const string Me = "device-me";
        const string MyAccount = "local-7";

        sealed class CloudBoard : ICloudScores, ICloudClock
        {
            // The clock answers when a test says so, as the cloud's events do.
            public int timeAsked;
            public readonly ServerTimeRequests clock;

            public CloudBoard()
            {
                clock = new ServerTimeRequests(() => ++timeAsked);
            }

            public void RequestTime(Action<long> seconds, Action<string> failed)
            {
                clock.Add(seconds, failed);
            }

            public readonly Dictionary<string, long> best = new Dictionary<string, long>();
            public readonly List<long> submitted = new List<long>();
            public readonly List<string> levels = new List<string>();
            public readonly List<List<string>> groupsAsked = new List<List<string>>();
            public bool unavailable;
            // The board answers every request with a server error; the cloud
            // client keeps the scores it could not send and sends them first
            // with its next request the board answers.
            public bool failing;
            public readonly List<long> unsent = new List<long>();
            public readonly List<long> taken = new List<long>();

            bool Answers()
            {
                if (failing)
                    return false;
                foreach (long points in unsent)
                    Take(points);
                unsent.Clear();
                return true;
            }

            void Take(long points)
            {
                taken.Add(points);
                long old;
                if (!best.TryGetValue(MyAccount, out old) || points > old)
                    best[MyAccount] = points;
            }

            public void Submit(string board, string level, long points, Action done, Action<CloudScoreError> failed)
            {
                submitted.Add(points);
                levels.Add(level);
                if (unavailable)
                {
                    failed(CloudScoreError.Unavailable);
                    return;
                }
                if (!Answers())
                {
                    unsent.Add(points);
                    failed(CloudScoreError.Failed);
                    return;
                }
                taken.Add(points);
                long old;
                if (!best.TryGetValue(MyAccount, out old) || points > old)
                    best[MyAccount] = points;
                done();
            }

            List<CloudScoreEntry> Ranked()
            {
                var entries = new List<CloudScoreEntry>();
                foreach (KeyValuePair<string, long> pair in best)
                    entries.Add(new CloudScoreEntry { accountId = pair.Key, points = pair.Value });
                entries.Sort((a, b) => b.points != a.points ? b.points.CompareTo(a.points)
                                                            : string.CompareOrdinal(a.accountId, b.accountId));
                for (int i = 0; i < entries.Count; ++i)
                    entries[i].rank = i + 1;
                return entries;
            }

            public void FetchOwn(string board, string level, Action<CloudScoreEntry> found, Action<CloudScoreError> failed)
            {
                if (unavailable)
                {
                    failed(CloudScoreError.Unavailable);
                    return;
                }
                if (!Answers())
                {
                    failed(CloudScoreError.Failed);
                    return;
                }
                CloudScoreEntry own = Ranked().Find(e => e.accountId == MyAccount);
                if (own == null)
                {
                    failed(CloudScoreError.NotFound);
                    return;
                }
                own.own = true;
                found(own);
            }

            public void QueryTop(string board, string level, int count, Action<List<CloudScoreEntry>> found,
                                 Action<CloudScoreError> failed)
            {
                if (!Answers())
                {
                    failed(CloudScoreError.Failed);
                    return;
                }
                List<CloudScoreEntry> ranked = Ranked();
                found(ranked.GetRange(0, Math.Min(count, ranked.Count)));
            }

            public void FromOffset(string board, string level, int offset, int count,
                                   Action<List<CloudScoreEntry>> found, Action<CloudScoreError> failed)
            {
                List<CloudScoreEntry> ranked = Ranked();
                int from = Math.Min(offset, ranked.Count);
                found(ranked.GetRange(from, Math.Min(count, ranked.Count - from)));
            }

            public void FetchAccounts(string board, string level, List<string> accounts,
                                      Action<List<CloudScoreEntry>> found, Action<CloudScoreError> failed)
            {
                groupsAsked.Add(accounts);
                found(Ranked().FindAll(e => accounts.Contains(e.accountId)));
            }
        }

        GameObject owner;
        BackendAdapter adapter;
        CloudBoard cloud;
        Func<string> deviceId;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            deviceId = BackendAdapter.DeviceId;
            BackendAdapter.DeviceId = () => Me;
            cloud = new CloudBoard();
            BackendServices.SessionClientFactory = () => new CloudBackendClient(cloud, () => Me, () => "Me myself");
            owner = new GameObject("Backend");
            owner.SetActive(false);
            owner.AddComponent<BackendServices>();
            adapter = owner.AddComponent<BackendAdapter>();
            owner.SetActive(true);
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.Destroy(owner);
            Frames.Run(1);
            BackendServices.SessionClientFactory = null;
            BackendAdapter.Instance = null;
            BackendAdapter.DeviceId = deviceId;
        }

        void Others(int count)
        {
            for (int i = 1; i <= count; ++i)
                cloud.best["other-" + i.ToString("D2")] = 1000 - i * 10;
        }

        List<LeaderboardItem> Deliver(Action<Action<List<LeaderboardItem>>> request)
        {
            List<LeaderboardItem> rows = null;
            request(list => rows = list);
            Assert.IsTrue(Frames.RunUntil(() => rows != null, 50));
            return rows;
        }

        void Submit(double score)
        {
            adapter.SubmitScore(Board, Me, "Me myself", false, score);
        }

        [Test]
        public void AKeylessSessionClientServesTheAdapter()
        {
            Assert.IsTrue(BackendServices.Instance.IsReady);
            Assert.IsInstanceOf<CloudBackendClient>(BackendServices.Instance.client);
        }

        [Test]
        public void AFirstScoreIsSubmittedAHigherOneRaisesItALowerOneIsNotSent()
        {
            Submit(130);
            CollectionAssert.AreEqual(new long[] { 130 }, cloud.submitted);
            Assert.AreEqual(CloudBackendClient.LevelId, cloud.levels[0]);
            Submit(120);
            Submit(130);
            CollectionAssert.AreEqual(new long[] { 130 }, cloud.submitted, "not above the stored best");
            Submit(245.9);
            CollectionAssert.AreEqual(new long[] { 130, 245 }, cloud.submitted);
            Assert.AreEqual(245, cloud.best[MyAccount]);
        }

        [Test]
        public void ACloudThatDoesNotAnswerStillGetsTheScoreIntoItsQueue()
        {
            cloud.unavailable = true;
            Submit(300);
            CollectionAssert.AreEqual(new long[] { 300 }, cloud.submitted,
                                      "handed to the cloud client, which keeps it until the service takes it");
        }

        // Writes the cloud does not answer are the device's network: said once
        // as a plain line until a write is answered; a refused write is an
        // error, and an unanswered one after it is said again.
        [Test]
        public void AnUnansweredScoreWriteIsSaidOnceAndARefusedOneIsAnError()
        {
            LogProbe.LogStart();
            try
            {
                cloud.unavailable = true;
                Submit(300);
                Submit(310);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "Backend: writing a score failed"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "Backend: writing a score failed"));

                cloud.unavailable = false;
                cloud.failing = true;
                Submit(320);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "Backend: writing a score failed"));

                cloud.failing = false;
                cloud.unavailable = true;
                Submit(330);
                Assert.AreEqual(2, FoundationFixture.Logged(3, "Backend: writing a score failed"));
                Assert.AreEqual(1, FoundationFixture.Logged(0, "Backend: writing a score failed"));
                CollectionAssert.AreEqual(new long[] { 300, 310, 320, 330 }, cloud.submitted);
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        // The board answers the read of the player's score with a server
        // error: the race's record still goes to the cloud client, which
        // keeps it unsent; once the board answers, it is there, once.
        [Test]
        public void ABoardAnsweringAServerErrorGetsTheRecordOnceItAnswersAgain()
        {
            cloud.failing = true;
            Submit(300);
            CollectionAssert.AreEqual(new long[] { 300 }, cloud.unsent, "kept, not dropped");
            Assert.IsFalse(cloud.best.ContainsKey(MyAccount));

            cloud.failing = false;
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestTopScores(Board, Me, 10, done, null));
            CollectionAssert.AreEqual(new long[] { 300 }, cloud.taken, "sent once");
            Assert.AreEqual(1, rows.FindAll(row => row.isMe).Count);
            Assert.AreEqual(300, rows.Find(row => row.isMe).score);
            Submit(250);
            CollectionAssert.AreEqual(new long[] { 300 }, cloud.taken, "not above the record on the board");
        }

        [Test]
        public void ScoresThatCannotBeCloudPointsAreRefusedBeforeTheCloud()
        {
            Submit(double.NaN);
            Submit(-4);
            CollectionAssert.IsEmpty(cloud.submitted);
        }

        [Test]
        public void TheTopMarksThePlayersOwnRowOnceUnderTheAdaptersId()
        {
            Others(3);
            cloud.best[MyAccount] = 985;
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestTopScores(Board, Me, 25, done, null));

            Assert.AreEqual(4, rows.Count, "the own row is not added twice");
            Assert.AreEqual(Me, rows[1].userId);
            Assert.IsTrue(rows[1].isMe);
            Assert.AreEqual("Me myself", rows[1].displayName);
            Assert.AreEqual(985, rows[1].score);
            Assert.AreEqual(2, rows[1].rank);
            Assert.AreEqual("other-01", rows[0].displayName);
            Assert.IsFalse(rows[0].isMe);
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 4 }, rows.ConvertAll(r => r.rank));
        }

        [Test]
        public void OutsideTheTopTheOwnRowComesLastWithItsRank()
        {
            Others(30);
            cloud.best[MyAccount] = 5;
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestTopScores(Board, Me, 25, done, null));
            Assert.AreEqual(26, rows.Count);
            Assert.IsTrue(rows[25].isMe);
            Assert.AreEqual(31, rows[25].rank);
            Assert.AreEqual(1, rows.FindAll(r => r.isMe).Count);
        }

        [Test]
        public void AroundThePlayerReadsFromItsRankLessHalfTheCountWithExactRanks()
        {
            Others(40);
            cloud.best[MyAccount] = 1000 - 30 * 10 - 5;
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestScoresAroundUser(Board, Me, 10, done, null));
            // From offset 31 - 10 / 2 = 26, the 27th row on.
            Assert.AreEqual(27, rows[0].rank);
            Assert.AreEqual("other-27", rows[0].displayName);
            LeaderboardItem own = rows.Find(r => r.isMe);
            Assert.IsNotNull(own);
            Assert.AreEqual(31, own.rank);
            Assert.AreEqual(1, rows.FindAll(r => r.isMe).Count);
        }

        [Test]
        public void AGroupAsksForTheOwnAccountInPlaceOfTheAdaptersIdBestFirst()
        {
            Others(5);
            cloud.best[MyAccount] = 999;
            List<LeaderboardItem> rows = Deliver(
                done => adapter.RequestGroupScores(Board, Me, new List<string> { "other-04", Me, "other-02" }, done, null));
            CollectionAssert.AreEqual(new[] { "other-04", MyAccount, "other-02" }, cloud.groupsAsked[0].ToArray());
            CollectionAssert.AreEqual(new[] { Me, "other-02", "other-04" }, rows.ConvertAll(r => r.userId));
            Assert.IsTrue(rows[0].isMe);
        }

        [Test]
        public void WithoutAnyScoreOfThePlayerTheTopIsShownWithoutAnOwnRow()
        {
            Others(2);
            List<LeaderboardItem> rows = Deliver(done => adapter.RequestTopScores(Board, Me, 25, done, null));
            Assert.AreEqual(2, rows.Count);
            Assert.IsFalse(rows.Exists(r => r.isMe));
        }

        // 2027-01-01 00:00:00 UTC.
        const long NewYear = 1798761600;

        sealed class TimeAnswers
        {
            public readonly List<DateTime> times = new List<DateTime>();
            public int failures;

            public void Ask(BackendAdapter adapter)
            {
                adapter.RequestServerTime(t => times.Add(t), () => ++failures);
            }
        }

        [Test]
        public void TheServerTimeIsTheCloudsSecondsAsUtcWhenItAnswers()
        {
            var answers = new TimeAnswers();
            answers.Ask(adapter);
            Assert.AreEqual(1, cloud.timeAsked);
            Assert.IsEmpty(answers.times, "not before the cloud answers");
            cloud.clock.Answer(NewYear + 90);
            Assert.AreEqual(1, answers.times.Count);
            Assert.AreEqual(new DateTime(2027, 1, 1, 0, 1, 30, DateTimeKind.Utc), answers.times[0]);
            Assert.AreEqual(DateTimeKind.Utc, answers.times[0].Kind);
            Assert.AreEqual(0, answers.failures);
        }

        // A failed request, and an answer the cloud client could not read
        // (it makes that 0), and counts no date-time holds, are failures,
        // never a time.
        [TestCase(false, 0L)]
        [TestCase(true, 0L)]
        [TestCase(true, -5L)]
        [TestCase(true, long.MaxValue)]
        public void AClockThatFailsOrAnswersNoTimeFailsTheRequest(bool answers, long seconds)
        {
            var asked = new TimeAnswers();
            asked.Ask(adapter);
            if (answers)
                cloud.clock.Answer(seconds);
            else
                cloud.clock.Fail("401 invalid access token");
            Assert.IsEmpty(asked.times);
            Assert.AreEqual(1, asked.failures);
        }

        [Test]
        public void ConcurrentRequestsAreEachAnsweredOnce()
        {
            var first = new TimeAnswers();
            var second = new TimeAnswers();
            first.Ask(adapter);
            second.Ask(adapter);
            Assert.AreEqual(2, cloud.timeAsked, "each asks the cloud, so a dropped one does not hold the other");
            cloud.clock.Answer(NewYear);
            cloud.clock.Answer(NewYear + 1);
            Assert.AreEqual(1, first.times.Count);
            Assert.AreEqual(1, second.times.Count);
            Assert.AreEqual(first.times[0], second.times[0]);

            // A later request waits for a later answer; a failure then reaches it only.
            var third = new TimeAnswers();
            third.Ask(adapter);
            Assert.IsEmpty(third.times);
            cloud.clock.Fail("no network");
            Assert.AreEqual(1, third.failures);
            Assert.AreEqual(0, first.failures + second.failures);
            Assert.IsEmpty(third.times);
        }

        // A request made while the answer is handed out waits for the next.
        [Test]
        public void ARequestMadeFromAnAnswerWaitsForTheNextAnswer()
        {
            var later = new TimeAnswers();
            adapter.RequestServerTime(t => later.Ask(adapter), null);
            cloud.clock.Answer(NewYear);
            Assert.IsEmpty(later.times);
            Assert.AreEqual(1, cloud.clock.WaitingCount);
            cloud.clock.Answer(NewYear + 60);
            CollectionAssert.AreEqual(new[] { new DateTime(2027, 1, 1, 0, 1, 0, DateTimeKind.Utc) }, later.times);
        }

        sealed class TimeCallback : IBackendCallback<DateTime>
        {
            public Exception error;
            public void OnSuccess(DateTime time) { Assert.Fail("no clock, no time"); }
            public void OnException(Exception e) { error = e; }
        }

        [Test]
        public void ACloudWithoutAClockFailsTheRequest()
        {
            var callback = new TimeCallback();
            new CloudBackendClient(cloud, null, () => Me, () => "Me myself").GetCurrentTime(callback);
            Assert.IsNotNull(callback.error);
            StringAssert.Contains(CloudBackendClient.NoClockText, callback.error.Message);
        }
    }
}
