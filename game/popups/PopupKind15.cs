// A message with the answer the panel reports: the accept or the cancel result.
public sealed class PopupKind15 : PopupDescriptor
{
    public object message;
    public string answer;

    public PopupKind15(object message, bool accept)
    {
        this.message = message;
        answer = accept ? MenuPanel.AcceptResult : MenuPanel.CancelResult;
    }

    public override object[] GetArguments()
    {
        return new object[] { message, answer };
    }

    public override void Init()
    {
        Init("Popups/PopupKind15", "PopupKind15");
    }
}
