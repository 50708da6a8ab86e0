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

