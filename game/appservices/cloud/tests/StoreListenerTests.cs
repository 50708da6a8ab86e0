using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class StoreListenerTests
    {
        // The payment service as the listener sees it: flags and vouchers the
        // test sets, and a record of what it was asked.
        sealed class PaymentStandIn : IStoreCloud
        {
            public readonly List<string> calls = new List<string>();
            public readonly List<HalveryPayment.Voucher> vouchers = new List<HalveryPayment.Voucher>();
            public bool initializes = true, purchaseStarts = true;
            public bool initialized = true, enabled = true, supported = true;

            public bool usable { set { initialized = enabled = supported = value; } }

            public bool Initialize(string paymentConfig) { calls.Add("initialize " + paymentConfig); return initializes; }
            public bool restoreStarts = true;
            public bool Restore() { calls.Add("restore"); return restoreStarts; }
            public bool Fetch() { calls.Add("fetch"); return true; }
            public bool IsSupported() { return supported; }
            public bool IsEnabled() { return enabled; }
            public bool IsInitialized() { return initialized; }
            public List<HalveryPayment.Product> GetProducts() { return products; }
            public List<HalveryPayment.Voucher> GetVouchers() { return vouchers; }
            public bool PurchaseProduct(string productId) { calls.Add("purchase " + productId); return purchaseStarts; }
            public bool ConsumeVoucher(string voucherId) { calls.Add("consume " + voucherId); return true; }
            public string GetCurrentProvider() { return "sandbox-store"; }
            public List<HalveryPayment.Product> products = new List<HalveryPayment.Product>();

            public void Own(string voucherId, string productId, bool consumable)
            {
                vouchers.Add(new HalveryPayment.Voucher { voucherId = voucherId, productId = productId, isConsumable = consumable });
            }
        }

        // The cloud login of the ads manager, answered at once.
        sealed class LoginStandIn : IAdsCloud
        {
            public bool accepts = true;
            public int logins;

            public void ApplySettings(string clientFirst, string clientSecond, string distributionTag) {}

            public void Login(Action onLoggedIn, Action<string, string> onLoginError)
            {
                ++logins;
                if (accepts)
                    onLoggedIn();
                else
                    onLoginError("3", "refused");
            }

            public void SubscribeAdState(Action<string, int> handler) {}
            public void SubscribeReward(Action<string, int, string> handler) {}
            public void UnsubscribeReward(Action<string, int, string> handler) {}
            public void StartSession() {}
            public void AddPlacement(string name) {}
            public void AddPlacement(string name, int x, int y, int width, int height) {}
        }

        PaymentStandIn payment;
        GameObject host;
        StoreListener store;
        List<string> seen;
        bool online;

        static IEnumerator Immediately(ConnectivityCallback callback)
        {
            callback();
            yield break;
        }

        [SetUp]
        public void SetUp()
        {
            payment = new PaymentStandIn();
            PlayerPrefs.DeleteKey(GrantedVouchers.Key);
            online = true;
            StoreListener.Cloud = payment;
            StoreListener.NetworkReachable = () => online;
            StoreListener.ConnectivityCheck = (limit, success, failure) => Immediately(success);
            StoreListener.Localize = key => key;
            EventBus.Clear();
            seen = new List<string>();
            StoreListener.ShowPopup = text => seen.Add("popup " + text);
            foreach (string name in new[] { StoreListener.GrantEvent, StoreListener.NoConnectionEvent,
                                            StoreListener.PurchaseFailedEvent, StoreListener.PurchaseCancelledEvent })
            {
                string captured = name;
                EventBus.AddListener(name, this, p => seen.Add(captured + " " + p.Get<object>(0)));
            }
            foreach (string name in new[] { StoreListener.RefreshedEvent, StoreListener.RefreshEndedEvent })
            {
                string captured = name;
                EventBus.AddListener(name, this, p => seen.Add(captured));
            }
            host = new GameObject("store");
            store = host.AddComponent<StoreListener>();
            store.paymentConfig = "sandbox";
        }

        [TearDown]
        public void TearDown()
        {
            OrvexEngine.Object.DestroyImmediate(host);
            EventBus.Clear();
            if (adsHost != null)
                OrvexEngine.Object.DestroyImmediate(adsHost);
            adsHost = null;
            StoreListener.Cloud = new HalveryStoreCloud();
            StoreListener.ConnectivityCheck = TimedRoutineFactory.Create;
            RewardedAdsManager.Cloud = new HalveryAdsCloud();
            RewardedAdsManager.NetworkReachable =
                () => Application.internetReachability != NetworkReachability.NotReachable;
            RewardedAdsManager.ScreenWidth = () => Screen.width;
            RewardedAdsManager.ScreenHeight = () => Screen.height;
        }

        GameObject adsHost;

        LoginStandIn StartAdsManager()
        {
            var login = new LoginStandIn();
            RewardedAdsManager.Cloud = login;
            RewardedAdsManager.NetworkReachable = () => true;
            RewardedAdsManager.ScreenWidth = () => 1136;
            RewardedAdsManager.ScreenHeight = () => 640;
            adsHost = new GameObject("ads");
            adsHost.AddComponent<RewardedAdsManager>();
            return login;
        }

        [TestCase(true, true, TestName = "AFailedConnectionCheckShowsTheNoticeWhenAsked")]
        [TestCase(false, false, TestName = "AFailedConnectionCheckIsQuietWhenNoNoticeIsAsked")]
        public void AFailedConnectionCheck(bool showNotice, bool popup)
        {
            StoreListener.ConnectivityCheck = (limit, success, failure) => Immediately(failure);
            StoreListener.CheckStoreConnection(showNotice);
            Frames.Run(2);
            CollectionAssert.AreEqual(popup ? new[] { "popup " + StoreListener.NoConnectionKey } : new string[0], seen);
            Assert.IsEmpty(payment.calls);
        }

        [TestCase(false, true, StoreListener.NotEnabledKey)]
        [TestCase(true, false, StoreListener.NotSupportedKey)]
        public void ARefreshOfAStoreThatCannotSellShowsItsReason(bool enabled, bool supported, string reason)
        {
            payment.enabled = enabled;
            payment.supported = supported;
            StoreListener.CheckStoreConnection(true);
            Assert.IsTrue(Frames.RunUntil(() => !store.IsRefreshing));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "popup " + reason, StoreListener.RefreshEndedEvent }, seen);
            Assert.IsEmpty(payment.calls);
        }

        [Test]
        public void ARefreshStartsTheCloudAndTheStoreAgainAndGrantsOwnedVouchersQuietly()
        {
            LoginStandIn login = StartAdsManager();
            payment.Own("v1", "car", false);
            store.OnFetchSucceeded("");
            seen.Clear();
            payment.usable = false; // not initialised: no reason to stop
            StoreListener.CheckStoreConnection(true);
            Assert.IsTrue(store.StartRefresh() && store.IsRefreshing);
            Assert.IsTrue(Frames.RunUntil(() => payment.calls.Contains("initialize sandbox")));
            Assert.AreEqual(1, login.logins, "one refresh at a time");
            payment.usable = true;
            store.OnInitSucceeded("");
            Assert.IsTrue(Frames.RunUntil(() => !store.IsRefreshing));
            store.OnFetchSucceeded("");
            CollectionAssert.AreEqual(new[]
            {
                "popup " + StoreListener.ConnectingKey, StoreListener.RefreshedEvent, StoreListener.GrantEvent + " car",
            }, seen);
            Assert.IsTrue(store.HasInitResult());
        }

        [TestCase(false, TestName = "ARefreshWithoutTheAdsManagerEndsBeforeTheStore")]
        [TestCase(true, TestName = "ARefreshWhoseLoginFailsEndsBeforeTheStore")]
        public void ARefreshWhoseCloudStartFails(bool withManager)
        {
            if (withManager)
                StartAdsManager().accepts = false;
            payment.usable = false;
            var idle = new List<string>();
            EventBus.AddListener(StoreListener.StoreIdleEvent, this, p => idle.Add("idle"));
            Assert.IsTrue(store.StartRefresh());
            Assert.IsTrue(Frames.RunUntil(() => !store.IsRefreshing));
            CollectionAssert.AreEqual(new[] { "popup " + StoreListener.ConnectingKey }, seen);
            Assert.AreEqual(1, idle.Count);
            Assert.IsEmpty(payment.calls);
        }

        static HalveryPayment.Purchase Result(int status, string productId)
        {
            return new HalveryPayment.Purchase { status = (HalveryPayment.PurchaseStatus)status, productId = productId };
        }

        [Test]
        public void ASecondPurchaseWhileOneIsPendingIsIgnored()
        {
            store.Purchase("coins");
            store.Purchase("gems");
            Assert.AreEqual("coins", store.PendingProductId);
            Assert.IsFalse(store.IsPurchasing());
            CollectionAssert.AreEqual(new[] { "purchase coins" }, payment.calls);
        }

        [TestCase(1, StoreListener.FailureKey, StoreListener.PurchaseFailedEvent)]
        [TestCase(2, StoreListener.CancelledKey, StoreListener.PurchaseCancelledEvent)]
        [TestCase(6, StoreListener.FurtherFailureKey, StoreListener.PurchaseCancelledEvent)]
        [TestCase(-1, StoreListener.FailureKey, StoreListener.PurchaseFailedEvent)] // the service's error event
        public void AFailedPurchaseGrantsNothingAndLetsTheNextOneRun(int status, string popup, string ended)
        {
            store.Purchase("coins");
            if (status < 0)
                store.OnPurchaseError(HalveryPayment.ErrorStatus.UnexpectedError, Result(1, "coins"));
            else
                store.OnPurchaseResult(Result(status, "coins"));
            Assert.AreEqual(string.Empty, store.PendingProductId);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "popup " + popup, ended + " coins" }, seen);
            store.Purchase("gems");
            CollectionAssert.AreEqual(new[] { "purchase coins", "purchase gems" }, payment.calls);
        }

        [Test]
        public void TheServicesErrorAfterACancelsFinalStatusShowsNothingMore()
        {
            store.Purchase("coins");
            store.OnPurchaseProgress(Result(2, "coins"));
            store.OnPurchaseError(HalveryPayment.ErrorStatus.UnexpectedError, Result(2, "coins"));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "popup " + StoreListener.CancelledKey, StoreListener.PurchaseCancelledEvent + " coins" }, seen);
            store.Purchase("gems");
            CollectionAssert.AreEqual(new[] { "purchase coins", "purchase gems" }, payment.calls);
        }

        [Test]
        public void PurchaseResultsAreBroadcastForTheAnalyticsTracker()
        {
            var reported = new List<string>();
            foreach (string name in new[] { AnalyticsEventTracker.PurchaseMadeEvent, AnalyticsEventTracker.PurchaseFailedEvent })
            {
                string captured = name;
                EventBus.AddListener(name, this, p =>
                {
                    var fields = new List<string> { captured };
                    for (int i = 0; i < p.Count; ++i)
                        fields.Add(p.Get<object>(i).ToString());
                    reported.Add(string.Join(" ", fields.ToArray()));
                });
            }
            payment.products.Add(new HalveryPayment.Product { productId = "coins", price = "$0.99", referencePrice = "0.99" });
            store.OnInitSucceeded("");
            store.Purchase("coins");
            store.OnPurchaseProgress(Result(0, "coins")); // only the result is reported
            store.OnPurchaseResult(Result(0, "coins"));
            store.Purchase("gems");
            store.OnPurchaseResult(Result(2, "gems"));
            CollectionAssert.AreEqual(new[]
            {
                AnalyticsEventTracker.PurchaseMadeEvent + " coins sandbox-store 1 $0.99 0.99",
                AnalyticsEventTracker.PurchaseFailedEvent + " gems sandbox-store 1  ",
            }, reported);
        }

        [Test]
        public void AnUnfinishedStatusKeepsThePurchasePending()
        {
            store.Purchase("coins");
            store.OnPurchaseProgress(Result(3, "coins"));
            Assert.AreEqual("coins", store.PendingProductId);
            store.OnPurchaseResult(Result(0, "coins"));
            Assert.AreEqual(string.Empty, store.PendingProductId);
            CollectionAssert.AreEqual(new[] { "purchase coins", "fetch" }, payment.calls);
        }

        [Test]
        public void AnOfflinePurchaseOnlyAnnouncesTheMissingConnection()
        {
            online = false;
            store.Purchase("coins");
            Frames.Run(2);
            Assert.IsFalse(store.IsPurchasing());
            Assert.AreEqual(string.Empty, store.PendingProductId);
            CollectionAssert.AreEqual(new[] { StoreListener.NoConnectionEvent + " coins" }, seen);
            Assert.IsEmpty(payment.calls);
        }

        [TestCase(true, "", TestName = "APurchaseTheServiceRefusesEndsWithTheFailurePopup")]
        [TestCase(false, StoreListener.NotEnabledKey, TestName = "APurchaseWhileTheStoreIsOffEndsWithItsReason")]
        public void APurchaseThatCannotStart(bool usable, string reason)
        {
            payment.usable = usable;
            payment.purchaseStarts = false;
            store.Purchase("coins");
            Frames.Run(2);
            Assert.AreEqual(string.Empty, store.PendingProductId);
            string popup = reason == "" ? StoreListener.FailureKey : reason;
            CollectionAssert.AreEqual(new[] { "popup " + popup, StoreListener.PurchaseFailedEvent + " coins" }, seen);
        }

        [Test]
        public void OwnedVouchersAreGrantedQuietlyFirstAndWithThePopupLater()
        {
            payment.Own("v1", "car", false);
            payment.Own("c1", "coins", true);
            store.OnFetchSucceeded("");
            CollectionAssert.AreEqual(new[] { StoreListener.GrantEvent + " car", StoreListener.GrantEvent + " coins" }, seen);
            seen.Clear();

            payment.Own("v2", "bike", false);
            payment.Own("c2", "coins", true);
            store.OnFetchSucceeded("");
            // The owned product is announced again at once; the new ones after their popup.
            CollectionAssert.AreEqual(new[] { StoreListener.GrantEvent + " car" }, seen);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[]
            {
                StoreListener.GrantEvent + " car",
                "popup " + StoreListener.SuccessKey, StoreListener.GrantEvent + " bike",
                "popup " + StoreListener.SuccessKey, StoreListener.GrantEvent + " coins",
            }, seen);
            // A consumable voucher is consumed, and granted, once.
            CollectionAssert.AreEqual(new[] { "consume c1", "consume c2" }, payment.calls);
            CollectionAssert.AreEqual(new[] { "car", "bike" }, StoreListener.GetOwnedNonConsumableIds());
            Assert.IsFalse(StoreListener.IsVoucherConsumable("car"));
            Assert.IsTrue(StoreListener.IsVoucherConsumable("never bought"));
        }

        [Test]
        public void ARestoredPurchaseIsGrantedOnceWithTheRestoresPopup()
        {
            payment.Own("v1", "car", false);
            store.OnFetchSucceeded("");
            seen.Clear();

            // Bought on another device, or before a reinstall: the restore finds them.
            payment.Own("v2", "bike", false);
            payment.Own("c2", "coins", true);
            store.RestorePurchases();
            store.OnRestoreSucceeded("");
            store.OnFetchSucceeded("");
            Frames.Run(2);
            CollectionAssert.AreEqual(new[]
            {
                StoreListener.GrantEvent + " car", StoreListener.GrantEvent + " bike", StoreListener.GrantEvent + " coins",
                "popup " + StoreListener.RestoreDoneKey,
            }, seen);
            CollectionAssert.AreEqual(new[] { "consume c2" }, payment.calls.FindAll(c => c.StartsWith("consume")));
            seen.Clear();

            // The service still lists the consumable until its consumption arrives.
            store.OnFetchSucceeded("");
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { StoreListener.GrantEvent + " car", StoreListener.GrantEvent + " bike" }, seen);
        }

        [Test]
        public void ARestoreTheStoreCannotStartShowsItsFailureAndCanBeAskedAgain()
        {
            payment.restoreStarts = false;
            bool idle = false;
            EventBus.AddListener(StoreListener.StoreIdleEvent, this, p => idle = true);
            store.RestorePurchases();
            CollectionAssert.AreEqual(new[] { "popup " + StoreListener.RestoreFailedKey }, seen);
            Assert.IsTrue(idle, "the busy notice is told the store is idle");

            payment.restoreStarts = true;
            store.RestorePurchases();
            Assert.AreEqual(2, payment.calls.FindAll(c => c == "restore").Count, "a second press asks the store again");
        }

        [Test]
        public void AConsumableGrantedBeforeARestartIsOnlyConsumedAgain()
        {
            payment.Own("c1", "coins", true);
            store.OnFetchSucceeded("");
            CollectionAssert.AreEqual(new[] { StoreListener.GrantEvent + " coins" }, seen);
            OrvexEngine.Object.DestroyImmediate(host);
            seen.Clear();
            payment.calls.Clear();

            // The next run: its consumption never reached the service.
            host = new GameObject("store");
            store = host.AddComponent<StoreListener>();
            store.OnFetchSucceeded("");
            payment.Own("c2", "coins", true);
            store.OnFetchSucceeded("");
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "popup " + StoreListener.SuccessKey, StoreListener.GrantEvent + " coins" }, seen,
                                      "only the new voucher grants");
            CollectionAssert.AreEqual(new[] { "consume c1", "consume c2" },
                                      payment.calls.FindAll(c => c.StartsWith("consume")));
        }

        [TestCase(false, true, "none", false, TestName = "OfflineTheStoreStepFailsAtOnce")]
        [TestCase(true, false, "none", false, TestName = "AServiceThatDoesNotStartFailsTheStoreStep")]
        [TestCase(true, true, "ok", true, TestName = "TheStoreStepSucceedsWhenTheServiceIsReady")]
        [TestCase(true, true, "error", false, TestName = "AnInitialisationErrorEndsTheStoreStep")]
        public void StoreLoadStep(bool reachable, bool initializes, string answer, bool succeeded)
        {
            online = reachable;
            payment.initializes = initializes;
            store.StartCoroutine(store.LoadRoutine());
            if (answer == "ok")
                store.OnInitSucceeded("");
            else if (answer == "error")
                store.OnInitFailed(HalveryPayment.ErrorStatus.UnexpectedError, "no");
            Assert.IsTrue(Frames.RunUntil(() => store.GetLoadResponse().done));
            Assert.AreEqual(succeeded, store.GetLoadResponse().succeeded);
            Assert.AreEqual(reachable, payment.calls.Contains("initialize sandbox"));
            Assert.AreEqual(answer == "ok", payment.calls.Contains("fetch"));
            Assert.AreEqual(answer != "none" || !reachable, store.HasInitResult());
        }
    }
}
