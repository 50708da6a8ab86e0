using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The tier the live session reports to the scene components: its table
    // over the player's place at the race's end.
    [TestFixture]
    public class RaceSessionTierTests : RaceTest
    {
        RaceSession session;
        AssetSetLoader loader;

        [SetUp]
        public void Begin()
        {
            SceneRaceLink.Reset();
            session = RaceSessionTests.MakeSession();
            loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            session.tierThresholds = new[] { 1, 2, 3 };
            session.tierValues = new[] { 3, 2, 1 };
        }

        [TearDown]
        public void End()
        {
            SceneRaceLink.Reset();
        }

        [Test]
        public void ThePlayersPlaceAtTheEndPicksTheTier()
        {
            Assert.AreEqual(0, session.ProgressCounter, "no place while the race runs");
            Assert.AreEqual(1, SceneRaceLink.Tier(), "no threshold reached: the last entry's tier");
            int[] expected = { 3, 2, 1, 1 };
            for (int place = 1; place <= 4; ++place)
            {
                loader.finishPlace = place;
                Assert.AreEqual(place, session.ProgressCounter);
                Assert.AreEqual(expected[place - 1], SceneRaceLink.Tier(), "place " + place);
            }
        }

        [Test]
        public void AnEmptyTableOrNoSessionReportsTheEmptyTier()
        {
            session.tierThresholds = new int[0];
            loader.finishPlace = 1;
            Assert.AreEqual(TierTable.Empty, SceneRaceLink.Tier());
            Object.DestroyImmediate(session.gameObject);
            Assert.AreEqual(TierTable.Empty, SceneRaceLink.Tier());
        }

        [Test]
        public void ARewardButtonOnTheResultsShowsTheWinnersTierOnly()
        {
            loader.finishPlace = 1;
            var gold = RaceFixture.Make("gold").AddComponent<RewardButton>();
            gold.exactTier = true;
            gold.tierSelector = 1;
            var bronze = RaceFixture.Make("bronze").AddComponent<RewardButton>();
            bronze.exactTier = true;
            bronze.tierSelector = -1;
            Frames.Run(2);
            Assert.IsTrue(gold.gameObject.activeSelf, "the winner's tier 3 shows the top badge");
            Assert.IsFalse(bronze.gameObject.activeSelf, "and hides the lowest");
        }
    }
}
