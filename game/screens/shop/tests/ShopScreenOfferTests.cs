using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The free offer and the restore button of the shop.
    public partial class ShopScreenTests
    {
        PurchaseButton CoinWidget(Transform container, string itemId, int price)
        {
            GameObject widget = objects.Make(itemId ?? "unbound");
            widget.transform.parent = container;
            var button = widget.AddComponent<PurchaseButton>();
            button.itemId = itemId;
            button.SetCost(new Cost(price, 0, "product_" + itemId));
            return button;
        }

        List<object[]> Recorded(string name)
        {
            var seen = new List<object[]>();
            EventBus.AddListener(name, this, p =>
            {
                var arguments = new object[p.Count];
                for (int i = 0; i < p.Count; ++i)
                    arguments[i] = MenuPanel.Argument(p, i);
                seen.Add(arguments);
            });
            return seen;
        }

        void OpenAt(string section)
        {
            ShopScreen.RequestedSection = section;
            shop.SetArguments(new EventPayload(new object[0]));
        }

        [Test]
        public void TheFreeOfferFreesOnlyTheCoinWidgetsWithItsId()
        {
            shop.coinContainer = Part("coins").transform;
            PurchaseButton free = CoinWidget(shop.coinContainer, ShopScreen.FreeOfferId, 40);
            var priced = new[]
            {
                CoinWidget(shop.coinContainer, "coins_small", 10),
                CoinWidget(shop.coinContainer, ShopScreen.FreeOfferId.ToUpperInvariant(), 20),
                CoinWidget(shop.coinContainer, ShopScreen.FreeOfferId + " ", 25),
                CoinWidget(shop.coinContainer, null, 30),
                // Outside the coin container: not part of the offer.
                CoinWidget(Part("offers").transform, ShopScreen.FreeOfferId, 50),
            };
            List<object[]> progress = Recorded(ShopScreen.ProgressEvent);

            shop.ApplyFreeOffer();

            Assert.AreSame(Cost.Free, free.cost);
            Assert.AreEqual(new[] { 10, 20, 25, 30, 50 }, System.Array.ConvertAll(priced, b => b.cost.firstAmount));
            Assert.AreEqual(1, progress.Count);
            Assert.AreEqual(new object[] { "product_" + ShopScreen.FreeOfferId, ShopScreen.FreeOfferSource, true }, progress[0]);
            Assert.IsTrue(shop.freeOfferApplied);
        }

        [Test]
        public void AFreedCoinWidgetGrantsWithoutSpending()
        {
            ShopPurchasableManager.Instance.entries.Add(new ShopPurchasable { id = ShopScreen.FreeOfferId, group = ShopScreen.CurrencyGroup });
            SaveManager.Data.counterA = 5;
            shop.coinContainer = Part("coins").transform;
            PurchaseButton free = CoinWidget(shop.coinContainer, ShopScreen.FreeOfferId, 40);
            free.Grant = ShopPurchasableManager.Instance.GrantPurchase;
            shop.ApplyFreeOffer();
            Assert.IsTrue(free.Buy());
            Assert.AreEqual(5, SaveManager.Data.counterA);
            Assert.AreEqual(1, SaveManager.Data.countedEntries[ShopScreen.FreeOfferId].second);
        }

        [Test]
        public void WithoutCoinWidgetsTheFreeOfferIsStillMarkedApplied()
        {
            List<object[]> progress = Recorded(ShopScreen.ProgressEvent);
            shop.ApplyFreeOffer();
            shop.coinContainer = Part("coins").transform;
            shop.ApplyFreeOffer();
            Assert.IsTrue(shop.freeOfferApplied);
            Assert.AreEqual(0, progress.Count);
        }

        [TestCase(ShopScreen.OffersSection, true)]
        [TestCase(ShopScreen.CurrencySection, false)]
        [TestCase(null, false)]
        public void OnlyTheOffersSectionListensForTheFreeOffer(string section, bool listening)
        {
            shop.coinContainer = Part("coins").transform;
            PurchaseButton free = CoinWidget(shop.coinContainer, ShopScreen.FreeOfferId, 40);
            OpenAt(section);
            var answers = new List<bool>();
            foreach (string id in new[] { ShopScreen.FreeOfferId, "coins_small", null })
                EventBus.Broadcast(ShopScreen.OfferQueryEvent, id, (System.Action<bool>)answers.Add);
            EventBus.Broadcast(ShopScreen.FreeOfferEvent);

            Assert.AreEqual(listening ? new[] { true, false, false } : new bool[0], answers.ToArray());
            Assert.AreEqual(listening, shop.freeOfferApplied);
            Assert.AreEqual(listening ? 0 : 40, free.cost.firstAmount);
        }

        [Test]
        public void AnOfferQueryWithoutAnAnswerIsIgnored()
        {
            OpenAt(ShopScreen.OffersSection);
            EventBus.Broadcast(ShopScreen.OfferQueryEvent, ShopScreen.FreeOfferId);
            EventBus.Broadcast(ShopScreen.OfferQueryEvent);
            Assert.IsTrue(ShopScreen.IsFreeOfferId(ShopScreen.FreeOfferId));
            Assert.IsFalse(ShopScreen.IsFreeOfferId(null));
        }

        [Test]
        public void TheShopStopsListeningOnceDestroyed()
        {
            OpenAt(ShopScreen.OffersSection);
            Object.DestroyImmediate(root);
            var answers = new List<bool>();
            EventBus.Broadcast(ShopScreen.OfferQueryEvent, ShopScreen.FreeOfferId, (System.Action<bool>)answers.Add);
            Assert.AreEqual(0, answers.Count);
        }

        [TestCase(ShopScreen.RestoreButton, true, 1)]
        [TestCase(ShopScreen.RestoreButton, false, 0)]
        [TestCase(MenuPanel.CancelResult, true, 0)]
        [TestCase("Restore", true, 0)]
        [TestCase(null, true, 0)]
        public void RestoreIsRequestedOnlyByTheRestoreButtonWithTheShopsFlag(string button, bool flag, int restores)
        {
            ShopPurchasableManager.Instance.restoreEnabled = flag;
            List<object[]> restored = Recorded(ShopScreen.RestoreRequestedEvent);
            List<object[]> closed = Recorded(ShopScreen.ShopClosedEvent);
            var order = new List<string>();
            EventBus.AddListener(ShopScreen.RestoreRequestedEvent, this, p => order.Add("restore"));
            EventBus.AddListener(ShopScreen.ShopClosedEvent, this, p => order.Add("closed"));

            shop.Close(new EventPayload(new object[] { button }));
            Assert.IsTrue(shop.accepted);
            Object.DestroyImmediate(root);

            Assert.AreEqual(restores, restored.Count);
            Assert.AreEqual(1, closed.Count);
            Assert.AreEqual(0, closed[0].Length);
            Assert.AreEqual(restores == 1 ? new[] { "restore", "closed" } : new[] { "closed" }, order.ToArray());
        }
    }
}
