using System;
using System.Collections.Generic;

namespace OrvexEngine
{
    // The editing state of one GUI text field between passes: text, selection, focus, scrolling inside the field
    // and pointer selection. All indices are UTF-16 positions from 0 to the text's length.
    public class TextEditor
    {
        public enum TextEditOp
        {
            CaretLeft, CaretRight, CaretUp, CaretDown, CaretLineStart, CaretLineEnd, CaretTextStart, CaretTextEnd,
            Unassigned8, Unassigned9, CaretVisualLineStart, CaretVisualLineEnd, CaretWordLeft, CaretWordRight,
            CaretNextParagraph, CaretPreviousParagraph, CaretNextWordStart, CaretPreviousWordEnd, ExtendLeft,
            ExtendRight, ExtendUp, ExtendDown, ExtendToTextStart, ExtendToTextEnd, Unassigned24, Unassigned25,
            GrowToVisualLineStart, GrowToVisualLineEnd, ExtendToVisualLineStart, ExtendToVisualLineEnd,
            ExtendWordLeft, ExtendWordRight, ExtendToPreviousWordEnd, ExtendToNextWordStart, ExtendPreviousParagraph,
            ExtendNextParagraph, DeleteForward, DeleteBackward, DeleteWordBefore, DeleteWordAfter, DeleteToLineStart,
            CutSelected, CopySelected, PasteText, SelectEverything, ClearSelection,
        }

        public enum SnapMode : byte
        {
            SnapToWords = 0,
            SnapToParagraphs = 1,
        }

        internal enum CharClass
        {
            WordChar = 0,
            SymbolChar = 1,
            SpaceChar = 3,
        }

        public TouchScreenKeyboard screenKeyboard;
        public GUIContent editedContent = new GUIContent();
        public GUIStyle editStyle = GUIStyle.empty;
        public string backupText;
        public int caretIndex;
        public int anchorIndex;
        public int ownerControlID;
        public Rect fieldRect;
        public bool isMultiline;
        public bool isSecret;
        public bool editorHasFocus;
        public Vector2 textScroll = Vector2.zero;
        public bool scrollPending;
        public Vector2 caretPixelPos;
        public Vector2 anchorPixelPos;
        public bool dragSelectsWords;
        public int dragOriginIndex;
        public SnapMode snapMode;
        public bool wordJustSelected;
        public int dropIndex = -1;
        public int backupCaret, backupAnchor;

        private static Dictionary<Event, TextEditOp> s_KeyTable;

        private string text
        {
            get { return editedContent.caption ?? string.Empty; }
            set { editedContent.caption = value; }
        }

        // --- Focus

        public void GainFocus()
        {
            if (isMultiline)
                caretIndex = anchorIndex = 0;
            else
                SelectEverything();
            editorHasFocus = true;
        }

        public void LoseFocus()
        {
            editorHasFocus = false;
            textScroll = Vector2.zero;
        }

        // Follows keyboard focus lazily and keeps the indices inside the text.
        public void SyncFocusAndClamp()
        {
            int keyboard = GUIUtility.keyboardControl;
            if (editorHasFocus && ownerControlID != keyboard)
                LoseFocus();
            // An editor owned by no control (ID 0) does not take "no keyboard control" (also 0) as its focus.
            if (!editorHasFocus && ownerControlID != 0 && ownerControlID == keyboard)
                GainFocus();
            int length = text.Length;
            caretIndex = Mathf.Clamp(caretIndex, 0, length);
            anchorIndex = Mathf.Clamp(anchorIndex, 0, length);
            if (dropIndex > length)
                dropIndex = length;
        }

        public void ResetDropIndex()
        {
            dropIndex = -1;
        }

        // --- Selection

        public bool anySelected
        {
            get { return caretIndex != anchorIndex; }
        }

        public string selectionText
        {
            get
            {
                int length = text.Length;
                if (caretIndex > length)
                    caretIndex = length;
                if (anchorIndex > length)
                    anchorIndex = length;
                if (caretIndex == anchorIndex)
                    return string.Empty;
                int lo = Math.Min(caretIndex, anchorIndex), hi = Math.Max(caretIndex, anchorIndex);
                return text.Substring(lo, hi - lo);
            }
        }

        public void SelectEverything()
        {
            caretIndex = 0;
            anchorIndex = text.Length;
            ResetDropIndex();
        }

        public void ClearSelection()
        {
            anchorIndex = caretIndex;
            ResetDropIndex();
        }

        public void SelectWordAtCaret()
        {
            ResetDropIndex();
            anchorIndex = caretIndex;
            int length = text.Length;
            if (length == 0)
                return;
            if (caretIndex >= length)
                caretIndex = length - 1;
            if (anchorIndex >= length)
                anchorIndex--;
            int b = caretIndex, a = anchorIndex;
            if (b < a)
            {
                caretIndex = ClassRunEnd(b, -1);
                anchorIndex = ClassRunEnd(a, +1);
            }
            else
            {
                caretIndex = ClassRunEnd(b, +1);
                anchorIndex = ClassRunEnd(a, -1);
            }
            wordJustSelected = true;
            UpdateScroll();
        }

        public void SelectParagraphAtCaret()
        {
            ResetDropIndex();
            string t = text;
            if (caretIndex < t.Length)
            {
                int feed = t.IndexOf('\n', caretIndex);
                caretIndex = feed >= 0 ? feed + 1 : t.Length;
            }
            if (anchorIndex != 0)
                anchorIndex = LastFeedAtOrBefore(anchorIndex - 1) + 1;
            UpdateScroll();
        }

        // --- Editing

        public bool DeleteSelected()
        {
            int length = text.Length;
            if (caretIndex > length)
                caretIndex = length;
            if (anchorIndex > length)
                anchorIndex = length;
            if (caretIndex == anchorIndex)
                return false;
            int lo = Math.Min(caretIndex, anchorIndex), hi = Math.Max(caretIndex, anchorIndex);
            text = text.Substring(0, lo) + text.Substring(hi);
            caretIndex = anchorIndex = lo;
            ResetDropIndex();
            return true;
        }

        public void ReplaceSelected(string replacement)
        {
            DeleteSelected();
            text = text.Insert(caretIndex, replacement);
            caretIndex = anchorIndex = caretIndex + replacement.Length;
            ResetDropIndex();
            UpdateScroll();
            scrollPending = true;
        }

        public void InsertChar(char c)
        {
            ReplaceSelected(c.ToString());
        }

        public bool DeleteForward()
        {
            if (anySelected)
                return DeleteSelected();
            if (caretIndex >= text.Length)
                return false;
            text = text.Remove(caretIndex, 1);
            return true;
        }

        public bool DeleteBackward()
        {
            if (anySelected)
                return DeleteSelected();
            if (caretIndex <= 0)
                return false;
            text = text.Remove(caretIndex - 1, 1);
            caretIndex = anchorIndex = caretIndex - 1;
            ResetDropIndex();
            return true;
        }

        public bool DeleteWordBefore()
        {
            if (anySelected)
                return DeleteSelected();
            int p = PreviousWordEndFrom(caretIndex);
            if (p == caretIndex)
                return false;
            text = text.Remove(p, caretIndex - p);
            caretIndex = anchorIndex = p;
            return true;
        }

        public bool DeleteWordAfter()
        {
            if (anySelected)
                return DeleteSelected();
            int q = NextWordStartFrom(caretIndex);
            if (caretIndex >= text.Length)
                return false;
            text = text.Remove(caretIndex, q - caretIndex);
            return true;
        }

        public bool DeleteToLineStart()
        {
            if (anySelected)
                return DeleteSelected();
            int p = caretIndex > 0 ? LastFeedAtOrBefore(caretIndex - 1) + 1 : 0;
            if (p == caretIndex)
                return false;
            text = text.Remove(p, caretIndex - p);
            caretIndex = anchorIndex = p;
            return true;
        }

        public void MoveSelectionToDropIndex()
        {
            if (dropIndex == -1)
                return;
            int d = dropIndex;
            string moved = selectionText;
            text = text.Insert(d, moved);
            if (d < caretIndex)
            {
                caretIndex += moved.Length;
                anchorIndex += moved.Length;
            }
            DeleteSelected();
            caretIndex = anchorIndex = d;
            ResetDropIndex();
            UpdateScroll();
        }

        // --- Copy buffer

        public void CopySelected()
        {
            if (caretIndex == anchorIndex || isSecret)
                return;
            GUIUtility.systemCopyBuffer = selectionText;
        }

        public bool CutSelected()
        {
            if (isSecret)
                return false;
            CopySelected();
            return DeleteSelected();
        }

        public bool PasteText()
        {
            string buffer = GUIUtility.systemCopyBuffer;
            if (string.IsNullOrEmpty(buffer))
                return false;
            ReplaceSelected(buffer);
            return true;
        }

        public bool canPaste
        {
            get { return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer); }
        }

        // --- Backup

        public void TakeBackup()
        {
            backupText = text;
            backupCaret = caretIndex;
            backupAnchor = anchorIndex;
        }

        public void RestoreBackup()
        {
            text = backupText;
            caretIndex = backupCaret;
            anchorIndex = backupAnchor;
            UpdateScroll();
        }

        // --- Character classes and word boundaries

        internal static bool IsSpace(char c)
        {
            if (c >= 9 && c <= 13 || c == 133)
                return true;
            return char.IsWhiteSpace(c);
        }

        internal static CharClass CharClassOf(char c)
        {
            if (IsSpace(c))
                return CharClass.SpaceChar;
            return char.IsLetter(c) || char.IsDigit(c) || c == '\'' ? CharClass.WordChar : CharClass.SymbolChar;
        }

        internal static bool IsWordChar(char c)
        {
            return CharClassOf(c) == CharClass.WordChar;
        }

        public int NextSeparatorFrom(int p)
        {
            string t = text;
            while (p < t.Length && !IsWordChar(t[p]))
                p++;
            while (p < t.Length && IsWordChar(t[p]))
                p++;
            return p;
        }

        public int PreviousSeparatorFrom(int p)
        {
            string t = text;
            p--;
            while (p > 0 && !IsWordChar(t[p]))
                p--;
            while (p >= 0 && IsWordChar(t[p]))
                p--;
            return p + 1;
        }

        public int NextWordStartFrom(int p)
        {
            string t = text;
            int length = t.Length;
            if (p == length)
                return p;
            char c = t[p];
            CharClass k = CharClassOf(c);
            if (k != CharClass.SpaceChar)
            {
                p++;
                while (p < length && CharClassOf(t[p]) == k)
                    p++;
            }
            else if (c == '\t' || c == '\n')
            {
                return p + 1;
            }
            if (p == length)
                return p;
            if (t[p] == ' ')
            {
                while (p < length && IsSpace(t[p]))
                    p++;
            }
            return p;
        }

        public int PreviousWordEndFrom(int p)
        {
            if (p == 0)
                return 0;
            string t = text;
            p--;
            while (p > 0 && t[p] == ' ')
                p--;
            CharClass k = CharClassOf(t[p]);
            if (k == CharClass.SpaceChar)
                return p;
            while (p >= 1 && CharClassOf(t[p - 1]) == k)
                p--;
            return p;
        }

        internal int ClassRunEnd(int p, int direction)
        {
            string t = text;
            int length = t.Length;
            if (p < 0 || p >= length)
                return p;
            CharClass k = CharClassOf(t[p]);
            while (true)
            {
                p += direction;
                if (p < 0)
                    return 0;
                if (p >= length)
                    return length;
                if (CharClassOf(t[p]) != k)
                    return direction > 0 ? p : p + 1;
            }
        }

        // The last line feed at or before an index (-1 when none, or when the index lies before the text).
        private int LastFeedAtOrBefore(int index)
        {
            string t = text;
            if (index < 0 || t.Length == 0)
                return -1;
            return t.LastIndexOf('\n', Math.Min(index, t.Length - 1));
        }

        // The first line feed at or after an index (-1 when none).
        private int FirstFeedAtOrAfter(int index)
        {
            string t = text;
            if (index >= t.Length)
                return -1;
            return t.IndexOf('\n', Math.Max(index, 0));
        }

        // --- Operations and keys

        public bool RunOperation(TextEditOp operation)
        {
            switch (operation)
            {
                case TextEditOp.CaretLeft: CaretLeft(); break;
                case TextEditOp.CaretRight: CaretRight(); break;
                case TextEditOp.CaretUp: CaretUp(); break;
                case TextEditOp.CaretDown: CaretDown(); break;
                case TextEditOp.CaretLineStart: CaretLineStart(); break;
                case TextEditOp.CaretLineEnd: CaretLineEnd(); break;
                case TextEditOp.CaretTextStart: caretIndex = anchorIndex = 0; UpdateScroll(); break;
                case TextEditOp.CaretTextEnd: caretIndex = anchorIndex = text.Length; UpdateScroll(); break;
                case TextEditOp.CaretVisualLineStart:
                    caretIndex = anchorIndex = VisualLineStartOf(Math.Min(caretIndex, anchorIndex));
                    UpdateScroll();
                    break;
                case TextEditOp.CaretVisualLineEnd:
                    caretIndex = anchorIndex = VisualLineEndOf(Math.Max(caretIndex, anchorIndex));
                    UpdateScroll();
                    break;
                case TextEditOp.CaretWordLeft: CaretWordLeft(); UpdateScroll(); break;
                case TextEditOp.CaretWordRight: CaretWordRight(); UpdateScroll(); break;
                case TextEditOp.CaretNextParagraph: CaretNextParagraph(); break;
                case TextEditOp.CaretPreviousParagraph: CaretPreviousParagraph(); break;
                case TextEditOp.CaretNextWordStart:
                    ResetDropIndex();
                    if (anySelected)
                        CaretRight();
                    else
                    {
                        caretIndex = anchorIndex = NextWordStartFrom(caretIndex);
                        UpdateScroll();
                    }
                    break;
                case TextEditOp.CaretPreviousWordEnd:
                    ResetDropIndex();
                    if (anySelected)
                        CaretLeft();
                    else
                    {
                        caretIndex = anchorIndex = PreviousWordEndFrom(caretIndex);
                        UpdateScroll();
                    }
                    break;
                case TextEditOp.ExtendLeft:
                    if (wordJustSelected && caretIndex > anchorIndex)
                        SwapEnds();
                    wordJustSelected = false;
                    caretIndex = Math.Max(caretIndex - 1, 0);
                    UpdateScroll();
                    break;
                case TextEditOp.ExtendRight:
                    if (wordJustSelected && caretIndex < anchorIndex)
                        SwapEnds();
                    wordJustSelected = false;
                    caretIndex = Math.Min(caretIndex + 1, text.Length);
                    UpdateScroll();
                    break;
                case TextEditOp.ExtendUp:
                    RefreshCaretPixels();
                    caretIndex = IndexAt(new Vector2(caretPixelPos.x, caretPixelPos.y - 1));
                    UpdateScroll();
                    break;
                case TextEditOp.ExtendDown:
                    RefreshCaretPixels();
                    caretIndex = IndexAt(new Vector2(caretPixelPos.x, caretPixelPos.y + editStyle.textLineHeight + 5));
                    UpdateScroll();
                    break;
                case TextEditOp.ExtendToTextStart: caretIndex = 0; UpdateScroll(); break;
                case TextEditOp.ExtendToTextEnd: caretIndex = text.Length; UpdateScroll(); break;
                case TextEditOp.GrowToVisualLineStart:
                    ResetDropIndex();
                    if (caretIndex < anchorIndex)
                        caretIndex = VisualLineStartOf(caretIndex);
                    else
                    {
                        int old = caretIndex;
                        caretIndex = VisualLineStartOf(anchorIndex);
                        anchorIndex = old;
                    }
                    UpdateScroll();
                    break;
                case TextEditOp.GrowToVisualLineEnd:
                    ResetDropIndex();
                    if (caretIndex > anchorIndex)
                        caretIndex = VisualLineEndOf(caretIndex);
                    else
                    {
                        int old = caretIndex;
                        caretIndex = VisualLineEndOf(anchorIndex);
                        anchorIndex = old;
                    }
                    UpdateScroll();
                    break;
                case TextEditOp.ExtendToVisualLineStart: ResetDropIndex(); caretIndex = VisualLineStartOf(caretIndex); UpdateScroll(); break;
                case TextEditOp.ExtendToVisualLineEnd: ResetDropIndex(); caretIndex = VisualLineEndOf(caretIndex); UpdateScroll(); break;
                case TextEditOp.ExtendWordLeft: ExtendWord(false); break;
                case TextEditOp.ExtendWordRight: ExtendWord(true); break;
                case TextEditOp.ExtendToPreviousWordEnd: ResetDropIndex(); caretIndex = PreviousWordEndFrom(caretIndex); UpdateScroll(); break;
                case TextEditOp.ExtendToNextWordStart: ResetDropIndex(); caretIndex = NextWordStartFrom(caretIndex); UpdateScroll(); break;
                case TextEditOp.ExtendPreviousParagraph:
                {
                    ResetDropIndex();
                    bool wasAfter = caretIndex > anchorIndex;
                    if (caretIndex < 2)
                        caretIndex = anchorIndex = 0;
                    else
                    {
                        caretIndex = LastFeedAtOrBefore(caretIndex - 2) + 1;
                        if (wasAfter && caretIndex < anchorIndex)
                            caretIndex = anchorIndex;
                    }
                    UpdateScroll();
                    break;
                }
                case TextEditOp.ExtendNextParagraph:
                {
                    ResetDropIndex();
                    bool wasBefore = caretIndex < anchorIndex;
                    if (caretIndex < text.Length)
                    {
                        int feed = FirstFeedAtOrAfter(caretIndex + 1);
                        caretIndex = feed >= 0 ? feed : text.Length;
                        if (wasBefore && caretIndex > anchorIndex)
                            caretIndex = anchorIndex;
                    }
                    UpdateScroll();
                    break;
                }
                case TextEditOp.DeleteForward: return DeleteForward();
                case TextEditOp.DeleteBackward: return DeleteBackward();
                case TextEditOp.DeleteWordBefore: return DeleteWordBefore();
                case TextEditOp.DeleteWordAfter: return DeleteWordAfter();
                case TextEditOp.DeleteToLineStart: return DeleteToLineStart();
                case TextEditOp.CutSelected: return CutSelected();
                case TextEditOp.CopySelected: CopySelected(); break;
                case TextEditOp.PasteText: return PasteText();
                case TextEditOp.SelectEverything: SelectEverything(); break;
                case TextEditOp.ClearSelection: ClearSelection(); break;
                default:
                    Debug.Log("Unimplemented text edit operation: " + operation);
                    break;
            }
            return false;
        }

        private void SwapEnds()
        {
            int t = caretIndex;
            caretIndex = anchorIndex;
            anchorIndex = t;
        }

        private void CaretLeft()
        {
            if (anySelected)
                caretIndex = anchorIndex = Math.Min(caretIndex, anchorIndex);
            else
                caretIndex = anchorIndex = Math.Max(caretIndex - 1, 0);
            ResetDropIndex();
            UpdateScroll();
        }

        private void CaretRight()
        {
            ResetDropIndex();
            if (anySelected)
                caretIndex = anchorIndex = Math.Max(caretIndex, anchorIndex);
            else
            {
                caretIndex = anchorIndex = caretIndex + 1;
                SyncFocusAndClamp();
            }
            UpdateScroll();
        }

        private void CaretUp()
        {
            caretIndex = anchorIndex = Math.Max(caretIndex, anchorIndex);
            RefreshCaretPixels();
            caretIndex = anchorIndex = IndexAt(new Vector2(caretPixelPos.x, caretPixelPos.y - 1));
            if (caretIndex <= 0)
                ResetDropIndex();
            UpdateScroll();
        }

        private void CaretDown()
        {
            caretIndex = anchorIndex = Math.Min(caretIndex, anchorIndex);
            RefreshCaretPixels();
            caretIndex = anchorIndex =
                IndexAt(new Vector2(caretPixelPos.x, caretPixelPos.y + editStyle.textLineHeight + 5));
            if (caretIndex == text.Length)
                ResetDropIndex();
            UpdateScroll();
        }

        private void CaretLineStart()
        {
            int from = Math.Min(caretIndex, anchorIndex);
            int feed = from > 0 ? LastFeedAtOrBefore(from - 1) : -1;
            if (feed >= 0)
            {
                caretIndex = anchorIndex = feed + 1;
                return;
            }
            caretIndex = anchorIndex = 0;
            UpdateScroll();
        }

        private void CaretLineEnd()
        {
            int from = Math.Max(caretIndex, anchorIndex);
            int feed = FirstFeedAtOrAfter(from);
            if (feed >= 0)
            {
                caretIndex = anchorIndex = feed;
                return;
            }
            caretIndex = anchorIndex = text.Length;
            UpdateScroll();
        }

        private void CaretWordLeft()
        {
            caretIndex = Math.Min(caretIndex, anchorIndex);
            caretIndex = anchorIndex = PreviousSeparatorFrom(caretIndex);
        }

        private void CaretWordRight()
        {
            caretIndex = Math.Max(caretIndex, anchorIndex);
            caretIndex = anchorIndex = NextSeparatorFrom(caretIndex);
            ResetDropIndex();
        }

        private void CaretNextParagraph()
        {
            caretIndex = Math.Max(caretIndex, anchorIndex);
            if (caretIndex < text.Length)
            {
                int feed = FirstFeedAtOrAfter(caretIndex + 1);
                caretIndex = anchorIndex = feed >= 0 ? feed : text.Length;
            }
            UpdateScroll();
        }

        private void CaretPreviousParagraph()
        {
            caretIndex = Math.Min(caretIndex, anchorIndex);
            caretIndex = anchorIndex = caretIndex > 1 ? LastFeedAtOrBefore(caretIndex - 2) + 1 : 0;
            UpdateScroll();
        }

        private void ExtendWord(bool right)
        {
            ResetDropIndex();
            bool caretAfter = caretIndex > anchorIndex, caretBefore = caretIndex < anchorIndex;
            int saved = anchorIndex;
            anchorIndex = caretIndex;
            if (right)
                CaretWordRight();
            else
                CaretWordLeft();
            anchorIndex = saved;
            if (!right && caretAfter)
            {
                caretIndex = Math.Max(caretIndex, anchorIndex);
                return;
            }
            if (right && caretBefore)
            {
                caretIndex = Math.Min(caretIndex, anchorIndex);
                return;
            }
            UpdateScroll();
        }

        // Runs the operation bound to the key event; Caps Lock never changes a binding.
        public bool HandleKey(Event e)
        {
            BuildKeyTable();
            EventModifiers m = e.modifiers;
            e.modifiers = m & ~EventModifiers.CapsLockFlag;
            TextEditOp operation;
            if (s_KeyTable.TryGetValue(e, out operation))
            {
                RunOperation(operation);
                e.modifiers = m;
                UpdateScroll();
                return true;
            }
            e.modifiers = m;
            return false;
        }

        public static void BindKey(string description, TextEditOp operation)
        {
            s_KeyTable[Event.FromKeyDescription(description)] = operation;
        }

        public static void BuildKeyTable()
        {
            if (s_KeyTable != null)
                return;
            s_KeyTable = new Dictionary<Event, TextEditOp>();
            BindKey("left", TextEditOp.CaretLeft);
            BindKey("right", TextEditOp.CaretRight);
            BindKey("up", TextEditOp.CaretUp);
            BindKey("down", TextEditOp.CaretDown);
            BindKey("#left", TextEditOp.ExtendLeft);
            BindKey("#right", TextEditOp.ExtendRight);
            BindKey("#up", TextEditOp.ExtendUp);
            BindKey("#down", TextEditOp.ExtendDown);
            BindKey("delete", TextEditOp.DeleteForward);
            BindKey("backspace", TextEditOp.DeleteBackward);
            BindKey("#backspace", TextEditOp.DeleteBackward);
            int platform = Application.platform;
            if (platform == 0 || platform == 1 || platform == 3 || platform == 4)
                BindFirstPlatformKeys();
            else
                BindSecondPlatformKeys();
        }

        private static void BindFirstPlatformKeys()
        {
            BindKey("^left", TextEditOp.CaretVisualLineStart);
            BindKey("^right", TextEditOp.CaretVisualLineEnd);
            BindKey("&%left", TextEditOp.CaretWordLeft);
            BindKey("&%right", TextEditOp.CaretWordRight);
            BindKey("&%up", TextEditOp.CaretPreviousParagraph);
            BindKey("&%down", TextEditOp.CaretNextParagraph);
            BindKey("&left", TextEditOp.CaretVisualLineStart);
            BindKey("&right", TextEditOp.CaretVisualLineEnd);
            BindKey("^up", TextEditOp.CaretTextStart);
            BindKey("^down", TextEditOp.CaretTextEnd);
            BindKey("#home", TextEditOp.ExtendToTextStart);
            BindKey("#end", TextEditOp.ExtendToTextEnd);
            BindKey("#^left", TextEditOp.GrowToVisualLineStart);
            BindKey("#^right", TextEditOp.GrowToVisualLineEnd);
            BindKey("#^up", TextEditOp.ExtendPreviousParagraph);
            BindKey("#^down", TextEditOp.ExtendNextParagraph);
            BindKey("#&left", TextEditOp.ExtendWordLeft);
            BindKey("#&right", TextEditOp.ExtendWordRight);
            BindKey("#&up", TextEditOp.ExtendPreviousParagraph);
            BindKey("#&down", TextEditOp.ExtendNextParagraph);
            BindKey("#%left", TextEditOp.GrowToVisualLineStart);
            BindKey("#%right", TextEditOp.GrowToVisualLineEnd);
            BindKey("#%up", TextEditOp.ExtendToTextStart);
            BindKey("#%down", TextEditOp.ExtendToTextEnd);
            BindKey("%a", TextEditOp.SelectEverything);
            BindKey("%x", TextEditOp.CutSelected);
            BindKey("%c", TextEditOp.CopySelected);
            BindKey("%v", TextEditOp.PasteText);
            BindKey("^d", TextEditOp.DeleteForward);
            BindKey("^h", TextEditOp.DeleteBackward);
            BindKey("^b", TextEditOp.CaretLeft);
            BindKey("^f", TextEditOp.CaretRight);
            BindKey("^a", TextEditOp.CaretLineStart);
            BindKey("^e", TextEditOp.CaretLineEnd);
            BindKey("&delete", TextEditOp.DeleteWordAfter);
            BindKey("&backspace", TextEditOp.DeleteWordBefore);
            BindKey("%backspace", TextEditOp.DeleteToLineStart);
        }

        private static void BindSecondPlatformKeys()
        {
            BindKey("home", TextEditOp.CaretVisualLineStart);
            BindKey("end", TextEditOp.CaretVisualLineEnd);
            BindKey("&left", TextEditOp.CaretWordLeft);
            BindKey("&right", TextEditOp.CaretWordRight);
            BindKey("^up", TextEditOp.CaretPreviousParagraph);
            BindKey("^down", TextEditOp.CaretNextParagraph);
            BindKey("^left", TextEditOp.CaretPreviousWordEnd);
            BindKey("^right", TextEditOp.CaretNextWordStart);
            BindKey("&up", TextEditOp.CaretPreviousParagraph);
            BindKey("&down", TextEditOp.CaretNextParagraph);
            BindKey("#^left", TextEditOp.ExtendToPreviousWordEnd);
            BindKey("#^right", TextEditOp.ExtendToNextWordStart);
            BindKey("#^up", TextEditOp.ExtendPreviousParagraph);
            BindKey("#^down", TextEditOp.ExtendNextParagraph);
            BindKey("#home", TextEditOp.ExtendToVisualLineStart);
            BindKey("#end", TextEditOp.ExtendToVisualLineEnd);
            BindKey("^delete", TextEditOp.DeleteWordAfter);
            BindKey("^backspace", TextEditOp.DeleteWordBefore);
            BindKey("%backspace", TextEditOp.DeleteToLineStart);
            BindKey("^a", TextEditOp.SelectEverything);
            BindKey("^x", TextEditOp.CutSelected);
            BindKey("^c", TextEditOp.CopySelected);
            BindKey("^v", TextEditOp.PasteText);
            BindKey("#delete", TextEditOp.CutSelected);
            BindKey("^insert", TextEditOp.CopySelected);
            BindKey("#insert", TextEditOp.PasteText);
        }

        // --- Pixels, pointer and scrolling

        private int IndexAt(Vector2 pixel)
        {
            return editStyle.CursorStringIndex(fieldRect, editedContent, pixel);
        }

        public void RefreshCaretPixels()
        {
            caretPixelPos = editStyle.CursorPixelPosition(fieldRect, editedContent, caretIndex);
            anchorPixelPos = editStyle.CursorPixelPosition(fieldRect, editedContent, anchorIndex);
        }

        public int VisualLineStartOf(int index)
        {
            Vector2 p = editStyle.CursorPixelPosition(fieldRect, editedContent, index);
            p.x = 0;
            return IndexAt(p);
        }

        public int VisualLineEndOf(int index)
        {
            Vector2 p = editStyle.CursorPixelPosition(fieldRect, editedContent, index);
            p.x += 5000;
            return IndexAt(p);
        }

        public void PlaceCaretAt(Vector2 position)
        {
            anchorIndex = IndexAt(position + textScroll);
            if (!Event.active.shiftHeld)
                caretIndex = anchorIndex;
            SyncFocusAndClamp();
            UpdateScroll();
        }

        public void PlaceDropIndexAt(Vector2 position)
        {
            dropIndex = IndexAt(position + textScroll);
            SyncFocusAndClamp();
            UpdateScroll();
        }

        public bool IsOverSelected(Vector2 position)
        {
            int p = IndexAt(position + textScroll);
            return Math.Min(caretIndex, anchorIndex) < p && p < Math.Max(caretIndex, anchorIndex);
        }

        public void SetDragSelectsWords(bool on)
        {
            dragSelectsWords = on;
            dragOriginIndex = caretIndex;
        }

        public void SetSnapMode(SnapMode mode)
        {
            snapMode = mode;
        }

        public void ExtendSelectionTo(Vector2 position)
        {
            int p = IndexAt(position + textScroll);
            int o = dragOriginIndex;
            int length = text.Length;
            if (!dragSelectsWords)
            {
                caretIndex = p;
            }
            else if (snapMode == SnapMode.SnapToWords)
            {
                if (p < o)
                {
                    caretIndex = ClassRunEnd(p, -1);
                    anchorIndex = ClassRunEnd(o, +1);
                }
                else
                {
                    if (p >= length)
                        p = length - 1;
                    caretIndex = ClassRunEnd(p, +1);
                    anchorIndex = ClassRunEnd(o - 1, -1);
                }
            }
            else if (p < o)
            {
                caretIndex = p > 0 ? LastFeedAtOrBefore(p - 2) + 1 : 0;
                // No line feed before the origin leaves the anchor at the text's start, never before it.
                anchorIndex = Math.Max(LastFeedAtOrBefore(o), 0);
            }
            else
            {
                if (p < length)
                {
                    int feed = FirstFeedAtOrAfter(p + 1);
                    caretIndex = feed >= 0 ? feed + 1 : length;
                }
                else
                {
                    caretIndex = length;
                }
                anchorIndex = LastFeedAtOrBefore(o - 2) + 1;
            }
            UpdateScroll();
        }

        public void ScrollIfPending()
        {
            if (!scrollPending)
                return;
            UpdateScroll();
            scrollPending = false;
        }

        // Keeps the caret visible inside the field.
        public void UpdateScroll()
        {
            RectOffset pad = editStyle.paddingOffsets;
            caretPixelPos = editStyle.CursorPixelPosition(new Rect(0, 0, fieldRect.width, fieldRect.height),
                                                          editedContent, caretIndex);
            Rect r = pad.Remove(fieldRect);
            Vector2 size = new Vector2(editStyle.MeasureSize(editedContent).x,
                                       editStyle.MeasureHeight(editedContent, fieldRect.width));
            float lineHeight = editStyle.textLineHeight;
            if (size.x < fieldRect.width)
            {
                textScroll.x = 0;
            }
            else
            {
                if (textScroll.x + r.width < caretPixelPos.x + 1)
                    textScroll.x = caretPixelPos.x - r.width;
                if (caretPixelPos.x < textScroll.x + pad.left)
                    textScroll.x = caretPixelPos.x - pad.left;
            }
            if (size.y < r.height)
            {
                textScroll.y = 0;
            }
            else
            {
                if (textScroll.y + r.height + pad.top < caretPixelPos.y + lineHeight)
                    textScroll.y = caretPixelPos.y - r.height - pad.top + lineHeight;
                if (caretPixelPos.y < textScroll.y + pad.top)
                    textScroll.y = caretPixelPos.y - pad.top;
            }
            if (textScroll.y > 0 && size.y - textScroll.y < r.height)
                textScroll.y = size.y - r.height - pad.top - pad.bottom;
            if (textScroll.y < 0)
                textScroll.y = 0;
        }

        public void DrawEditor(string shown)
        {
            string real = editedContent.caption;
            string composition = Input.compositionString;
            bool composing = !string.IsNullOrEmpty(composition);
            if (composing)
            {
                string t = real ?? string.Empty;
                int caret = Math.Min(caretIndex, t.Length), anchor = Math.Min(Math.Max(anchorIndex, caret), t.Length);
                editedContent.caption = t.Substring(0, caret) + composition + t.Substring(anchor);
            }
            else
            {
                editedContent.caption = shown;
            }
            UpdateScroll();
            Vector2 contentOffset = editStyle.contentOffset;
            editStyle.contentOffset = contentOffset - textScroll;
            editStyle.Internal_clipOffset = textScroll;
            Input.compositionCursorPos = caretPixelPos + new Vector2(fieldRect.x, fieldRect.y + editStyle.textLineHeight) -
                                         textScroll;
            if (composing)
                editStyle.RenderWithSelection(fieldRect, editedContent, ownerControlID, caretIndex,
                                              caretIndex + composition.Length, true);
            else
                editStyle.RenderWithSelection(fieldRect, editedContent, ownerControlID, caretIndex, anchorIndex);
            if (dropIndex != -1)
                editStyle.RenderCursor(fieldRect, editedContent, ownerControlID, dropIndex);
            editStyle.contentOffset = contentOffset;
            editStyle.Internal_clipOffset = Vector2.zero;
            editedContent.caption = real;
        }
    }
}
