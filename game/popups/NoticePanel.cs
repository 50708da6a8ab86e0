// A message that reports accepted however it closes.
public class NoticePanel : MenuPanel
{
    public LocalizedTextMesh messageText;

    public override void SetArguments(EventPayload arguments)
    {
        SetMessage(messageText, arguments);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }

    public static void SetMessage(LocalizedTextMesh text, EventPayload arguments)
    {
        if (text != null)
            text.Key = TextOf(Argument(arguments, 0));
    }

    public static string TextOf(object argument)
    {
        return argument != null ? argument.ToString() : null;
    }
}
