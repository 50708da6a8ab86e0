using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class ItemPreviewButtonTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> events = new List<string>();
        ScriptedPopups popups;
        bool shopReady;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            popups = new ScriptedPopups();
            events.Clear();
            shopReady = true;
            ItemPreviewButton.ShopReady = () => shopReady;
            EventBus.AddListener(ItemPreviewButton.MenuPopupEvent, this, p => events.Add("popup " + p.Get<bool>(0)));
            EventBus.AddListener(ItemPreviewButton.MenuCoveredEvent, this, p => events.Add("covered"));
            EventBus.AddListener(ItemPreviewButton.MenuUncoveredEvent, this, p => events.Add("uncovered"));
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            ScreenPopups.Reset();
            ItemPreviewButton.ShopReady = () => ShopPurchasableManager.Instance.GetLoadResponse().done;
        }

        ItemPreviewButton Button(bool contentShown)
        {
            GameObject host = objects.Make("preview button");
            host.SetActive(false);
            ItemPreviewButton button = host.AddComponent<ItemPreviewButton>();
            button.button = objects.Make("press").AddComponent<UIItem>();
            button.busyMarker = objects.Make("busy");
            button.content = objects.Make("content");
            button.content.SetActive(contentShown);
            host.SetActive(true);
            Frames.Run(1);
            return button;
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AButtonMadeWhileTheShopIsReadyNeverWaits(bool contentShown)
        {
            ItemPreviewButton button = Button(contentShown);
            Assert.IsFalse(button.busyMarker.activeSelf);
            Assert.AreEqual(contentShown, button.content.activeSelf, "its content is left as it was");
        }

        [Test]
        public void TheContentWaitsForTheShop()
        {
            shopReady = false;
            ItemPreviewButton button = Button(true);
            Frames.Run(5);
            Assert.IsTrue(button.busyMarker.activeSelf);
            Assert.IsFalse(button.content.activeSelf);
            shopReady = true;
            Frames.Run(1);
            Assert.IsFalse(button.busyMarker.activeSelf);
            Assert.IsTrue(button.content.activeSelf);
        }

        [Test]
        public void APressOpensThePreviewOfTheSelectedBoardAndStaysBusyUntilItCloses()
        {
            SaveManager.Data.SetSelectedItemId(1, "board_b");
            ItemPreviewButton button = Button(true);
            button.button.Click();
            Assert.IsTrue(button.busyMarker.activeSelf);
            Assert.AreEqual(1, popups.Count);
            CollectionAssert.AreEqual(new object[] { "board_b" }, popups.Last.GetArguments());
            CollectionAssert.AreEqual(new[] { "popup True", "covered" }, events);

            popups.Answer(2);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "popup True", "covered", "uncovered", "popup False" }, events);
            Assert.IsTrue(button.busyMarker.activeSelf, "until the panel says it has closed");
            EventBus.Broadcast(ItemPreviewPanel.ClosedEvent);
            Assert.IsFalse(button.busyMarker.activeSelf);
        }
    }
}
