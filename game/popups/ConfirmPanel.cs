// A title and a message with an OK button that accepts.
public class ConfirmPanel : MenuPanel
{
    public LocalizedTextMesh titleText;
    public LocalizedTextMesh messageText;
    public UIItem okButton;

    public override void SetArguments(EventPayload arguments)
    {
        if (titleText != null)
            titleText.Key = (string)Argument(arguments, 0);
        if (messageText != null)
            messageText.Key = (string)Argument(arguments, 1);
        if (okButton != null)
            okButton.onClick += clicked => Close(new EventPayload(new object[] { AcceptResult }));
    }

    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }
}
