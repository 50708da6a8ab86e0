using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class SocialScoreSyncTests
    {
        // (Facebook in, Game Center in, saved best, Facebook score, Game Center score)
        //   -> (to Facebook, to Game Center, new saved best); -1 is nothing.
        [TestCase(true, true, 100, 150, 120, -1, 150, -1, TestName = "BothAboveBestTheHigherFacebookScoreGoesToGameCenter")]
        [TestCase(true, true, 100, 110, 160, 160, -1, -1, TestName = "BothAboveBestTheHigherGameCenterScoreGoesToFacebook")]
        [TestCase(true, true, 130, 150, 120, 130, 130, -1, TestName = "BestAtLeastOneScoreGoesToBoth")]
        [TestCase(true, true, 100, 140, 140, -1, -1, -1, TestName = "EqualNetworkScoresAboveBestChangeNothing")]
        [TestCase(false, true, 150, 0, 200, -1, -1, 200, TestName = "OnlyGameCenterAboveBestRaisesTheBest")]
        [TestCase(false, true, 250, 0, 200, -1, 250, -1, TestName = "OnlyGameCenterBelowBestGetsTheBest")]
        [TestCase(true, false, 90, 120, 0, -1, -1, 120, TestName = "OnlyFacebookAboveBestRaisesTheBest")]
        [TestCase(true, false, 130, 120, 0, 130, -1, -1, TestName = "OnlyFacebookBelowBestGetsTheBest")]
        [TestCase(true, false, 120, 120, 0, -1, -1, -1, TestName = "OnlyFacebookEqualChangesNothing")]
        [TestCase(false, false, 10, 50, 50, -1, -1, -1, TestName = "NoNetworkChangesNothing")]
        public void TheOutcomeOfEachCase(bool facebook, bool gameCenter, int best, int facebookScore, int gameCenterScore,
                                         int toFacebook, int toGameCenter, int newBest)
        {
            SocialScoreSync.Outcome outcome = SocialScoreSync.Decide(facebook, gameCenter, best, facebookScore, gameCenterScore);
            Assert.AreEqual(toFacebook, outcome.toFacebook, "to Facebook");
            Assert.AreEqual(toGameCenter, outcome.toGameCenter, "to Game Center");
            Assert.AreEqual(newBest, outcome.newBest, "new best");
        }
    }
}
