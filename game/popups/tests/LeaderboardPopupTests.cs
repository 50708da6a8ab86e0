using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The score service as a list of pending requests the test answers.
    public sealed class ScoresStandIn : ILeaderboardScores
    {
        public sealed class Request
        {
            public string kind;
            public int count;
            public Action<List<ScoreEntry>> success;
            public Action failure;
        }

        public readonly List<Request> requests = new List<Request>();

        public void RequestTop(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure)
        {
            requests.Add(new Request { kind = "top", count = count, success = success, failure = failure });
        }

        public void RequestAround(string board, string playerId, int count, Action<List<ScoreEntry>> success, Action failure)
        {
            requests.Add(new Request { kind = "around", count = count, success = success, failure = failure });
        }

        public void RequestGroup(string board, string playerId, IList<string> userIds, int count,
                                 Action<List<ScoreEntry>> success, Action failure)
        {
            requests.Add(new Request { kind = "group", count = count, success = success, failure = failure });
        }

        public Request Last
        {
            get { return requests[requests.Count - 1]; }
        }
    }

    public class TemplateRowLeaderboardPopup : LeaderboardPopup
    {
        public GameObject rowTemplate;

        protected override GameObject LoadRowPrefab()
        {
            return rowTemplate;
        }
    }

    [TestFixture]
    public class LeaderboardPopupTests : PopupTest
    {
        const string Me = "device-me";
        ScoresStandIn scores;
        TemplateRowLeaderboardPopup popup;
        Func<string> deviceId;

        [SetUp]
        public void BeginLeaderboard()
        {
            scores = new ScoresStandIn();
            LeaderboardScores.Current = scores;
            deviceId = BackendAdapter.DeviceId;
            BackendAdapter.DeviceId = () => Me;
            GameUtility.NetworkReachable = () => true;
            GameUtility.SetPrefString("strings_en", "{\"" + LeaderboardPopup.TimeoutKey + "\": \"" + Text(LeaderboardPopup.TimeoutKey) + "\", \""
                + LeaderboardPopup.NoConnectionKey + "\": \"" + Text(LeaderboardPopup.NoConnectionKey) + "\", \""
                + LeaderboardPopup.LoginKey + "\": \"" + Text(LeaderboardPopup.LoginKey) + "\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            popup = objects.Make("leaderboard").AddComponent<TemplateRowLeaderboardPopup>();
            popup.loadingObject = objects.Make("loading");
            popup.messageRoot = objects.Make("message");
            var text = new GameObject("text");
            text.transform.parent = popup.messageRoot.transform;
            text.AddComponent<LocalizedTextMesh>();
            popup.rowParent = objects.Make("rows");
            popup.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            popup.topTabButton = PopupKit.Part<UIItem>(objects, "top");
            popup.ownTabButton = PopupKit.Part<UIItem>(objects, "own");
            popup.socialTabButton = PopupKit.Part<UIItem>(objects, "social");
            popup.rowTemplate = objects.Make("row");
            var row = popup.rowTemplate.AddComponent<ScoreRow>();
            row.nameLabel = PopupKit.Part<TextLabel>(objects, "name");
            row.nameLabel.transform.parent = popup.rowTemplate.transform;
            row.rankLabel = PopupKit.Part<TextLabel>(objects, "rank");
            row.rankLabel.transform.parent = popup.rowTemplate.transform;
        }

        [TearDown]
        public void EndLeaderboard()
        {
            LeaderboardScores.Current = new LeaderboardScores();
            BackendAdapter.DeviceId = deviceId;
            GameUtility.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
        }

        void Open()
        {
            popup.SetArguments(PopupKit.Args("board", null));
            Assert.IsTrue(Frames.RunUntil(() => scores.requests.Count == 1));
        }

        static List<ScoreEntry> Entries(int count, int ownAt)
        {
            var entries = new List<ScoreEntry>();
            for (int i = 0; i < count; ++i)
                entries.Add(new ScoreEntry { rank = i + 1, score = 100 - i, userName = "n" + i, userId = i == ownAt ? Me : "u" + i });
            return entries;
        }

        // Game time in quarter-second frames (longer frames are cut short by the engine).
        static void Seconds(int seconds)
        {
            LoopProbe.LoopRunFrames(seconds * 4, 0.25f);
        }

        // The message labels show the string table's text, not the key.
        static string Text(string key)
        {
            return "Text of " + key;
        }

        string Message()
        {
            return popup.messageRoot.activeSelf ? popup.messageRoot.GetComponentInChildren<LocalizedTextMesh>().key : null;
        }

        [Test]
        public void TheTabsLoadInTurnAskFor25AndIgnorePressesWhileARequestRuns()
        {
            Open();
            popup.topTabButton.Click();
            Assert.AreEqual(1, scores.requests.Count, "pressed while the first load runs");
            scores.Last.success(Entries(3, -1));
            Assert.IsTrue(popup.idle);
            Assert.AreEqual(3, popup.rowParent.transform.childCount);

            popup.ownTabButton.Click();
            popup.topTabButton.Click();
            Assert.AreEqual(2, scores.requests.Count);
            scores.Last.success(Entries(2, 1));
            popup.topTabButton.Click();
            Assert.AreEqual(3, scores.requests.Count);
            CollectionAssert.AreEqual(new[] { "top", "around", "top" }, scores.requests.ConvertAll(r => r.kind));
            CollectionAssert.AreEqual(new[] { 25, 25, 25 }, scores.requests.ConvertAll(r => r.count));
        }

        // entries, index of the player's row (-1 none), scroll target
        [TestCase(4, 3, 1f)]
        [TestCase(4, 1, 0.5f)]
        [TestCase(4, -1, 0f)]
        public void TheListScrollsToThePlayersRow(int count, int ownAt, float target)
        {
            Open();
            scores.Last.success(Entries(count, ownAt));
            Assert.AreEqual(target, popup.scrollTarget, 1e-6f);
            Assert.AreEqual(popup.rowSpacing * (count + 2), popup.scrollArea.ContentLength, 1e-4f);
            Frames.Run(150);
            Assert.AreEqual(target, popup.scrollArea.ScrollValue, 1e-4f);
        }

        [Test]
        public void AnUnansweredTabEndsInTheTimeoutAfterThirtySecondsButTheFirstLoadNever()
        {
            Open();
            Seconds(40);
            Assert.IsFalse(popup.idle, "the first load arms no watchdog");
            Assert.IsNull(Message());
            scores.Last.success(Entries(1, -1));

            popup.topTabButton.Click();
            Seconds(29);
            Assert.IsNull(Message());
            Seconds(2);
            Assert.AreEqual(Text(LeaderboardPopup.TimeoutKey), Message());
            Assert.IsTrue(popup.idle, "the tabs are usable again");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "within 30"));

            scores.Last.success(Entries(2, -1));
            Assert.IsNull(Message(), "a late answer still shows its rows");
            Assert.AreEqual(2, popup.rowParent.transform.childCount);
        }

        [Test]
        public void AnAnswerToAnEarlierTabIsDropped()
        {
            Open();
            scores.Last.success(Entries(1, -1));
            popup.topTabButton.Click();
            ScoresStandIn.Request stale = scores.Last;
            Seconds(31);
            popup.ownTabButton.Click();
            stale.success(Entries(5, -1));
            Assert.IsFalse(popup.idle, "the running request is still awaited");
            scores.Last.success(Entries(2, -1));
            Frames.Run(1);
            Assert.AreEqual(2, popup.rowParent.transform.childCount);
        }

        [Test]
        public void TheSocialTabWithoutANetworkShowsTheMessageWithoutARequest()
        {
            Open();
            scores.Last.success(Entries(1, -1));
            GameUtility.NetworkReachable = () => false;
            popup.socialTabButton.Click();
            Assert.AreEqual(Text(LeaderboardPopup.NoConnectionKey), Message());
            Assert.AreEqual(1, scores.requests.Count);
            Assert.IsTrue(popup.idle);
        }
    
        [Test]
        public void ASocialLoginThatDoesNotHappenLeavesTheTabsUsable()
        {
            IFacebookSdk previousSdk = FacebookFlow.Sdk;
            string previousProbe = TimedRoutineFactory.ProbeAddress;
            try
            {
                FacebookFlow.Sdk = new RecordingFacebookSdk { initialized = true };
                objects.Make("flow").AddComponent<FacebookFlow>();
                // Nothing listens there: the probe fails without leaving this machine.
                TimedRoutineFactory.ProbeAddress = "http://127.0.0.1:9/ping?n=";
                GameConfig.AddIfAbsent(SocialLoginRewardPopup.RewardEntryConfigKey, "social_reward");
                OwnableCatalog.Reset();
                OwnableCatalog.Instance.Register(new OwnableEntry { Id = "social_reward" });
                Open();
                scores.Last.success(Entries(1, -1));

                // the reward popup cannot be shown here: no prefab
                popup.socialTabButton.Click();
                Assert.IsTrue(Frames.RunUntil(() => popup.idle));
                Assert.AreEqual(Text(LeaderboardPopup.LoginKey), Message());

                // the reward is owned: the connect attempt fails at its probe
                SaveManager.Data.OwnedEntryIds.Add("social_reward");
                popup.socialTabButton.Click();
                Assert.IsFalse(popup.idle);
                Assert.IsTrue(Frames.RunUntil(() => popup.idle));
                Assert.AreEqual(Text(LeaderboardPopup.LoginKey), Message());
                Assert.AreEqual(1, scores.requests.Count, "no score request without a login");
            }
            finally
            {
                FacebookFlow.Sdk = previousSdk;
                TimedRoutineFactory.ProbeAddress = previousProbe;
                OwnableCatalog.Reset();
            }
        }
    }
}
