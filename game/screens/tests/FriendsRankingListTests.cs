using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The results' friends ranking: a card per network row, best first,
    // its scroll as long as the cards past the visible three.
    public class FriendsRankingListTests
    {
        readonly TestObjects made = new TestObjects();
        FriendsRankingList list;
        GameObject prefab;
        List<LeaderboardRow> rows;
        int loads;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            prefab = made.Make("card");
            RankedItemCard card = prefab.AddComponent<RankedItemCard>();
            card.numberLabel = made.Make("rank").AddComponent<TextLabel>();
            card.numberLabel.transform.parent = prefab.transform;
            card.secondNumberLabel = made.Make("score").AddComponent<TextLabel>();
            card.secondNumberLabel.transform.parent = prefab.transform;
            rows = new List<LeaderboardRow>();
            loads = 0;
            list = made.Make("ranking").AddComponent<FriendsRankingList>();
            list.cardParent = made.Make("cards").transform;
            list.scroll = made.Make("scroll").AddComponent<ScrollArea>();
            list.cardStep = 20f;
            list.rowSource = () => new List<LeaderboardRow>(rows);
            list.raceScore = () => 0;
            list.storedBest = () => 0;
            list.prefabLoader = name =>
            {
                loads++;
                return name == "Results/FriendCard" ? prefab : null;
            };
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            made.DestroyAll(true);
            EventBus.Clear();
        }

        void Row(string name, int score)
        {
            rows.Add(new LeaderboardRow(false, null, name, score, null, name));
        }

        string Shown()
        {
            var texts = new List<string>();
            foreach (ItemCard card in list.cards)
                texts.Add(card.numberLabel.text + ":" + card.secondNumberLabel.text + "@" + card.transform.localPosition.y);
            return string.Join(" ", texts.ToArray());
        }

        // Each card's rank and score.
        string Ranked()
        {
            var texts = new List<string>();
            foreach (ItemCard card in list.cards)
                texts.Add(card.numberLabel.text + ":" + card.secondNumberLabel.text);
            return string.Join(" ", texts.ToArray());
        }

        [Test]
        public void TheResultsRankTheRowsBestFirstOneCardEach()
        {
            Row("a", 100);
            Row("b", 300);
            Row("c", 200);
            Row("d", 50);
            Row("e", 400);
            EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent);
            Assert.AreEqual("1:400@0 2:300@-20 3:200@-40 4:100@-60 5:50@-80", Shown());
            Assert.AreEqual(list.cardParent, list.cards[4].transform.parent);
            Assert.AreEqual(40f, list.scroll.ContentLength, 1e-4f, "two cards past the visible three");
            StringAssert.Contains("FriendsRankingList: ranked 5", Captured());
        }

        // The networks' rows were read at the start-up: the player's own row
        // counts the best of the run's earlier races and the race just run
        // when they beat the row's score.
        [TestCase(0, 0, 1045, "1:1,045 2:60 3:30")]
        [TestCase(50, 0, 45, "1:60 2:50 3:30")]
        [TestCase(2000, 0, 1045, "1:2,000 2:60 3:30")]
        [TestCase(1125, 1175, 900, "1:1,175 2:60 3:30")]
        [TestCase(1125, 1175, 1200, "1:1,200 2:60 3:30")]
        public void ThePlayersRowCountsTheRaceJustRun(int before, int best, int race, string shown)
        {
            Row("robin", 60);
            Row("kim", 30);
            rows.Add(new LeaderboardRow(true, null, "me", before, null, "me"));
            list.raceScore = () => race;
            list.storedBest = () => best;
            EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent);
            Assert.AreEqual(shown, Ranked());
        }

        // Signed in to the game centre, the friends in, but the answer about
        // the player lost with the cloud: the player still ranks among the
        // friends (or alone, without them), with the saved best, raised by
        // the race just run.
        [TestCase(true, 20, 0, "1:30 2:20 3:10")]
        [TestCase(true, 20, 45, "1:45 2:30 3:10")]
        [TestCase(false, 20, 45, "1:45")]
        public void ThePlayerRanksAmongTheFriendsWhenNoNetworkHadThePlayersRow(bool friendsIn, int saved, int race,
                                                                                 string shown)
        {
            var native = new RecordingGameCenter();
            GameCenterManager.Native = native;
            GameObject host = made.Make("StaticUtils");
            try
            {
                GameCenterManager manager = host.AddComponent<GameCenterManager>();
                native.authenticated = true;
                if (friendsIn)
                {
                    manager.SendMessage("FriendsInformation", "[[]][[G2//!!//Bo[[]][[G3//!!//Cy");
                    manager.SendMessage("ScoreForPlayer", "G2//!!//30");
                    manager.SendMessage("ScoreForPlayer", "G3//!!//10");
                }
                SavedHighScore.Get = () => saved;
                list.rowSource = FriendsRankingList.NetworkRows;
                list.raceScore = () => race;
                EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent);
                Assert.AreEqual(shown, Ranked());
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(host);
                GameCenterManager.Native = new GameCenterNative();
                SavedHighScore.ResetToDefaults();
            }
        }

        [TestCase(0, 0f)]
        [TestCase(3, 0f)]
        [TestCase(4, 3.5f)]
        [TestCase(10, 24.5f)]
        public void TheContentIsThreeAndAHalfPerEntryLessTheVisibleThree(int entries, float length)
        {
            Assert.AreEqual(length, FriendsRankingList.ContentLengthFor(entries, FriendsRankingList.CardSpacing), 1e-4f);
        }

        [Test]
        public void ResultsShownAgainReplaceTheCardsAndARebuildWithoutReplacingAddsToThem()
        {
            Row("a", 100);
            Row("b", 300);
            EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent, true);
            EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent);
            Frames.Run(1);
            Assert.AreEqual("1:300@0 2:100@-20", Shown());
            Assert.AreEqual(2, list.cardParent.childCount, "the first set is gone");
            list.Rebuild(false);
            Assert.AreEqual("1:300@0 2:100@-20 3:300@-40 4:100@-60", Shown());
        }

        [Test]
        public void AMissingCardPrefabIsNamedOnceAndTheListStaysEmpty()
        {
            Row("a", 100);
            list.cardPrefab = "Results/Gone";
            list.Rebuild(true);
            list.Rebuild(true);
            Assert.AreEqual(2, loads);
            Assert.AreEqual(0, list.cards.Count);
            Assert.AreEqual(0f, list.scroll.ContentLength);
            string log = Captured();
            Assert.AreEqual(1, Count(log, "FriendsRankingList: no card prefab Results/Gone"));
            Assert.AreEqual(2, Count(log, "FriendsRankingList: ranked 0"));
        }

        [Test]
        public void AClosedListNoLongerHearsTheResults()
        {
            Row("a", 100);
            OrvexEngine.Object.DestroyImmediate(list.gameObject);
            EventBus.Broadcast(RaceResultsScreen.ResultsShownEvent);
            Assert.AreEqual(0, loads);
        }

        static string Captured()
        {
            var lines = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                lines.Add(LogProbe.LogEntryMessage(i));
            return string.Join("\n", lines.ToArray());
        }

        static int Count(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part, System.StringComparison.Ordinal); at >= 0;
                 at = text.IndexOf(part, at + part.Length, System.StringComparison.Ordinal))
                count++;
            return count;
        }
    }
}
