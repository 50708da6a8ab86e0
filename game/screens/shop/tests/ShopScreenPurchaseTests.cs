using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Buying from a shop row: the row shows its price, the confirmation's
    // purchase button grants the item and takes the price once, and what
    // cannot be paid or granted costs nothing.
    public partial class ShopScreenTests
    {
        void SellMagnet()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetProductPrices(new[] { new Cost(150, 0, "magnet"), new Cost(300, 0, "extra_life") });
            ShopPurchasableManager shopItems = ShopPurchasableManager.Instance;
            shopItems.entries.Clear();
            shopItems.entries.Add(new ShopPurchasable { id = "magnet", group = ShopScreen.BoosterGroup, kind = ShopPurchasable.UpgradeKind });
            shopItems.entries.Add(new ShopPurchasable { id = "extra_life", group = ShopScreen.BoosterGroup });
            SaveManager.Data.counterA = 250;
        }

        GameObject RowPrefab()
        {
            GameObject row = Part("row prefab");
            ShopItemWidget widget = row.AddComponent<ShopItemWidget>();
            widget.purchaseButton = row.AddComponent<PurchaseButton>();
            widget.height = 33f;
            return row;
        }

        // A confirmation as the popup manager leaves it: its arguments given,
        // then bound by the shop to the row.
        PurchaseConfirmPopup Confirmation(ShopItemWidget row, bool purchaseButton = true)
        {
            GameObject popup = Part("confirm");
            PurchaseConfirmPopup confirm = popup.AddComponent<PurchaseConfirmPopup>();
            confirm.priceTag = purchaseButton ? popup.AddComponent<PurchaseButton>() : popup.AddComponent<PriceTag>();
            confirm.SetArguments(new EventPayload(new object[] { "Buy", "Coin magnet", 1, row.purchaseButton.cost, false }));
            shop.BindConfirmation(popup, row);
            return confirm;
        }

        // The routine's frames one after the other.
        static void RunThrough(System.Collections.IEnumerator routine)
        {
            while (routine.MoveNext())
            {
            }
        }

        ShopItemWidget BuiltRow(string id)
        {
            shop.boosterContainer = Part("rows").transform;
            RunThrough(shop.LoadAllSections(RowPrefab()));
            Transform made = shop.boosterItems.Find(t => t.name == id);
            return made.GetComponent<ShopItemWidget>();
        }

        [Test]
        public void TheBoosterRowsCarryTheirItemAndPriceAndStepByTheirHeight()
        {
            SellMagnet();
            shop.sectionAnchor = Part("anchor").transform;
            shop.sectionAnchor.localPosition = new Vector3(0f, 60f, 0f);
            shop.sectionSpacing = 10f;
            shop.boosterContainer = Part("rows").transform;
            RunThrough(shop.LoadAllSections(RowPrefab()));
            shop.Layout(false);
            Assert.AreEqual(new[] { "magnet", "extra_life" }, shop.boosterItems.ConvertAll(t => t.name).ToArray());
            ShopItemWidget magnet = shop.boosterItems[0].GetComponent<ShopItemWidget>();
            Assert.AreEqual("magnet", magnet.purchaseButton.itemId);
            Assert.AreEqual("150/0 (magnet)", magnet.purchaseButton.cost.ToString());
            Assert.AreEqual(new[] { 50f, 17f }, shop.boosterItems.ConvertAll(t => t.localPosition.y).ToArray());
        }

        [Test]
        public void TheConfirmationGrantsTheItemAndTakesItsPriceOnce()
        {
            SellMagnet();
            ShopItemWidget row = BuiltRow("magnet");
            PurchaseConfirmPopup confirm = Confirmation(row);
            Assert.IsTrue(confirm.priceTag.Buy());
            var counted = new CountedItemTable(SaveManager.Data.countedEntries);
            Assert.AreEqual(1, counted.GetCount("magnet"));
            Assert.AreEqual(100, SaveManager.Data.counterA);
            Assert.IsTrue(confirm.accepted);
            // A second tap on the same confirmation buys nothing, whatever the coins.
            SaveManager.Data.counterA = 400;
            Assert.IsFalse(confirm.priceTag.Buy());
            Assert.AreEqual(1, counted.GetCount("magnet"));
            Assert.AreEqual(400, SaveManager.Data.counterA);
            // A new confirmation sells the next level; then the coins left do
            // not cover another: nothing changes.
            confirm = Confirmation(row);
            Assert.IsTrue(confirm.priceTag.Buy());
            Assert.AreEqual(2, counted.GetCount("magnet"));
            Assert.AreEqual(250, SaveManager.Data.counterA);
            SaveManager.Data.counterA = 100;
            confirm = Confirmation(row);
            bool shortfall = false;
            confirm.priceTag.Shortfall += (tag, second) => shortfall = true;
            Assert.IsFalse(confirm.priceTag.Buy());
            Assert.IsTrue(shortfall);
            Assert.AreEqual(2, counted.GetCount("magnet"));
            Assert.AreEqual(100, SaveManager.Data.counterA);
        }

        // The coin magnet sells a level at a time: its row asks the next
        // level's price, follows a level bought on the upgrades over the open
        // shop, and past its last level has nothing left to sell.
        [Test]
        public void AnUpgradeRowFollowsTheLevelsBoughtWhileTheShopIsOpen()
        {
            SellMagnet();
            GameUtility.SetPrefString(PriceCatalogue.ShopPricesKey, @"{ 'items': { 'magnet': { 'levels': [ {},
                { 'first': 150, 'key': 'magnet_level' }, { 'first': 250, 'key': 'magnet_level' } ] } } }");
            OpenAt(null);
            ShopItemWidget row = BuiltRow("magnet");
            Assert.AreEqual("150/0 (magnet_level)", row.purchaseButton.cost.ToString());
            new CountedItemTable(SaveManager.Data.countedEntries).AddCount("magnet", 1);
            Assert.AreEqual("250/0 (magnet_level)", row.purchaseButton.cost.ToString());
            Assert.IsTrue(Confirmation(row).priceTag.Buy());
            Assert.AreEqual(2, new CountedItemTable(SaveManager.Data.countedEntries).GetCount("magnet"));
            Assert.AreEqual(0, SaveManager.Data.counterA);
            Assert.IsNull(row.purchaseButton.cost);
            Assert.IsTrue(ShopScreen.IsFullyUpgraded("magnet"));
            // The other rows keep their prices.
            ShopItemWidget life = shop.boosterItems.Find(t => t.name == "extra_life").GetComponent<ShopItemWidget>();
            Assert.AreEqual("300/0 (extra_life)", life.purchaseButton.cost.ToString());
        }

        [Test]
        public void APurchaseThatCannotBeGrantedTakesNoCoins()
        {
            SellMagnet();
            ShopItemWidget row = BuiltRow("magnet");
            PurchaseConfirmPopup confirm = Confirmation(row);
            // Taken off sale after the shop opened.
            ShopPurchasableManager.Instance.entries.Clear();
            Assert.IsFalse(confirm.priceTag.Buy());
            Assert.AreEqual(250, SaveManager.Data.counterA);
            Assert.AreEqual(0, new CountedItemTable(SaveManager.Data.countedEntries).GetCount("magnet"));
            Assert.IsFalse(confirm.accepted);
        }

        [Test]
        public void AConfirmationWithoutAPurchaseButtonIsClosedUnusedWithOneError()
        {
            SellMagnet();
            ShopItemWidget row = BuiltRow("magnet");
            LogProbe.LogStart();
            PurchaseConfirmPopup confirm = Confirmation(row, false);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains(ShopScreen.ConfirmPrefab, LogProbe.LogEntryMessage(0));
            Assert.IsTrue(confirm.dismissed);
            Assert.IsNull(confirm.priceTag.Grant);
        }

        [Test]
        public void TheConfirmationsButtonsBuyThroughThePriceTagOrDismiss()
        {
            SellMagnet();
            ShopItemWidget row = BuiltRow("magnet");
            PurchaseConfirmPopup confirm = Confirmation(row);
            confirm.priceTag.button = confirm.gameObject.AddComponent<ClickButton>();
            confirm.priceTag.Start();
            PurchaseConfirmButtons buttons = confirm.gameObject.AddComponent<PurchaseConfirmButtons>();
            bool pressed = false;
            confirm.priceTag.Pressed += tag => pressed = true;
            buttons.popup = confirm;
            buttons.Buy();
            Assert.IsTrue(pressed, "bought through the tag's own button");
            Assert.AreEqual(100, SaveManager.Data.counterA);
            Assert.IsTrue(confirm.accepted);
            PurchaseConfirmPopup other = Confirmation(row);
            PurchaseConfirmButtons otherButtons = other.gameObject.AddComponent<PurchaseConfirmButtons>();
            otherButtons.popup = other;
            otherButtons.Cancel();
            Assert.IsTrue(other.dismissed);
            Assert.AreEqual(100, SaveManager.Data.counterA);
        }

        [Test]
        public void WithoutItsItemPrefabTheShopNamesItInOneErrorAndShowsEmpty()
        {
            SellMagnet();
            LogProbe.LogStart();
            GameObject prefab = ShopScreen.ItemPrefab();
            Assert.IsNull(prefab);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains(ShopScreen.ItemPrefabPath, LogProbe.LogEntryMessage(0));
            RunThrough(shop.OpenRoutine(prefab, null));
            Assert.AreEqual(0, shop.boosterItems.Count);
        }

        [Test]
        // Damaged: no row widget on it, or no game object at all.
        public void AnItemPrefabWithoutItsRowWidgetIsNamedInOneErrorAndNotUsed()
        {
            LogProbe.LogStart();
            Assert.IsNull(ShopScreen.CheckItemPrefab(Part("no widget")));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("has no ShopItemWidget", LogProbe.LogEntryMessage(0));
            Assert.IsNull(ShopScreen.CheckItemPrefab(Part("not a prefab").transform));
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("is missing", LogProbe.LogEntryMessage(1));
            GameObject good = RowPrefab();
            Assert.AreSame(good, ShopScreen.CheckItemPrefab(good));
            Assert.AreEqual(2, LogProbe.LogEntryCount());
        }

        [Test]
        public void ThePromotionsButtonClosesItsPanelWithItsResult()
        {
            MenuSubPanel promo = Part("promo").AddComponent<MenuSubPanel>();
            ShopPopupButton ok = Part("ok").AddComponent<ShopPopupButton>();
            ok.panel = promo;
            ok.button = ok.gameObject.AddComponent<MenuButton>();
            ok.Start();
            ok.button.Fire(SequencePlayer.ReleaseClipName);
            Assert.IsTrue(promo.accepted);
            MenuSubPanel other = Part("other").AddComponent<MenuSubPanel>();
            ShopPopupButton cancel = Part("cancel").AddComponent<ShopPopupButton>();
            cancel.panel = other;
            cancel.result = MenuPanel.CancelResult;
            cancel.Close();
            Assert.IsFalse(other.accepted);
            Assert.IsTrue(other.dismissed);
        }

        [Test]
        public void TheCompactShopBuildsItsOffersAtOnceFromTheirAnchor()
        {
            ShopPurchasableManager shopItems = ShopPurchasableManager.Instance;
            shopItems.offers.Add(new ShopOffer { id = "c", group = ShopScreen.OfferGroupC });
            shopItems.offers.Add(new ShopOffer { id = "b", group = ShopScreen.OfferGroupB });
            shopItems.offers.Add(new ShopOffer { id = "a", group = ShopScreen.OfferGroupA });
            shop.compactAnchor = Part("compact anchor").transform;
            shop.compactAnchor.localPosition = new Vector3(0f, 5f, 0f);
            shop.sectionAnchor = Part("anchor").transform;
            shop.offerContainer = Part("offers").transform;
            RunThrough(shop.LoadCompact(RowPrefab()));
            Assert.AreEqual(new[] { "c", "b" }, shop.offerItems.ConvertAll(t => t.name).ToArray());
            Assert.AreEqual(new[] { 5f, -28f }, shop.offerItems.ConvertAll(t => t.localPosition.y).ToArray());
        }
    }
}
