using System.Text;
using OrvexEngine;

// A title over a scrolling list of lines.
// Arguments: [title, lines (string array), content length (float)].
public class TextListPopup : MenuPanel
{
    public const string LineSeparator = "\n";

    public TextLabel titleText;
    public TextLabel listText;
    public ScrollArea listScroll;

    public override void SetArguments(EventPayload arguments)
    {
        if (titleText != null)
            titleText.Text = NoticePanel.TextOf(Argument(arguments, 0));
        var lines = (string[])Argument(arguments, 1);
        var list = new StringBuilder();
        if (lines != null)
            foreach (string line in lines)
                list.Append(line).Append(LineSeparator);
        if (listText != null)
            listText.Text = list.ToString();
        if (listScroll != null)
            listScroll.ContentLength = (float)Argument(arguments, 2);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
