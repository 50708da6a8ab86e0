// A player's result in one timed event.
public sealed class EventScore
{
    public string WindowId;
    public int Value;
}
