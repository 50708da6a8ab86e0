using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Stepped values, handle anchors, paging beside the handle and drags of the scroll bar.
    [TestFixture]
    public class ScrollBarTests : UITreeFixture
    {
        ScrollBarControl m_Bar;
        RectTransform m_Handle;
        List<float> m_Heard;

        [SetUp]
        public void SetUp()
        {
            FrozenTweenClock.Freeze();
            RectTransform root = NewRect("bar");
            root.sizeDelta = new Vector2(100, 20);
            RectTransform area = NewRect("track", root);
            area.anchorMin = Vector2.zero;
            area.anchorMax = Vector2.one;
            area.sizeDelta = Vector2.zero;
            m_Handle = NewRect("handle", area);
            m_Handle.sizeDelta = Vector2.zero;
            m_Bar = root.gameObject.AddComponent<ScrollBarControl>();
            m_Bar.handleTransform = m_Handle;
            m_Heard = new List<float>();
            m_Bar.changed.AddListener(v => m_Heard.Add(v));
        }

        [TearDown]
        public void RestoreFrameTime()
        {
            FrozenTweenClock.Restore();
        }

        [Test]
        public void StepsQuantiseTheReportedValue()
        {
            Assert.AreEqual(0.1f, m_Bar.stepSize);
            m_Bar.steps = 5;
            Assert.AreEqual(0.25f, m_Bar.stepSize);
            m_Bar.value = 0.3f;
            Assert.AreEqual(0.25f, m_Bar.value);
            CollectionAssert.AreEqual(new[] { 0.25f }, m_Heard);
            m_Bar.value = 2f;
            Assert.AreEqual(1f, m_Bar.value);
        }

        [Test]
        public void TheHandleSpansItsSizeAtTheValueFromTheNearOrFarEnd()
        {
            Assert.AreEqual(0.8f, m_Handle.anchorMin.x, 1e-6f, "a default bar sits at the far end");
            Assert.AreEqual(1f, m_Handle.anchorMax.x, 1e-6f);
            Assert.AreEqual(0f, m_Handle.anchorMin.y);
            Assert.AreEqual(1f, m_Handle.anchorMax.y);

            m_Bar.value = 0f;
            m_Bar.direction = SlideDirection.Leftward;
            Assert.AreEqual(0.8f, m_Handle.anchorMin.x, 1e-6f, "value 0 of a leftward bar is at the right");
            m_Bar.direction = SlideDirection.Downward;
            Assert.AreEqual(new Vector2(0, 0.8f), m_Handle.anchorMin);
            Assert.AreEqual(new Vector2(1, 1), m_Handle.anchorMax);
        }

        [Test]
        public void APressBesideTheHandlePagesTowardsThePointerUntilADragBegins()
        {
            var press = new PointerEventData(null) { screenPosition = new Vector2(-45, 0) };
            m_Bar.HandlePointerDown(press);
            Assert.IsTrue(m_Bar.repeatActive);
            Assert.AreEqual(0.8f, m_Bar.value, 1e-6f, "the first page happens at once");

            m_Bar.HandleBeginDrag(press);
            Assert.IsFalse(m_Bar.repeatActive);
            Assert.AreEqual(Vector2.zero, m_Bar.grabOffset, "pressed outside the handle");
            // Room is 80 units; the handle's corner (pointer less half the 20-unit handle) follows the pointer.
            press.screenPosition = new Vector2(-10, 0);
            m_Bar.HandleDrag(press);
            Assert.AreEqual(30f / 80f, m_Bar.value, 1e-5f);

            m_Bar.handleSize = 1f;
            press.screenPosition = new Vector2(30, 0);
            m_Bar.HandleDrag(press);
            Assert.AreEqual(30f / 80f, m_Bar.value, 1e-5f, "a handle filling the track cannot be dragged");
        }
    }
}
