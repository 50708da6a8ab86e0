using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The text editor's editing rules and the text fields built on it.
    [TestFixture]
    public class TextEditorTests
    {
        static TextEditor Editor(string text, int caret, int anchor)
        {
            var editor = new TextEditor();
            editor.editedContent.caption = text;
            editor.caretIndex = caret;
            editor.anchorIndex = anchor;
            return editor;
        }

        [TearDown]
        public void TearDown()
        {
            GUIUtility.hotControlID = 0;
            GUIUtility.keyboardControl = 0;
            GUI.touchKeyboardAvailable = () => TouchScreenKeyboard.isSupported;
            GUI.touchTextFieldID = -1;
            Event.active = null;
        }

        [Test]
        public void WordBoundaries()
        {
            var cases = new[]
            {
                new { text = "foo bar", from = 0, next = 4, previous = 0 },
                new { text = "foo bar", from = 7, next = 7, previous = 4 },
                new { text = "foo, bar", from = 0, next = 3, previous = 0 },
                new { text = "foo, bar", from = 3, next = 5, previous = 0 },
                new { text = "don't stop", from = 0, next = 6, previous = 0 },
                new { text = "a\tb", from = 1, next = 2, previous = 0 },
                new { text = "a\nb", from = 1, next = 2, previous = 0 },
                new { text = "a\rb", from = 1, next = 1, previous = 0 },
            };
            foreach (var c in cases)
            {
                TextEditor editor = Editor(c.text, 0, 0);
                Assert.AreEqual(c.next, editor.NextWordStartFrom(c.from), "next " + c.text + " " + c.from);
                Assert.AreEqual(c.previous, editor.PreviousWordEndFrom(c.from), "previous " + c.text + " " + c.from);
            }
            TextEditor words = Editor("don't stop", 0, 0);
            Assert.AreEqual(5, words.NextSeparatorFrom(0));
            Assert.AreEqual(6, words.PreviousSeparatorFrom(9));
        }

        [Test]
        public void Deletions()
        {
            var cases = new[]
            {
                new { op = TextEditor.TextEditOp.DeleteBackward, text = "abc", caret = 0, anchor = 0, changed = false, result = "abc", at = 0 },
                new { op = TextEditor.TextEditOp.DeleteBackward, text = "abc", caret = 2, anchor = 2, changed = true, result = "ac", at = 1 },
                new { op = TextEditor.TextEditOp.DeleteForward, text = "abc", caret = 3, anchor = 3, changed = false, result = "abc", at = 3 },
                new { op = TextEditor.TextEditOp.DeleteForward, text = "abc", caret = 0, anchor = 0, changed = true, result = "bc", at = 0 },
                new { op = TextEditor.TextEditOp.DeleteForward, text = "abcdef", caret = 4, anchor = 1, changed = true, result = "aef", at = 1 },
                new { op = TextEditor.TextEditOp.DeleteWordAfter, text = "foo   bar", caret = 0, anchor = 0, changed = true, result = "bar", at = 0 },
                new { op = TextEditor.TextEditOp.DeleteWordBefore, text = "foo bar", caret = 7, anchor = 7, changed = true, result = "foo ", at = 4 },
                new { op = TextEditor.TextEditOp.DeleteToLineStart, text = "ab\ncd", caret = 4, anchor = 4, changed = true, result = "ab\nd", at = 3 },
                new { op = TextEditor.TextEditOp.DeleteToLineStart, text = "ab\ncd", caret = 3, anchor = 3, changed = false, result = "ab\ncd", at = 3 },
            };
            foreach (var c in cases)
            {
                TextEditor editor = Editor(c.text, c.caret, c.anchor);
                Assert.AreEqual(c.changed, editor.RunOperation(c.op), c.op + " " + c.text);
                Assert.AreEqual(c.result, editor.editedContent.caption, c.op + " " + c.text);
                Assert.AreEqual(c.at, editor.caretIndex, c.op + " " + c.text);
                Assert.AreEqual(c.at, editor.anchorIndex, c.op + " " + c.text);
            }
        }

        [Test]
        public void SelectionAndFocus()
        {
            TextEditor editor = Editor("hello world", 8, 8);
            editor.SelectWordAtCaret();
            Assert.AreEqual(11, editor.caretIndex);
            Assert.AreEqual(6, editor.anchorIndex);
            Assert.AreEqual("world", editor.selectionText);
            editor.RunOperation(TextEditor.TextEditOp.CaretLeft);
            Assert.AreEqual(new[] { 6, 6 }, new[] { editor.caretIndex, editor.anchorIndex });

            editor = Editor("hello world", 11, 11);
            editor.SelectWordAtCaret();
            Assert.AreEqual("world", editor.selectionText);

            editor = Editor("abcdefg", 5, 2);
            editor.RunOperation(TextEditor.TextEditOp.CaretRight);
            Assert.AreEqual(new[] { 5, 5 }, new[] { editor.caretIndex, editor.anchorIndex });

            editor = Editor("abc", 1, 1);
            editor.GainFocus();
            Assert.AreEqual(new[] { 0, 3 }, new[] { editor.caretIndex, editor.anchorIndex });
            Assert.IsTrue(editor.editorHasFocus);
            editor = Editor("abc", 1, 1);
            editor.isMultiline = true;
            editor.GainFocus();
            Assert.AreEqual(new[] { 0, 0 }, new[] { editor.caretIndex, editor.anchorIndex });

            editor.ownerControlID = 123;
            editor.textScroll = new Vector2(5, 5);
            GUIUtility.keyboardControl = 0;
            editor.caretIndex = 99;
            editor.SyncFocusAndClamp();
            Assert.IsFalse(editor.editorHasFocus);
            Assert.AreEqual(Vector2.zero, editor.textScroll);
            Assert.AreEqual(3, editor.caretIndex);

            editor = Editor("abc", 2, 0);
            editor.ReplaceSelected("XY");
            Assert.AreEqual("XYc", editor.editedContent.caption);
            Assert.AreEqual(2, editor.caretIndex);
        }

        [Test]
        public void CaretMovements()
        {
            var cases = new[]
            {
                new { op = TextEditor.TextEditOp.CaretLeft, text = "abcdefg", caret = 2, anchor = 5, to = 2, from = 2 },
                new { op = TextEditor.TextEditOp.CaretLeft, text = "abcdefg", caret = 5, anchor = 2, to = 2, from = 2 },
                new { op = TextEditor.TextEditOp.CaretRight, text = "abcdefg", caret = 7, anchor = 7, to = 7, from = 7 },
                new { op = TextEditor.TextEditOp.CaretLineStart, text = "ab\ncd", caret = 4, anchor = 4, to = 3, from = 3 },
                new { op = TextEditor.TextEditOp.CaretLineStart, text = "ab\ncd", caret = 1, anchor = 1, to = 0, from = 0 },
                new { op = TextEditor.TextEditOp.CaretLineEnd, text = "ab\ncd", caret = 0, anchor = 0, to = 2, from = 2 },
                new { op = TextEditor.TextEditOp.CaretWordRight, text = "foo bar", caret = 0, anchor = 0, to = 3, from = 3 },
                new { op = TextEditor.TextEditOp.CaretWordLeft, text = "foo bar", caret = 6, anchor = 6, to = 4, from = 4 },
                new { op = TextEditor.TextEditOp.CaretNextParagraph, text = "ab\ncd\nef", caret = 0, anchor = 0, to = 2, from = 2 },
                new { op = TextEditor.TextEditOp.CaretPreviousParagraph, text = "ab\ncd\nef", caret = 7, anchor = 7, to = 6, from = 6 },
                new { op = TextEditor.TextEditOp.ExtendToTextEnd, text = "abc", caret = 1, anchor = 1, to = 3, from = 1 },
                new { op = TextEditor.TextEditOp.ExtendWordLeft, text = "foo bar", caret = 5, anchor = 4, to = 4, from = 4 },
                new { op = TextEditor.TextEditOp.ExtendToNextWordStart, text = "foo bar", caret = 0, anchor = 0, to = 4, from = 0 },
            };
            foreach (var c in cases)
            {
                TextEditor editor = Editor(c.text, c.caret, c.anchor);
                editor.RunOperation(c.op);
                Assert.AreEqual(c.to, editor.caretIndex, c.op + " caret");
                Assert.AreEqual(c.from, editor.anchorIndex, c.op + " anchor");
            }

            // Extending left right after a word was selected turns the selection around first.
            TextEditor word = Editor("hello world", 8, 8);
            word.SelectWordAtCaret();
            word.RunOperation(TextEditor.TextEditOp.ExtendLeft);
            Assert.AreEqual(new[] { 5, 11 }, new[] { word.caretIndex, word.anchorIndex });

            TextEditor moved = Editor("abcdef", 0, 2);
            moved.dropIndex = 4;
            moved.MoveSelectionToDropIndex();
            Assert.AreEqual("cdabef", moved.editedContent.caption);
            Assert.AreEqual(-1, moved.dropIndex);
        }

        [Test]
        public void CopyAndPasteGoThroughTheClipboard()
        {
            TextEditor editor = Editor("copy me", 0, 4);
            GUIUtility.systemCopyBuffer = "before";
            editor.CopySelected();
            Assert.AreEqual("copy", GUIUtility.systemCopyBuffer);
            Assert.IsTrue(editor.CutSelected());
            Assert.AreEqual(" me", editor.editedContent.caption);
            editor.caretIndex = editor.anchorIndex = 3;
            Assert.IsTrue(editor.PasteText());
            Assert.AreEqual(" mecopy", editor.editedContent.caption);
            Assert.AreEqual(7, editor.caretIndex);

            TextEditor secret = Editor("pw", 0, 2);
            secret.isSecret = true;
            secret.CopySelected();
            Assert.AreEqual("copy", GUIUtility.systemCopyBuffer);
            Assert.IsFalse(secret.CutSelected());
            Assert.AreEqual("pw", secret.editedContent.caption);

            GUIUtility.systemCopyBuffer = "";
            Assert.IsFalse(editor.canPaste);
            Assert.IsFalse(editor.PasteText());

            // Code outside the GUI writes the buffer through a fresh editor.
            var bridge = new TextEditor();
            bridge.editedContent = new GUIContent("shared");
            bridge.GainFocus();
            bridge.CopySelected();
            Assert.AreEqual("shared", GUIUtility.systemCopyBuffer);
        }

        [Test]
        public void KeysRunTheirOperations()
        {
            TextEditor editor = Editor("abc", 3, 3);
            Event backspace = Event.FromKeyDescription("backspace");
            backspace.capsLockOn = true;
            Assert.IsTrue(editor.HandleKey(backspace));
            Assert.AreEqual("ab", editor.editedContent.caption);
            Assert.IsTrue(backspace.capsLockOn, "the caps lock bit is put back");
            Assert.IsTrue(editor.HandleKey(Event.FromKeyDescription("left")));
            Assert.AreEqual(1, editor.caretIndex);
            Assert.IsFalse(editor.HandleKey(Event.FromKeyDescription("f7")));
            Assert.IsTrue(editor.HandleKey(Event.FromKeyDescription("^a")));
            Assert.AreEqual("ab", editor.selectionText);

            int logs = GUITestPass.CountLogs(LogType.Log, () => Assert.IsFalse(editor.RunOperation(TextEditor.TextEditOp.Unassigned8)));
            Assert.AreEqual(1, logs);
        }

        [Test]
        public void TouchKeyboardFieldKeepsToItsMaximumLength()
        {
            GUI.touchKeyboardAvailable = () => true;
            GUIProbe.ResetGUIList();
            string text = "abcdef";
            bool changed = false;
            var rect = new Rect(0, 0, 100, 20);
            var style = new GUIStyle();
            Action gui = () =>
            {
                text = GUI.EditText(rect, text, 3, style);
                changed = GUI.changed;
            };
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
            Assert.AreEqual("abc", text, "cut before the keyboard opens");
            GUITestPass.Run(EventType.ButtonPress, new Vector2(10, 10), gui);
            Assert.AreNotEqual(0, GUIUtility.keyboardControl);
            Assert.AreEqual(GUIUtility.keyboardControl, GUI.touchTextFieldID);

            GUIProbe.KeyboardInput(0, "xyz");
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            Assert.AreEqual("abc", text, "the keyboard's text is cut again");
            Assert.IsFalse(changed);
            GUIProbe.KeyboardInput(3, "");
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            Assert.IsTrue(changed, "done raises changed once");
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            Assert.IsFalse(changed);
        }

        [Test]
        public void InPlaceFieldEditsFromKeys()
        {
            GUI.touchKeyboardAvailable = () => false;
            GUIProbe.ResetGUIList();
            string text = "ab";
            var rect = new Rect(0, 0, 100, 20);
            var style = new GUIStyle();
            // A press right of the text puts the caret after it.
            GUITestPass.Run(EventType.ButtonPress, new Vector2(90, 10), () => text = GUI.EditText(rect, text, 3, style));
            Assert.AreNotEqual(0, GUIUtility.keyboardControl);
            foreach (char c in "cd")
            {
                var key = new Event { type = EventType.KeyPressed, character = c, keyCode = (KeyCode)c };
                Event.active = key;
                GUIProbe.EnterGUI();
                try
                {
                    GUIUtility.BeginGUI(0, GUITestPass.kInstanceID, 0);
                    text = GUI.EditText(rect, text, 3, style);
                    GUIUtility.EndGUI(0);
                }
                finally
                {
                    GUIProbe.LeaveGUI();
                }
            }
            Assert.AreEqual("abc", text);
        }
    }
}
