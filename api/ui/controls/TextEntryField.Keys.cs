using System.Text;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Keys of in-place editing: movements by character, word and line, the
    // text changes and the copy buffer. The anchor is the end that moves with
    // shift; the caret stays where the selection began.
    public partial class TextEntryField
    {
        private const int KeyDownEvent = 4;

        public virtual void HandleUpdateSelected(BaseEventData eventData)
        {
            if (m_ActivatePending)
            {
                BeginEditing();
                m_ActivatePending = false;
                return;
            }
            if (!m_Editing)
                return;
            bool consumed = false;
            while (Event.PopEvent(m_KeyEvent))
            {
                if ((int)m_KeyEvent.rawType != KeyDownEvent)
                    continue;
                consumed = true;
                if (HandleKey(m_KeyEvent) == EditOutcome.CloseEdit)
                {
                    EndEditing();
                    break;
                }
            }
            if (consumed)
                RefreshLabel();
            eventData.Consume();
        }

        public void ProcessKeyEvent(Event keyEvent)
        {
            HandleKey(keyEvent);
        }

        public EditOutcome HandleKey(Event keyEvent)
        {
            int platform = TextInputMethod.platform();
            EventModifiers modifiers = keyEvent.modifiers;
            EventModifiers shortcutFlag = platform == 0 || platform == 1 || platform == 3
                ? EventModifiers.CommandFlag : EventModifiers.ControlFlag;
            bool shortcut = (modifiers & shortcutFlag) != 0;
            bool shift = (modifiers & EventModifiers.ShiftFlag) != 0;
            int key = (int)keyEvent.keyCode;
            if (key == 271)
                key = 13;
            switch (key)
            {
                case 273: StepUp(shift); return EditOutcome.StayOpen;
                case 274: StepDown(shift); return EditOutcome.StayOpen;
                case 275: StepRight(shift, shortcut); return EditOutcome.StayOpen;
                case 276: StepLeft(shift, shortcut); return EditOutcome.StayOpen;
                case 278: JumpToStart(shift); return EditOutcome.StayOpen;
                case 279: JumpToEnd(shift); return EditOutcome.StayOpen;
                case 97:
                    if (!shortcut)
                        break;
                    SelectEverything();
                    return EditOutcome.StayOpen;
                case 99:
                    if (!shortcut)
                        break;
                    WriteClipboard(SelectedText());
                    return EditOutcome.StayOpen;
                case 118:
                    if (!shortcut)
                        break;
                    AppendText(ReadClipboard());
                    return EditOutcome.StayOpen;
                case 120:
                    if (!shortcut)
                        break;
                    WriteClipboard(SelectedText());
                    DeleteSelection();
                    return EditOutcome.StayOpen;
                case 8: DeleteBackward(); return EditOutcome.StayOpen;
                case 13:
                    if (m_LineMode != TextLineMode.MultiLineBreaks)
                        return EditOutcome.CloseEdit;
                    break;
                case 27:
                    m_Cancelled = true;
                    return EditOutcome.CloseEdit;
                case 127: DeleteForward(); return EditOutcome.StayOpen;
            }
            return TypeChar(keyEvent.character);
        }

        private EditOutcome TypeChar(char c)
        {
            if (!isMultiLine && c == '\t')
                return EditOutcome.StayOpen;
            if (c == '\r' || c == (char)3)
                c = '\n';
            if (CanShowChar(c))
                AppendChar(c);
            if (c == '\0' && TextInputMethod.compositionOrEmpty.Length > 0)
                RefreshLabel();
            return EditOutcome.StayOpen;
        }

        public bool CanShowChar(char c)
        {
            if (c == (char)127)
                return false;
            if (c == '\t' || c == '\n')
                return true;
            Font font = m_Label != null ? m_Label.font : null;
            return font != null && font.HasCharacter(c);
        }

        private void SetBoth(int p)
        {
            caretPos = p;
            anchorPos = p;
        }

        public void StepRight(bool shift, bool word)
        {
            if (hasSelectedText && !shift)
            {
                int end = Mathf.Max(caretPos, anchorPos);
                anchorPos = end;
                caretPos = end;
                return;
            }
            int p = word ? NextWordStart() : anchorPos + 1;
            if (shift)
                anchorPos = p;
            else
                SetBoth(p);
        }

        public void StepLeft(bool shift, bool word)
        {
            if (hasSelectedText && !shift)
            {
                int start = Mathf.Min(caretPos, anchorPos);
                anchorPos = start;
                caretPos = start;
                return;
            }
            int p = word ? PrevWordStart() : anchorPos - 1;
            if (shift)
                anchorPos = p;
            else
                SetBoth(p);
        }

        public void StepDown(bool shift) { StepDown(shift, true); }

        public void StepDown(bool shift, bool toLast)
        {
            if (hasSelectedText && !shift)
            {
                int end = Mathf.Max(caretPos, anchorPos);
                anchorPos = end;
                caretPos = end;
            }
            int p = isMultiLine ? CharBelow(anchorPos, toLast) : text.Length;
            anchorPos = p;
            if (!shift)
                caretPos = p;
        }

        public void StepUp(bool shift) { StepUp(shift, true); }

        public void StepUp(bool shift, bool toFirst)
        {
            if (hasSelectedText && !shift)
            {
                int start = Mathf.Min(caretPos, anchorPos);
                anchorPos = start;
                caretPos = start;
            }
            int p = isMultiLine ? CharAbove(anchorPos, toFirst) : 0;
            if (shift)
                anchorPos = p;
            else
                SetBoth(p);
        }

        public void JumpToStart(bool shift)
        {
            if (shift)
                anchorPos = 0;
            else
            {
                caretPos = 0;
                anchorPos = caretPos;
            }
            RefreshLabel();
        }

        public void JumpToEnd(bool shift)
        {
            int length = text.Length;
            if (shift)
                anchorPos = length;
            else
            {
                caretPos = length;
                anchorPos = caretPos;
            }
            RefreshLabel();
        }

        public void SelectEverything()
        {
            caretPos = text.Length;
            anchorPos = 0;
        }

        public int NextWordStart()
        {
            string t = text;
            if (anchorPos + 1 < t.Length)
            {
                int i = t.IndexOfAny(s_WordSeparators, anchorPos + 1);
                if (i >= 0)
                    return i + 1;
            }
            return t.Length;
        }

        public int PrevWordStart()
        {
            if (anchorPos - 2 < 0)
                return 0;
            return text.LastIndexOfAny(s_WordSeparators, anchorPos - 2) + 1;
        }

        public int LineOfChar(int index, TextGenerator generator)
        {
            if (!isMultiLine)
                return 0;
            var lines = generator.lines;
            for (int i = 0; i < lines.Count - 1; i++)
            {
                if (lines[i + 1].startCharIdx > index)
                    return i;
            }
            return lines.Count - 1;
        }

        public int CharAbove(int index, bool toFirst)
        {
            TextGenerator gen = m_InputGenerator;
            if (gen == null || index >= gen.visibleCharacterCount)
                return 0;
            var characters = gen.characters;
            var lines = gen.lines;
            float x = characters[index].cursorPos.x;
            int line = LineOfChar(index, gen);
            if (line - 1 < 0)
                return toFirst ? 0 : index;
            int end = lines[line].startCharIdx - 1;
            for (int i = lines[line - 1].startCharIdx; i < end; i++)
            {
                if (characters[i].cursorPos.x >= x)
                    return i;
            }
            return end;
        }

        public int CharBelow(int index, bool toLast)
        {
            TextGenerator gen = m_InputGenerator;
            if (gen == null || index >= gen.visibleCharacterCount)
                return text.Length;
            var characters = gen.characters;
            var lines = gen.lines;
            float x = characters[index].cursorPos.x;
            int line = LineOfChar(index, gen);
            if (line + 1 >= lines.Count)
                return toLast ? text.Length : index;
            int end = LineEndIndex(gen, line + 1);
            for (int i = lines[line + 1].startCharIdx; i < end; i++)
            {
                if (characters[i].cursorPos.x >= x)
                    return i;
            }
            return end;
        }

        public void DeleteSelection()
        {
            int caret = caretPos;
            int anchor = anchorPos;
            if (caret == anchor)
                return;
            if (caret < anchor)
            {
                m_Text = text.Substring(0, caret) + text.Substring(anchor);
                anchorPos = caret;
            }
            else
            {
                m_Text = text.Substring(0, anchor) + text.Substring(caret);
                caretPos = anchor;
            }
            ChangedAndRefresh();
        }

        public void DeleteForward()
        {
            if (hasSelectedText)
            {
                DeleteSelection();
                return;
            }
            int caret = caretPos;
            if (caret < text.Length)
            {
                m_Text = text.Remove(caret, 1);
                ChangedAndRefresh();
            }
        }

        public void DeleteBackward()
        {
            if (hasSelectedText)
            {
                DeleteSelection();
                return;
            }
            int caret = caretPos;
            if (caret > 0)
            {
                m_Text = text.Remove(caret - 1, 1);
                SetBoth(caret - 1);
                ChangedAndRefresh();
            }
        }

        public void InsertChar(char c)
        {
            DeleteSelection();
            if (m_MaxLength > 0 && text.Length >= m_MaxLength)
                return;
            m_Text = text.Insert(Mathf.Clamp(m_CaretIndex, 0, text.Length), c.ToString());
            SetBoth(caretPos + 1);
            RaiseValueChanged();
        }

        // Pasted text: printable characters only, each through the filter.
        protected virtual void AppendText(string input)
        {
            if (!EditsInPlace || input == null)
                return;
            for (int i = 0; i < input.Length; i++)
            {
                if (input[i] > 31)
                    AppendChar(input[i]);
            }
        }

        public void ChangedAndRefresh()
        {
            RaiseValueChanged();
            RefreshLabel();
        }

        public void RaiseValueChanged()
        {
            if (m_ValueChanged != null)
                m_ValueChanged.Invoke(text);
        }

        public string SelectedText()
        {
            if (!hasSelectedText)
                return string.Empty;
            int from = Mathf.Min(caretPos, anchorPos);
            int to = Mathf.Max(caretPos, anchorPos);
            string t = text;
            var builder = new StringBuilder(to - from);
            for (int i = from; i < to; i++)
                builder.Append(t[i]);
            return builder.ToString();
        }

        public static string ReadClipboard()
        {
            var editor = new TextEditor();
            editor.PasteText();
            return editor.editedContent.caption ?? string.Empty;
        }

        public static void WriteClipboard(string value)
        {
            var editor = new TextEditor();
            editor.editedContent = new GUIContent(value);
            editor.SelectEverything();
            editor.CopySelected();
        }
    }
}
