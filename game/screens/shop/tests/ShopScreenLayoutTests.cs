using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The shop's layout: the sections stacked from an anchor, the special
    // widget between the premium items and the boosters, the compact mode.
    public partial class ShopScreenTests
    {
        List<Transform> Widgets(string prefix, int count)
        {
            var made = new List<Transform>();
            for (int i = 0; i < count; ++i)
                made.Add(Part(prefix + i).transform);
            return made;
        }

        void GiveLayout()
        {
            shop.sectionAnchor = Part("anchor").transform;
            shop.sectionAnchor.localPosition = new Vector3(3f, -1f, 7f);
            shop.firstCurrencyHeader.localPosition = Vector3.zero;
            shop.offersHeader = Part("offers header").transform;
            shop.specialHeader = Part("special header").transform;
            shop.scrollArea = Part("scroll").AddComponent<ScrollArea>();
            shop.itemHeight = 2f;
            shop.sectionSpacing = 5f;
            shop.scrollMargin = 1f;
            shop.currencyItems = Widgets("currency", 2);
            shop.premiumItems = Widgets("premium", 1);
            shop.boosterItems = Widgets("booster", 1);
            shop.offerItems = Widgets("offer", 2);
        }

        static float Y(Transform t)
        {
            return t.localPosition.y;
        }

        [Test]
        public void WithoutTheSpecialWidgetTheBoostersFollowThePremiumItems()
        {
            GiveLayout();
            shop.Layout(false);
            Assert.AreEqual(new[] { -1f, -3f }, shop.currencyItems.ConvertAll(Y).ToArray());
            Assert.AreEqual(-5f, Y(shop.premiumItems[0]));
            Assert.AreEqual(-12f, Y(shop.firstCurrencyHeader));
            Assert.AreEqual(-12f, Y(shop.boosterItems[0]));
            Assert.AreEqual(-19f, Y(shop.offersHeader));
            Assert.AreEqual(new[] { -19f, -21f }, shop.offerItems.ConvertAll(Y).ToArray());
            Assert.AreEqual(0f, Y(shop.specialHeader));
            Assert.AreEqual(new Vector3(3f, -1f, 7f), shop.currencyItems[0].localPosition);
            Assert.AreEqual(21f, shop.scrollArea.ContentLength, 0.0001f);
        }

        // Without an anchor of its own the widget stays where its header goes.
        [TestCase(false, -12f)]
        [TestCase(true, -40f)]
        public void TheSpecialWidgetHasItsHeaderAndContinuesFromItsAnchor(bool anchored, float widgetY)
        {
            GiveLayout();
            shop.specialWidget = Part("special").transform;
            if (anchored)
            {
                shop.specialAnchor = Part("special anchor").transform;
                shop.specialAnchor.localPosition = new Vector3(0f, -40f, 0f);
            }
            shop.Layout(false);
            Assert.AreEqual(-12f, Y(shop.specialHeader));
            Assert.AreEqual(widgetY, Y(shop.specialWidget));
            Assert.AreEqual(widgetY - 2f - 5f, Y(shop.firstCurrencyHeader));
            Assert.AreEqual(widgetY - 2f - 5f, Y(shop.boosterItems[0]));
            Assert.AreEqual(widgetY - 2f - 5f - 2f - 5f, Y(shop.offerItems[0]));
            Assert.AreEqual(-1f - (widgetY - 18f) - 1f, shop.scrollArea.ContentLength, 0.0001f);
        }

        // The offers view builds no boosters; offline the store lists no offer.
        [TestCase(0, 2, false, true, -6f)]
        [TestCase(0, 0, false, false, 0f)]
        [TestCase(1, 0, true, false, 0f)]
        public void AHeaderShowsOnlyAboveTheRowsOfItsSection(int boosters, int offers, bool boosterHeader,
                                                            bool offerHeader, float firstOfferY)
        {
            GiveLayout();
            shop.currencyItems = new List<Transform>();
            shop.premiumItems = new List<Transform>();
            shop.boosterItems = Widgets("booster", boosters);
            shop.offerItems = Widgets("offer", offers);
            shop.Layout(false);
            Assert.AreEqual(boosterHeader, shop.firstCurrencyHeader.gameObject.activeSelf);
            Assert.AreEqual(offerHeader, shop.offersHeader.gameObject.activeSelf);
            if (offers > 0)
                Assert.AreEqual(firstOfferY, Y(shop.offerItems[0]));
        }

        [Test]
        public void TheCompactLayoutPlacesOnlyTheOffersFromTheirOwnAnchor()
        {
            GiveLayout();
            shop.compactAnchor = Part("compact anchor").transform;
            shop.compactAnchor.localPosition = new Vector3(-4f, 10f, 2f);
            shop.Layout(true);
            Assert.AreEqual(new Vector3(-4f, 10f, 2f), shop.offerItems[0].localPosition);
            Assert.AreEqual(new Vector3(-4f, 8f, 2f), shop.offerItems[1].localPosition);
            Assert.AreEqual(0f, Y(shop.currencyItems[0]));
            Assert.AreEqual(0f, Y(shop.boosterItems[0]));
            Assert.AreEqual(0f, Y(shop.offersHeader));
            Assert.AreEqual(4f - 1f, shop.scrollArea.ContentLength, 0.0001f);
        }

        [Test]
        public void WithoutItsOwnAnchorTheCompactLayoutStartsAtTheSectionAnchor()
        {
            GiveLayout();
            shop.Layout(true);
            Assert.AreEqual(new[] { -1f, -3f }, shop.offerItems.ConvertAll(Y).ToArray());
            Assert.AreEqual(0f, Y(shop.currencyItems[0]));
        }

        [Test]
        public void OpeningBuildsTheSpecialWidgetInTheFirstFrame()
        {
            GameObject prefab = objects.Make("item");
            GameObject special = objects.Make("special prefab");
            shop.sectionAnchor = Part("anchor").transform;
            shop.specialContainer = Part("special container").transform;
            shop.StartCoroutine(shop.OpenRoutine(prefab, ShopScreen.CurrencySection, special));
            Assert.IsNotNull(shop.specialWidget);
            Assert.AreEqual(ShopScreen.SpecialWidgetName, shop.specialWidget.name);
            Assert.AreSame(shop.specialContainer, shop.specialWidget.parent);
        }

        // Only the offers view, which has nothing else to show, notes that
        // none is on sale; a row laid out later takes the note away.
        [TestCase(ShopScreen.OffersSection, true)]
        [TestCase(ShopScreen.CurrencySection, false)]
        public void TheOffersViewWithNoneOnSaleSaysSo(string section, bool noted)
        {
            shop.sectionAnchor = Part("anchor").transform;
            shop.noOffersNote = Part("no offers");
            shop.noOffersNote.SetActive(false);
            shop.StartCoroutine(shop.OpenRoutine(objects.Make("item"), section));
            Frames.Run(5);
            Assert.AreEqual(noted, shop.noOffersNote.activeSelf);
            shop.offerItems = Widgets("offer", 1);
            shop.Layout(false);
            Assert.IsFalse(shop.noOffersNote.activeSelf);
        }

        [Test]
        public void OpeningTheOffersSectionBuildsNoSpecialWidget()
        {
            shop.sectionAnchor = Part("anchor").transform;
            shop.StartCoroutine(shop.OpenRoutine(objects.Make("item"), ShopScreen.OffersSection, objects.Make("special prefab")));
            Frames.Run(5);
            Assert.IsNull(shop.specialWidget);
        }
    }
}
