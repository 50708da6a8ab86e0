using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // A script with a style field, as a scene's log console has.
    public class StyleHolder : MonoBehaviour
    {
        public GUIStyle style;
        public int after;
    }

    // Events, contents, styles, skins and the GUI utility's small rules.
    [TestFixture]
    public class GUIRecordTests
    {
        class Base
        {
        }

        class Derived : Base
        {
        }

        [Test]
        public void AStyleFieldIsCopiedWithItsScript()
        {
            var go = new GameObject("styled");
            try
            {
                var holder = go.AddComponent<StyleHolder>();
                holder.style = new GUIStyle();
                holder.style.name = "console";
                holder.style.wordWrap = true;
                holder.style.fixedWidth = 240f;
                holder.style.contentOffset = new Vector2(3f, -2f);
                holder.style.normalState.textColor = new Color(0.25f, 0.5f, 0.75f, 1f);
                holder.style.borderOffsets = new RectOffset(1, 2, 3, 4);
                holder.after = 9;

                var clone = (GameObject)Object.Instantiate(go);
                try
                {
                    var copy = clone.GetComponent<StyleHolder>();
                    Assert.IsNotNull(copy.style);
                    Assert.AreNotSame(holder.style, copy.style, "the clone has a style of its own");
                    Assert.AreEqual("console", copy.style.name);
                    Assert.IsTrue(copy.style.wordWrap);
                    Assert.AreEqual(240f, copy.style.fixedWidth);
                    Assert.AreEqual(new Vector2(3f, -2f), copy.style.contentOffset);
                    Assert.AreEqual(3, copy.style.borderOffsets.top);
                    Assert.AreEqual(4, copy.style.borderOffsets.bottom);
                    Assert.AreEqual(9, copy.after);
                }
                finally
                {
                    Object.DestroyImmediate(clone);
                }
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        [Test]
        public void KeyDescriptions()
        {
            var cases = new[]
            {
                new { text = "#a", key = 97, character = '\0', modifiers = EventModifiers.ShiftFlag },
                new { text = "a", key = 97, character = 'a', modifiers = EventModifiers.None },
                new { text = "A", key = 97, character = 'a', modifiers = EventModifiers.None },
                new { text = "[enter]", key = 271, character = '\n', modifiers = EventModifiers.None },
                new { text = "#left", key = 276, character = '\0', modifiers = EventModifiers.ShiftFlag | EventModifiers.FunctionKeyFlag },
                new { text = "^tab", key = 9, character = '\0', modifiers = EventModifiers.ControlFlag },
                new { text = "&home", key = 278, character = '\0', modifiers = EventModifiers.AltFlag | EventModifiers.FunctionKeyFlag },
                new { text = "%return", key = 13, character = '\n', modifiers = EventModifiers.CommandFlag },
                new { text = "f12", key = 293, character = '\0', modifiers = EventModifiers.FunctionKeyFlag },
                new { text = "backspace", key = 8, character = '\0', modifiers = EventModifiers.FunctionKeyFlag },
                new { text = "keypad5", key = 261, character = '\0', modifiers = EventModifiers.None },
            };
            foreach (var c in cases)
            {
                Event evt = null;
                int errors = GUITestPass.CountLogs(LogType.Error, () => evt = Event.FromKeyDescription(c.text));
                Assert.AreEqual(0, errors, c.text);
                Assert.AreEqual(EventType.KeyPressed, evt.type, c.text);
                Assert.AreEqual(c.key, (int)evt.keyCode, c.text);
                Assert.AreEqual(c.character, evt.character, c.text);
                Assert.AreEqual(c.modifiers, evt.modifiers, c.text);
            }
        }

        [Test]
        public void UnmatchedKeyNamesLogOneErrorAndKeepThePrefixes()
        {
            foreach (string text in new[] { "^", "$a" })
            {
                Event evt = null;
                int errors = GUITestPass.CountLogs(LogType.Error, () => evt = Event.FromKeyDescription(text));
                Assert.AreEqual(1, errors, text);
                Assert.AreEqual(KeyCode.None, evt.keyCode, text);
                Assert.AreEqual(EventType.KeyPressed, evt.type, text);
            }
            Assert.AreEqual(EventModifiers.ControlFlag, Event.FromKeyDescription("^h").modifiers);
            Assert.AreEqual(EventType.KeyPressed, Event.FromKeyDescription("").type);
        }

        [Test]
        public void EventsCompareByValue()
        {
            Event a = Event.FromKeyDescription("#a"), b = Event.FromKeyDescription("#a");
            Assert.AreEqual(a, b);
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
            Assert.AreNotEqual(a, Event.FromKeyDescription("a"));
            Assert.AreNotEqual(a, Event.FromKeyDescription("#b"));

            var p = new Event { type = EventType.ButtonPress, pointerPosition = new Vector2(10, 20) };
            var q = new Event { type = EventType.ButtonPress, pointerPosition = new Vector2(10, 20.000001f) };
            Assert.AreEqual(p, q);
            q.pointerPosition = p.pointerPosition;
            Assert.AreEqual(p.GetHashCode(), q.GetHashCode());
            q.pointerPosition = new Vector2(11, 20);
            Assert.AreNotEqual(p, q);

            var r1 = new Event { type = EventType.RepaintPass };
            var r2 = new Event { type = EventType.RepaintPass };
            Assert.AreNotEqual(r1, r2);
            Assert.AreEqual(r1, r1);
            Assert.IsFalse(r1.Equals(null));

            p.pointerRay = new Ray(Vector3.zero, Vector3.forward);
            Assert.AreEqual(Vector3.up, p.pointerRay.origin);
            Assert.AreEqual(Vector3.up, p.pointerRay.direction);

            p.shiftHeld = true;
            p.keypadKey = true;
            Assert.AreEqual(EventModifiers.ShiftFlag | EventModifiers.KeypadFlag, p.modifiers);
            p.shiftHeld = false;
            Assert.AreEqual(EventModifiers.KeypadFlag, p.modifiers);
            Assert.IsTrue(p.isPointerEvent);
            Assert.IsFalse(p.isKeyEvent);
            StringAssert.Contains("ButtonPress", p.ToString());
        }

        [Test]
        public void ContentScratchesAndHints()
        {
            Assert.AreEqual(0, new GUIContent().IdHint);
            Assert.AreEqual(0, new GUIContent((string)null).IdHint);
            Assert.AreEqual("Go".GetHashCode() * 37, new GUIContent("Go").IdHint);
            Assert.AreEqual(new GUIContent("Go").IdHint, new GUIContent("Go").IdHint);

            GUIContent scratch = GUIContent.Scratch("text");
            scratch.tipText = "tip";
            Assert.AreSame(scratch, GUIContent.Scratch("again"));
            Assert.AreEqual("again", scratch.caption);
            GUIContent.ClearScratch();
            Assert.IsNull(scratch.caption);
            Assert.AreEqual("tip", scratch.tipText);
            scratch.tipText = string.Empty;

            var source = new GUIContent("source");
            var copy = new GUIContent(source);
            copy.caption = "copy";
            Assert.AreEqual("source", source.caption);

            GUIContent[] many = GUIContent.Scratch(new[] { "a", "b" });
            Assert.AreEqual(2, many.Length);
            Assert.AreNotSame(many[0], GUIContent.Scratch("a"));
        }

        [Test]
        public void RectOffsetArithmetic()
        {
            var offset = new RectOffset(1, 2, 3, 4);
            Assert.AreEqual(3, offset.horizontal);
            Assert.AreEqual(7, offset.vertical);
            var r = new Rect(10, 10, 100, 50);
            Assert.AreEqual(new Rect(9, 7, 103, 57), offset.Add(r));
            Assert.AreEqual(new Rect(11, 13, 97, 43), offset.Remove(r));
        }

        [Test]
        public void StyleViewsAndOffsetCopies()
        {
            var style = new GUIStyle();
            Assert.AreSame(style.normalState, style.normalState);
            Assert.AreSame(style.paddingOffsets, style.paddingOffsets);
            var source = new RectOffset(1, 2, 3, 4);
            RectOffset view = style.paddingOffsets;
            style.paddingOffsets = source;
            source.left = 99;
            Assert.AreSame(view, style.paddingOffsets);
            Assert.AreEqual(new[] { 1, 2, 3, 4 }, new[] { view.left, view.right, view.top, view.bottom });
            Assert.Throws<NullReferenceException>(() => style.marginOffsets = null);

            var copy = new GUIStyle(style);
            copy.name = "copy";
            Assert.AreNotEqual("copy", style.name);
            Assert.AreEqual(2, copy.paddingOffsets.right);

            style.wordWrap = true;
            Assert.IsTrue(style.heightDependsOnWidth);
            style.fixedHeight = 20;
            Assert.IsFalse(style.heightDependsOnWidth);
            Assert.AreSame(GUIStyle.empty, GUIStyle.empty);
        }

        [Test]
        public void RenderingNullContentLogsAndDrawsNothing()
        {
            var style = new GUIStyle();
            int errors = GUITestPass.CountLogs(LogType.Error, () => style.Render(new Rect(0, 0, 10, 10), null, 1, false));
            Assert.AreEqual(1, errors);
        }

        [Test]
        public void CursorBlinksInTheFirstHalfOfEachPeriod()
        {
            var cases = new[]
            {
                new { period = 1f, now = 10.0, offset = 10.0, visible = true },
                new { period = 1f, now = 10.49, offset = 10.0, visible = true },
                new { period = 1f, now = 10.5, offset = 10.0, visible = false },
                new { period = 1f, now = 10.99, offset = 10.0, visible = false },
                new { period = 1f, now = 11.2, offset = 10.0, visible = true },
                new { period = 0f, now = 10.7, offset = 10.0, visible = true },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.visible, GUIStyle.BlinkVisible(c.period, c.now, c.offset), c.period + " " + c.now);
        }

        [Test]
        public void SkinLooksStylesUpByNameIgnoringCase()
        {
            var skin = ScriptableObject.CreateInstance<GUISkin>();
            var mine = new GUIStyle();
            skin.buttonStyle = mine;
            Assert.AreEqual("button", mine.name);
            Assert.AreSame(mine, skin.StyleNamed("BUTTON"));
            Assert.IsNotNull(skin.TryStyleNamed("verticalscrollbarthumb"));

            var custom = new GUIStyle { name = "Fancy" };
            skin.customStyles = new[] { null, custom };
            Assert.AreSame(custom, skin.TryStyleNamed("fancy"));

            GUIStyle missing = null;
            int warnings = GUITestPass.CountLogs(LogType.Warning, () => missing = skin.StyleNamed("nothing"));
            Assert.AreEqual(1, warnings);
            Assert.AreSame(GUISkin.missingStyle, missing);
            Assert.IsTrue(missing.stretchHeight);

            Assert.AreEqual(2.0f, skin.settings.caretBlinkRate);
            skin.settings.caretBlinkRate = 0;
            Assert.AreEqual(0f, skin.settings.caretBlinkRate);
            Object.DestroyImmediate(skin);
        }

        // Scripts may derive their own exits from the signal.
        class ScriptExit : GUIExitSignal
        {
        }

        [Test]
        public void EndGUIFromExceptionOnlyTakesADirectGUIExit()
        {
            Assert.IsTrue(GUIUtility.EndGUIFromException(new GUIExitSignal()));
            Assert.IsTrue(GUIUtility.EndGUIFromException(new ScriptExit()));
            Assert.IsTrue(GUIUtility.EndGUIFromException(new Exception("outer", new ScriptExit())));
            Assert.IsTrue(GUIUtility.EndGUIFromException(new Exception("outer", new GUIExitSignal())));
            Assert.IsFalse(GUIUtility.EndGUIFromException(
                new Exception("outer", new Exception("middle", new GUIExitSignal()))));
            Assert.IsFalse(GUIUtility.EndGUIFromException(new InvalidOperationException()));
            Assert.IsFalse(GUIUtility.EndGUIFromException(null));
        }

        [Test]
        public void StateObjectStore()
        {
            int id = GUIUtility.GetPermanentControlID();
            object first = GUIUtility.ObtainStateObject(typeof(Derived), id);
            Assert.AreSame(first, GUIUtility.ObtainStateObject(typeof(Derived), id));
            Assert.AreSame(first, GUIUtility.PeekStateObject(typeof(Base), id));
            Assert.IsNull(GUIUtility.PeekStateObject(typeof(string), id));

            object replaced = GUIUtility.ObtainStateObject(typeof(Base), id);
            Assert.AreNotSame(first, replaced);
            Assert.AreEqual(typeof(Base), replaced.GetType());
            Assert.AreSame(replaced, GUIUtility.PeekStateObject(typeof(Base), id));

            int unknown = GUIUtility.GetPermanentControlID();
            Assert.Throws<System.Collections.Generic.KeyNotFoundException>(
                () => GUIUtility.PeekStateObject(typeof(Base), unknown));
        }

        [Test]
        public void GUIFunctionsOutsideOnGUIAreRefused()
        {
            Assert.Throws<ArgumentException>(() => { GUISkin s = GUI.currentSkin; });
            Assert.Throws<ArgumentException>(() => GUI.ShowBox(new Rect(0, 0, 10, 10), "box"));
            Assert.Throws<ArgumentException>(() => GUIAutoLayout.Gap(10));
        }

        [Test]
        public void TextureFitRects()
        {
            var rect = new Rect(0, 0, 100, 100);
            Rect screen, source;
            Assert.IsTrue(GUI.FitTextureRects(rect, TextureFit.FillCropped, 2f, out screen, out source));
            Assert.AreEqual(new Rect(0.25f, 0, 0.5f, 1), source);
            Assert.AreEqual(rect, screen);
            Assert.IsTrue(GUI.FitTextureRects(rect, TextureFit.FitInside, 2f, out screen, out source));
            Assert.AreEqual(new Rect(0, 25, 100, 50), screen);
            Assert.AreEqual(new Rect(0, 0, 1, 1), source);
            Assert.IsTrue(GUI.FitTextureRects(rect, TextureFit.FitInside, 1f, out screen, out source));
            Assert.AreEqual(rect, screen);
            Assert.IsFalse(GUI.FitTextureRects(rect, (TextureFit)3, 1f, out screen, out source));
        }

        [Test]
        public void TooltipsReadEmptyNotNull()
        {
            GUI.tooltipText = null;
            Assert.AreEqual(string.Empty, GUI.tooltipText);
        }
    }
}
