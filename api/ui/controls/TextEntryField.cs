using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // An editable text shown through a label it drives. Edits in place from
    // the key event queue when there is no touch keyboard, else through the
    // keyboard's own text, copied back once a frame. This file holds the
    // settings, the filters and the edit cycle; keys and movements are in
    // TextEntryField.Keys.cs, the shown window, caret and pointer in
    // TextEntryField.Display.cs.
    public partial class TextEntryField : InteractiveControl, IUpdateSelectedHandler, IBeginDragHandler,
        IDragHandler, IEndDragHandler, IPointerClickHandler, ISubmitHandler, ICanvasElement
    {
        private const string DecimalPoint = ".";
        private const string Apostrophe = "'";
        private const string MailSpecials = "!#$%&'*+-/=?^_`{|}~";

        private static TouchScreenKeyboard s_TouchKeyboard;
        private static readonly char[] s_WordSeparators;

        [SerializeField] private TextLabel m_Label;
        [SerializeField] private Graphic m_Placeholder;
        [SerializeField] private TextFinishedEvent m_EditFinished = new TextFinishedEvent();
        [SerializeField] private TextEditedEvent m_ValueChanged = new TextEditedEvent();
        private CharValidator m_CharValidator;
        [SerializeField] private string m_Text = string.Empty;
        private RectTransform m_CaretRect;
        private UIVertex[] m_CaretQuad;
        private TextGenerator m_InputGenerator;
        private CanvasRenderer m_CaretRenderer;
        private readonly List<UIVertex> m_OverlayVertices = new List<UIVertex>();
        private Coroutine m_BlinkRoutine;
        private Coroutine m_DragRoutine;
        private string m_TextBeforeEdit = string.Empty;
        private readonly Event m_KeyEvent = new Event();
        [SerializeField] private TextContentKind m_ContentKind = TextContentKind.Free;
        [SerializeField] private TextInputKind m_InputKind = TextInputKind.Plain;
        [SerializeField] private char m_MaskChar = '*';
        [SerializeField] private int m_KeyboardKind;
        [SerializeField] private TextLineMode m_LineMode = TextLineMode.OneLine;
        [SerializeField] private bool m_HideNativeInput;
        [SerializeField] private CharFilter m_CharFilter = CharFilter.NoFilter;
        [SerializeField] private int m_MaxLength;
        [SerializeField] private Color m_SelectionTint = new Color(168f / 255f, 206f / 255f, 255f / 255f, 192f / 255f);
        [SerializeField] private float m_BlinkRate = 1.7f;
        private int m_CaretIndex;
        private int m_AnchorIndex;
        private bool m_Editing;
        private bool m_ActivatePending;
        private bool m_Dragging;
        private bool m_DragOutside;
        private bool m_CaretShown;
        private float m_BlinkStart;
        private int m_WindowStart;
        private int m_WindowEnd;
        private bool m_Cancelled;
        private bool m_PressedLook;

        static TextEntryField()
        {
            s_WordSeparators = new[] { ' ', '.', ',' };
        }

        public TextLabel label { get { return m_Label; } set { PropertySetHelper.SetReference(ref m_Label, value); } }
        public Graphic placeholder { get { return m_Placeholder; } set { PropertySetHelper.SetReference(ref m_Placeholder, value); } }
        public TextFinishedEvent editFinished { get { return m_EditFinished; } set { PropertySetHelper.SetReference(ref m_EditFinished, value); } }
        public TextEditedEvent valueChanged { get { return m_ValueChanged; } set { PropertySetHelper.SetReference(ref m_ValueChanged, value); } }
        public CharValidator charValidator { get { return m_CharValidator; } set { PropertySetHelper.SetReference(ref m_CharValidator, value); } }

        public float blinkRate
        {
            get { return m_BlinkRate; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_BlinkRate, value) && m_Editing)
                    StartBlink();
            }
        }

        public Color selectionTint { get { return m_SelectionTint; } set { PropertySetHelper.SetColor(ref m_SelectionTint, value); } }
        public int maxLength { get { return m_MaxLength; } set { PropertySetHelper.SetValue(ref m_MaxLength, value); } }
        public char maskChar { get { return m_MaskChar; } set { PropertySetHelper.SetValue(ref m_MaskChar, value); } }
        public bool hideNativeInput { get { return m_HideNativeInput; } set { PropertySetHelper.SetValue(ref m_HideNativeInput, value); } }

        public TextContentKind contentKind
        {
            get { return m_ContentKind; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_ContentKind, value))
                    ApplyContentKind();
            }
        }

        public TextLineMode lineMode
        {
            get { return m_LineMode; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_LineMode, value))
                    TailorUnlessKind(TextContentKind.Free, TextContentKind.FreeCorrected);
            }
        }

        public TextInputKind inputKind { get { return m_InputKind; } set { if (PropertySetHelper.SetValue(ref m_InputKind, value)) Tailor(); } }
        public int keyboardKind { get { return m_KeyboardKind; } set { if (PropertySetHelper.SetValue(ref m_KeyboardKind, value)) Tailor(); } }
        public CharFilter charFilter { get { return m_CharFilter; } set { if (PropertySetHelper.SetValue(ref m_CharFilter, value)) Tailor(); } }

        public bool editing { get { return m_Editing; } }
        public bool cancelled { get { return m_Cancelled; } }
        public int windowStart { get { return m_WindowStart; } }
        public int windowEnd { get { return m_WindowEnd; } }
        public bool caretShown { get { return m_CaretShown; } }
        public static TouchScreenKeyboard touchKeyboard { get { return s_TouchKeyboard; } }

        public string text
        {
            get
            {
                if (s_TouchKeyboard != null && s_TouchKeyboard.active && !EditsInPlace)
                    return s_TouchKeyboard.text;
                return m_Text;
            }
            set
            {
                if (value == text)
                    return;
                m_Text = value;
                if (s_TouchKeyboard != null)
                    s_TouchKeyboard.text = m_Text;
                int length = m_Text != null ? m_Text.Length : 0;
                if (m_CaretIndex > length)
                    m_AnchorIndex = m_CaretIndex = length;
                ChangedAndRefresh();
            }
        }

        public int caretPos
        {
            get { return m_CaretIndex + TextInputMethod.compositionOrEmpty.Length; }
            set { m_CaretIndex = value; m_CaretIndex = ClampIndex(m_CaretIndex); }
        }

        public int anchorPos
        {
            get { return m_AnchorIndex + TextInputMethod.compositionOrEmpty.Length; }
            set { m_AnchorIndex = value; m_AnchorIndex = ClampIndex(m_AnchorIndex); }
        }

        public bool hasSelectedText { get { return caretPos != anchorPos; } }
        public bool isMultiLine { get { return m_LineMode == TextLineMode.MultiLineSubmits || m_LineMode == TextLineMode.MultiLineBreaks; } }

        public bool nativeInputHidden
        {
            get
            {
                int platform = TextInputMethod.platform();
                return platform == 8 || platform == 11 || platform == 22 ? m_HideNativeInput : true;
            }
        }

        public bool EditsInPlace { get { return !TextInputMethod.keyboardSupported(); } }

        private int ClampIndex(int index)
        {
            if (index < 0)
                return 0;
            int length = text != null ? text.Length : 0;
            return index > length ? length : index;
        }

        // Written straight to the fields, so no setter feeds back into the kind.
        private void ApplyContentKind()
        {
            switch (m_ContentKind)
            {
                case TextContentKind.Free: Configure(m_LineMode, TextInputKind.Plain, 0, CharFilter.NoFilter); break;
                case TextContentKind.FreeCorrected: Configure(m_LineMode, TextInputKind.Corrected, 0, CharFilter.NoFilter); break;
                case TextContentKind.WholeNumber: Configure(TextLineMode.OneLine, TextInputKind.Plain, 4, CharFilter.WholeNumber); break;
                case TextContentKind.FractionNumber: Configure(TextLineMode.OneLine, TextInputKind.Plain, 2, CharFilter.FractionNumber); break;
                case TextContentKind.LettersDigits: Configure(TextLineMode.OneLine, TextInputKind.Plain, 1, CharFilter.LettersDigits); break;
                case TextContentKind.PersonName: Configure(TextLineMode.OneLine, TextInputKind.Plain, 0, CharFilter.PersonName); break;
                case TextContentKind.MailAddress: Configure(TextLineMode.OneLine, TextInputKind.Plain, 7, CharFilter.MailAddress); break;
                case TextContentKind.Masked: Configure(TextLineMode.OneLine, TextInputKind.Masked, 0, CharFilter.NoFilter); break;
                case TextContentKind.MaskedDigits: Configure(TextLineMode.OneLine, TextInputKind.Masked, 4, CharFilter.WholeNumber); break;
            }
        }

        private void Configure(TextLineMode line, TextInputKind input, int keyboard, CharFilter filter)
        {
            m_LineMode = line;
            m_InputKind = input;
            m_KeyboardKind = keyboard;
            m_CharFilter = filter;
        }

        private void Tailor()
        {
            if (m_ContentKind != TextContentKind.Tailored)
                contentKind = TextContentKind.Tailored;
        }

        private void TailorUnlessKind(params TextContentKind[] allowed)
        {
            if (m_ContentKind == TextContentKind.Tailored || System.Array.IndexOf(allowed, m_ContentKind) >= 0)
                return;
            Tailor();
        }

        // The character to insert at index of text, or 0 when the filter refuses it.
        public char FilterChar(string text, int index, char c)
        {
            if (m_CharFilter == CharFilter.NoFilter || !enabled)
                return c;
            switch (m_CharFilter)
            {
                case CharFilter.WholeNumber:
                case CharFilter.FractionNumber:
                    if (index == 0 && text.Length > 0 && text[0] == '-')
                        return '\0';
                    if (c >= '0' && c <= '9')
                        return c;
                    if (c == '-' && index == 0)
                        return c;
                    if (m_CharFilter == CharFilter.FractionNumber && c == DecimalPoint[0] && !text.Contains(DecimalPoint))
                        return c;
                    return '\0';
                case CharFilter.LettersDigits:
                    return IsAsciiLetterOrDigit(c) ? c : '\0';
                case CharFilter.PersonName:
                    return FilterNameChar(text, index, c);
                case CharFilter.MailAddress:
                    return FilterMailChar(text, index, c);
                default:
                    return '\0';
            }
        }

        private static bool IsAsciiLetterOrDigit(char c)
        {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        }

        // The neighbours of an insertion at index, read clamped into the text.
        private static void Neighbours(string text, int index, out char before, out char after)
        {
            if (text.Length == 0)
            {
                before = ' ';
                after = '\n';
                return;
            }
            before = text[Mathf.Clamp(index, 0, text.Length - 1)];
            after = text[Mathf.Clamp(index + 1, 0, text.Length - 1)];
        }

        private static char FilterNameChar(string text, int index, char c)
        {
            char before, after;
            Neighbours(text, index, out before, out after);
            char apostrophe = Apostrophe[0];
            if (char.IsLetter(c))
            {
                if (char.IsLower(c) && before == ' ')
                    return char.ToUpper(c);
                if (char.IsUpper(c) && before != ' ' && before != apostrophe)
                    return char.ToLower(c);
                return c;
            }
            if (c == apostrophe)
            {
                bool allowed = before != ' ' && before != apostrophe && after != apostrophe && !text.Contains(Apostrophe);
                return allowed ? c : '\0';
            }
            if (c == ' ')
            {
                bool allowed = before != ' ' && before != apostrophe && after != ' ' && after != apostrophe;
                return allowed ? c : '\0';
            }
            return '\0';
        }

        private static char FilterMailChar(string text, int index, char c)
        {
            if (IsAsciiLetterOrDigit(c))
                return c;
            if (c == '@')
                return text.IndexOf('@') < 0 ? c : '\0';
            if (MailSpecials.IndexOf(c) >= 0)
                return c;
            if (c == '.')
            {
                char before, after;
                Neighbours(text, index, out before, out after);
                return before != '.' && after != '.' ? c : '\0';
            }
            return '\0';
        }

        // Every typed or pasted character of in-place editing comes here.
        protected virtual void AppendChar(char c)
        {
            if (!EditsInPlace)
                return;
            if (m_CharValidator != null)
                c = m_CharValidator(text, caretPos, c);
            else if (m_CharFilter != CharFilter.NoFilter)
                c = FilterChar(text, caretPos, c);
            if (c != '\0')
                InsertChar(c);
        }

        public void BeginEditing()
        {
            if (m_Editing || m_Label == null || m_Label.font == null)
                return;
            if (!IsLive() || !IsInteractive())
                return;
            if (!EditsInPlace)
            {
                TouchScreenKeyboard.hideInput = nativeInputHidden;
                bool masked = m_InputKind == TextInputKind.Masked;
                s_TouchKeyboard = TouchScreenKeyboard.Open(m_Text, (TouchScreenKeyboardType)m_KeyboardKind,
                    !masked && m_InputKind == TextInputKind.Corrected, isMultiLine, masked);
            }
            else
            {
                TextInputMethod.setMode(IMECompositionMode.On);
                SelectEverything();
            }
            m_Editing = true;
            m_TextBeforeEdit = text;
            m_Cancelled = false;
            ShowCaret();
            RefreshLabel();
        }

        public void EndEditing()
        {
            if (!m_Editing)
                return;
            m_Editing = false;
            m_PressedLook = false;
            if (m_Label != null && IsLive() && IsInteractive())
            {
                if (m_Cancelled)
                    text = m_TextBeforeEdit;
                if (s_TouchKeyboard != null)
                {
                    s_TouchKeyboard.active = false;
                    s_TouchKeyboard = null;
                }
                m_AnchorIndex = 0;
                m_CaretIndex = 0;
                if (m_EditFinished != null)
                    m_EditFinished.Invoke(m_Text);
                TextInputMethod.setMode(IMECompositionMode.Auto);
            }
            RequestOverlayRebuild();
        }

        public virtual void HandleSubmit(BaseEventData eventData)
        {
            if (IsLive() && IsInteractive() && !m_Editing)
                m_ActivatePending = true;
        }

        public virtual void HandlePointerClick(PointerEventData eventData)
        {
            if (eventData.pressedButton == PointerButton.Left)
                BeginEditing();
        }

        public override void HandleSelect(BaseEventData eventData)
        {
            base.HandleSelect(eventData);
            BeginEditing();
        }

        public override void HandleDeselect(BaseEventData eventData)
        {
            EndEditing();
            base.HandleDeselect(eventData);
        }

        public override void HandlePointerDown(PointerEventData eventData)
        {
            if (!AcceptsDrag(eventData))
                return;
            if (UIEventRouter.current != null)
                UIEventRouter.current.Select(gameObject, eventData);
            bool wasEditing = m_Editing;
            base.HandlePointerDown(eventData);
            if (!EditsInPlace && (s_TouchKeyboard == null || !s_TouchKeyboard.active))
            {
                HandleSelect(eventData);
                return;
            }
            if (wasEditing)
            {
                int index = CharIndexAtPoint(ScreenToLabelPoint(eventData.screenPosition)) + m_WindowStart;
                caretPos = index;
                anchorPos = index;
            }
            RefreshLabel();
            eventData.Consume();
        }

        // Pressed once per edit; highlighted instead of anything else until the edit ends.
        public override void ApplyState(ControlState state, bool instant)
        {
            if (m_PressedLook)
                state = ControlState.Highlighted;
            else if (state == ControlState.Pressed)
                m_PressedLook = true;
            base.ApplyState(state, instant);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (m_Text == null)
                m_Text = string.Empty;
            m_WindowStart = 0;
            m_WindowEnd = m_Text.Length;
            if (m_Label != null)
            {
                m_Label.AddVerticesDirtyListener(RequestOverlayRebuild);
                m_Label.AddVerticesDirtyListener(RefreshLabel);
                RefreshLabel();
            }
        }

        protected override void OnDisable()
        {
            EndEditing();
            if (m_Label != null)
            {
                m_Label.RemoveVerticesDirtyListener(RequestOverlayRebuild);
                m_Label.RemoveVerticesDirtyListener(RefreshLabel);
            }
            CanvasRebuildQueue.DequeueElement(this);
            base.OnDisable();
        }

        // Copies the touch keyboard's text back once a frame while it is open.
        protected virtual void LateUpdate()
        {
            if (!m_Editing || EditsInPlace)
                return;
            AlignCaretRect();
            if (s_TouchKeyboard != null && s_TouchKeyboard.active)
            {
                string typed = s_TouchKeyboard.text;
                if (typed != m_Text && !CopyKeyboardText(typed))
                    return;
                if (s_TouchKeyboard.done)
                {
                    if (s_TouchKeyboard.wasCanceled)
                        m_Cancelled = true;
                    HandleDeselect(null);
                }
                return;
            }
            if (s_TouchKeyboard != null && s_TouchKeyboard.wasCanceled)
                m_Cancelled = true;
            HandleDeselect(null);
        }

        // False when a line feed ended the edit of a field whose Return submits.
        private bool CopyKeyboardText(string typed)
        {
            m_Text = string.Empty;
            for (int i = 0; i < typed.Length; i++)
            {
                char c = typed[i];
                if (c == '\r' || c == (char)3)
                    c = '\n';
                if (m_CharValidator != null)
                    c = m_CharValidator(m_Text, m_Text.Length, c);
                else if (m_CharFilter != CharFilter.NoFilter)
                    c = FilterChar(m_Text, m_Text.Length, c);
                if (m_LineMode == TextLineMode.MultiLineSubmits && c == '\n')
                {
                    s_TouchKeyboard.text = m_Text;
                    HandleDeselect(null);
                    return false;
                }
                if (c != '\0')
                    m_Text += c;
            }
            if (m_MaxLength > 0 && m_Text.Length > m_MaxLength)
                m_Text = m_Text.Substring(0, m_MaxLength);
            anchorPos = m_Text.Length;
            caretPos = m_Text.Length;
            if (m_Text != typed)
                s_TouchKeyboard.text = m_Text;
            ChangedAndRefresh();
            return true;
        }

        public virtual Transform elementTransform { get { return transform; } }
        public virtual bool IsDead() { return HasBeenDestroyed(); }

        public virtual void RebuildForStage(CanvasRebuildStage stage)
        {
            if (stage == CanvasRebuildStage.RenderFinish)
                RebuildOverlay();
        }
    }
}
