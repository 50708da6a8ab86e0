using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The payment class against the fake cloud's catalogue, broker and
    // wallet routes and the platform store (its catalogue file in the data
    // home), signed in; NUnit runs the tests by name, in order.
    [TestFixture]
    public class HalveryPaymentTests
    {
        const string Catalog = "{\"products\":[" +
            "{\"productId\":\"gold.small\",\"providerProductId\":\"store.gold.small\",\"productType\":\"CURRENCY\"," +
            "\"productToken\":\"tok\",\"referencePrice\":0.99,\"clientData\":{\"a\":1,\"b\":\"x\",\"c\":true}}," +
            "{\"productId\":\"gems\",\"productType\":\"CONSUMABLE\"}," +
            "{\"productId\":\"gold.big\",\"providerProductId\":\"store.gold.big\",\"productType\":\"CURRENCY\"}]}";
        const string Wallet = "{\"vouchers\":[{\"id\":\"v-1\",\"productId\":\"gold.small\",\"consumable\":true," +
            "\"sourceType\":\"purchase\",\"clientData\":{\"k\":\"v\"}},{\"id\":\"v-2\",\"productId\":\"gems\"," +
            "\"consumable\":false,\"sourceType\":\"gift\"}],\"balances\":[]}";
        const string Purchased = "{\"receipt\":{\"status\":\"Purchased\",\"receiptId\":\"receipt-1\"}," +
            "\"voucher\":{\"id\":\"v-1\"},\"availableLimit\":250}";

        static string s_ServerUrl;
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            if (s_ServerUrl != null)
                return;
            CloudProbe.WriteStoreCatalogue();
            s_ServerUrl = CloudProbe.StartSignedIn(out s_Manager);
            CloudProbe.CloudScript("GET", "/api/catalog/3.0/products", 200, Catalog);
            CloudProbe.CloudScript("GET", "/api/wallet/3.0/paymentBroker/availableLimit", 200, "{\"availableLimit\":250}");
            CloudProbe.CloudScript("POST", "/api/wallet/3.0/paymentBroker/purchase", 200, Purchased);
            CloudProbe.CloudScript("GET", "/api/wallet/3.0/state", 200, Wallet);
            CloudProbe.CloudScript("POST", "/api/wallet/3.0/consume", 200, Wallet);
        }

        [TestFixtureTearDown]
        public void End()
        {
            var payment = new GameObject("payment");
            payment.AddComponent<HalveryPayment>();
            Object.Destroy(payment);
            CloudProbe.LoopRunFrames(1);
            Assert.IsFalse(HalveryPayment.IsInitialized(), "the component's teardown ends the service");
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_InitialisesAndListsProducts()
        {
            string initialised = null;
            HalveryPayment.ErrorStatus failure = 0;
            HalveryPayment.TextHandler onInit = name => initialised = name;
            HalveryPayment.ErrorHandler onFail = (code, text) => failure = code;
            HalveryPayment.InitSucceeded += onInit;
            HalveryPayment.InitFailed += onFail;
            Assert.IsTrue(HalveryPayment.Initialize("bundle.x"));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => initialised != null || failure != 0));
            HalveryPayment.InitSucceeded -= onInit;
            HalveryPayment.InitFailed -= onFail;
            Assert.AreEqual("iOSStore", initialised, "failure " + failure);
            Assert.IsTrue(HalveryPayment.IsInitialized());
            Assert.IsTrue(HalveryPayment.IsEnabled());
            Assert.AreEqual(11, HalveryPayment.GetCapabilities());
            Assert.AreEqual("iOSStore", HalveryPayment.GetCurrentProvider());
            CollectionAssert.AreEqual(new[] { "iOSStore", "Simulator" }, HalveryPayment.GetProviders());

            List<HalveryPayment.Product> products = HalveryPayment.GetProducts();
            Assert.AreEqual(2, products.Count);
            Assert.AreEqual("gold.small", products[0].productId);
            Assert.AreEqual("Small", products[0].name);
            Assert.AreEqual("Small gold", products[0].description);
            Assert.IsNotNull(products[0].price);
            Assert.AreEqual("1", products[0].clientData["a"]);
            Assert.AreEqual("x", products[0].clientData["b"]);
            Assert.AreEqual("true", products[0].clientData["c"]);

            List<HalveryPayment.Product> catalog = HalveryPayment.GetCatalogProducts();
            Assert.AreEqual(3, catalog.Count);
            Assert.AreEqual("gems", catalog[1].productId);
            Assert.IsNull(catalog[1].referencePrice, "no reference price");
            Assert.IsNull(catalog[1].name);
            Assert.IsNull(catalog[1].price);
            Assert.IsNull(catalog[1].description);
            Assert.IsNull(catalog[1].clientData);
        }

        [Test]
        public void B_BuysThroughTheStoreAndTheBroker()
        {
            var progress = new List<HalveryPayment.Purchase>();
            HalveryPayment.Purchase? bought = null;
            HalveryPayment.PurchaseHandler onProgress = p => progress.Add(p);
            HalveryPayment.PurchaseHandler onBought = p => bought = p;
            HalveryPayment.PurchaseProgress += onProgress;
            HalveryPayment.PurchaseSucceeded += onBought;
            Assert.IsFalse(HalveryPayment.PurchaseProduct("gems"), "not sold by the store");
            Assert.IsTrue(HalveryPayment.PurchaseProduct("gold.small"));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => bought != null));
            HalveryPayment.PurchaseProgress -= onProgress;
            HalveryPayment.PurchaseSucceeded -= onBought;
            Assert.AreEqual(HalveryPayment.PurchaseStatus.Succeeded, bought.Value.status);
            Assert.AreEqual("gold.small", bought.Value.productId);
            Assert.AreEqual("receipt-1", bought.Value.receiptId);
            Assert.AreEqual("PURCHASE_SUCCEEDED", bought.Value.statusString);
            Assert.AreEqual(1, progress.Count);
            Assert.AreEqual(1, CloudProbe.CloudCount("POST", "/api/wallet/3.0/paymentBroker/purchase"));
            Assert.AreEqual(0, CloudProbe.CloudCount("POST", "/api/wallet/3.0/paymentBroker/confirm"));
            Assert.AreEqual(250.0f, HalveryPayment.GetPurchaseLimit());
        }

        [Test]
        public void C_RestoresEarlierPurchases()
        {
            var restored = new List<HalveryPayment.Purchase>();
            string done = null;
            HalveryPayment.PurchaseHandler onRestored = p => restored.Add(p);
            HalveryPayment.TextHandler onDone = text => done = text;
            HalveryPayment.RestoreProgress += onRestored;
            HalveryPayment.RestoreSucceeded += onDone;
            Assert.IsTrue(HalveryPayment.Restore());
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => done != null));
            HalveryPayment.RestoreProgress -= onRestored;
            HalveryPayment.RestoreSucceeded -= onDone;
            Assert.AreEqual(1, restored.Count);
            Assert.AreEqual(HalveryPayment.PurchaseStatus.Restored, restored[0].status);
            Assert.AreEqual("gold.small", restored[0].productId);
        }

        [Test]
        public void D_FetchesAndConsumesVouchers()
        {
            string fetched = null;
            HalveryPayment.TextHandler onFetched = text => fetched = text;
            HalveryPayment.FetchSucceeded += onFetched;
            Assert.IsTrue(HalveryPayment.Fetch());
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => fetched != null));
            HalveryPayment.FetchSucceeded -= onFetched;

            List<HalveryPayment.Voucher> vouchers = HalveryPayment.GetVouchers();
            Assert.AreEqual(2, vouchers.Count);
            Assert.AreEqual("v-1", vouchers[0].voucherId);
            Assert.IsTrue(vouchers[0].isConsumable);
            Assert.AreEqual(HalveryPayment.VoucherSource.Purchase, vouchers[0].sourceType);
            Assert.AreEqual("v", vouchers[0].clientData["k"]);
            Assert.AreEqual(HalveryPayment.VoucherSource.Other, vouchers[1].sourceType);

            string consumed = null;
            HalveryPayment.TextHandler onConsumed = id => consumed = id;
            HalveryPayment.ConsumeSucceeded += onConsumed;
            Assert.IsFalse(HalveryPayment.ConsumeVoucher("v-404"));
            Assert.IsTrue(HalveryPayment.ConsumeVoucher("v-1"));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => consumed != null));
            HalveryPayment.ConsumeSucceeded -= onConsumed;
            Assert.AreEqual("v-1", consumed);
        }
    }
}
