#if DEVELOPMENT_BUILD
using OrvexEngine;

// The panels' layout through the engine's immediate-mode GUI; only valid
// inside OnGUI.
public sealed class EngineDevLayout : IDevLayout
{
    public bool Button(string caption) { return GUIAutoLayout.ButtonText(caption); }
    public void Label(string text) { GUIAutoLayout.LabelText(text); }
    public string TextField(string text) { return GUIAutoLayout.TextInput(text ?? string.Empty); }
    public void Space(float pixels) { GUIAutoLayout.Gap(pixels); }
    public Vector2 BeginScrollView(Vector2 scroll) { return GUIAutoLayout.BeginScrollRegion(scroll); }
    public void EndScrollView() { GUIAutoLayout.EndScrollRegion(); }
}
#endif
