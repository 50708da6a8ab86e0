using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DragScrollStripTests
    {
        GameObject root;
        DragScrollStrip strip;
        GameObject[] buttons;
        Vector2[] touches;
        ToolkitCamera screen;

        // Four buttons 50 wide at x 25, 125, 225, 325 in a view 300 wide
        // centred at 150: limits 25 and 275, the last button out of view.
        [SetUp]
        public void Begin()
        {
            touches = new Vector2[0];
            TouchQuery.TouchSource = () => touches;
            DragScrollStrip.ResolutionSource = () => screen;
            root = new GameObject("strip");
            buttons = new GameObject[4];
            for (int i = 0; i < buttons.Length; ++i)
            {
                buttons[i] = new GameObject("button" + i);
                buttons[i].transform.parent = root.transform;
                buttons[i].transform.localPosition = new Vector3(25f + 100f * i, 0f, 0f);
                buttons[i].AddComponent<BoxCollider>().size = new Vector3(50f, 50f, 50f);
            }
            strip = root.AddComponent<DragScrollStrip>();
            strip.viewRect = new Rect(150f, 0f, 300f, 100f);
            strip.resolutionPreset = 7;
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            TouchQuery.TouchSource = MenuTestServices.EngineTouchSource;
            DragScrollStrip.ResolutionSource = MenuTestServices.EngineResolutionSource;
            screen = null;
            Object.Destroy(root);
            Frames.Run(1);
        }

        void Finger(float x)
        {
            touches = new[] { new Vector2(x, 40f) };
            Frames.Run(1);
        }

        [Test]
        public void StartFindsTheEndsAndLimits()
        {
            Assert.AreSame(buttons[0], strip.firstChild);
            Assert.AreSame(buttons[3], strip.lastChild);
            Assert.AreEqual(25f, strip.firstLimit);
            Assert.AreEqual(275f, strip.lastLimit);
            Assert.AreEqual(0f, strip.designWidth);
            Assert.IsTrue(buttons[2].GetComponent<Collider>().enabled);
            Assert.IsFalse(buttons[3].GetComponent<Collider>().enabled);
        }

        [Test]
        public void TheViewFollowsAChangedResolution()
        {
            strip.SetDesignResolution(9);
            Assert.AreEqual(0f, strip.designWidth);
            strip.SetDesignResolution(1);
            screen = root.AddComponent<ToolkitCamera>();
            screen.SetTargetResolution(1920, 1280);
            Frames.Run(1);
            Assert.AreEqual(new Rect(300f, 0f, 600f, 200f), strip.viewRect);
            Assert.AreEqual(1920f, strip.designWidth);
            Assert.AreEqual(1280f, strip.designHeight);
            Assert.AreEqual(25f, strip.firstLimit);
            Assert.AreEqual(575f, strip.lastLimit);
        }

        [Test]
        public void SmallFingerMovesNeverMoveTheStrip()
        {
            touches = new[] { new Vector2(100f, 40f) };
            strip.SetDragging(true);
            for (int i = 1; i <= 10; ++i)
                Finger(100f + 2f * i);
            Assert.AreEqual(Vector3.zero, root.transform.localPosition);
            Assert.IsFalse(strip.dragged);
            Assert.IsTrue(strip.TouchCountsAsPress());
        }

        // A drag is logged where it left the strip when released; a press that
        // moved nothing is not.
        [TestCase(140f, "DragScrollStrip: strip dragged to 20")]
        [TestCase(102f, null)]
        public void ReleasingLogsWhereADragLeftTheStrip(float finger, string logged)
        {
            touches = new[] { new Vector2(100f, 40f) };
            strip.SetDragging(true);
            Finger(finger);
            LogProbe.LogStart();
            try
            {
                strip.SetDragging(false);
                Assert.AreEqual(logged == null ? 0 : 1, LogProbe.LogEntryCount());
                if (logged != null)
                    Assert.AreEqual(logged, LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        [Test]
        public void ADragFollowsHalfTheFingerAndGlidesBackExactlyToTheLimit()
        {
            touches = new[] { new Vector2(100f, 40f) };
            strip.SetDragging(true);
            Finger(140f);
            Finger(180f);
            Assert.AreEqual(40f, root.transform.localPosition.x, 1e-4f);
            Assert.IsTrue(strip.dragged);
            Assert.IsFalse(strip.TouchCountsAsPress());

            strip.SetDragging(false);
            touches = new Vector2[0];
            Frames.Run(1);
            Assert.AreEqual(31f, root.transform.localPosition.x, 1e-4f);
            Frames.Run(10);
            Assert.AreEqual(0f, root.transform.localPosition.x);
        }

        [Test]
        public void AVerticalStripGlidesBackInWholeSteps()
        {
            // Buttons 20 high at y 40, 0, -40 in a view 100 high centred at 0:
            // limits 40 (top) and -40 (bottom).
            var column = new GameObject("column");
            try
            {
                for (int i = 0; i < 3; ++i)
                {
                    var button = new GameObject("row" + i);
                    button.transform.parent = column.transform;
                    button.transform.localPosition = new Vector3(0f, 40f - 40f * i, 0f);
                    button.AddComponent<BoxCollider>().size = new Vector3(20f, 20f, 20f);
                }
                DragScrollStrip vertical = column.AddComponent<DragScrollStrip>();
                vertical.orientation = DragScrollStrip.Vertical;
                vertical.viewRect = new Rect(0f, 0f, 100f, 100f);
                Frames.Run(1);
                Assert.AreEqual(40f, vertical.firstLimit);
                Assert.AreEqual(-40f, vertical.lastLimit);
                Assert.AreEqual("row0", vertical.firstChild.name);

                column.transform.localPosition = new Vector3(0f, 20f, 0f);
                Frames.Run(1);
                Assert.AreEqual(11f, column.transform.localPosition.y, 1e-4f);
                Frames.Run(1);
                Assert.AreEqual(2f, column.transform.localPosition.y, 1e-4f);
                // A step down would put the top row below its limit, and the
                // step up that follows in the same frame cancels it.
                Frames.Run(5);
                Assert.AreEqual(2f, column.transform.localPosition.y, 1e-4f);
            }
            finally
            {
                Object.Destroy(column);
            }
        }

        [Test]
        public void AButtonScrolledOutOfViewLosesItsColliderUntilItReturns()
        {
            touches = new[] { new Vector2(100f, 40f) };
            strip.SetDragging(true);
            for (int i = 1; i <= 4; ++i)
                Finger(100f + 40f * i);
            Assert.AreEqual(80f, root.transform.localPosition.x, 1e-4f);
            Assert.IsFalse(buttons[2].GetComponent<Collider>().enabled);
            strip.SetDragging(false);
            touches = new Vector2[0];
            Frames.Run(20);
            Assert.AreEqual(0f, root.transform.localPosition.x);
            Assert.IsTrue(buttons[2].GetComponent<Collider>().enabled);
        }
    }
}
