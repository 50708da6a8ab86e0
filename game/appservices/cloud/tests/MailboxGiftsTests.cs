using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's reading of its cloud mailbox: gifts granted once, shown and
    // erased; other messages left alone.
    [TestFixture]
    public class MailboxGiftsTests
    {
        readonly List<string> granted = new List<string>();
        readonly List<string> shown = new List<string>();
        readonly List<string> erased = new List<string>();
        bool grants;
        bool inCloud;
        GameObject host;
        MailboxGifts gifts;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            PlayerPrefs.DeleteAll();
            granted.Clear();
            shown.Clear();
            erased.Clear();
            grants = true;
            MailboxGifts.SignedIn = () => false;
            MailboxGifts.Grant = product => { granted.Add(product); return grants; };
            MailboxGifts.ShowPopup = text => shown.Add(text);
            MailboxGifts.PopupReady = () => true;
            MailboxGifts.Localize = key => "[" + key + "]";
            MailboxGifts.Erase = (id, done, refused) => { erased.Add(id); done(); };
            inCloud = true;
            MailboxGifts.SaveInCloud = () => inCloud;
            host = new GameObject("mailbox");
            gifts = host.AddComponent<MailboxGifts>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.DestroyImmediate(host);
            MailboxGifts.SaveInCloud = () => CloudSaveSwitch.SaveInCloud();
            MailboxGifts.PopupReady = () => SingletonBehaviour<PopupManager>.Exists;
            PlayerPrefs.DeleteAll();
            FoundationFixture.Reset();
        }

        static MailboxMessage Message(string id, string content)
        {
            var message = new MailboxMessage(content);
            message.messageId = id;
            return message;
        }

        // content, a gift, its id, its product
        [TestCase("{\"gift\":\"g-1\",\"product\":\"coins.pack\"}", true, "g-1", "coins.pack")]
        [TestCase("{\"gift\":\"g-1\"}", false, null, null)]
        [TestCase("{\"product\":\"coins.pack\"}", false, null, null)]
        [TestCase("{\"gift\":\"\",\"product\":\"coins.pack\"}", false, null, null)]
        [TestCase("[\"g-1\",\"coins.pack\"]", false, null, null)]
        [TestCase("hello there", false, null, null)]
        [TestCase("", false, null, null)]
        public void AGiftNamesItselfAndAProduct(string content, bool gift, string giftId, string productId)
        {
            string id, product;
            Assert.AreEqual(gift, MailboxGifts.ReadGift(Message("m1", content), out id, out product));
            if (gift)
            {
                Assert.AreEqual(giftId, id);
                Assert.AreEqual(productId, product);
            }
        }

        [Test]
        public void AGiftIsGrantedShownAndErasedOnce()
        {
            gifts.OnMessagesReceived(new List<MailboxMessage> {
                Message("m1", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}"),
                Message("m2", "a note from a friend") });
            CollectionAssert.AreEqual(new[] { "coins.pack" }, granted);
            CollectionAssert.AreEqual(new[] { "[" + MailboxGifts.ReceivedKey + "]" }, shown);
            CollectionAssert.AreEqual(new[] { "m1" }, erased, "the note stays in the inbox");

            // Listed again (its erasure lost, or on a later start): erased only.
            gifts.OnMessagesReceived(new List<MailboxMessage> { Message("m7", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}") });
            Assert.AreEqual(1, granted.Count);
            Assert.AreEqual(1, shown.Count);
            CollectionAssert.AreEqual(new[] { "m1", "m7" }, erased);
        }

        // Erased before its save reached the cloud, a gift would be lost to
        // a choice of the cloud's copy.
        [Test]
        public void AGiftLeavesTheInboxOnlyOnceItsSaveIsInTheCloud()
        {
            inCloud = false;
            Frames.Run(1);
            Assert.IsTrue(gifts.Receive(Message("m1", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}")));
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "coins.pack" }, granted);
            CollectionAssert.IsEmpty(erased);
            gifts.Receive(Message("m1", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}"));
            inCloud = true;
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "m1" }, erased, "erased once");
            Assert.AreEqual(0, gifts.WaitingCount);
        }

        // A gift that comes before the menu's popup manager is there is shown
        // once it is, not dropped.
        [Test]
        public void AGiftBeforeThePopupManagerIsShownOnceItIsThere()
        {
            bool ready = false;
            MailboxGifts.PopupReady = () => ready;
            Frames.Run(1);
            gifts.Receive(Message("m1", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}"));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "coins.pack" }, granted);
            CollectionAssert.IsEmpty(shown);
            ready = true;
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "[" + MailboxGifts.ReceivedKey + "]" }, shown, "shown once");
        }

        [Test]
        public void TakingTheCloudsCopyGrantsAWaitingGiftAgain()
        {
            inCloud = false;
            Frames.Run(1);
            gifts.Receive(Message("m1", "{\"gift\":\"g-1\",\"product\":\"coins.pack\"}"));
            EventBus.Broadcast(ConflictHandler.DataReloadedEvent);
            CollectionAssert.AreEqual(new[] { "coins.pack", "coins.pack" }, granted, "into the save taken from the cloud");
            Assert.AreEqual(1, shown.Count);
            inCloud = true;
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "m1" }, erased);
            EventBus.Broadcast(ConflictHandler.DataReloadedEvent);
            Assert.AreEqual(2, granted.Count, "an erased gift is not granted again");
        }

        [Test]
        public void AGiftThatGaveNothingStaysInTheInbox()
        {
            grants = false;
            Assert.IsFalse(gifts.Receive(Message("m1", "{\"gift\":\"g-2\",\"product\":\"none\"}")));
            CollectionAssert.IsEmpty(shown);
            CollectionAssert.IsEmpty(erased);
            grants = true;
            Assert.IsTrue(gifts.Receive(Message("m1", "{\"gift\":\"g-2\",\"product\":\"none\"}")), "a later read may grant it");
            Assert.AreEqual(2, granted.Count);
            Assert.AreEqual(1, shown.Count);
        }
    }
}
