using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The game's cloud start-up, store and analytics end to end: the ads
    // manager starts the client on its host object and logs in, the store
    // listener runs purchases through the platform store's sandbox and the
    // wallet, and the tracker's events reach the fake cloud's collector
    // from both services. NUnit runs the tests by name, in order.
    [TestFixture]
    public class CloudStartUpStoreAdsTests
    {
        const string Catalog = "{\"products\":[" +
            "{\"productId\":\"gold.small\",\"providerProductId\":\"store.gold.small\",\"productType\":\"CURRENCY\"}," +
            "{\"productId\":\"gems\",\"productType\":\"CONSUMABLE\"}," +
            "{\"productId\":\"gold.big\",\"providerProductId\":\"store.gold.big\",\"productType\":\"CURRENCY\"}]}";
        const string OwnedVouchers = "{\"id\":\"v-1\",\"productId\":\"gold.small\",\"consumable\":true}," +
            "{\"id\":\"v-2\",\"productId\":\"gems\",\"consumable\":false}";
        const string WalletRoute = "/api/wallet/3.0/state";
        const string PurchaseRoute = "/api/wallet/3.0/paymentBroker/purchase";

        static GameObject s_CloudHost, s_Game;
        static RewardedAdsManager s_Ads;
        static StoreListener s_Store;
        static readonly List<string> s_Seen = new List<string>();

        static string Wallet(string vouchers)
        {
            return "{\"vouchers\":[" + vouchers + "],\"balances\":[]}";
        }

        static IEnumerator Immediately(ConnectivityCallback callback)
        {
            callback();
            yield break;
        }

        [TestFixtureSetUp]
        public void StartTheGameServices()
        {
            HalveryManager.Destroy();
            HalveryAds.ResetForTests();
            EventBus.Clear();
            CloudProbe.WriteStoreCatalogue();

            string serverUrl = CloudProbe.CloudStart();
            CloudProbe.CloudSetProfile("{\"accountId\":\"account-1\",\"publicAccountId\":\"pub-1\"}");
            CloudProbe.CloudScript("POST", "/api/ads/1.0/ad", 500, "");
            CloudProbe.CloudScript("GET", "/api/catalog/3.0/products", 200, Catalog);
            CloudProbe.CloudScript("GET", "/api/wallet/3.0/paymentBroker/availableLimit", 200, "{\"availableLimit\":250}");
            CloudProbe.CloudScript("POST", PurchaseRoute, 200,
                "{\"receipt\":{\"status\":\"Purchased\",\"receiptId\":\"receipt-1\"},\"voucher\":{\"id\":\"v-3\"}}");
            CloudProbe.CloudScript("GET", WalletRoute, 200, Wallet(OwnedVouchers));
            CloudProbe.CloudScript("POST", "/api/wallet/3.0/consume", 200, Wallet(OwnedVouchers));
            // The deployment's server; the client keys come from the ads manager's settings.
            HalveryManager.serverUrls[2] = serverUrl;
            var settings = new HalveryAppSettings();
            settings.environment = (HalveryAppSettings.Environment)7;
            HalveryManager.appSettingsOverride = settings;
            HalveryManager.appCredentialsOverride = null;

            s_CloudHost = new GameObject("cloud-host");
            s_CloudHost.SetActive(false);
            var sdk = s_CloudHost.AddComponent<HalveryManager>();

            RewardedAdsManager.Platform = () => PlayerInput.IPhonePlatform;
            RewardedAdsManager.NetworkReachable = () => true;
            RewardedAdsManager.ScreenWidth = () => 1136;
            RewardedAdsManager.ScreenHeight = () => 640;
            StoreListener.NetworkReachable = () => true;
            StoreListener.ConnectivityCheck = (limit, success, failure) => Immediately(success);
            StoreListener.Localize = key => key;
            StoreListener.ShowPopup = text => s_Seen.Add("popup " + text);

            s_Game = new GameObject("game-services");
            s_Ads = s_Game.AddComponent<RewardedAdsManager>();
            s_Ads.sdkHost = sdk;
            s_Ads.clientSettingFirst = "client-1";
            s_Ads.clientSettingSecond = "secret-1";
            s_Ads.placements = new[]
            {
                new AdPlacementEntry { name = RewardedAdsManager.RewardedPlacement },
                new AdPlacementEntry { name = "banner", y = 0.25f, width = 0.5f, height = 0.1f, relative = true },
            };
            s_Store = s_Game.AddComponent<StoreListener>();
            s_Store.paymentConfig = "bundle.x";
            s_Game.AddComponent<AnalyticsEventTracker>();
            foreach (string name in new[] { StoreListener.GrantEvent, StoreListener.PurchaseFailedEvent })
            {
                string captured = name;
                EventBus.AddListener(name, this, p => s_Seen.Add(captured + " " + p.Get<object>(0)));
            }
        }

        [TestFixtureTearDown]
        public void End()
        {
            OrvexEngine.Object.Destroy(s_Game);
            HalveryManager.Destroy();
            OrvexEngine.Object.Destroy(s_CloudHost);
            CloudProbe.LoopRunFrames(1);
            EventBus.Clear();
            HalveryAds.ResetForTests();
            HalveryManager.appSettingsOverride = null;
            HalveryManager.appCredentialsOverride = null;
            StoreListener.ConnectivityCheck = TimedRoutineFactory.Create;
        }

        static string[] AdBodies()
        {
            return CloudProbe.CloudBodies("POST", "/api/ads/1.0/ad").Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries);
        }

        [Test]
        public void A_TheAdsManagerStartsTheClientLogsInAndRegistersThePlacements()
        {
            s_Ads.StartCoroutine(s_Ads.LoadRoutine());
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => s_Ads.GetLoadResponse().done));
            Assert.IsTrue(s_Ads.GetLoadResponse().succeeded);
            Assert.IsTrue(s_Ads.IsLoggedIn());
            Assert.IsTrue(HalveryManager.IsInitialized);
            Assert.AreEqual(RewardedAdsManager.IosTag, HalveryManager.appSettingsOverride.distributionChannel);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => AdBodies().Length >= 2));
            string banner = Array.Find(AdBodies(), body => Array.IndexOf(body.Split('&'), "ctx=banner") >= 0);
            string rewarded = Array.Find(AdBodies(), body => body.Contains("ctx=" + RewardedAdsManager.RewardedPlacement));
            StringAssert.Contains("vw=568", banner);
            StringAssert.Contains("vh=64", banner);
            StringAssert.DoesNotContain("vw=", rewarded);
        }

        [Test]
        public void B_TheStoreStartsAndGrantsOwnedVouchersQuietlyThenANewOneWithItsPopup()
        {
            s_Store.StartCoroutine(s_Store.LoadRoutine());
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => s_Store.GetLoadResponse().done));
            Assert.IsTrue(s_Store.GetLoadResponse().succeeded, s_Store.GetLoadResponse().message);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => s_Seen.Count >= 2 && CloudProbe.CloudCount("POST", "/api/wallet/3.0/consume") == 1));
            CollectionAssert.AreEqual(new[] { StoreListener.GrantEvent + " gold.small", StoreListener.GrantEvent + " gems" }, s_Seen);
            Assert.IsTrue(s_Store.CanPurchase());
            s_Seen.Clear();

            CloudProbe.CloudScript("GET", WalletRoute, 200,
                Wallet(OwnedVouchers + ",{\"id\":\"v-3\",\"productId\":\"gold.big\",\"consumable\":false}"));
            s_Store.Purchase("gold.big");
            s_Store.Purchase("gold.small"); // one purchase at a time
            string popup = "popup " + StoreListener.SuccessKey;
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => s_Seen.Contains(popup) && s_Seen[s_Seen.Count - 1] != popup),
                          string.Join(", ", s_Seen.ToArray()));
            CloudProbe.LoopRunFrames(3);
            Assert.AreEqual(1, CloudProbe.CloudCount("POST", PurchaseRoute));
            Assert.AreEqual(string.Empty, s_Store.PendingProductId);
            // The purchase's progress and its result may each fetch the vouchers:
            // the new product's popup comes once, right before its grant; owned
            // non-consumables are announced again; the consumed voucher never again.
            string seen = string.Join(", ", s_Seen.ToArray());
            int at = s_Seen.IndexOf(popup);
            Assert.AreEqual(at, s_Seen.LastIndexOf(popup), seen);
            Assert.AreEqual(StoreListener.GrantEvent + " gold.big", s_Seen[at + 1], seen);
            Assert.IsTrue(s_Seen.Contains(StoreListener.GrantEvent + " gems"), seen);
            Assert.IsFalse(s_Seen.Contains(StoreListener.GrantEvent + " gold.small"), seen);
            Assert.AreEqual(1, CloudProbe.CloudCount("POST", "/api/wallet/3.0/consume"));
            CollectionAssert.AreEqual(new[] { "gems", "gold.big" }, StoreListener.GetOwnedNonConsumableIds());
        }

        static List<string> TrackedNames(params string[] names)
        {
            var found = new List<string>();
            foreach (string line in CloudProbe.CloudAnalyticsEvents().Split('\n'))
            {
                string name = line.Split(' ')[0];
                if (Array.IndexOf(names, name) >= 0)
                    found.Add(name);
            }
            return found;
        }

        [Test]
        public void C_QueuedEventsReachBothServicesInOrderOnceSendingIsOn()
        {
            EventBus.Broadcast(AnalyticsEventTracker.SendingOffEvent);
            EventBus.Broadcast("ScreenOpened", "shop");
            EventBus.Broadcast(FacebookFlow.ShareSucceededEvent);
            EventBus.Broadcast(Loader.LoadedEventName);
            EventBus.Broadcast(AnalyticsEventTracker.SendingOnEvent);
            EventBus.Broadcast(AnalyticsEventTracker.SendingOnEvent); // already on: nothing more
            // The client sends its queue in batches.
            for (int i = 0; i < 30; ++i)
                HalveryAnalytics.LogEvent("filler");
            string[] names = { "screen_opened", "social_shared", "game_loaded",
                               "flurry.screen_opened", "flurry.social_shared", "flurry.game_loaded", "purchase_made",
                               "flurry.purchase_made" };
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => TrackedNames(names).Count >= 9), CloudProbe.CloudAnalyticsEvents());
            // The purchase of the store test first: its eleven parameters go to the
            // second service as two events of at most ten.
            CollectionAssert.AreEqual(new[]
            {
                "purchase_made", "flurry.purchase_made", "flurry.purchase_made",
                "screen_opened", "flurry.screen_opened", "social_shared", "flurry.social_shared",
                "game_loaded", "flurry.game_loaded",
            }, TrackedNames(names));
            StringAssert.Contains("screen=shop", CloudProbe.CloudAnalyticsEvents());
            StringAssert.Contains("purchase_made build=", CloudProbe.CloudAnalyticsEvents());
            StringAssert.Contains("product=gold.big", CloudProbe.CloudAnalyticsEvents());
        }
    }
}
