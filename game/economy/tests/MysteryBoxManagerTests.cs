using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The mystery box tables' start-up step.
    [TestFixture]
    public class MysteryBoxManagerTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            MysteryBoxManager.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            MysteryBoxManager.Reset();
            PopupServices.MysteryBoxes = null;
            FoundationFixture.Reset();
        }

        static LoadResponse RunStep()
        {
            Assert.IsFalse(MysteryBoxManager.Instance.LoadRoutine().MoveNext(), "reads in one step");
            return MysteryBoxManager.Instance.GetLoadResponse();
        }

        [Test]
        public void BothBoxTypesAreReadAndDrawnFrom()
        {
            GameUtility.SetPrefString(MysteryBoxManager.TextName,
                "{\"type0\":[{\"id\":\"coins\",\"type\":0,\"amount\":50}]," +
                "\"type1\":[{\"id\":\"kart\",\"variant\":\"kart_red\",\"type\":3,\"amount\":1},{\"id\":\"gems\",\"type\":1,\"amount\":5}]}");
            Assert.IsTrue(RunStep().succeeded);
            MysteryBoxPrize coins = MysteryBoxManager.Instance.Draw(0);
            Assert.AreEqual("coins", coins.id);
            Assert.AreEqual(50, coins.amount);
            Assert.AreEqual(2, MysteryBoxManager.Instance.GetItems(1).Count);
            Assert.AreEqual("kart_red", MysteryBoxManager.Instance.GetItems(1)[0].variantId);
            Assert.AreEqual(3, MysteryBoxManager.Instance.GetItems(1)[0].type);
            Assert.AreSame(MysteryBoxManager.Instance, PopupServices.MysteryBoxes);
        }

        [TestCase(null, "no stored mystery box text")]
        [TestCase("{\"type0\":", "does not parse")]
        public void AMissingOrBrokenTextLeavesTheBoxesEmptyAndStillSucceeds(string text, string logged)
        {
            if (text != null)
                GameUtility.SetPrefString(MysteryBoxManager.TextName, text);
            LoadResponse result = RunStep();
            Assert.IsTrue(result.done && result.succeeded);
            Assert.IsNull(MysteryBoxManager.Instance.Draw(0));
            Assert.IsNull(MysteryBoxManager.Instance.Draw(1));
            Assert.AreEqual(1, FoundationFixture.Logged(0, logged));
        }
    }
}
