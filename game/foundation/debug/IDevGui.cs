using OrvexEngine;

// The immediate-mode drawing the developer panels use: a box, a label,
// buttons that answer whether they were pressed in this pass and text fields
// that answer the text as edited.
public interface IDevGui
{
    void Box(Rect area, string title);
    void Label(Rect area, string text);
    bool Button(Rect area, string caption);
    string TextField(Rect area, string text);
}

// Where the panels draw. Without an immediate-mode GUI in the scripting API
// the panels draw nothing and no button is ever pressed.
public static class DevGui
{
    public static IDevGui Current = new NullDevGui();

    sealed class NullDevGui : IDevGui
    {
        public void Box(Rect area, string title)
        {
        }

        public void Label(Rect area, string text)
        {
        }

        public bool Button(Rect area, string caption)
        {
            return false;
        }

        public string TextField(Rect area, string text)
        {
            return text;
        }
    }
}
