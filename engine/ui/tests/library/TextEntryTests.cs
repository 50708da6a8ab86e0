using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // A text entry field whose late update the test runs by hand.
    public class SteppedTextEntryField : TextEntryField
    {
        public void Step() { LateUpdate(); }
    }

    // The text entry field edited in place (no touch keyboard), on a desktop
    // platform whose shortcut key is control, in a 100 x 20 label.
    [TestFixture]
    public class TextEntryTests : UITreeFixture
    {
        const int kLinuxPlayer = 13;
        static Font s_Font;
        UIEventRouter m_Router;
        SteppedTextEntryField m_Field;
        TextLabel m_Label;
        string m_Composition;
        readonly List<string> m_Log = new List<string>();

        [SetUp]
        public void SetUp()
        {
            if (s_Font == null)
                s_Font = UIProbe.NewDynamicFont("DejaVuSans.ttf", 14);
            if (s_Font == null)
                Assert.Fail("DejaVuSans.ttf is not installed (tools/setup-deps installs it)");
            m_Composition = "";
            TextInputMethod.composition = () => m_Composition;
            TextInputMethod.setMode = mode => { };
            TextInputMethod.setCursor = position => { };
            TextInputMethod.keyboardSupported = () => false;
            TextInputMethod.platform = () => kLinuxPlayer;
            UIProbe.ClearKeyEvents();
            UIProbe.SetScreenSize(400, 300);

            RectTransform root = NewRect("canvas");
            root.gameObject.AddComponent<Canvas>().renderMode = RenderMode.Overlay;
            m_Router = NewRect("router", root).gameObject.AddComponent<UIEventRouter>();
            RectTransform fieldRect = NewRect("field", root);
            fieldRect.sizeDelta = new Vector2(100, 20);
            RectTransform labelRect = NewRect("text", fieldRect);
            labelRect.sizeDelta = new Vector2(100, 20);
            labelRect.gameObject.AddComponent<CanvasRenderer>();
            m_Label = labelRect.gameObject.AddComponent<TextLabel>();
            m_Label.font = s_Font;
            m_Field = fieldRect.gameObject.AddComponent<SteppedTextEntryField>();
            m_Field.label = m_Label;
            // Enabled again with its label, so it listens to the label's changes.
            m_Field.enabled = false;
            m_Field.enabled = true;
            m_Log.Clear();
            m_Field.valueChanged.AddListener(t => m_Log.Add("changed:" + t));
            m_Field.editFinished.AddListener(t => m_Log.Add("finished:" + t));
        }

        [TearDown]
        public void RestoreInputMethod()
        {
            // The field ends its edit while it is destroyed, still through the test's input method.
            DestroyRoots();
            TextInputMethod.composition = () => Input.compositionString;
            TextInputMethod.setMode = mode => Input.imeCompositionMode = mode;
            TextInputMethod.setCursor = position => Input.compositionCursorPos = position;
            TextInputMethod.keyboardSupported = () => TouchScreenKeyboard.isSupported;
            TextInputMethod.platform = () => Application.platform;
            UIProbe.ClearKeyEvents();
        }

        static Event Key(KeyCode key, EventModifiers modifiers = EventModifiers.None, char character = '\0')
        {
            return new Event { keyCode = key, modifiers = modifiers, character = character };
        }

        void Type(string keys)
        {
            foreach (char c in keys)
                UIProbe.QueueKeyDown(c == '\n' ? 13 : c, c, 0);
            m_Field.HandleUpdateSelected(new BaseEventData(m_Router));
        }

        void Press(KeyCode key, EventModifiers modifiers = EventModifiers.None)
        {
            UIProbe.QueueKeyDown((int)key, 0, (int)modifiers);
            m_Field.HandleUpdateSelected(new BaseEventData(m_Router));
        }

        void Place(int caret, int anchor)
        {
            m_Field.caretPos = caret;
            m_Field.anchorPos = anchor;
        }

        [Test]
        public void ContentKindsSetTheirSettingsAndHandEditsMakeTheKindTailored()
        {
            m_Field.contentKind = TextContentKind.MaskedDigits;
            Assert.AreEqual(TextLineMode.OneLine, m_Field.lineMode);
            Assert.AreEqual(TextInputKind.Masked, m_Field.inputKind);
            Assert.AreEqual(4, m_Field.keyboardKind);
            Assert.AreEqual(CharFilter.WholeNumber, m_Field.charFilter);

            m_Field.lineMode = TextLineMode.MultiLineBreaks;
            Assert.AreEqual(TextContentKind.Tailored, m_Field.contentKind);
            Assert.AreEqual(TextInputKind.Masked, m_Field.inputKind);
            Assert.AreEqual(4, m_Field.keyboardKind);
            Assert.AreEqual(CharFilter.WholeNumber, m_Field.charFilter);

            m_Field.contentKind = TextContentKind.Free;
            m_Field.lineMode = TextLineMode.MultiLineSubmits;
            Assert.AreEqual(TextContentKind.Free, m_Field.contentKind, "free text keeps its kind on a line mode change");
            m_Field.charFilter = CharFilter.LettersDigits;
            Assert.AreEqual(TextContentKind.Tailored, m_Field.contentKind);
        }

        [TestCase(CharFilter.WholeNumber, "", 0, '-', '-')]
        [TestCase(CharFilter.WholeNumber, "-", 1, '5', '5')]
        [TestCase(CharFilter.WholeNumber, "-5", 0, '3', '\0')]
        [TestCase(CharFilter.WholeNumber, "12", 2, '-', '\0')]
        [TestCase(CharFilter.WholeNumber, "12", 1, '.', '\0')]
        [TestCase(CharFilter.FractionNumber, "31", 1, '.', '.')]
        [TestCase(CharFilter.FractionNumber, "3.1", 3, '.', '\0')]
        [TestCase(CharFilter.FractionNumber, "3.1", 0, '.', '\0')]
        [TestCase(CharFilter.LettersDigits, "a", 1, 'Z', 'Z')]
        [TestCase(CharFilter.LettersDigits, "a", 1, '_', '\0')]
        [TestCase(CharFilter.LettersDigits, "a", 1, 'é', '\0')]
        [TestCase(CharFilter.PersonName, "", 0, 'j', 'J')]
        [TestCase(CharFilter.PersonName, "J", 1, 'A', 'a')]
        [TestCase(CharFilter.PersonName, "O'", 2, 'B', 'B')]
        [TestCase(CharFilter.PersonName, "Jo", 2, ' ', ' ')]
        [TestCase(CharFilter.PersonName, "Jo ", 3, ' ', '\0')]
        [TestCase(CharFilter.PersonName, "O'B", 3, '\'', '\0')]
        [TestCase(CharFilter.PersonName, "Jo", 2, '1', '\0')]
        [TestCase(CharFilter.MailAddress, "a", 1, '@', '@')]
        [TestCase(CharFilter.MailAddress, "a@b", 3, '@', '\0')]
        [TestCase(CharFilter.MailAddress, "ab", 2, '.', '.')]
        [TestCase(CharFilter.MailAddress, "a.", 2, '.', '\0')]
        [TestCase(CharFilter.MailAddress, "a", 1, '+', '+')]
        [TestCase(CharFilter.MailAddress, "a", 1, ' ', '\0')]
        public void FiltersAcceptChangeOrRefuse(CharFilter filter, string text, int index, char typed, char expected)
        {
            m_Field.charFilter = filter;
            Assert.AreEqual(expected, m_Field.FilterChar(text, index, typed));
        }

        [Test]
        public void WordMovesStopAfterSeparators()
        {
            m_Field.text = "hello world";
            Place(2, 2);
            var steps = new[]
            {
                new { key = KeyCode.RightArrow, expected = 6 },
                new { key = KeyCode.RightArrow, expected = 11 },
                new { key = KeyCode.LeftArrow, expected = 6 },
                new { key = KeyCode.LeftArrow, expected = 0 },
            };
            foreach (var step in steps)
            {
                m_Field.HandleKey(Key(step.key, EventModifiers.ControlFlag));
                Assert.AreEqual(step.expected, m_Field.caretPos, step.key.ToString());
                Assert.AreEqual(step.expected, m_Field.anchorPos);
            }
        }

        [TestCase(KeyCode.LeftArrow, EventModifiers.None, 7, 2, 2, 2)]
        [TestCase(KeyCode.RightArrow, EventModifiers.None, 7, 2, 7, 7)]
        [TestCase(KeyCode.RightArrow, EventModifiers.ShiftFlag, 3, 3, 3, 4)]
        [TestCase(KeyCode.Home, EventModifiers.ShiftFlag, 5, 5, 5, 0)]
        [TestCase(KeyCode.End, EventModifiers.None, 1, 4, 11, 11)]
        [TestCase(KeyCode.UpArrow, EventModifiers.None, 5, 5, 0, 0)]
        [TestCase(KeyCode.DownArrow, EventModifiers.ShiftFlag, 5, 5, 5, 11)]
        public void ArrowsMoveTheAnchorOrCollapseTheSelection(KeyCode key, EventModifiers modifiers, int caret,
            int anchor, int expectedCaret, int expectedAnchor)
        {
            m_Field.text = "hello world";
            Place(caret, anchor);
            Assert.AreEqual(EditOutcome.StayOpen, m_Field.HandleKey(Key(key, modifiers)));
            Assert.AreEqual(expectedCaret, m_Field.caretPos);
            Assert.AreEqual(expectedAnchor, m_Field.anchorPos);
        }

        [Test]
        public void EditingBeginsWithEverythingSelectedAndTypingReplacesIt()
        {
            m_Field.text = "old";
            m_Log.Clear();
            m_Field.BeginEditing();
            Assert.IsTrue(m_Field.editing);
            Assert.AreEqual(3, m_Field.caretPos);
            Assert.AreEqual(0, m_Field.anchorPos);
            Type("ab");
            Assert.AreEqual("ab", m_Field.text);
            CollectionAssert.AreEqual(new[] { "changed:", "changed:a", "changed:ab" }, m_Log);
            Assert.AreEqual("ab", m_Label.text);

            Press(KeyCode.Backspace);
            Assert.AreEqual("a", m_Field.text);
            Press(KeyCode.Home);
            Press(KeyCode.Delete);
            Assert.AreEqual("", m_Field.text);
            Press(KeyCode.Delete);
            Assert.AreEqual("", m_Field.text, "nothing to delete at the end");
        }

        [Test]
        public void EscapeRestoresTheTextBeforeEditFinishedFires()
        {
            m_Field.text = "keep";
            m_Field.BeginEditing();
            Type("x");
            m_Log.Clear();
            Press(KeyCode.Escape);
            Assert.IsFalse(m_Field.editing);
            Assert.IsTrue(m_Field.cancelled);
            Assert.AreEqual("keep", m_Field.text);
            CollectionAssert.AreEqual(new[] { "changed:keep", "finished:keep" }, m_Log);
        }

        [Test]
        public void ReturnEndsAOneLineEditAndLeavesLaterKeysQueued()
        {
            m_Field.BeginEditing();
            Type("a\nb");
            Assert.IsFalse(m_Field.editing);
            Assert.AreEqual("a", m_Field.text);
            Assert.AreEqual("finished:a", m_Log[m_Log.Count - 1]);
            Assert.AreEqual(1, Event.GetEventCount(), "the key after Return stays in the queue");
        }

        [Test]
        public void ReturnBreaksTheLineWhereLinesBreakAndTabsOnlyGoIntoSeveralLines()
        {
            m_Field.BeginEditing();
            Type("a\tb");
            Assert.AreEqual("ab", m_Field.text, "a tab is ignored on one line");
            m_Field.lineMode = TextLineMode.MultiLineBreaks;
            Type("\n\t");
            Assert.IsTrue(m_Field.editing);
            Assert.AreEqual("ab\n\t", m_Field.text);
        }

        [Test]
        public void CopyCutAndPasteGoThroughTheCopyBuffer()
        {
            m_Field.BeginEditing();
            Type("hello world");
            Place(0, 5);
            Press(KeyCode.C, EventModifiers.ControlFlag);
            Assert.AreEqual("hello", GUIUtility.systemCopyBuffer);
            Press(KeyCode.X, EventModifiers.ControlFlag);
            Assert.AreEqual(" world", m_Field.text);

            GUIUtility.systemCopyBuffer = "big\nred";
            Place(0, 0);
            Press(KeyCode.V, EventModifiers.ControlFlag);
            Assert.AreEqual("bigred world", m_Field.text, "the line feed is dropped");
            Assert.AreEqual(6, m_Field.caretPos);

            Press(KeyCode.A, EventModifiers.ControlFlag);
            Assert.AreEqual(12, m_Field.caretPos);
            Assert.AreEqual(0, m_Field.anchorPos);
            Assert.AreEqual("bigred world", m_Field.SelectedText());
        }

        [Test]
        public void TypingOverASelectionAtTheLengthLimitDeletesThenInserts()
        {
            m_Field.maxLength = 5;
            m_Field.BeginEditing();
            Type("abcdefg");
            Assert.AreEqual("abcde", m_Field.text);
            Place(1, 3);
            m_Log.Clear();
            Type("x");
            Assert.AreEqual("axde", m_Field.text);
            CollectionAssert.AreEqual(new[] { "changed:ade", "changed:axde" }, m_Log);
        }

        [Test]
        public void AValidatorReplacesTheFilter()
        {
            m_Field.charFilter = CharFilter.LettersDigits;
            m_Field.charValidator = (text, index, c) => c == 'q' ? '\0' : char.ToUpper(c);
            m_Field.BeginEditing();
            Type("aq-b");
            Assert.AreEqual("A-B", m_Field.text);
        }

        [Test]
        public void MaskedInputHidesTheCompositionToo()
        {
            m_Field.inputKind = TextInputKind.Masked;
            m_Field.text = "abc";
            Place(1, 1);
            m_Composition = "x";
            m_Field.RefreshLabel();
            Assert.AreEqual("****", m_Label.text);
            m_Composition = "";
        }

        [Test]
        public void TheShownWindowFollowsTheAnchorAndHomeReturnsToTheStart()
        {
            m_Field.BeginEditing();
            string typed = "the quick brown fox jumps over the lazy dog";
            Type(typed);
            Assert.Greater(m_Field.windowStart, 0, "early characters scroll out on the left");
            Assert.AreEqual(typed.Length, m_Field.windowEnd);
            Assert.AreEqual(typed.Substring(m_Field.windowStart), m_Label.text);
            Press(KeyCode.Home);
            Assert.AreEqual(0, m_Field.windowStart);
            Assert.AreEqual(typed.Substring(0, m_Field.windowEnd), m_Label.text);
            Assert.Less(m_Field.windowEnd, typed.Length);
        }

        // The screen point over the given fraction of a shown character's width.
        Vector2 OverChar(int index, float fraction)
        {
            UIProbe.RunCanvasFrame();
            UICharInfo c = m_Label.drawGenerator.characters[index];
            float scale = m_Label.pixelScale;
            Vector3 local = new Vector3((c.cursorPos.x + c.charWidth * fraction) / scale, 0, 0);
            return m_Label.transform.TransformPoint(local);
        }

        [Test]
        public void APressPlacesTheCaretAndADragSelects()
        {
            m_Field.BeginEditing();
            Type("hello world");
            Vector2 beforeThird = OverChar(3, 0.25f);
            var pointer = new PointerEventData(m_Router) { pressedButton = PointerButton.Left, screenPosition = beforeThird };
            m_Field.HandlePointerDown(pointer);
            Assert.AreEqual(3, m_Field.caretPos, "left of a character's middle puts the caret before it");
            Assert.AreEqual(3, m_Field.anchorPos);
            Assert.IsTrue(pointer.IsConsumed());

            m_Field.HandleBeginDrag(pointer);
            pointer.screenPosition = OverChar(7, 0.75f);
            m_Field.HandleDrag(pointer);
            Assert.AreEqual(3, m_Field.caretPos);
            Assert.AreEqual(8, m_Field.anchorPos, "past the middle the anchor goes after it");
            Assert.AreEqual("lo wo", m_Field.SelectedText());
        }

        [Test]
        public void SelectionDrawsOneQuadPerLine()
        {
            m_Label.rectTransform.sizeDelta = new Vector2(100, 200);
            m_Field.lineMode = TextLineMode.MultiLineBreaks;
            m_Field.BeginEditing();
            Type("one\ntwo\nthree\nfour");
            UIProbe.RunCanvasFrame();
            var vertices = new List<UIVertex>();
            Place(1, 11);
            m_Field.FillOverlay(vertices);
            Assert.AreEqual(12, vertices.Count, "three lines selected");
            Place(2, 2);
            vertices.Clear();
            m_Field.FillOverlay(vertices);
            Assert.AreEqual(4, vertices.Count, "the caret");
            Assert.AreEqual(1f, vertices[2].position.x - vertices[0].position.x, 1e-4f, "one unit wide");
        }

        [Test]
        public void ASteadyCaretWithoutABlinkRate()
        {
            m_Field.blinkRate = 0;
            m_Field.BeginEditing();
            Assert.IsTrue(m_Field.caretShown);
            UIProbe.RunCanvasFrame();
            Transform caret = m_Field.transform.GetChild(0);
            Assert.AreEqual("field Caret", caret.name, "drawn behind the label, its first sibling");
            Assert.IsNotNull(caret.GetComponent<CanvasRenderer>());
            Assert.IsInstanceOf<RectTransform>(caret);
            m_Field.EndEditing();
            var vertices = new List<UIVertex>();
            m_Field.FillOverlay(vertices);
            Assert.IsEmpty(vertices, "nothing drawn outside editing");
        }

        [Test]
        public void SubmitStartsEditingAtTheNextUpdate()
        {
            m_Field.HandleSubmit(new BaseEventData(m_Router));
            Assert.IsFalse(m_Field.editing);
            UIProbe.QueueKeyDown('z', 'z', 0);
            m_Field.HandleUpdateSelected(new BaseEventData(m_Router));
            Assert.IsTrue(m_Field.editing);
            Assert.AreEqual("", m_Field.text, "the key waits for the next update");
        }

        // With an on-screen keyboard the field edits through the keyboard's
        // text, copied back once a frame.
        void OpenKeyboard()
        {
            TextInputMethod.keyboardSupported = () => true;
            m_Field.BeginEditing();
            Assert.IsNotNull(TextEntryField.touchKeyboard);
            m_Log.Clear();
        }

        [Test]
        public void KeyboardTextIsCutToTheLimitAndWrittenBack()
        {
            m_Field.maxLength = 3;
            OpenKeyboard();
            UIProbe.KeyboardInput(0, "abcdef");
            m_Field.Step();
            Assert.AreEqual("abc", m_Field.text);
            Assert.AreEqual("abc", TextEntryField.touchKeyboard.text, "the keyboard shows the kept text");
            Assert.AreEqual(3, m_Field.caretPos);
            Assert.AreEqual(3, m_Field.anchorPos);
            CollectionAssert.AreEqual(new[] { "changed:abc" }, m_Log);
        }

        [Test]
        public void ALineFeedEndsAFieldWhoseReturnSubmits()
        {
            m_Field.lineMode = TextLineMode.MultiLineSubmits;
            OpenKeyboard();
            UIProbe.KeyboardInput(0, "ab\ncd");
            m_Field.Step();
            Assert.IsFalse(m_Field.editing);
            Assert.IsNull(TextEntryField.touchKeyboard, "the field that ends its edit closes the keyboard");
            Assert.AreEqual("ab", m_Field.text);
            CollectionAssert.AreEqual(new[] { "finished:ab" }, m_Log, "no change is reported for the cut text");
        }

        [Test]
        public void ACancelledKeyboardRestoresTheText()
        {
            m_Field.text = "keep";
            OpenKeyboard();
            UIProbe.KeyboardInput(0, "x");
            m_Field.Step();
            UIProbe.KeyboardInput(4, "");
            m_Field.Step();
            Assert.IsFalse(m_Field.editing);
            Assert.IsTrue(m_Field.cancelled);
            Assert.AreEqual("keep", m_Field.text);
            Assert.AreEqual("finished:keep", m_Log[m_Log.Count - 1]);
        }
    }
}
