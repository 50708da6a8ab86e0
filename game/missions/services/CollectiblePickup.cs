// What a collectible pickup hands the progress tracker: its amount and
// whether it counts as a kind pickup.
public sealed class CollectiblePickup
{
    public float amount;
    public bool flag;

    public CollectiblePickup(float amount, bool flag)
    {
        this.amount = amount;
        this.flag = flag;
    }
}
