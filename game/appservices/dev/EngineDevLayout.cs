#if DEVELOPMENT_BUILD
using OrvexEngine;

// The panels' layout through the engine's immediate-mode GUI; only valid
// inside OnGUI. A label and a gap are the panel's as its buttons are: each is
// an inert button that takes a tap on it, so the tap never reaches the menu
// beneath (the engine's laid-out label only draws and its gap only keeps
// room). The label's button has the label's look and room; the gap's is
// invisible, with the buttons' margins (a margin of its own would change
// how the column around it takes its entries' margins) and the gap's height
// less the margin the button below adds.
public sealed class EngineDevLayout : IDevLayout
{
    static GUIStyle gapStyle;

    public bool Button(string caption) { return GUIAutoLayout.ButtonText(caption); }
    public void Label(string text) { GUIAutoLayout.ButtonTextStyled(text, GUI.currentSkin.labelStyle); }
    public string TextField(string text) { return GUIAutoLayout.TextInput(text ?? string.Empty); }

    public void Space(float pixels)
    {
        GUIStyle gap = GapStyle();
        GUIAutoLayout.ButtonTextStyled(string.Empty, gap,
                                       GUIAutoLayout.ExactHeight(Mathf.Max(0f, pixels - gap.marginOffsets.top)));
    }

    public Vector2 BeginScrollView(Vector2 scroll) { return GUIAutoLayout.BeginScrollRegion(scroll); }
    public void EndScrollView() { GUIAutoLayout.EndScrollRegion(); }

    static GUIStyle GapStyle()
    {
        if (gapStyle == null)
        {
            gapStyle = new GUIStyle();
            gapStyle.stretchWidth = true;
            gapStyle.marginOffsets = GUI.currentSkin.buttonStyle.marginOffsets;
        }
        return gapStyle;
    }
}
#endif
