using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public sealed class TestUpgradeShop : IUpgradeShop
    {
        public readonly List<string> purchases = new List<string>();
        public int handled;

        public IEnumerator Purchase(int category, string id)
        {
            purchases.Add(category + ":" + id);
            yield break;
        }

        public int LevelCost(int category, string id, int level)
        {
            return level * 100;
        }

        public System.Action<ClickButton> PurchaseHandler
        {
            get { return button => ++handled; }
        }
    }

    public sealed class TestPriceTag : MonoBehaviour, IPriceTag
    {
        public int cost = -1;

        public void SetCost(int value)
        {
            cost = value;
        }
    }

    [TestFixture]
    public class PanelAndUpgradeTests
    {
        readonly TestObjects made = new TestObjects();
        TestDefinitionTables tables;
        TestUpgradeShop shop;

        [SetUp]
        public void SetUp()
        {
            FoundationFixture.Reset();
            tables = new TestDefinitionTables();
            shop = new TestUpgradeShop();
            FoundationServices.DefinitionTables = tables;
            FoundationServices.UpgradeShop = shop;
        }

        [TearDown]
        public void TearDown()
        {
            LogProbe.LogStop();
            made.DestroyAll(false);
            Frames.Run(1);
            FoundationServices.DefinitionTables = null;
            FoundationServices.UpgradeShop = null;
            FoundationServices.InterstitialAds = new UnavailableInterstitialAds();
            FoundationServices.VideoRecording = new UnavailableVideoRecording();
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        UpgradeLevelPanel Panel(TestRecord record, bool owned)
        {
            tables.records["0:" + record.id] = record;
            if (owned)
            {
                var item = new OwnedItemRecord(record.id, true);
                item.variants.Add(PlayerSaveData.DefaultVariantId);
                SaveManager.Data.ownedItems[0].Add(item);
            }
            GameObject host = Make("panel");
            host.SetActive(false);
            UpgradeLevelPanel panel = host.AddComponent<UpgradeLevelPanel>();
            panel.upgradeButton = Make("upgrade").AddComponent<ClickButton>();
            panel.previewButton = Make("preview").AddComponent<ClickButton>();
            panel.maximumBar = Make("max bar").AddComponent<ResizableBar>();
            panel.currentBar = Make("current bar").AddComponent<ResizableBar>();
            panel.nextBar = Make("next bar").AddComponent<ResizableBar>();
            panel.shownWhenUpgradable.Add(Make("upgradable"));
            panel.shownWhenMaxed.Add(Make("maxed"));
            panel.shownWhenOwned.Add(Make("owned"));
            panel.priceTag = Make("price").AddComponent<TestPriceTag>();
            host.SetActive(true);
            Frames.Run(1);
            EventBus.Broadcast(UpgradeDisplayEvents.SelectTableZero, record.id);
            Frames.Run(1);
            return panel;
        }

        [Test]
        public void AnOwnedItemAtItsLastLevelHidesTheUpgradeButtonAndShowsTheMaxedList()
        {
            UpgradeLevelPanel panel = Panel(new TestRecord { currentLevel = 3, statByLevel = new float[4] }, true);
            Assert.IsFalse(panel.upgradeButton.gameObject.activeSelf);
            Assert.IsFalse(panel.shownWhenUpgradable[0].activeSelf);
            Assert.IsTrue(panel.shownWhenMaxed[0].activeSelf);
            Assert.IsTrue(panel.shownWhenOwned[0].activeSelf);
            Assert.AreEqual(panel.barLength + 6f, panel.maximumBar.dimensions.x, 1e-4f, "highlighted maximum");
            Assert.AreEqual(panel.barLength, panel.currentBar.dimensions.x, 1e-4f);
            Assert.IsFalse(panel.nextBar.gameObject.activeSelf);
        }

        [Test]
        public void UpgradingRaisesTheLevelBuysItAndPreviewShowsTheNextCost()
        {
            var record = new TestRecord { currentLevel = 1, statByLevel = new float[4] };
            UpgradeLevelPanel panel = Panel(record, true);
            Assert.IsTrue(panel.upgradeButton.gameObject.activeSelf);
            Assert.IsTrue(panel.shownWhenUpgradable[0].activeSelf);
            Assert.AreEqual(panel.barLength / 3f, panel.currentBar.dimensions.x, 1e-4f);

            panel.upgradeButton.Click();
            Assert.AreEqual(2, record.currentLevel);
            Assert.AreEqual(new[] { "0:kart" }, shop.purchases.ToArray());
            Assert.AreEqual(1, shop.handled, "the shop's handler runs as the second callback");

            EventBus.Broadcast(UpgradeDisplayEvents.PreviewOn);
            Assert.IsTrue(panel.nextBar.gameObject.activeSelf);
            Assert.IsTrue(panel.previewButton.gameObject.activeSelf);
            Assert.IsFalse(panel.upgradeButton.gameObject.activeSelf);
            panel.previewButton.Click();
            Assert.AreEqual(300, ((TestPriceTag)panel.priceTag).cost);
        }

        [Test]
        public void AnItemNotOwnedShowsNoListsAndNoUpgrade()
        {
            UpgradeLevelPanel panel = Panel(new TestRecord { currentLevel = 0, statByLevel = new float[3] }, false);
            Assert.IsFalse(panel.upgradeButton.gameObject.activeSelf);
            Assert.IsFalse(panel.shownWhenOwned[0].activeSelf);
            Assert.IsFalse(panel.currentBar.gameObject.activeSelf, "level 0 hides its bar");
        }

        [Test]
        public void OnTheDesktopTheAdNetworkIsNotAvailableAndNothingFails()
        {
            LogProbe.LogStart();
            var controller = Make("ads").AddComponent<InterstitialAdController>();
            controller.appId = "app";
            Frames.Run(1);
            controller.ShowInterstitial();
            controller.ShowInterstitial("level end");
            Assert.IsNotNull(controller.GetComponent<AdNetworkManager>());
            Assert.AreEqual("app", controller.appIdInUse);
            Assert.IsFalse(FoundationServices.InterstitialAds.IsAvailable);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(UnavailableInterstitialAds.NotAvailable, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void WithTheRecorderDisabledThePanelShowsOnlyItsStatus()
        {
            var panel = Make("video").AddComponent<VideoRecordingTestPanel>();
            Frames.Run(1);
            var gui = new DebugToolsTests.PressingGui { pressed = "Record" };
            panel.Draw(gui);
            Assert.AreEqual(new[] { VideoRecordingTestPanel.NotEnabledText + FoundationServices.VideoRecording.Status },
                            gui.labels.ToArray());
            Assert.AreEqual(Application.isMobilePlatform ? new[] { "Viewer" } : new string[0], gui.buttons.ToArray());
            Assert.IsFalse(panel.hasRecording);
        }

        [Test]
        public void MessagePanelWritesAndReadsBackAndKeepsNumbersThatDoNotParse()
        {
            var panel = Make("messages").AddComponent<MessageTestPanel>();
            var gui = new DebugToolsTests.PressingGui();
            gui.typed[10 + 2 * 40] = "hello";
            gui.typed[10 + 3 * 40] = "2.5";
            gui.typed[10 + 4 * 40] = "not a number";
            panel.intValue = 7;
            gui.pressedAlso.AddRange(new[] { "Write string", "Write float", "Write integer" });
            panel.Draw(gui);
            Assert.AreEqual("hello", panel.textValue);
            Assert.AreEqual(2.5f, panel.floatValue);
            Assert.AreEqual(7, panel.intValue, "unparseable text keeps the value");
            Assert.AreEqual("hello", panel.message.ReadString());
            Assert.AreEqual(2.5f, panel.message.ReadFloat());
            Assert.AreEqual(7, panel.message.ReadInt());

            LogProbe.LogStart();
            var reader = new DebugToolsTests.PressingGui { pressed = "Read integer" };
            panel.Draw(reader);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("nothing more to read", LogProbe.LogEntryMessage(0));
        }
    }
}
