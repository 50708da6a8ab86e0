using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class ShopItemSubPanelTests
    {
        readonly TestObjects objects = new TestObjects();
        ScriptedPopups popups;
        ShopItemSubPanel panel;
        UIItem button;
        readonly List<object> requested = new List<object>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            popups = new ScriptedPopups();
            requested.Clear();
            ShopItemSubPanel.ItemPopupRequest = (item, text) =>
            {
                requested.Add(item);
                return new PopupKind29(item, text, false);
            };
            panel = objects.Make("shop item").AddComponent<ShopItemSubPanel>();
            button = objects.Make("button").AddComponent<UIItem>();
            panel.button = button;
            panel.itemGroup = objects.Make("group");
            panel.itemGroup.SetActive(false);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            ScreenPopups.Reset();
            ShopItemSubPanel.ItemPopupRequest = ShopItemSubPanel.RiderScreenRequest;
        }

        // A rider promoted from the panel's start: set up while it is new to
        // the player, passed over (the panel closes accepted) once owned.
        [TestCase(false)]
        [TestCase(true)]
        public void ThePanelPromotesItsRiderUnlessItIsOwned(bool owned)
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_mika", false);
            if (owned)
                Assert.IsNotNull(SaveManager.Data.AddItemVariant(0, "rider_mika", PlayerSaveData.DefaultVariantId, true, true, false));
            panel.promotedItemId = "rider_mika";
            Frames.Run(1);
            Assert.AreEqual(owned, panel.accepted);
            Assert.AreEqual(!owned, panel.itemGroup.activeSelf);
            Assert.AreEqual(owned ? null : "rider_mika", panel.action != null ? panel.action.itemId : null);
        }

        [Test]
        public void ASecondSetUpLeavesOneHandlerForTheLatestItem()
        {
            panel.SetupItem("Board_A");
            panel.SetupItem("Board_B");
            Assert.IsTrue(panel.itemGroup.activeSelf);

            button.Click();
            CollectionAssert.AreEqual(new object[] { "Board_B" }, requested);
            Assert.AreEqual(1, popups.Count);
            Assert.AreEqual(string.Empty, popups.TextOf(0, 1), "the item and an empty text");
        }

        [Test]
        public void APictureTheSpriteLacksIsNamedAndTheButtonStillWorks()
        {
            panel.itemSprite = objects.Make("picture").AddComponent<ToolkitSprite>();
            LogProbe.LogStart();
            panel.SetupItem("Rider_Mika");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "ShopItemSubPanel: no picture shop_item_rider_mika for Rider_Mika"));
            button.Click();
            CollectionAssert.AreEqual(new object[] { "Rider_Mika" }, requested);
        }

        [Test]
        public void ByDefaultThePressOpensTheRiderScreenAtTheItem()
        {
            ShopItemSubPanel.ItemPopupRequest = ShopItemSubPanel.RiderScreenRequest;
            panel.SetupItem("rider_mika");
            button.Click();
            Assert.AreEqual(1, popups.Count);
            var request = (MenuPopupRequest)popups.shown[0];
            Assert.AreEqual(RiderMenuButton.RiderScreenPrefab, request.PrefabName);
            CollectionAssert.AreEqual(new object[] { "rider_mika", string.Empty }, request.GetArguments());
        }

        [Test]
        public void EachPressOpensItsOwnPopupAndTheClosedOneAcceptsThePanel()
        {
            panel.SetupItem("board_c");
            button.Click();
            button.Click();
            Assert.AreEqual(2, popups.Count, "nothing holds back a second press");
            Assert.IsFalse(panel.accepted);

            popups.Answer(2);
            Assert.IsTrue(Frames.RunUntil(() => panel.accepted), "any close of the item popup accepts the panel");
        }
    }
}
