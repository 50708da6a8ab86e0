using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class TouchQueryTests
    {
        Vector2[] touches;

        [SetUp]
        public void Begin()
        {
            touches = new Vector2[0];
            TouchQuery.TouchSource = () => touches;
            TouchQuery.ScreenHeight = () => 480f;
        }

        [TearDown]
        public void End()
        {
            TouchQuery.TouchSource = MenuTestServices.EngineTouchSource;
            TouchQuery.ScreenHeight = MenuTestServices.EngineScreenHeight;
        }

        [Test]
        public void BothGatesAreOpenAtStartUp()
        {
            Assert.IsTrue(MenuTestServices.TouchEnabledAtLoad);
            Assert.IsTrue(MenuTestServices.DragEnabledAtLoad);
        }

        [Test]
        public void WithNoTouchEveryQueryAnswersFalseAndLeavesDefaults()
        {
            Vector2 position;
            Vector2[] positions;
            Assert.IsFalse(TouchQuery.IsTouching());
            Assert.IsFalse(TouchQuery.GetTouchPosition(out position));
            Assert.AreEqual(default(Vector2), position);
            Assert.IsFalse(TouchQuery.GetTouchPositions(out positions));
            Assert.IsNull(positions);
            Assert.IsFalse(TouchQuery.AnyTouchInRect(new Rect(-1000f, -1000f, 5000f, 5000f)));
        }

        [Test]
        public void TouchesAreReportedInOrder()
        {
            touches = new[] { new Vector2(3f, 4f), new Vector2(5f, 6f) };
            Vector2 first;
            Vector2[] all;
            Assert.IsTrue(TouchQuery.IsTouching());
            Assert.IsTrue(TouchQuery.GetTouchPosition(out first));
            Assert.AreEqual(new Vector2(3f, 4f), first);
            Assert.IsTrue(TouchQuery.GetTouchPositions(out all));
            CollectionAssert.AreEqual(touches, all);
        }

        // Rectangle in top-left coordinates: x 100..200, top 80..130, so the
        // bottom-left y range is 350..400 on a 480 pixel screen.
        [TestCase(150f, 375f, true)]
        [TestCase(100f, 375f, false)]
        [TestCase(200f, 375f, false)]
        [TestCase(150f, 350f, false)]
        [TestCase(150f, 400f, false)]
        [TestCase(100.01f, 399.99f, true)]
        public void PointsOnTheBorderAreOutside(float x, float y, bool inside)
        {
            var rect = new Rect(100f, 80f, 100f, 50f);
            Assert.AreEqual(inside, TouchQuery.PointInRect(x, y, rect));
            touches = new[] { new Vector2(0f, 0f), new Vector2(x, y) };
            Assert.AreEqual(inside, TouchQuery.AnyTouchInRect(rect));
        }

        [TestCase(100f, 45f, 90f)]
        [TestCase(44.9f, 45f, 0f)]
        [TestCase(90f, 45f, 90f)]
        public void SnapYawRoundsDownToTheStep(float yaw, float step, float snapped)
        {
            Quaternion result = TouchQuery.SnapYaw(Quaternion.Euler(0f, yaw, 0f), step);
            Assert.AreEqual(snapped, result.eulerAngles.y, 1e-3f);
        }
    }
}
