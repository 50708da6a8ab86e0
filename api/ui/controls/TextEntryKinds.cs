using System;
using OrvexEngine.Events;

namespace OrvexEngine.UI
{
    // Presets that set line mode, input kind, keyboard and filter together.
    public enum TextContentKind
    {
        Free = 0,
        FreeCorrected = 1,
        WholeNumber = 2,
        FractionNumber = 3,
        LettersDigits = 4,
        PersonName = 5,
        MailAddress = 6,
        Masked = 7,
        MaskedDigits = 8,
        Tailored = 9,
    }

    public enum TextLineMode
    {
        OneLine = 0,
        MultiLineSubmits = 1,
        MultiLineBreaks = 2,
    }

    public enum TextInputKind
    {
        Plain = 0,
        Corrected = 1,
        Masked = 2,
    }

    public enum CharFilter
    {
        NoFilter = 0,
        WholeNumber = 1,
        FractionNumber = 2,
        LettersDigits = 3,
        PersonName = 4,
        MailAddress = 5,
    }

    public enum EditOutcome
    {
        StayOpen = 0,
        CloseEdit = 1,
    }

    // Returns the character to insert at index, or 0 to refuse it.
    public delegate char CharValidator(string text, int index, char addedChar);

    [Serializable]
    public class TextEditedEvent : ListenerEvent<string>
    {
    }

    [Serializable]
    public class TextFinishedEvent : ListenerEvent<string>
    {
    }

    // The platform's input method as the text entry field sees it; tests
    // replace it, as hosts without the input bindings have none.
    internal static class TextInputMethod
    {
        internal static Func<string> composition = () => Input.compositionString;
        internal static Action<IMECompositionMode> setMode = mode => Input.imeCompositionMode = mode;
        internal static Action<Vector2> setCursor = position => Input.compositionCursorPos = position;
        internal static Func<bool> keyboardSupported = () => TouchScreenKeyboard.isSupported;
        internal static Func<int> platform = () => Application.platform;

        internal static string compositionOrEmpty { get { return composition() ?? string.Empty; } }
    }
}
