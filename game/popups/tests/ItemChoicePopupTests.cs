using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Stands in for the choice-card controller: keeps the three callbacks.
    public sealed class ChoiceCardsStandIn : IChoiceCards
    {
        public TrackObject shown;
        public Action<string> choose, watchVideo, buy;

        public void Show(TrackObject trackObject, Action<string> choose, Action<string> watchVideo, Action<string> buy)
        {
            shown = trackObject;
            this.choose = choose;
            this.watchVideo = watchVideo;
            this.buy = buy;
        }
    }

    [TestFixture]
    public class ItemChoicePopupTests : PopupTest
    {
        ChoiceCardsStandIn cards;
        TrackObject trackObject;

        [SetUp]
        public void BeginChoice()
        {
            PopupServices.Reset();
            cards = new ChoiceCardsStandIn();
            PopupServices.ChoiceCards = cards;
            ItemChoicePopup.chosenVariants.Clear();
            PopupKit.FirstTable("'r1': { 'variants': { 'red': 'r1_red', 'blue': 'r1_blue' } }, 'r2': { 'variants': { 'green': 'r2_green' } }");
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false).Add(0, "r2", false);
            trackObject = new TrackObject { id = "stall", itemIds = new List<string> { "r1", "r2" } };
        }

        [TearDown]
        public void EndChoice()
        {
            PopupServices.Reset();
            ItemChoicePopup.chosenVariants.Clear();
            GameDataTables.Reset();
        }

        [Test]
        public void AnItemWithoutARememberedVariantTakesItsRecordsFirst()
        {
            SaveManager.Data.AddItemVariant(0, "r1", "blue", true, true, false);
            ItemChoicePopup.FillChosenVariants();
            Assert.AreEqual("blue", ItemChoicePopup.GetVariantFor("r1"));
            Assert.AreEqual("green", ItemChoicePopup.GetVariantFor("r2"));
            Assert.IsNull(ItemChoicePopup.GetVariantFor("unknown"));
        }

        [Test]
        public void TheCloseRequestEventDismissesThePopup()
        {
            TemplateDescriptor descriptor = Descriptor<ItemChoicePopup>(trackObject);
            manager.Show(descriptor);
            Assert.AreSame(trackObject, cards.shown);
            EventBus.Broadcast(ItemChoicePopup.CloseRequestEvent);
            Assert.IsTrue(Frames.RunUntil(() => descriptor.result != 0));
            Assert.AreEqual(2, descriptor.result);
        }

        [Test]
        public void ChoosingALockedItemKeepsThePopupOpenAndAnOwnedOneCloses()
        {
            var popup = objects.Make("choice").AddComponent<ItemChoicePopup>();
            popup.SetArguments(new EventPayload(new object[] { trackObject }));
            var selections = new List<string>();
            EventBus.AddListener(ItemChoicePopup.SelectionChangedEvent, this, p => selections.Add(p.Get<string>(0) + "/" + p.Get<string>(1)));

            cards.choose("r2");
            Assert.IsFalse(popup.accepted || popup.dismissed, "locked: the content popup is asked for instead");
            Assert.AreEqual("r2", SaveManager.Data.GetSelectedItemId(0));

            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, false, true, false);
            cards.choose("r1");
            Assert.IsTrue(popup.accepted);
            CollectionAssert.AreEqual(new[] { "r2/green", "r1/red" }, selections);
        }

        // A locked rider looked at and left locked: the rider the player had
        // is selected again once the popup that offered it has closed.
        [Test]
        public void ALockedItemLeftLockedGivesTheSelectionBack()
        {
            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, false, true, false);
            SaveManager.Data.SetSelectedItemId(0, "r1");
            var popup = objects.Make("choice").AddComponent<ItemChoicePopup>();
            popup.SetArguments(new EventPayload(new object[] { trackObject }));
            var selections = new List<string>();
            EventBus.AddListener(ItemChoicePopup.SelectionChangedEvent, this, p => selections.Add(p.Get<string>(0)));

            cards.choose("r2");
            Assert.IsTrue(Frames.RunUntil(() => selections.Count == 2));
            Assert.AreEqual("r1", SaveManager.Data.GetSelectedItemId(0));
            Assert.IsTrue(SaveManager.Data.IsSelectedItemUnlocked(0));
            CollectionAssert.AreEqual(new[] { "r2", "r1" }, selections);
            Assert.IsFalse(popup.accepted || popup.dismissed, "the choice stays open");
        }

        [Test]
        public void BuyingGrantsTheItemOnceThenChoosesIt()
        {
            GameConfig.AddIfAbsent(OfferFlows.UnlockAmountKey, "1");
            var popup = objects.Make("choice").AddComponent<ItemChoicePopup>();
            popup.SetArguments(new EventPayload(new object[] { trackObject }));
            cards.buy("r1");
            Assert.IsTrue(Frames.RunUntil(() => popup.accepted));
            Assert.AreEqual(1, SaveManager.Data.FindOwnedItem(0, "r1").count);
            Assert.AreEqual("r1", SaveManager.Data.GetSelectedItemId(0));
        }
    }
}
