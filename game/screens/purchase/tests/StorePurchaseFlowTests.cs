using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // With no store plugged in and no purchase coordinator (the race), a
    // shortfall handed to the flow is told: the flow is busy while the
    // message shows, so a continue panel's countdown waits, and fails once it
    // has closed. In the menu the purchase coordinator answers it.
    public class StorePurchaseFlowTests : PopupTest
    {
        readonly List<PopupDescriptor> shown = new List<PopupDescriptor>();
        PopupDescriptor open;
        PriceTag tag;

        [SetUp]
        public void Begin()
        {
            StorePurchaseFlow.Reset();
            StorePurchaseFlow.HasPopup = path => true;
            shown.Clear();
            open = null;
            GameUtility.SetPrefString("strings_en", "{\"" + StorePurchaseFlow.MissingFirstKey + "\": \"{amount} coins short\", \"" +
                                                    StorePurchaseFlow.MissingSecondKey + "\": \"{amount} gems short\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            ScreenPopups.Show = (request, at) =>
            {
                shown.Add(request);
                open = request;
                return manager.StartCoroutine(WhileOpen(request));
            };
            tag = objects.Make("tag").AddComponent<PriceTag>();
        }

        [TearDown]
        public void End()
        {
            ScreenPopups.Reset();
            StorePurchaseFlow.Reset();
        }

        IEnumerator WhileOpen(PopupDescriptor request)
        {
            while (open == request)
                yield return null;
        }

        [Test]
        public void AShortfallIsToldAndTheFlowFailsOnceTheMessageCloses()
        {
            var cases = new[] {
                new { first = 0, second = 2, coins = 0, gems = 0, secondShort = true, text = "2 gems short" },
                new { first = 150, second = 0, coins = 40, gems = 9, secondShort = false, text = "110 coins short" },
            };
            foreach (var c in cases)
            {
                shown.Clear();
                SaveManager.Data.counterA = c.coins;
                SaveManager.Data.counterB = c.gems;
                tag.SetCost(new Cost(c.first, c.second, "k"));
                StorePurchaseFlow.Current.Begin(tag, c.secondShort);
                Frames.Run(2);
                Assert.AreEqual(StorePurchaseFlow.Busy, StorePurchaseFlow.Current.State, c.text + ": busy while told");
                Assert.AreEqual(1, shown.Count, c.text);
                Assert.IsInstanceOf<PopupKind28>(shown[0]);
                Assert.AreEqual(c.text, ((PopupKind28)shown[0]).item);
                open = null;
                Frames.Run(2);
                Assert.AreEqual(StorePurchaseFlow.Failed, StorePurchaseFlow.Current.State, c.text + ": nothing was bought");
            }

            // The menu: its coordinator offers the packs through the popup
            // manager (a press on an upgrade row's price too high did nothing).
            shown.Clear();
            events.Clear();
            objects.Make("coordinator").AddComponent<PurchaseCoordinator>();
            StorePurchaseFlow.Current.Begin(tag, false);
            Frames.Run(2);
            CollectionAssert.IsEmpty(shown, "no race message in the menu");
            CollectionAssert.AreEqual(new[] { PopupEvents.Opening }, events, "the coordinator's offer of the packs");
            Assert.AreEqual(StorePurchaseFlow.Failed, StorePurchaseFlow.Current.State);
        }
    }
}
