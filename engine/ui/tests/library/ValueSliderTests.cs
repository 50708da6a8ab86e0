using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // The slider's value rules, its fill and handle anchors, pointer jumps and moves along its axis.
    [TestFixture]
    public class ValueSliderTests : UITreeFixture
    {
        ValueSlider m_Slider;
        RectTransform m_Fill;
        List<float> m_Heard;

        [SetUp]
        public void SetUp()
        {
            FrozenTweenClock.Freeze();
            RectTransform root = NewRect("slider");
            root.sizeDelta = new Vector2(100, 20);
            RectTransform area = NewRect("fillArea", root);
            area.anchorMin = Vector2.zero;
            area.anchorMax = Vector2.one;
            area.sizeDelta = Vector2.zero;
            m_Fill = NewRect("fill", area);
            m_Slider = root.gameObject.AddComponent<ValueSlider>();
            m_Slider.fillTransform = m_Fill;
            m_Heard = new List<float>();
            m_Slider.changed.AddListener(v => m_Heard.Add(v));
        }

        [TearDown]
        public void RestoreFrameTime()
        {
            FrozenTweenClock.Restore();
        }

        [TestCase(2.5f, 2f)]
        [TestCase(3.5f, 4f)]
        [TestCase(-3f, 0f)]
        [TestCase(12f, 10f)]
        public void WholeNumbersRoundHalvesToEven(float input, float stored)
        {
            m_Slider.maxValue = 10;
            m_Slider.integersOnly = true;
            m_Slider.value = input;
            Assert.AreEqual(stored, m_Slider.value);
        }

        [Test]
        public void RangeChangesClampAndNotifyOnlyOnRealChanges()
        {
            m_Slider.maxValue = 10;
            m_Slider.value = 4;
            m_Heard.Clear();
            m_Slider.value = 4;
            CollectionAssert.IsEmpty(m_Heard);
            m_Slider.minValue = 6;
            CollectionAssert.AreEqual(new[] { 6f }, m_Heard, "raising the minimum clamps and tells the listeners");
            Assert.AreEqual(0f, m_Slider.normalizedValue);

            m_Slider.maxValue = 6;
            m_Slider.value = 100;
            Assert.AreEqual(6f, m_Slider.value);
            Assert.AreEqual(0f, m_Slider.normalizedValue, "an empty range");

            m_Slider.minValue = 8;
            m_Slider.value = 7;
            Assert.AreEqual(8f, m_Slider.value, "below the minimum gives the minimum first");
        }

        [Test]
        public void TheFillStretchesToTheValueAlongTheAxis()
        {
            m_Slider.value = 0.25f;
            Assert.AreEqual(new Vector2(0, 0), m_Fill.anchorMin);
            Assert.AreEqual(new Vector2(0.25f, 1), m_Fill.anchorMax);
            m_Slider.direction = SlideDirection.Downward;
            Assert.AreEqual(new Vector2(0, 0.75f), m_Fill.anchorMin);
            Assert.AreEqual(new Vector2(1, 1), m_Fill.anchorMax);
        }

        [Test]
        public void APressOnTheTrackJumpsAndDragsFollowWithoutThreshold()
        {
            var press = new PointerEventData(null) { screenPosition = new Vector2(25, 0) };
            m_Slider.HandlePointerDown(press);
            Assert.AreEqual(0.75f, m_Slider.value, 1e-5f);
            m_Slider.HandleInitializePotentialDrag(press);
            Assert.IsFalse(press.applyDragThreshold);
            press.screenPosition = new Vector2(-40, 0);
            m_Slider.HandleDrag(press);
            Assert.AreEqual(0.1f, m_Slider.value, 1e-5f);
            press.pressedButton = PointerButton.Right;
            press.screenPosition = new Vector2(0, 0);
            m_Slider.HandleDrag(press);
            Assert.AreEqual(0.1f, m_Slider.value, 1e-5f, "only the left button drags");
        }

        [Test]
        public void MovesAlongTheAxisStepTheValueAndAcrossItNavigate()
        {
            m_Slider.value = 0.5f;
            var move = new MoveEventData(null) { heading = MoveHeading.Right };
            m_Slider.HandleMove(move);
            Assert.AreEqual(0.6f, m_Slider.value, 1e-5f);
            move.heading = MoveHeading.Left;
            m_Slider.HandleMove(move);
            m_Slider.HandleMove(move);
            Assert.AreEqual(0.4f, m_Slider.value, 1e-5f);
            move.heading = MoveHeading.Up;
            m_Slider.HandleMove(move);
            Assert.AreEqual(0.4f, m_Slider.value, 1e-5f, "up navigates on a horizontal slider");

            m_Slider.maxValue = 10;
            m_Slider.integersOnly = true;
            Assert.AreEqual(1f, m_Slider.stepSize);
        }
    }
}
