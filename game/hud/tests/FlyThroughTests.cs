using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class FlyThroughTests
    {
        readonly TestObjects objects = new TestObjects();
        FlyThrough fly;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            fly = objects.Make("fly").AddComponent<FlyThrough>();
            fly.mover = objects.Make("mover");
            fly.from = objects.Make("from");
            fly.to = objects.Make("to");
            fly.to.transform.position = new Vector3(10f, 0f, 0f);
            fly.endObject = objects.Make("end");
            fly.endObject.SetActive(false);
            fly.endPanel = objects.Make("panel").AddComponent<MenuButton>();
            fly.endDelay = 0.1f;
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            TouchQuery.TouchEnabled = true;
        }

        GameObject AddItem(float length)
        {
            GameObject shown = objects.Make("item" + fly.items.Count);
            shown.SetActive(false);
            fly.items.Add(new FlyThrough.TimedItem { shown = shown, length = length });
            return shown;
        }

        [Test]
        public void ItemsComeOneAtATimeAsThePlayerMovesOnWhileTheMoverGlides()
        {
            GameObject first = AddItem(0.5f);
            GameObject second = AddItem(0.5f);
            fly.Begin();
            Assert.AreEqual(1f, fly.duration);
            TouchQuery.TouchEnabled = false;
            Frames.Run(10);
            Assert.IsTrue(TouchQuery.TouchEnabled, "the player can always move on");
            Assert.IsTrue(first.activeSelf);
            Assert.IsFalse(second.activeSelf, "waits for the player, not the clock");
            Assert.That(fly.mover.transform.position.x, Is.GreaterThan(1f).And.LessThan(5f));

            fly.Advance();
            Frames.Run(2);
            Assert.IsFalse(first.activeSelf);
            Assert.IsTrue(second.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => fly.endObject.activeSelf, 30));

            fly.endPanel.onFireLinked(fly.endPanel);
            Assert.IsTrue(fly.stop);
            Assert.IsFalse(second.activeSelf);
        }

        [Test]
        public void TheEndPanelKeepsWhatJoinedItBeforeAndIsJoinedOnce()
        {
            var order = new System.Collections.Generic.List<string>();
            fly.endPanel.onFireLinked += b => order.Add("click");
            AddItem(0f);
            fly.Begin();
            Assert.IsTrue(Frames.RunUntil(() => fly.endObject.activeSelf, 20));
            fly.StopAllCoroutines();
            fly.endObject.SetActive(false);
            fly.Begin();
            Assert.IsTrue(Frames.RunUntil(() => fly.endObject.activeSelf, 20));

            fly.endPanel.onFireLinked(fly.endPanel);
            CollectionAssert.AreEqual(new[] { "click" }, order, "an earlier joiner keeps its handler, called once");
            Assert.AreEqual(-1f, fly.items[0].time, "the fly-through's own handler ran too");
            Assert.AreEqual(2, fly.endPanel.onFireLinked.GetInvocationList().Length, "the fly-through joined once");

            MenuButton panel = fly.endPanel;
            Object.DestroyImmediate(fly);
            Assert.AreEqual(1, panel.onFireLinked.GetInvocationList().Length, "a destroyed fly-through leaves the panel");
        }

        [Test]
        public void AZeroDurationSkipsTheMovementAndGoesToTheEndPause()
        {
            GameObject only = AddItem(0f);
            fly.Begin();
            Frames.Run(2);
            Assert.IsFalse(fly.endObject.activeSelf, "the end pause runs first");
            Assert.IsTrue(Frames.RunUntil(() => fly.endObject.activeSelf, 20));
            Assert.AreEqual(Vector3.zero, fly.mover.transform.position);
            Assert.IsFalse(only.activeSelf);
        }
    }
}
