using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The shop's start-up step and its appendix.
    [TestFixture]
    public class ShopPurchasableStartupTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            ShopPurchasableManager.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            GameUtility.Instance.SetLoadResponse(false, false, null);
            ShopPurchasableManager.Reset();
            FoundationFixture.Reset();
        }

        [TestCase("[{\"id\":\"c\"},{\"name\":\"no id\"}]", new[] { "a", "b", "c" })]
        [TestCase("", new[] { "a", "b" })]
        public void TheItemsAreReadAndTheAppendixAddedAfterThem(string appendix, string[] expected)
        {
            GameUtility.SetPrefString(ShopPurchasableManager.DocumentKey, "[{\"id\":\"a\"},{\"id\":\"b\"}]");
            GameUtility.SetPrefString(ShopPurchasableManager.AppendixKey, appendix);
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            ShopPurchasableManager manager = ShopPurchasableManager.Instance;
            Assert.IsFalse(manager.LoadRoutine().MoveNext(), "reads in one step");
            Assert.IsTrue(manager.GetLoadResponse().succeeded);
            Frames.Run(1);
            CollectionAssert.AreEqual(expected, manager.entries.Select(e => e.id).ToArray(), "read once, not twice");
        }

        // A manager made before the text pack was in reads the offers at its start-up step.
        [Test]
        public void TheStartUpStepReadsTheOffersThatArrivedAfterTheManagerWasMade()
        {
            ShopPurchasableManager manager = ShopPurchasableManager.Instance;
            Assert.AreEqual(0, manager.offers.Count);
            GameUtility.SetPrefString(ShopPurchasableManager.OffersDocumentKey, "[{\"id\":\"offer_a\",\"group\":\"3\"}]");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            manager.LoadRoutine().MoveNext();
            CollectionAssert.AreEqual(new[] { "offer_a" }, manager.offers.Select(o => o.id).ToArray());
        }

        [Test]
        public void TheAppendixWaitsForTheCloudTextsStillOnTheirWay()
        {
            GameUtility.SetPrefString(ShopPurchasableManager.DocumentKey, "[{\"id\":\"a\"}]");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            var cloud = new HeldCloudTexts();
            FoundationServices.CloudTexts = cloud;
            GameUtility.FetchCloudTexts(new List<string> { ShopPurchasableManager.AppendixKey }, PersistentCoroutineHost.Get());
            ShopPurchasableManager manager = ShopPurchasableManager.Instance;
            try
            {
                Assert.IsFalse(manager.LoadRoutine().MoveNext());
                Frames.Run(3);
                CollectionAssert.AreEqual(new[] { "a" }, manager.entries.Select(e => e.id).ToArray(), "no appendix while its text is on the way");
            }
            finally
            {
                cloud.answer(new Dictionary<string, string> { { "text_" + ShopPurchasableManager.AppendixKey, "[{\"id\":\"b\"}]" } });
            }
            Assert.IsTrue(Frames.RunUntil(() => manager.entries.Count == 2), "read once it arrived");
            CollectionAssert.AreEqual(new[] { "a", "b" }, manager.entries.Select(e => e.id).ToArray());
        }

        [Test]
        public void AskingWhetherTheShopIsReadyMakesNoManagerAndWaitsForItsStartUp()
        {
            Assert.IsFalse(ShopPurchasableManager.IsReady);
            Assert.IsFalse(ShopPurchasableManager.Exists, "the question made the manager");
            GameUtility.SetPrefString(ShopPurchasableManager.DocumentKey, "[{\"id\":\"a\"}]");
            ShopPurchasableManager manager = ShopPurchasableManager.Instance;
            Assert.IsTrue(ShopPurchasableManager.Exists);
            Assert.IsFalse(ShopPurchasableManager.IsReady, "made, but its start-up has not run");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            manager.LoadRoutine().MoveNext();
            Assert.IsTrue(ShopPurchasableManager.IsReady);
            ShopPurchasableManager.Reset();
            Assert.IsFalse(ShopPurchasableManager.IsReady);
        }

        [Test]
        public void WithoutTheRemoteTextsNoStatusIsSet()
        {
            GameUtility.Instance.SetLoadResponse(false, false, null);
            ShopPurchasableManager manager = ShopPurchasableManager.Instance;
            Assert.IsFalse(manager.LoadRoutine().MoveNext());
            Assert.IsFalse(manager.GetLoadResponse().done);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "remote texts are not loaded"));
        }
    }
}
