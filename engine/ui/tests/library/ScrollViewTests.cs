using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // A scroll view whose late update the test runs by hand.
    public class SteppedScrollView : ScrollView
    {
        public void Step() { LateUpdate(); }
    }

    // A 200 x 200 view around the origin over a 200 x 400 content hung from
    // its top edge, so the view shows the content's upper half.
    [TestFixture]
    public class ScrollViewTests : UITreeFixture
    {
        const float kFrame = 0.02f;
        UIEventRouter m_Router;
        SteppedScrollView m_View;
        RectTransform m_Content;
        readonly List<Vector2> m_Reported = new List<Vector2>();

        [SetUp]
        public void SetUp()
        {
            ScrollView.frameDelta = () => kFrame;
            m_Router = NewRect("router").gameObject.AddComponent<UIEventRouter>();
            RectTransform view = NewRect("view");
            view.sizeDelta = new Vector2(200, 200);
            m_Content = NewRect("content", view);
            m_Content.anchorMin = m_Content.anchorMax = new Vector2(0.5f, 1f);
            m_Content.pivot = new Vector2(0.5f, 1f);
            m_Content.sizeDelta = new Vector2(200, 400);
            m_Content.anchoredPosition = Vector2.zero;
            m_View = view.gameObject.AddComponent<SteppedScrollView>();
            m_View.content = m_Content;
            m_View.changed.AddListener(p => m_Reported.Add(p));
            // The first frame runs the pending layout pass, which measures the boxes.
            m_View.Step();
            m_Reported.Clear();
        }

        [TearDown]
        public void RestoreClock()
        {
            ScrollView.frameDelta = () => Time.unscaledDeltaTime;
        }

        PointerEventData Pointer(Vector2 at)
        {
            return new PointerEventData(m_Router) { pressedButton = PointerButton.Left, screenPosition = at };
        }

        void Drag(Vector2 from, Vector2 to)
        {
            m_View.HandleInitializePotentialDrag(Pointer(from));
            m_View.HandleBeginDrag(Pointer(from));
            m_View.HandleDrag(Pointer(to));
        }

        void StepFrames(int count)
        {
            for (int i = 0; i < count; i++)
                m_View.Step();
        }

        [Test]
        public void ElasticPullPastTheEdgeGivesWayPartlyAndSpringsBack()
        {
            m_View.keepMomentum = false;
            Drag(Vector2.zero, new Vector2(0, -100));
            // (1 - 1 / (100 * 0.55 / 200 + 1)) * 200 of the 100-unit pull is refused.
            Assert.AreEqual(-43.137f, m_Content.anchoredPosition.y, 1e-3f);
            m_View.HandleEndDrag(Pointer(new Vector2(0, -100)));

            m_View.Step();
            float afterOne = m_Content.anchoredPosition.y;
            Assert.Greater(afterOne, -43.137f, "springs towards the edge");
            Assert.Less(afterOne, 0f, "smoothly, not at once");
            StepFrames(100);
            Assert.AreEqual(0f, m_Content.anchoredPosition.y, 1e-3f);
            Assert.Less(m_View.velocity.magnitude, 0.01f);
        }

        [TestCase(MovementMode.Clamped, 0f)]
        [TestCase(MovementMode.Free, -100f)]
        public void DraggingPastTheEdgeByMode(MovementMode mode, float expectedY)
        {
            m_View.movement = mode;
            Drag(Vector2.zero, new Vector2(0, -100));
            Assert.AreEqual(expectedY, m_Content.anchoredPosition.y, 1e-3f);
        }

        [Test]
        public void DragInsideTheBoundsFollowsThePointerAndLeavesAGlide()
        {
            Drag(Vector2.zero, new Vector2(0, 30));
            Assert.AreEqual(30f, m_Content.anchoredPosition.y, 1e-4f);
            m_View.Step();
            float speed = m_View.velocity.y;
            Assert.Greater(speed, 0f, "speed measured while dragging");
            m_View.HandleEndDrag(Pointer(new Vector2(0, 30)));
            m_View.Step();
            Assert.Greater(m_Content.anchoredPosition.y, 30f, "glides on after the release");
            Assert.AreEqual(speed * Mathf.Pow(0.135f, kFrame), m_View.velocity.y, 1e-3f);
        }

        [Test]
        public void AFrameWithoutTimeMeasuresNoSpeedWhileDragging()
        {
            Drag(Vector2.zero, new Vector2(0, 30));
            ScrollView.frameDelta = () => 0f;
            m_View.Step();
            Assert.AreEqual(Vector2.zero, m_View.velocity, "no division by a zero frame time");
            ScrollView.frameDelta = () => kFrame;
            m_View.HandleDrag(Pointer(new Vector2(0, 35)));
            m_View.Step();
            Assert.Greater(m_View.velocity.y, 0f, "the next timed frame measures again");
        }

        [Test]
        public void WithoutMomentumAReleaseInBoundsStopsAtOnce()
        {
            m_View.keepMomentum = false;
            m_View.velocity = new Vector2(0, 500);
            m_View.Step();
            Assert.AreEqual(0f, m_Content.anchoredPosition.y, 1e-4f);
            Assert.AreEqual(Vector2.zero, m_View.velocity);
        }

        [Test]
        public void FreeGlideDecaysUntilTheSpeedFallsBelowOne()
        {
            m_View.movement = MovementMode.Free;
            m_View.velocity = new Vector2(0, 50);
            int frames = 0;
            while (m_View.velocity != Vector2.zero && frames < 10000)
            {
                m_View.Step();
                frames++;
            }
            // 50 * 0.135^t < 1 after t = ln(50) / -ln(0.135) = 1.95 s.
            Assert.AreEqual(98, frames, 1);
            Assert.Greater(m_Content.anchoredPosition.y, 20f);
        }

        [Test]
        public void ClampedGlideStopsAtTheEdge()
        {
            m_View.movement = MovementMode.Clamped;
            m_View.velocity = new Vector2(0, 5000);
            StepFrames(200);
            Assert.AreEqual(200f, m_Content.anchoredPosition.y, 1e-3f, "the content's bottom reaches the view's bottom");
        }

        [Test]
        public void ContentAtRestInBoundsMovesNothingAndReportsNothingTwice()
        {
            m_View.Step();
            m_Reported.Clear();
            m_View.Step();
            Assert.AreEqual(Vector2.zero, m_Content.anchoredPosition);
            Assert.IsEmpty(m_Reported);
        }

        [Test]
        public void WheelOnAVerticalOnlyViewTurnsSidewaysScrollIntoVertical()
        {
            m_View.scrollHorizontal = false;
            var wheel = Pointer(Vector2.zero);
            wheel.scrollAmount = new Vector2(3, 1);
            m_View.HandleScroll(wheel);
            Assert.AreEqual(new Vector2(0, 3), m_Content.anchoredPosition);
        }

        [TestCase(MovementMode.Clamped, 0f)]
        [TestCase(MovementMode.Elastic, -50f)]
        public void WheelPastTheEdge(MovementMode mode, float expectedY)
        {
            m_View.movement = mode;
            var wheel = Pointer(Vector2.zero);
            wheel.scrollAmount = new Vector2(0, 50);
            m_View.HandleScroll(wheel);
            Assert.AreEqual(expectedY, m_Content.anchoredPosition.y, 1e-4f);
        }

        [Test]
        public void NormalizedPositionMapsTheHiddenPartAndKeepsSmallChanges()
        {
            Assert.AreEqual(1f, m_View.verticalPosition, 1e-5f, "top edges meet");
            Assert.AreEqual(0f, m_View.horizontalPosition, "content as wide as the view");
            m_View.verticalPosition = 0f;
            Assert.AreEqual(200f, m_Content.anchoredPosition.y, 1e-3f);
            Assert.AreEqual(0f, m_View.verticalPosition, 1e-5f);

            m_View.velocity = new Vector2(0, 7);
            m_View.verticalPosition = 0.00004f;
            Assert.AreEqual(200f, m_Content.anchoredPosition.y, 1e-3f, "below 0.01 units nothing moves");
            Assert.AreEqual(7f, m_View.velocity.y, "and the speed stays");
            m_View.verticalPosition = 0.5f;
            Assert.AreEqual(100f, m_Content.anchoredPosition.y, 1e-3f);
            Assert.AreEqual(0f, m_View.velocity.y);
        }

        ScrollBarControl NewBar(string name)
        {
            RectTransform track = NewRect(name);
            RectTransform handle = NewRect(name + "-handle", track);
            var bar = track.gameObject.AddComponent<ScrollBarControl>();
            bar.handleTransform = handle;
            bar.direction = SlideDirection.Upward;
            return bar;
        }

        [Test]
        public void AssigningANewBarMovesTheListenerAndTheBarsFollowTheContent()
        {
            ScrollBarControl first = NewBar("first");
            ScrollBarControl second = NewBar("second");
            m_View.verticalBar = first;
            m_View.verticalBar = second;
            first.value = 0f;
            Assert.AreEqual(0f, m_Content.anchoredPosition.y, 1e-3f, "the old bar no longer moves the content");
            second.value = 0f;
            Assert.AreEqual(200f, m_Content.anchoredPosition.y, 1e-3f);

            m_Content.anchoredPosition = new Vector2(0, 100);
            m_View.Step();
            Assert.AreEqual(0.5f, second.value, 1e-4f);
            Assert.AreEqual(0.5f, second.handleSize, 1e-4f, "the view shows half the content");
            Assert.AreEqual(0.5f, m_Reported[m_Reported.Count - 1].y, 1e-4f);
        }

        [Test]
        public void AnElasticOvershootShrinksTheBarHandle()
        {
            ScrollBarControl bar = NewBar("bar");
            m_View.verticalBar = bar;
            m_Content.anchoredPosition = new Vector2(0, -40);
            m_View.Step();
            Assert.Less(bar.handleSize, 0.5f);
        }

        [Test]
        public void ContentSmallerThanTheViewIsPaddedAwayFromItsPivot()
        {
            m_Content.sizeDelta = new Vector2(100, 50);
            Assert.AreEqual(0f, m_View.verticalPosition);
            Bounds box = m_View.contentBox;
            Assert.AreEqual(200f, box.size.y, 1e-4f);
            Assert.AreEqual(100f, box.max.y, 1e-4f, "grown downwards from the top pivot");
            Drag(Vector2.zero, new Vector2(0, 50));
            Assert.Less(m_Content.anchoredPosition.y, 50f, "an elastic edge resists at once");
        }

        [Test]
        public void WithoutContentNothingRuns()
        {
            m_View.content = null;
            Assert.IsFalse(m_View.IsLive());
            m_View.HandleBeginDrag(Pointer(Vector2.zero));
            Assert.IsFalse(m_View.dragging);
            m_View.Step();
        }
    }
}
