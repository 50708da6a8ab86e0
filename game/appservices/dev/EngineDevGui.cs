using OrvexEngine;

// The panels' drawing through the engine's immediate-mode GUI, at the
// rectangles they give; only valid inside OnGUI.
public sealed class EngineDevGui : IDevGui
{
    public void Box(Rect area, string title) { GUI.ShowBox(area, title); }
    public void Label(Rect area, string text) { GUI.ShowLabel(area, text); }
    public bool Button(Rect area, string caption) { return GUI.PushButton(area, caption); }
    public string TextField(Rect area, string text) { return GUI.EditText(area, text ?? string.Empty); }
}
