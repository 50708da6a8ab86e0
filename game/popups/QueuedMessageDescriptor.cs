// The one-line message popup of the track world's message queue.
// Arguments: [message key].
public sealed class QueuedMessageDescriptor : PopupDescriptor
{
    public readonly string message;

    public QueuedMessageDescriptor(string message)
    {
        this.message = message;
    }

    public override object[] GetArguments()
    {
        return new object[] { message };
    }

    public override void Init()
    {
        Init("Popups/MessageLine", "MessageLine");
    }
}
