// One registration of an owner on the event bus; never changed once made.
public sealed class EventRegistration
{
    public readonly string name;
    public readonly EventListener listener;

    public EventRegistration(string name, EventListener listener)
    {
        this.name = name;
        this.listener = listener;
    }
}
