// A waiting popup whose cancel button sends the waiting-cancelled event.
public sealed class CancellableWaitRequest : PopupDescriptor
{
    public readonly string text;

    public CancellableWaitRequest(string text)
    {
        this.text = text;
    }

    public override object[] GetArguments()
    {
        return new object[] { text };
    }

    public override void Init()
    {
        Init("Popups/CancellableWait", "CancellableWait");
    }
}
