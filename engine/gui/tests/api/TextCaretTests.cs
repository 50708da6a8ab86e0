using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // A focused multi-line field: the script's text, its editor's selection and a drop caret.
    public class NotesPanel : MonoBehaviour
    {
        public static readonly Rect kField = new Rect(24, 40, 208, 64);
        public string text = "first line\nsecond line";

        void OnGUI()
        {
            text = GUI.EditTextBlock(kField, text);
        }
    }

    // Caret positions and indices of styled text, a press placing the caret and the drawn caret and selection.
    [TestFixture]
    public class TextCaretTests
    {
        const string kHello = "hello world";

        // Without a font of its own a style lays its text out in the GUI's font.
        static GUIStyle FieldStyle()
        {
            TestFont();
            return new GUIStyle(GUIUtility.DefaultSkinForMode().textFieldStyle);
        }

        static Font TestFont()
        {
            Font font = GUIProbe.SystemTestFont();
            if (font == null)
                Assert.Fail("no sans-serif face among the system fonts");
            return font;
        }

        [TearDown]
        public void TearDown()
        {
            GUIUtility.hotControlID = 0;
            GUIUtility.keyboardControl = 0;
            GUI.touchKeyboardAvailable = () => TouchScreenKeyboard.isSupported;
            Event.active = null;
        }

        [Test]
        public void CaretPositionsGrowAlongTheTextAndTheIndexQueryInvertsThem()
        {
            GUIStyle style = FieldStyle();
            var content = new GUIContent(kHello);
            var rect = new Rect(10, 20, 240, 30);
            float x0 = style.CursorPixelPosition(rect, content, 0).x;
            float x5 = style.CursorPixelPosition(rect, content, 5).x;
            float x11 = style.CursorPixelPosition(rect, content, 11).x;
            Assert.Less(x0, x5);
            Assert.Less(x5, x11);
            Assert.GreaterOrEqual(x0, rect.x, "inside the field");

            foreach (Vector2 clip in new[] { Vector2.zero, new Vector2(-7, 3) })
            {
                style.Internal_clipOffset = clip;
                for (int i = 0; i <= kHello.Length; ++i)
                {
                    Vector2 p = style.CursorPixelPosition(rect, content, i);
                    style.Internal_clipOffset = Vector2.zero;
                    Vector2 plain = style.CursorPixelPosition(rect, content, i);
                    style.Internal_clipOffset = clip;
                    Assert.AreEqual(plain + clip, p, "shifted by the clip offset at " + i);
                    Assert.AreEqual(i, style.CursorStringIndex(rect, content, p), "the index at the caret of " + i);
                }
            }
        }

        [Test]
        public void APressPlacesTheCaretAtTheNearestCharacter()
        {
            GUI.touchKeyboardAvailable = () => false;
            GUIProbe.ResetGUIList();
            GUIStyle style = FieldStyle();
            var rect = new Rect(0, 0, 240, 30);
            var content = new GUIContent(kHello);
            int nearest = 0;
            for (int i = 1; i <= kHello.Length; ++i)
            {
                if (Mathf.Abs(style.CursorPixelPosition(rect, content, i).x - 60) <
                    Mathf.Abs(style.CursorPixelPosition(rect, content, nearest).x - 60))
                    nearest = i;
            }
            Assert.Greater(nearest, 0, "x 60 lies inside the text");
            Assert.Less(nearest, kHello.Length);

            string text = kHello;
            GUITestPass.Run(EventType.ButtonPress, new Vector2(60, 12), () => text = GUI.EditText(rect, text, style));
            int id = GUIUtility.keyboardControl;
            Assert.AreNotEqual(0, id, "the press focused the field");
            var editor = (TextEditor)GUIUtility.PeekStateObject(typeof(TextEditor), id);
            Assert.AreEqual(nearest, editor.caretIndex);
            Assert.AreEqual(nearest, editor.anchorIndex);

            // The editor's own pointer entry point lands on the same character.
            editor.caretIndex = editor.anchorIndex = 0;
            editor.PlaceCaretAt(new Vector2(60, 12));
            Assert.AreEqual(nearest, editor.caretIndex);
        }

        [Test]
        public void AFocusedFieldDrawsItsSelectionOverTwoLinesAndTheCaret()
        {
            string deviceError = GUIProbe.StartFrameDevice();
            if (deviceError != "")
                Assert.Fail("no off-screen device: " + deviceError);
            Font font = TestFont();
            GUISkin skin = GUIUtility.DefaultSkinForMode();
            Font previousFont = skin.font;
            float previousBlink = skin.settings.caretBlinkRate;
            skin.font = font;
            // A steady caret: the picture does not depend on the time.
            skin.settings.caretBlinkRate = 0;
            GUI.touchKeyboardAvailable = () => false;
            GUIProbe.ClearQueue();
            GUIProbe.UseFrameSize(true);
            var go = new GameObject("Notes");
            go.AddComponent<NotesPanel>();
            try
            {
                Vector2 at = NotesPanel.kField.center;
                GUIProbe.QueueEvent((int)EventType.ButtonPress, at.x, at.y, 0);
                GUIProbe.QueueEvent((int)EventType.ButtonRelease, at.x, at.y, 0);
                GUIProbe.ProcessInputEvents();
                int id = GUIUtility.keyboardControl;
                Assert.AreNotEqual(0, id, "the press focused the field");
                var editor = (TextEditor)GUIUtility.PeekStateObject(typeof(TextEditor), id);
                // From "line" on the first line to "line" on the second, and a drop caret after "fi".
                editor.anchorIndex = 6;
                editor.caretIndex = 18;
                editor.dropIndex = 2;

                GUIProbe.ClearFrame();
                GUIProbe.Repaint();
                Assert.AreEqual("", GUIProbe.CompareFrame("gui-text-selection-caret.png"));
            }
            finally
            {
                Object.DestroyImmediate(go);
                skin.font = previousFont;
                skin.settings.caretBlinkRate = previousBlink;
                GUIProbe.UseFrameSize(false);
                GUIProbe.ClearQueue();
            }
        }
    }
}
