using System.Collections.Generic;
using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class SocialPlayerTests
    {
        static List<SocialPlayer> Entries(params int[] scores)
        {
            var entries = new List<SocialPlayer>();
            foreach (int score in scores)
                entries.Add(new GameCenterPlayer("p" + score, "id" + score, null) { Score = score });
            return entries;
        }

        static int[] Scores(List<SocialPlayer> entries)
        {
            return entries.ConvertAll(entry => entry.Score).ToArray();
        }

        [Test]
        public void TheComparersSortByScoreBothWays()
        {
            List<SocialPlayer> entries = Entries(5, 1, 3);
            entries.Sort(new SocialPlayerAscendingComparer());
            Assert.AreEqual(new[] { 1, 3, 5 }, Scores(entries));
            entries.Sort(new SocialPlayerDescendingComparer());
            Assert.AreEqual(new[] { 5, 3, 1 }, Scores(entries));

            List<SocialPlayer> equal = Entries(4, 4);
            Assert.AreEqual(0, new SocialPlayerAscendingComparer().Compare(equal[0], equal[1]));
            Assert.AreEqual(0, new SocialPlayerDescendingComparer().Compare(equal[0], equal[1]));
        }

        [Test]
        public void SettingAScoreMarksItAndTheBaseRefreshClearsTheMark()
        {
            var entry = new SocialPlayer { Name = "Ann", Id = "1" };
            Assert.IsFalse(entry.HasScore);
            entry.Score = 0;
            Assert.IsTrue(entry.HasScore);
            entry.RefreshScore();
            Assert.IsFalse(entry.HasScore);
            Assert.IsNull(entry.Picture);
            var player = new GameCenterPlayer("Bo", "G2", null);
            Assert.AreEqual(string.Empty, player.Note);
            Assert.IsNull(player.Picture);
        }

        [TestCase(@"{""data"": [{""score"": 77, ""application"": {""name"": ""Another Game""}}]}", 0, TestName = "AnswerWithoutTheGamesItemGivesZero")]
        [TestCase(@"{""data"": []}", 0, TestName = "AnswerWithNoItemsGivesZero")]
        [TestCase(@"not json", 0, TestName = "UnreadableAnswerGivesZero")]
        [TestCase(@"{""data"": [{""score"": 5, ""application"": {""name"": ""Other""}}, {""score"": 42, ""application"": {""name"": ""Trevan Racing""}}, {""score"": 9, ""application"": {""name"": ""Trevan Racing""}}]}", 42, TestName = "TheFirstItemOfTheGameGivesTheScore")]
        public void AFacebookScoreAnswerAlwaysLeavesAScore(string answer, int expected)
        {
            var player = new FacebookPlayer { Name = "Ann", Id = "fb-1" };
            player.OnScore(new FacebookResult(null, answer));
            Assert.IsTrue(player.HasScore);
            Assert.AreEqual(expected, player.Score);
        }

        [Test]
        public void AFacebookScoreErrorLeavesZero()
        {
            var player = new FacebookPlayer { Name = "Ann", Id = "fb-1", Score = 12 };
            player.OnScore(new FacebookResult("no network", null));
            Assert.IsTrue(player.HasScore);
            Assert.AreEqual(0, player.Score);
        }
    }
}
