using OrvexEngine;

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
