using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // A window with a scroll area of labels and an auto-laid-out button, drawn by a script's OnGUI.
    public class LapPanel : MonoBehaviour
    {
        public int clicks;
        public Rect windowRect = new Rect(24, 24, 208, 176);
        public Vector2 scroll;
        public Rect buttonOnScreen;

        void OnGUI()
        {
            windowRect = GUI.ShowWindow(7, windowRect, DrawWindow, "Laps");
        }

        void DrawWindow(int id)
        {
            scroll = GUIAutoLayout.BeginScrollRegion(scroll, GUIAutoLayout.ExactHeight(80));
            for (int lap = 1; lap <= 5; ++lap)
                GUIAutoLayout.LabelText("Lap " + lap + "  1:0" + lap + ".5");
            GUIAutoLayout.EndScrollRegion();
            if (GUIAutoLayout.ButtonText("Pause"))
                clicks++;
            if (Event.active.type == EventType.RepaintPass)
            {
                LayoutStack top = GUILayoutUtility.activeCache.top;
                buttonOnScreen = GUIUtility.GUIRectToScreen(top.entries[top.entries.Count - 1].rect);
            }
        }
    }

    [TestFixture]
    public class DrawnWindowTests
    {
        [Test]
        public void ButtonInAWindowClicksOnceAndTheRepaintMatchesItsPicture()
        {
            string deviceError = GUIProbe.StartFrameDevice();
            if (deviceError != "")
                Assert.Fail("no off-screen device: " + deviceError);
            Font font = GUIProbe.SystemTestFont();
            if (font == null)
                Assert.Fail("no sans-serif face among the system fonts");
            GUISkin skin = GUIUtility.DefaultSkinForMode();
            Font previousFont = skin.font;
            skin.font = font;
            GUIProbe.ClearQueue();
            GUIUtility.hotControlID = 0;

            GUIProbe.UseFrameSize(true);
            var go = new GameObject("Panel");
            var panel = go.AddComponent<LapPanel>();
            try
            {
                GUIProbe.ClearFrame();
                GUIProbe.Repaint();
                Rect button = panel.buttonOnScreen;
                Assert.Greater(button.width, 20f, "the button was laid out");
                Assert.IsTrue(new Rect(24, 24, 208, 176).Contains(button.center), "inside the window");

                Vector2 at = button.center;
                GUIProbe.QueueEvent((int)EventType.ButtonPress, at.x, at.y, 0);
                GUIProbe.QueueEvent((int)EventType.ButtonRelease, at.x, at.y, 0);
                GUIProbe.ProcessInputEvents();
                Assert.AreEqual(1, panel.clicks);
                GUIProbe.QueueEvent((int)EventType.PointerMoved, at.x + 1, at.y, 0);
                GUIProbe.ProcessInputEvents();
                GUIProbe.ClearQueue();
                Assert.AreEqual(1, panel.clicks, "exactly once");

                GUIProbe.ClearFrame();
                GUIProbe.Repaint();
                Assert.AreEqual(1, panel.clicks);
                Assert.AreEqual("", GUIProbe.CompareFrame("gui-window-panel.png"));
            }
            finally
            {
                Object.DestroyImmediate(go);
                skin.font = previousFont;
                GUIProbe.UseFrameSize(false);
            }
        }
    }
}
