using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The leaderboard popup over the game's real backend adapter, with the
    // backend client standing in: one game's scores, answered at once.
    [TestFixture]
    public class LeaderboardBackendTests : PopupTest
    {
        sealed class BackendStandIn : IBackendClient, IScoreService, IStorageService, ITimeService
        {
            public readonly BackendGame game = new BackendGame { name = "board" };
            public readonly List<int> counts = new List<int>();

            public IScoreService BuildScoreService() { return this; }
            public IStorageService BuildStorageService() { return this; }
            public ITimeService BuildTimeService() { return this; }
            public void SetCurrentUser(string userId) { }
            public void SetDatabaseName(string name) { }
            public void SetPagingOffset(int offset) { }
            public void AttachUserDocuments(string collection) { }
            public void GetScoresByUser(string game, string userId, IBackendCallback<BackendGame> callback) { callback.OnSuccess(new BackendGame { name = game }); }
            public void EditScoreValue(string scoreId, double value, IBackendCallback<BackendGame> callback) { }
            public void SaveUserScore(string game, string userId, double score, IBackendCallback<BackendGame> callback) { }
            public void GetTopRankingsInGroup(string game, IList<string> userIds, IBackendCallback<BackendGame> callback) { callback.OnSuccess(this.game); }
            public void GetUserRanking(string game, string userId, IBackendCallback<BackendGame> callback) { callback.OnSuccess(new BackendGame { name = game }); }
            public void FindDocumentsByKeyValue(string database, string collection, string key, string value, IBackendCallback<IList<BackendDocument>> callback) { }
            public void InsertJsonDocument(string database, string collection, string json, IBackendCallback<BackendDocument> callback) { }
            public void GetCurrentTime(IBackendCallback<DateTime> callback) { }

            public void GetTopRankings(string game, int count, IBackendCallback<BackendGame> callback)
            {
                counts.Add(count);
                callback.OnSuccess(this.game);
            }

            public void Add(string user, double value, string profile)
            {
                var score = new BackendScore { userName = user, value = value };
                if (profile != null)
                    score.documents.Add(new BackendDocument { id = user, json = profile });
                game.scores.Add(score);
            }
        }

        GameObject owner;
        BackendStandIn backend;
        Func<string> deviceId;

        [SetUp]
        public void BeginBackend()
        {
            deviceId = BackendAdapter.DeviceId;
            BackendAdapter.DeviceId = () => "device-me";
            backend = new BackendStandIn();
            BackendServices.ClientFactory = (key, secret) => backend;
            owner = new GameObject("Backend");
            owner.SetActive(false);
            BackendServices services = owner.AddComponent<BackendServices>();
            services.applicationKey = "test-application";
            services.secretKey = "test-secret";
            owner.AddComponent<BackendAdapter>();
            owner.SetActive(true);
            LeaderboardScores.Current = new LeaderboardScores();
        }

        [TearDown]
        public void EndBackend()
        {
            OrvexEngine.Object.DestroyImmediate(owner);
            BackendServices.ClientFactory = null;
            BackendAdapter.Instance = null;
            BackendAdapter.DeviceId = deviceId;
        }

        [Test]
        public void MalformedRowsShowEmptyTextsAndNamesStayPlainText()
        {
            backend.Add("u1", 500, "{ \"name\": \"<b>menu_title</b>\" }");
            backend.Add("u2", 400, "{ \"name\": { \"first\": \"x\" } }");
            backend.Add("u3", 300, "{ \"name\": 42 }");
            backend.Add("u4", 200, "not json");
            backend.Add(null, double.NaN, null);

            var popup = objects.Make("leaderboard").AddComponent<TemplateRowLeaderboardPopup>();
            popup.rowParent = objects.Make("rows");
            popup.loadingObject = objects.Make("loading");
            popup.topTabButton = PopupKit.Part<UIItem>(objects, "top");
            popup.rowTemplate = objects.Make("row");
            var row = popup.rowTemplate.AddComponent<ScoreRow>();
            row.nameLabel = PopupKit.Part<TextLabel>(objects, "name");
            row.nameLabel.transform.parent = popup.rowTemplate.transform;
            row.scoreLabel = PopupKit.Part<TextLabel>(objects, "score");
            row.scoreLabel.transform.parent = popup.rowTemplate.transform;
            popup.SetArguments(PopupKit.Args("board", null));
            Assert.IsTrue(Frames.RunUntil(() => popup.idle));

            var names = new List<string>();
            var shownScores = new List<string>();
            foreach (Transform made in popup.rowParent.transform)
            {
                names.Add(made.GetComponent<ScoreRow>().nameLabel.Text);
                shownScores.Add(made.GetComponent<ScoreRow>().scoreLabel.Text);
            }
            CollectionAssert.AreEqual(new[] { "<b>menu_title</b>", "", "", "", "" }, names);
            CollectionAssert.AreEqual(new[] { "500", "400", "300", "200", "" }, shownScores);
            CollectionAssert.AreEqual(new[] { LeaderboardPopup.RequestCount }, backend.counts);

            popup.topTabButton.Click();
            Assert.AreEqual(2, backend.counts.Count, "the list stays usable");
        }
    }
}
