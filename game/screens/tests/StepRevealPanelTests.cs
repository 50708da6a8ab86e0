using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class StepRevealPanelTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<object> shownItems = new List<object>();
        StepRevealPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            shownItems.Clear();
            EventBus.AddListener(StepRevealElement.ShownEvent, this, p => shownItems.Add(p.Get<object>(0)));
            panel = objects.Make("step reveal").AddComponent<StepRevealPanel>();
            panel.banner = RevealFixture.Player(objects, "banner");
            panel.closing = objects.Make("closing");
            panel.closing.SetActive(false);
            panel.continueButton = objects.Make("continue").AddComponent<UIItem>();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        List<StepRevealElement> Offers(int count)
        {
            var offers = new List<StepRevealElement>();
            for (int i = 0; i < count; ++i)
            {
                StepRevealElement element = RevealFixture.Element<StepRevealElement>(objects, "offer" + i);
                element.item = "item" + i;
                offers.Add(element);
            }
            return offers;
        }

        void Press()
        {
            panel.continueButton.Click();
        }

        bool Idle()
        {
            return !panel.busy;
        }

        [Test]
        public void ThreeOffersAreRevealedOneAPressAndTheThirdPressCloses()
        {
            List<StepRevealElement> offers = Offers(3);
            panel.Setup(new List<StepRevealElement>(offers));
            Assert.IsTrue(Frames.RunUntil(() => panel.step == 1 && Idle()), "the opening reveals the first");
            CollectionAssert.AreEqual(new object[] { "item0" }, shownItems);
            Assert.IsTrue(panel.closing.activeSelf);

            Press();
            Assert.IsTrue(Frames.RunUntil(Idle));
            Assert.IsFalse(offers[0].gameObject.activeSelf);
            Assert.IsTrue(offers[1].gameObject.activeSelf);
            Press();
            Assert.IsTrue(Frames.RunUntil(Idle));
            CollectionAssert.AreEqual(new object[] { "item0", "item1", "item2" }, shownItems);
            CollectionAssert.AreEqual(new[] { offers[2] }, panel.offered);
            Assert.IsFalse(panel.dismissed);

            Press();
            Assert.IsTrue(panel.dismissed, "the press after the last closes the panel");
        }

        [Test]
        public void PressesWhileAStepRunsAreIgnored()
        {
            panel.Setup(Offers(2));
            Press();
            Assert.AreEqual(0, panel.step, "the opening is running");
            Assert.IsTrue(Frames.RunUntil(() => panel.step == 1 && Idle()));
            Press();
            Assert.IsTrue(panel.busy);
            Press();
            Press();
            Assert.IsTrue(Frames.RunUntil(Idle));
            Assert.AreEqual(2, panel.step);
            Assert.AreEqual(1, panel.offered.Count);
        }

        [Test]
        public void AnEmptyListClosesWhenTheOpeningEnds()
        {
            panel.Setup(new List<StepRevealElement>());
            Assert.IsFalse(panel.dismissed);
            Assert.IsTrue(Frames.RunUntil(() => panel.dismissed));
            Assert.AreEqual(0, panel.step);
        }
    }
}
