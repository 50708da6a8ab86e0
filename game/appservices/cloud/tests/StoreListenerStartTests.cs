using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The store listener's step among the loader's follow-ups: looked for
    // when its turn comes, and run only for a signed-in cloud client.
    [TestFixture]
    public class StoreListenerStartTests
    {
        sealed class PaymentStandIn : IStoreCloud
        {
            public readonly List<string> calls = new List<string>();
            public bool Initialize(string paymentConfig) { calls.Add("initialize " + paymentConfig); return true; }
            public bool Restore() { return true; }
            public bool Fetch() { calls.Add("fetch"); return true; }
            public bool IsSupported() { return true; }
            public bool IsEnabled() { return true; }
            public bool IsInitialized() { return true; }
            public List<HalveryPayment.Product> GetProducts() { return new List<HalveryPayment.Product>(); }
            public List<HalveryPayment.Voucher> GetVouchers() { return new List<HalveryPayment.Voucher>(); }
            public bool PurchaseProduct(string productId) { return true; }
            public bool ConsumeVoucher(string voucherId) { return true; }
            public string GetCurrentProvider() { return "sandbox-store"; }
        }

        sealed class Runner : BaseBehaviour {}

        PaymentStandIn payment;
        readonly List<GameObject> objects = new List<GameObject>();

        [SetUp]
        public void SetUp()
        {
            payment = new PaymentStandIn();
            StoreListener.Cloud = payment;
            StoreListener.NetworkReachable = () => true;
            EventBus.Clear();
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject made in objects)
                Object.DestroyImmediate(made);
            objects.Clear();
            EventBus.Clear();
            StoreListener.Cloud = new HalveryStoreCloud();
            StoreListener.NetworkReachable =
                () => Application.internetReachability != NetworkReachability.NotReachable;
        }

        T Make<T>(string name) where T : Component
        {
            var made = new GameObject(name);
            objects.Add(made);
            return made.AddComponent<T>();
        }

        void Run(IEnumerator routine)
        {
            Make<Runner>("runner").StartCoroutine(routine);
            Frames.Run(3);
        }

        [Test]
        public void WithoutAListenerOrACloudNothingIsQueued()
        {
            Assert.IsFalse(CloudStartUp.IsInitialised);
            Assert.IsNull(LoadFollowUps.StoreStep());
        }

        [Test]
        public void TheListenersStepRunsWhenNoSignInIsAwaited()
        {
            StoreListener store = Make<StoreListener>("store");
            store.paymentConfig = "sample.game";
            Run(LoadFollowUps.StoreStep());
            CollectionAssert.AreEqual(new[] { "initialize sample.game" }, payment.calls);
            store.OnInitSucceeded("sandbox-store");
            Frames.Run(3);
            Assert.IsTrue(store.GetLoadResponse().done);
            Assert.IsTrue(store.GetLoadResponse().succeeded);
        }

        // The ads manager's sign-in ended without an account: the payment
        // service is not started, and the step ends unanswered.
        [Test]
        public void WithoutTheSignInThePaymentServiceIsNotStarted()
        {
            Make<RewardedAdsManager>("ads");
            Assert.IsFalse(RewardedAdsManager.Instance.IsLoggedIn());
            StoreListener store = Make<StoreListener>("store");
            Run(LoadFollowUps.StoreStep());
            CollectionAssert.IsEmpty(payment.calls);
            Assert.IsTrue(store.GetLoadResponse().done);
            Assert.IsFalse(store.GetLoadResponse().succeeded);
        }
    }
}
