using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class CurrencyWalletTests
    {
        PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        [TearDown]
        public void End()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        // balances, cost, spent, balances after
        [TestCase(100, 5, 30, 5, true, 70, 0)]
        [TestCase(100, 5, 100, 0, true, 0, 5)]
        [TestCase(100, 5, 101, 0, false, 100, 5)]
        [TestCase(100, 5, 10, 6, false, 100, 5)]
        [TestCase(0, 0, 0, 0, true, 0, 0)]
        public void SpendingIsAllOrNothing(int first, int second, int costFirst, int costSecond, bool spent, int firstAfter, int secondAfter)
        {
            Data.counterA = first;
            Data.counterB = second;
            var log = new EventLog(PlayerSaveData.CounterAChangedEvent, PlayerSaveData.CounterBChangedEvent);
            Assert.AreEqual(spent, CurrencyWallet.TrySpend(new Cost(costFirst, costSecond, "price")));
            Assert.AreEqual(firstAfter, Data.counterA);
            Assert.AreEqual(secondAfter, Data.counterB);
            Assert.AreEqual(spent && costFirst > 0 ? 1 : 0, log.Count(PlayerSaveData.CounterAChangedEvent), "announced once when spent");
        }

        [Test]
        public void AFreeOrMissingCostAlwaysSucceeds()
        {
            Assert.IsTrue(CurrencyWallet.TrySpend(null));
            Assert.IsTrue(CurrencyWallet.TrySpend(Cost.Free));
            Assert.AreEqual(0, Data.counterA);
        }

        [Test]
        public void AdditionsStopAtTheCapUnlessToldOtherwise()
        {
            CurrencyWallet wallet = CurrencyWallet.Instance;
            wallet.SetCap(50, false);
            Data.counterA = 40;
            CurrencyWallet.Add(20);
            Assert.AreEqual(50, Data.counterA);
            wallet.Add(20, true);
            Assert.AreEqual(70, Data.counterA);
            CurrencyWallet.Add(5);
            Assert.AreEqual(70, Data.counterA, "a balance above the cap is not lowered");
            CurrencyWallet.Add(-30);
            Assert.AreEqual(40, Data.counterA);
            wallet.SetCap(60, true);
            Assert.AreEqual(60, Data.counterA);
        }

        [Test]
        public void ContinuePricesClampToTheLastAndComeFromTheirDocument()
        {
            PriceCatalogue catalogue = PriceCatalogue.Instance;
            Assert.IsNull(catalogue.GetContinuePrice(0), "no document, no prices");

            PriceCatalogue.Reset();
            GameUtility.SetPrefString(PriceCatalogue.ContinuePricesKey,
                                      "[{\"second\": 1, \"key\": \"c1\"}, {\"second\": \"2\"}, {\"first\": 500, \"second\": 4.9}]");
            catalogue = PriceCatalogue.Instance;
            var cases = new[] { new[] { -1, 1 }, new[] { 0, 1 }, new[] { 1, 2 }, new[] { 2, 4 }, new[] { 9, 4 } };
            foreach (int[] c in cases)
                Assert.AreEqual(c[1], catalogue.GetContinuePrice(c[0]).secondAmount, "continue " + c[0]);
            Assert.AreEqual("c1", catalogue.GetContinuePrice(0).key);
            Assert.AreEqual(500, catalogue.GetContinuePrice(2).firstAmount);
        }
    }
}
