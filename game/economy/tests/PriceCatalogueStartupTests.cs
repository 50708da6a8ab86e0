using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The price catalogue's start-up step and its appendix.
    [TestFixture]
    public class PriceCatalogueStartupTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            PriceCatalogue.Reset();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            GameUtility.Instance.SetLoadResponse(false, false, null);
            PriceCatalogue.Reset();
            FoundationFixture.Reset();
        }

        static LoadResponse RunStep()
        {
            PriceCatalogue catalogue = PriceCatalogue.Instance;
            Assert.IsFalse(catalogue.LoadRoutine().MoveNext(), "reads in one step");
            return catalogue.GetLoadResponse();
        }

        [Test]
        public void AnEmptyPriceTextLoadsNothingAndStillSucceeds()
        {
            LoadResponse result = RunStep();
            Assert.IsTrue(result.done && result.succeeded);
            Assert.IsNull(PriceCatalogue.Instance.FindCost("pack"));
            Assert.AreEqual(0, PriceCatalogue.Instance.DiscountPercent);
        }

        [Test]
        public void TheAppendixIsMergedAfterThePricesAndItsDealsComeFirst()
        {
            GameUtility.SetPrefString(PriceCatalogue.PriceTextName,
                "{\"discount\":20,\"deals\":[{\"first\":10,\"second\":0,\"key\":\"pack\"},{\"first\":7,\"key\":\"boost\"}]}");
            GameUtility.SetPrefString(PriceCatalogue.AppendixTextName, "{\"deals\":[{\"first\":5,\"key\":\"pack\"}]}");
            GameUtility.SetPrefString(PriceCatalogue.ProductPricesKey, "[{\"first\":99,\"key\":\"pack\"},{\"first\":3,\"key\":\"gem\"}]");
            Assert.IsTrue(RunStep().succeeded);
            PriceCatalogue catalogue = PriceCatalogue.Instance;
            Frames.Run(1);
            Assert.AreEqual(5, catalogue.FindCost("pack").firstAmount, "the appendix's deal");
            Assert.AreEqual(7, catalogue.FindCost("boost").firstAmount);
            Assert.AreEqual(3, catalogue.FindCost("gem").firstAmount, "product prices stay");
            Assert.AreEqual(20, catalogue.DiscountPercent, "an appendix without a discount keeps it");
        }

        [Test]
        public void TheAppendixWaitsForTheCloudTextsStillOnTheirWay()
        {
            GameUtility.SetPrefString(PriceCatalogue.PriceTextName, "{\"deals\":[{\"first\":10,\"key\":\"pack\"}]}");
            var cloud = new HeldCloudTexts();
            FoundationServices.CloudTexts = cloud;
            GameUtility.FetchCloudTexts(new List<string> { PriceCatalogue.AppendixTextName }, PersistentCoroutineHost.Get());
            try
            {
                Assert.IsTrue(RunStep().succeeded);
                Frames.Run(3);
                Assert.AreEqual(10, PriceCatalogue.Instance.FindCost("pack").firstAmount, "no appendix while its text is on the way");
            }
            finally
            {
                cloud.answer(new Dictionary<string, string> {
                    { "text_" + PriceCatalogue.AppendixTextName, "{\"deals\":[{\"first\":5,\"key\":\"pack\"}]}" } });
            }
            Assert.IsTrue(Frames.RunUntil(() => PriceCatalogue.Instance.FindCost("pack").firstAmount == 5), "read once it arrived");
        }

        [Test]
        public void WithoutTheRemoteTextsNoStatusIsSet()
        {
            GameUtility.Instance.SetLoadResponse(false, false, null);
            Assert.IsFalse(RunStep().done);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "remote texts are not loaded"));
        }

        [Test]
        public void APriceTextThatDoesNotParseChangesNothing()
        {
            PriceCatalogue catalogue = PriceCatalogue.Instance;
            Assert.IsTrue(catalogue.LoadFromText("{\"discount\":30,\"deals\":[{\"first\":1,\"key\":\"pack\"}]}", false));
            Assert.IsFalse(catalogue.LoadFromText("{\"deals\":", false));
            Assert.AreEqual(1, catalogue.FindCost("pack").firstAmount);
            Assert.AreEqual(30, catalogue.DiscountPercent);
            Assert.IsTrue(catalogue.LoadFromText("{\"deals\":[]}", false));
            Assert.IsNull(catalogue.FindCost("pack"), "a replacing text drops the earlier deals");
        }
    }
}
