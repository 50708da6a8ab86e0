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

// Where the panels draw: the engine's GUI in a development build; a release
// build draws nothing and no button is ever pressed there.
public static class DevGui
{
#if DEVELOPMENT_BUILD
    public static IDevGui Current = new EngineDevGui();
#else
    public static IDevGui Current = new NullDevGui();
#endif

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
