#if DEVELOPMENT_BUILD
using OrvexEngine;

// The auto-layout calls the developer panels draw with. The engine's GUI
// answers them in OnGUI; tests put a scripted layout in its place to press
// buttons and type text without input events.
public interface IDevLayout
{
    bool Button(string caption);
    void Label(string text);
    string TextField(string text);
    void Space(float pixels);
    Vector2 BeginScrollView(Vector2 scroll);
    void EndScrollView();
}
#endif
