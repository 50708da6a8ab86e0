using System;
using OrvexEngine;

// A text-input field: while focused it takes the typed text (backspace
// removes, return submits), up to its maximum length.
public sealed class TextInput : BaseBehaviour
{
    public string text = string.Empty;
    public int maxLength;
    public bool focused;
    public Action<TextInput> submitted;

    public void Update()
    {
        if (focused)
            Type(PlayerInput.Source.InputString);
    }

    public void Type(string typed)
    {
        if (string.IsNullOrEmpty(typed))
            return;
        foreach (char c in typed)
        {
            if (c == '\b')
            {
                if (text.Length > 0)
                    text = text.Substring(0, text.Length - 1);
            }
            else if (c == '\n' || c == '\r')
            {
                focused = false;
                if (submitted != null)
                    submitted(this);
                return;
            }
            else if (maxLength <= 0 || text.Length < maxLength)
            {
                text += c;
            }
        }
    }
}
