using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The tutorial's banner and pointer over a paused race are out of sight
    // while the pause menu stands, and back as they were once it goes.
    [TestFixture]
    public class PausedHintsSceneTests
    {
        readonly TestObjects made = new TestObjects();

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
        }

        MeshRenderer Drawn(string name, Transform parent)
        {
            GameObject part = made.Make(name);
            part.transform.parent = parent;
            part.AddComponent<MeshFilter>();
            return part.AddComponent<MeshRenderer>();
        }

        [Test]
        public void TheHintsAreHiddenUnderTheMenuAndComeBackAsTheyWere()
        {
            GameObject bubble = made.Make("hint bubble");
            bubble.AddComponent<HintBubble>();
            MeshRenderer backing = Drawn("backing", bubble.transform);
            MeshRenderer text = Drawn("text", bubble.transform);
            MeshRenderer button = Drawn("continue button", bubble.transform);
            button.enabled = false;
            GameObject pointer = made.Make("hint pointer");
            pointer.AddComponent<HintPointer>();
            MeshRenderer arrow = Drawn("arrow", pointer.transform);
            MeshRenderer road = Drawn("road", null);

            var hints = new PausedHints();
            hints.Hide();
            Assert.IsFalse(backing.enabled, "the banner's backing");
            Assert.IsFalse(text.enabled, "the banner's text");
            Assert.IsFalse(arrow.enabled, "the pointer");
            Assert.IsTrue(road.enabled, "what is no hint stays");

            hints.Show();
            Assert.IsTrue(backing.enabled && text.enabled && arrow.enabled, "back with the race");
            Assert.IsFalse(button.enabled, "a part hidden before the pause stays hidden");

            // A hint that ends under the menu stays gone; the others come back.
            hints.Hide();
            Object.DestroyImmediate(pointer);
            hints.Show();
            Assert.IsTrue(backing.enabled && text.enabled);
        }
    }
}
