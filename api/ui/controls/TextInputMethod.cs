using System;

namespace OrvexEngine.UI
{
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
