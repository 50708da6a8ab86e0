using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A currency pack's price bought through the store: the purchase button
    // starts the listener's purchase, the coordinator holds the pending
    // product until the store's grant, failure or cancel, and the wallet
    // never pays for it.
    public class PurchaseCoordinatorStoreTests
    {
        sealed class StoreStandIn : IStoreCloud
        {
            public readonly List<string> calls = new List<string>();
            public readonly List<HalveryPayment.Voucher> vouchers = new List<HalveryPayment.Voucher>();

            public bool Initialize(string paymentConfig) { return true; }
            public bool Restore() { return true; }
            public bool Fetch() { calls.Add("fetch"); return true; }
            public bool IsSupported() { return true; }
            public bool IsEnabled() { return true; }
            public bool IsInitialized() { return true; }
            public List<HalveryPayment.Product> GetProducts() { return new List<HalveryPayment.Product>(); }
            public List<HalveryPayment.Voucher> GetVouchers() { return vouchers; }
            public bool PurchaseProduct(string productId) { calls.Add("purchase " + productId); return true; }
            public bool ConsumeVoucher(string voucherId) { calls.Add("consume " + voucherId); return true; }
            public string GetCurrentProvider() { return "sandbox-store"; }
        }

        const string Pack = "coins.pack";
        readonly TestObjects objects = new TestObjects();
        StoreStandIn cloud;
        PurchaseCoordinator coordinator;
        PriceTag tag;
        List<string> grants;
        bool online;

        static IEnumerator Immediately(ConnectivityCallback callback)
        {
            callback();
            yield break;
        }

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            EventBus.Clear();
            PlayerPrefs.DeleteKey(GrantedVouchers.Key);
            cloud = new StoreStandIn();
            online = true;
            StoreListener.Cloud = cloud;
            StoreListener.NetworkReachable = () => online;
            StoreListener.ConnectivityCheck = (limit, success, failure) => Immediately(success);
            StoreListener.Localize = key => key;
            StoreListener.ShowPopup = text => {};
            coordinator = objects.Make("coordinator").AddComponent<PurchaseCoordinator>();
            tag = objects.Make("tag").AddComponent<PriceTag>();
            tag.SetCost(new Cost(0, 0, "coin_pack", Pack));
            SaveManager.Data.counterA = 250;
            grants = new List<string>();
            EventBus.AddListener(StoreListener.GrantEvent, this, p => grants.Add(p.Get<string>(0)));
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            EventBus.Clear();
            StoreListener.Cloud = new HalveryStoreCloud();
            StoreListener.ConnectivityCheck = TimedRoutineFactory.Create;
            StoreListener.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
        }

        StoreListener MakeListener()
        {
            var store = objects.Make("store").AddComponent<StoreListener>();
            // The start-up's first fetch has run: later vouchers are new purchases.
            store.OnFetchSucceeded(string.Empty);
            return store;
        }

        [Test]
        public void TheButtonStartsTheStorePurchaseAndTheGrantEndsItOnce()
        {
            StoreListener store = MakeListener();
            Assert.IsTrue(tag.Buy());
            CollectionAssert.AreEqual(new[] { "purchase " + Pack }, cloud.calls);
            Assert.AreEqual(Pack, coordinator.pendingProductId);
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseRunning, coordinator.purchaseState);
            Assert.AreEqual(250, SaveManager.Data.counterA, "the wallet pays nothing for a store product");
            // A second tap while the store answers buys nothing more.
            Assert.IsFalse(tag.Buy());
            store.OnPurchaseResult(new HalveryPayment.Purchase { status = HalveryPayment.PurchaseStatus.Succeeded, productId = Pack });
            cloud.vouchers.Add(new HalveryPayment.Voucher { voucherId = "v-1", productId = Pack, isConsumable = true });
            store.OnFetchSucceeded(string.Empty);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { Pack }, grants);
            Assert.AreEqual(string.Empty, coordinator.pendingProductId);
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
            // The voucher of the next fetch was consumed already: no second grant.
            store.OnFetchSucceeded(string.Empty);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { Pack }, grants);
            CollectionAssert.AreEqual(new[] { "purchase " + Pack, "fetch", "consume v-1" }, cloud.calls);
        }

        // The listener's message is the one the player sees and closes; the
        // coordinator ends the purchase under it, logs no error, and the
        // next tap buys again.
        [TestCase(1, StoreListener.FailureKey, TestName = "AFailedStorePurchaseShowsOneMessageAndGrantsNothing")]
        [TestCase(2, StoreListener.CancelledKey, TestName = "ACancelledStorePurchaseShowsOneMessageAndGrantsNothing")]
        public void AStorePurchaseThatDoesNotGoThroughShowsOneMessage(int status, string message)
        {
            var popups = new List<string>();
            StoreListener.ShowPopup = popups.Add;
            StoreListener store = MakeListener();
            tag.Buy();
            LogProbe.LogStart();
            store.OnPurchaseProgress(new HalveryPayment.Purchase { status = (HalveryPayment.PurchaseStatus)status, productId = Pack });
            store.OnPurchaseError(HalveryPayment.ErrorStatus.UnexpectedError, new HalveryPayment.Purchase { productId = Pack });
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { message }, popups);
            var failures = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith(PurchaseCoordinator.StoreErrorPrefix))
                    failures.Add(LogProbe.LogEntryMessage(i));
            CollectionAssert.AreEqual(new[] { PurchaseCoordinator.StoreErrorPrefix + Pack + "; the store's answer is shown" },
                failures, "one information line, no stack");
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
            Assert.AreEqual(string.Empty, coordinator.pendingProductId);
            CollectionAssert.IsEmpty(grants);
            Assert.AreEqual(250, SaveManager.Data.counterA);
            Assert.IsTrue(tag.Buy(), "a later tap starts the store purchase again");
            CollectionAssert.AreEqual(new[] { "purchase " + Pack, "purchase " + Pack }, cloud.calls);
        }

        [Test]
        public void AFailedVoucherFetchWithoutAPendingPackShowsNoStoreError()
        {
            StoreListener store = MakeListener();
            LogProbe.LogStart();
            store.OnFetchFailed(HalveryPayment.ErrorStatus.UnexpectedError, "unavailable");
            Frames.Run(3);
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                StringAssert.DoesNotStartWith(PurchaseCoordinator.StoreErrorPrefix, LogProbe.LogEntryMessage(i));
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
        }

        [Test]
        public void WithoutAConnectionNothingIsBought()
        {
            MakeListener();
            online = false;
            Assert.IsTrue(tag.Buy());
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
            Assert.AreEqual(string.Empty, coordinator.pendingProductId);
            CollectionAssert.IsEmpty(cloud.calls);
            CollectionAssert.IsEmpty(grants);
        }

        [Test]
        public void TheGameWithoutItsStoreTakesTheNoConnectionPath()
        {
            Assert.IsFalse(tag.Buy());
            Assert.AreEqual(PurchaseCoordinator.StorePurchaseEnded, coordinator.purchaseState);
            Assert.AreEqual(string.Empty, coordinator.pendingProductId);
            CollectionAssert.IsEmpty(cloud.calls);
            Assert.AreEqual(250, SaveManager.Data.counterA);
        }
    }
}
