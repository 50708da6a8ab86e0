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
