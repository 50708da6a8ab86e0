using OrvexEngine;

// The panels' drawing through the engine's immediate-mode GUI, at the
// rectangles they give; only valid inside OnGUI. A panel's box and labels
// take the pointer over them, as its buttons do, so a tap there stays with
// the panel instead of reaching the menu beneath (the engine's box and label
// only draw).
public sealed class EngineDevGui : IDevGui
{
    public void Box(Rect area, string title)
    {
        TakePointerOver(area);
        GUI.ShowBox(area, title);
    }

    public void Label(Rect area, string text)
    {
        TakePointerOver(area);
        GUI.ShowLabel(area, text);
    }

    public bool Button(Rect area, string caption) { return GUI.PushButton(area, caption); }
    public string TextField(Rect area, string text) { return GUI.EditText(area, text ?? string.Empty); }

    static void TakePointerOver(Rect area)
    {
        Event current = Event.active;
        if (current.type != EventType.RepaintPass && area.Contains(current.pointerPosition))
            GUIUtility.mouseUsed = true;
    }
}
