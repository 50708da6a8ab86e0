using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The duel race's full-screen overlay fades, on a host with the GUI
    // module (the overlay is a GUI texture).
    [TestFixture]
    public class DuelOverlayFadeTests
    {
        const float Step = 0.02f;
        readonly TestObjects made = new TestObjects();
        readonly List<string> fades = new List<string>();

        [SetUp]
        public void Begin()
        {
            EventBus.AddListener(RaceSession.FadeFinishedEvent, this, p => fades.Add(RaceSession.FadeFinishedEvent));
        }

        [TearDown]
        public void End()
        {
            EventBus.RemoveListenersOf(this);
            made.DestroyAll(true);
        }

        static int FramesUntil(System.Func<bool> done, int limit)
        {
            int frames = 0;
            while (!done() && frames < limit)
            {
                SceneProbe.LoopRunFrames(1, Step);
                ++frames;
            }
            return frames;
        }

        // Each frame closes a twentieth of the gap on the way in, a tenth on
        // the way out.
        [Test]
        public void TheOverlayFadesTakeTheirFrameCounts()
        {
            DuelRaceController duel = made.Make("duel").AddComponent<DuelRaceController>();
            duel.overlay = made.Make("overlay").AddComponent<GUITexture>();
            Assert.IsNotNull(duel.overlay, "a GUI texture");
            // The controller's start fades the overlay out after 0.1 s.
            duel.overlay.color = new Color(0.5f, 0.5f, 0.5f, 0f);
            SceneProbe.LoopRunFrames(10, Step);
            Assert.IsFalse(duel.overlayFading);

            duel.StartCoroutine(duel.FadeInOverlay());
            int inFrames = 1 + FramesUntil(() => duel.overlay.color.a >= 0.99f, 200);
            Assert.That(inFrames, Is.InRange(89, 91));
            SceneProbe.LoopRunFrames(2, Step);
            Assert.AreEqual(1.0f, duel.overlay.color.a);
            Assert.IsTrue(duel.overlayFading, "only the fade-out clears the flag");

            duel.StartCoroutine(duel.FadeOutOverlay(0f));
            int outFrames = FramesUntil(() => duel.overlay.color.a <= 0.01f, 200);
            Assert.That(outFrames, Is.InRange(43, 46));
            SceneProbe.LoopRunFrames(2, Step);
            Assert.AreEqual(0f, duel.overlay.color.a);
            Assert.IsFalse(duel.overlayFading);
            CollectionAssert.IsEmpty(fades, "the overlay announces nothing");
        }

        // A transport that starts and sends nothing: the session waits.
        sealed class SilentPeer : IBluetoothNative
        {
            public void StartWithPeerPicker(string sessionIdentifier) { }
            public void SetChooserTexts(string title, string nearby, string cancel, string gone, string ok) { }
            public void Stop() { }
            public void Send(byte[] bytes, int mode) { }
            public byte[] NextMessage() { return null; }
        }

        static System.Collections.IEnumerator WhileTrue(System.Func<bool> holds)
        {
            while (holds())
                yield return null;
        }

        float DarkestUntil(DuelRaceController duel, System.Func<bool> done)
        {
            float darkest = 0f;
            FramesUntil(() =>
            {
                darkest = Mathf.Max(darkest, duel.overlay.color.a);
                return done();
            }, 400);
            return darkest;
        }

        // The menu's second button covers the race to host, then uncovers it
        // to wait for the other player under the looking notice; once they
        // meet the lobby shows over the duel, still uncovered, and the other
        // player lost there gives the duel's menu back: the race is never
        // left dark with no way out.
        [Test]
        public void HostingCoversTheRaceThenWaitsUncoveredAndTheLobbyShowsOverTheDuel()
        {
            Bluetooth.Native = new SilentPeer();
            MultiplayerSessionStarter.StartTransport = session => Bluetooth.StartWithPeerPicker(session, false);
            // The looking notice stays until the game closes it.
            bool noticeOpen = false;
            DuelRaceController duel = null;
            EventBus.AddListener(PopupEvents.ClosePanelsOfKind, this, p => noticeOpen = false);
            ScreenPopups.Show = (request, at) =>
            {
                noticeOpen = true;
                return duel.StartCoroutine(WhileTrue(() => noticeOpen));
            };
            LobbyServices.Send = (name, value) => { };
            LobbyServices.DeliverMessages = deliver => { };
            MultiplayerState.LocalPlayerIndex = 1;
            try
            {
                GameObject holder = made.Make("duel");
                duel = holder.AddComponent<DuelRaceController>();
                duel.hostEntry = holder.AddComponent<TwoDeviceRaceMenu>();
                duel.hostEntry.begunByOwner = true;
                duel.overlay = made.Make("overlay").AddComponent<GUITexture>();
                duel.overlay.color = new Color(0f, 0f, 0f, 0f);
                SceneProbe.LoopRunFrames(10, Step);
                Assert.IsTrue(duel.LeaveShown, "the leave button before hosting");

                duel.OnSecondChoice();
                Assert.AreEqual(1f, DarkestUntil(duel, () => duel.hostingSession), "hosting covers the race first");
                SceneProbe.LoopRunFrames(2, Step);
                Assert.AreEqual(0f, duel.overlay.color.a, "and then uncovers it to wait");
                Assert.IsFalse(duel.overlayFading);
                Assert.IsTrue(duel.secondChoice, "the host's choice stays taken while it waits");
                Assert.IsFalse(duel.ChoicesShown);

                EventBus.Broadcast(BluetoothRaceLink.SelectionAEvent, "rider");
                EventBus.Broadcast(BluetoothRaceLink.SelectionBEvent, "board");
                Assert.IsTrue(TwoDeviceRaceMenu.LobbyOpen);
                // Longer than a fade-in takes (about 90 frames).
                Assert.AreEqual(0f, DarkestUntil(duel, () => false), "the lobby shows over the duel as it is, uncovered");
                Assert.IsFalse(duel.overlayFading);
                Assert.IsFalse(duel.LeaveShown);
                Assert.IsFalse(duel.ChoicesShown, "nor are the duel's buttons drawn under the lobby");

                EventBus.Broadcast(BluetoothRaceLink.PeerLostEvent);
                SceneProbe.LoopRunFrames(3, Step);
                Assert.AreEqual(0f, duel.overlay.color.a, "still uncovered once the other player is lost");
                Assert.IsTrue(duel.ChoicesShown, "the duel's menu is back");
                Assert.IsTrue(duel.LeaveShown, "and its leave button");
            }
            finally
            {
                Bluetooth.Stop();
                Bluetooth.Native = null;
                GameObject starter = GameObject.Find(TwoDeviceRaceMenu.StarterName);
                if (starter != null)
                    Object.Destroy(starter);
                MultiplayerState.LocalPlayerIndex = 0;
                MultiplayerSessionStarter.StartTransport = session => MultiplayerStart.StartMultiplayer(MultiplayerMode.Bluetooth, session);
                ScreenPopups.Reset();
                EventBus.RemoveListenersOf(this);
            }
        }
    }
}
