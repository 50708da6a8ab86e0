using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ItemCarouselTests
    {
        readonly TestObjects made = new TestObjects();
        ItemCarousel carousel;
        Vector2? finger;

        bool ScriptedTouch(out Vector2 point)
        {
            point = finger ?? default(Vector2);
            return finger.HasValue;
        }

        [SetUp]
        public void Begin()
        {
            ItemCarousel.WorldTouch = ScriptedTouch;
            finger = null;
            carousel = made.Make("carousel").AddComponent<ItemCarousel>();
            carousel.activeAround = 20;
        }

        [TearDown]
        public void End()
        {
            ItemCarousel.WorldTouch = MenuTestServices.EngineWorldTouch;
            made.DestroyAll(false);
            Frames.Run(1);
            MenuControllerServices.Current = null;
        }

        void AddItems(int count)
        {
            for (int i = 0; i < count; ++i)
                carousel.AddItem(made.Make("item" + i).transform, "payload" + i);
        }

        // Holds the finger at each x in turn for one frame.
        void Drag(params float[] xs)
        {
            foreach (float x in xs)
            {
                finger = new Vector2(x, 0f);
                Frames.Run(1);
            }
        }

        [Test]
        public void SmallMovesNeverScrollAndLargeOnesAtMostOneSpacingAFrame()
        {
            AddItems(10);
            carousel.elasticEnds = false;
            carousel.stopSpeed = 1000f;
            Drag(0f, -1f, -2f, -3f);
            Assert.AreEqual(0f, carousel.scrollOffset);
            Drag(-500f);
            Assert.AreEqual(-carousel.spacing, carousel.scrollOffset, 1e-4f);
            Drag(-510f);
            Assert.AreEqual(-carousel.spacing - 10f, carousel.scrollOffset, 1e-4f);
        }

        [Test]
        public void ASingleItemIsPulledBackToZeroFromEitherSide([Values(-150f, 150f)] float offset)
        {
            AddItems(1);
            carousel.scrollOffset = offset;
            Frames.Run(40);
            Assert.AreEqual(0f, carousel.scrollOffset, 1e-3f);
        }

        [Test]
        public void ColumnsAreRaisedToThreeAndRowsKeptWithinTheColumns()
        {
            carousel.visibleColumns = 1;
            carousel.rows = 9;
            Assert.AreEqual(3, carousel.VisibleColumns);
            Assert.AreEqual(3, carousel.visibleColumns);
            Assert.AreEqual(3, carousel.Rows);
            carousel.rows = 0;
            Assert.AreEqual(1, carousel.Rows);
        }

        [Test]
        public void ALayoutChangeResetsTheOffsetAndTheWindowEvenOnAShortRow()
        {
            AddItems(2);
            Frames.Run(1);
            carousel.scrollOffset = -100f;
            carousel.visibleColumns = 5;
            Frames.Run(1);
            Assert.AreEqual(0f, carousel.scrollOffset, 1e-4f);
            Assert.That(carousel.windowStart, Is.LessThan(2));
        }

        [Test]
        public void ADragBeyondAQuarterSpacingCancelsThePendingPresses()
        {
            AddItems(5);
            var services = new MenuControllerServices(null, null);
            MenuControllerServices.Current = services;
            var channel = new TouchChannel(null, "Menu", true);
            channel.pressedObject = made.Make("pressed button");
            services.channels.Add(channel);
            Drag(0f, -40f);
            Assert.IsNotNull(channel.pressedObject);
            Assert.IsFalse(carousel.WasDragged);
            Drag(-60f);
            Assert.IsNull(channel.pressedObject);
            Assert.IsTrue(carousel.WasDragged);
            finger = null;
            Frames.Run(1);
            Assert.IsFalse(carousel.WasDragged);
        }

        [Test]
        public void ATouchThatBeganOutsideTheAreaNeverScrolls()
        {
            AddItems(5);
            carousel.SetTouchArea(0f, 0f, 100f, 100f);
            Drag(-300f, -200f, -100f, -20f, 0f);
            Assert.AreEqual(0f, carousel.scrollOffset);
            Assert.IsFalse(carousel.IsTouching);
            finger = null;
            Frames.Run(1);
            Drag(0f, -30f);
            Assert.IsTrue(carousel.IsTouching);
            Assert.Less(carousel.scrollOffset, 0f);
        }

        [Test]
        public void TheCurrentItemChangesOnlyStrictlyWithinAQuarterSpacing()
        {
            AddItems(3);
            var payloads = new List<object>();
            carousel.onCurrentChanged = payloads.Add;
            carousel.elasticEnds = false;
            Frames.Run(1);
            Assert.AreEqual(0, carousel.CurrentIndex);
            CollectionAssert.AreEqual(new[] { "payload0" }, payloads);

            float quarter = carousel.spacing / 4f;
            carousel.scrollOffset = -(carousel.spacing - quarter);
            Frames.Run(1);
            Assert.AreEqual(0, carousel.CurrentIndex);
            carousel.scrollOffset = -(carousel.spacing - quarter + 0.01f);
            Frames.Run(1);
            Assert.AreEqual(1, carousel.CurrentIndex);
            CollectionAssert.AreEqual(new[] { "payload0", "payload1" }, payloads);
            Assert.IsTrue(carousel.ConsumeCurrentChange());
            Assert.IsFalse(carousel.ConsumeCurrentChange());
        }

        [Test]
        public void AChangeSendsTheSelectCommandWithThePayloadToTheOwner()
        {
            TestMenuScreen screen = made.Make("screen").AddComponent<TestMenuScreen>();
            carousel.transform.parent = screen.transform;
            carousel.selectCommand = 120;
            Frames.Run(1);
            Assert.AreSame(carousel, screen.Carousel);
            AddItems(3);
            carousel.SelectByName("item2");
            Frames.Run(1);
            Assert.AreEqual(2, carousel.CurrentIndex);
            Assert.AreEqual(-2 * carousel.spacing, carousel.scrollOffset, 1e-4f);
            CollectionAssert.AreEqual(new[] { 120 }, screen.commands);
            CollectionAssert.AreEqual(new object[] { "payload2" }, (object[])screen.arguments[0]);
            carousel.SelectByName("absent");
            Assert.AreEqual(2, carousel.CurrentIndex);
        }

        [Test]
        public void ItemsBeyondTheLimitStackThereButKeepRecedingAndShrinking()
        {
            AddItems(4);
            carousel.scaleCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            carousel.UpdateWindow(true);
            Transform third = carousel.pivots[2];
            Transform fourth = carousel.pivots[3];
            Assert.AreEqual(carousel.maxOffset, third.localPosition.x, 1e-4f);
            Assert.AreEqual(carousel.maxOffset, fourth.localPosition.x, 1e-4f);
            Assert.AreEqual(420f, third.localPosition.z, 1e-3f);
            Assert.AreEqual(630f, fourth.localPosition.z, 1e-3f);
            Assert.AreEqual(carousel.edgeScale, fourth.localScale.x, 1e-4f);
            Assert.AreEqual(0.895f, carousel.pivots[1].localScale.x, 1e-4f);
        }

        [Test]
        public void DisableAndEnableEventsSwitchTheCarousel()
        {
            Frames.Run(1);
            EventBus.Broadcast(ItemCarousel.CarouselDisable);
            Assert.IsFalse(carousel.enabled);
            EventBus.Broadcast(ItemCarousel.CarouselEnable);
            Assert.IsTrue(carousel.enabled);
        }
    }
}
