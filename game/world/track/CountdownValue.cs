// A timed or counted amount: its total, what remains of it, and a tag the
// sender attaches.
public sealed class CountdownValue
{
    public float total;
    public float remaining;
    public object tag;

    public CountdownValue(float total, float remaining)
    {
        this.total = total;
        this.remaining = remaining;
    }
}
