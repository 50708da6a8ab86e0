using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class GuiTakenTouchesTests
    {
        static Touch At(int finger, TouchPhase phase)
        {
            return TestTouches.Make(finger, 10f * (finger + 1), 20f, phase);
        }

        // A tap on a GUI button: the press used by the GUI, the finger held, then lifted.
        [Test]
        public void AFingerTheGuiTookStaysHiddenFromItsPressToItsRelease()
        {
            var hand = new GuiTakenTouches();
            Assert.IsEmpty(hand.Step(new[] { At(0, TouchPhase.Began) }, true, true));
            Assert.IsTrue(hand.PointerTaken);
            Assert.IsEmpty(hand.Step(new[] { At(0, TouchPhase.Stationary) }, false, true));
            Assert.IsEmpty(hand.Step(new[] { At(0, TouchPhase.Moved) }, false, true));
            Assert.IsTrue(hand.PointerTaken, "the mouse the finger drives is the GUI's too");
            Assert.IsEmpty(hand.Step(new[] { At(0, TouchPhase.Ended) }, true, false));
            Assert.IsFalse(hand.PointerTaken);

            // The next tap the GUI leaves alone reaches the game, the same finger id or not.
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f) }, hand.Step(new[] { At(0, TouchPhase.Began) }, false, true));
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f) }, hand.Step(new[] { At(0, TouchPhase.Ended) }, false, false));
        }

        [Test]
        public void OnlyTheFingerThatCameDownWithTheGuisPressIsTaken()
        {
            var hand = new GuiTakenTouches();
            // The game's finger is down first; the GUI takes the second.
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f) }, hand.Step(new[] { At(0, TouchPhase.Began) }, false, true));
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f) },
                hand.Step(new[] { At(0, TouchPhase.Stationary), At(1, TouchPhase.Began) }, true, true));
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f) },
                hand.Step(new[] { At(0, TouchPhase.Stationary), At(1, TouchPhase.Stationary) }, false, true));
            // The taken finger vanishes without an end seen: a new finger 1 is the game's.
            hand.Step(new[] { At(0, TouchPhase.Stationary) }, false, true);
            CollectionAssert.AreEqual(new[] { new Vector2(10f, 20f), new Vector2(20f, 20f) },
                hand.Step(new[] { At(0, TouchPhase.Stationary), At(1, TouchPhase.Began) }, false, true));
        }
    }
}
