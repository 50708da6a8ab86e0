using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class RaceStateTests : RaceTest
    {
        [Test]
        public void ResetRestoresLaneOneAndEmptyTexts()
        {
            RaceState.currentLane = 2;
            RaceState.coinsCollected = 9;
            RaceState.lastActionName = null;
            RaceState.currentContentId = "content";
            RaceState.finishFlag = true;
            RaceState.Reset();
            Assert.AreEqual(1, RaceState.currentLane);
            Assert.AreEqual(0, RaceState.coinsCollected);
            Assert.IsFalse(RaceState.finishFlag);
            foreach (string text in new[] { RaceState.lastActionName, RaceState.statText, RaceState.resultKey,
                                            RaceState.currentContentId })
                Assert.AreEqual(string.Empty, text);
        }

        [Test]
        public void SettingAnOptionToItsValueStillAnnouncesIt()
        {
            var log = new EventLog(OptionsRecord.OptionsChangedEvent);
            OptionsRecord options = SaveManager.Options;
            options.SetOptionA(options.OptionA);
            options.SetOptionB(options.OptionB);
            options.SetOptionB(0);
            Assert.AreEqual(3, log.Count(OptionsRecord.OptionsChangedEvent));
            Assert.AreEqual(0, options.OptionB);
        }
    }
}
