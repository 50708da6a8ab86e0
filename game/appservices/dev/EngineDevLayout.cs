#if DEVELOPMENT_BUILD
using OrvexEngine;

// The panels' layout through the engine's immediate-mode GUI; only valid
// inside OnGUI. A label is the panel's as its buttons are: an inert button in
// the label's look (the same room, the same picture) takes a tap on it, so
// the tap never reaches the menu beneath (the engine's label only draws).
public sealed class EngineDevLayout : IDevLayout
{
    public bool Button(string caption) { return GUIAutoLayout.ButtonText(caption); }
    public void Label(string text) { GUIAutoLayout.ButtonTextStyled(text, GUI.currentSkin.labelStyle); }
    public string TextField(string text) { return GUIAutoLayout.TextInput(text ?? string.Empty); }
    public void Space(float pixels) { GUIAutoLayout.Gap(pixels); }
    public Vector2 BeginScrollView(Vector2 scroll) { return GUIAutoLayout.BeginScrollRegion(scroll); }
    public void EndScrollView() { GUIAutoLayout.EndScrollRegion(); }
}
#endif
