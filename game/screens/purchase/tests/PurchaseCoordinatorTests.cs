using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class PurchaseCoordinatorTests
    {
        readonly TestObjects objects = new TestObjects();
        PurchaseCoordinator coordinator;
        PriceTag tag;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            // The message's text is there whatever table an earlier test left loaded.
            GameUtility.SetPrefString("strings_en", "{\"" + PurchaseCoordinator.GenericErrorKey + "\": \"Error\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            coordinator = objects.Make("coordinator").AddComponent<PurchaseCoordinator>();
            tag = objects.Make("tag").AddComponent<PriceTag>();
            ShopScreen.RequestedSection = null;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        // Without a popup manager the flows end after their message.
        [TestCase(PurchaseCoordinator.PurchaseFailureReason.NotEnoughFirst, true)]
        [TestCase(PurchaseCoordinator.PurchaseFailureReason.NotEnoughSecond, true)]
        [TestCase(PurchaseCoordinator.PurchaseFailureReason.NoMessage, false)]
        [TestCase((PurchaseCoordinator.PurchaseFailureReason)7, false)]
        public void OnlyTheShortfallsOfferTheShopAndReasonTwoShowsNothing(PurchaseCoordinator.PurchaseFailureReason reason, bool runs)
        {
            tag.SetCost(new Cost(10, 10, "k"));
            // A balance that covers the price by now still shows a (negative) shortfall.
            SaveManager.Data.counterA = 50;
            System.Collections.IEnumerator flow = coordinator.HandlePurchaseFailure(tag, reason);
            Assert.AreEqual(runs, flow.MoveNext());
        }

        [Test]
        public void AnErrorIsLoggedWithItsStackAndAMessageShown()
        {
            LogProbe.LogStart();
            System.Collections.IEnumerator flow = coordinator.HandlePurchaseFailure(tag, PurchaseCoordinator.PurchaseFailureReason.Error);
            flow.MoveNext();
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.StartsWith(PurchaseCoordinator.ErrorPrefix, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void AStoreFailureOfAnotherProductStartsNothing()
        {
            coordinator.pendingProductId = "pack_1";
            var refreshes = new List<bool>();
            EventBus.AddListener(PurchaseCoordinator.PanelsRefreshEvent, this, p => refreshes.Add(p.Get<bool>(0)));
            LogProbe.LogStart();
            EventBus.Broadcast(StoreListener.PurchaseFailedEvent, "pack_2");
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
            CollectionAssert.IsEmpty(refreshes);
            Assert.AreEqual("pack_1", coordinator.pendingProductId);
            EventBus.Broadcast(StoreListener.PurchaseFailedEvent, "pack_1");
            CollectionAssert.AreEqual(new[] { true }, refreshes);
            Assert.AreEqual(string.Empty, coordinator.pendingProductId);
        }
    }

    public class PriceTagGrantTests
    {
        readonly TestObjects objects = new TestObjects();
        PriceTag tag;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            tag = objects.Make("tag").AddComponent<PriceTag>();
            tag.SetCost(new Cost(40, 0, "k"));
            SaveManager.Data.counterA = 100;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        [Test]
        public void ThePriceIsPaidOnlyAfterTheGrantSucceeded()
        {
            int balanceAtGrant = -1;
            tag.Grant = t => { balanceAtGrant = SaveManager.Data.counterA; return true; };
            Assert.IsTrue(tag.Buy());
            Assert.AreEqual(100, balanceAtGrant);
            Assert.AreEqual(60, SaveManager.Data.counterA);
        }

        [Test]
        public void AFailedOrThrowingGrantSpendsNothing()
        {
            bool purchased = false;
            tag.Purchased += t => purchased = true;
            tag.Grant = t => false;
            Assert.IsFalse(tag.Buy());
            LogProbe.LogStart();
            tag.Grant = t => { throw new System.InvalidOperationException("broken"); };
            Assert.IsFalse(tag.Buy());
            Assert.AreEqual(100, SaveManager.Data.counterA);
            Assert.IsFalse(purchased);
        }

        [Test]
        public void AShortBalanceGrantsNothing()
        {
            bool granted = false, shortfall = false;
            tag.Grant = t => granted = true;
            tag.Shortfall += (t, second) => shortfall = true;
            SaveManager.Data.counterA = 10;
            Assert.IsFalse(tag.Buy());
            Assert.IsFalse(granted);
            Assert.IsTrue(shortfall);
        }
    }
}
