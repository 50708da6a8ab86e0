using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A screen whose link handler takes the pressed toolkit item.
    public sealed class LinkReceiver : MonoBehaviour
    {
        public readonly List<UIItem> received = new List<UIItem>();

        public void OnLink(UIItem item)
        {
            received.Add(item);
        }
    }

    public class MenuButtonMessageTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        MenuButtonMessage Sender(string name, LinkReceiver target, string message)
        {
            GameObject button = objects.Make(name);
            button.AddComponent<UIItem>();
            button.AddComponent<MenuButton>();
            MenuButtonMessage sender = button.AddComponent<MenuButtonMessage>();
            sender.target = target;
            sender.message = message;
            return sender;
        }

        [Test]
        public void EachPressSendsTheNamedHandlerTheButtonsItemOnce()
        {
            LinkReceiver screen = objects.Make("links").AddComponent<LinkReceiver>();
            MenuButtonMessage sender = Sender("website", screen, "OnLink");
            Frames.Run(1);
            MenuButton button = sender.GetComponent<MenuButton>();
            button.Fire(SequencePlayer.ReleaseClipName);
            CollectionAssert.AreEqual(new[] { sender.GetComponent<UIItem>() }, screen.received);
            button.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(2, screen.received.Count);
        }

        // A button with no screen or no message is named once and sends nothing.
        [TestCase(false, "OnLink")]
        [TestCase(true, "")]
        public void AButtonMissingItsScreenOrMessageIsNamedOnce(bool withScreen, string message)
        {
            LinkReceiver screen = objects.Make("links").AddComponent<LinkReceiver>();
            MenuButtonMessage sender = Sender("support", withScreen ? screen : null, message);
            Frames.Run(1);
            sender.GetComponent<MenuButton>().Fire(SequencePlayer.ReleaseClipName);
            CollectionAssert.IsEmpty(screen.received);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "MenuButtonMessage: the support button has no screen or message to send"));
        }
    }
}
