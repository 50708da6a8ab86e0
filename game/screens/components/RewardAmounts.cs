// The three amounts of a reward, each shown with its own icon.
public sealed class RewardAmounts
{
    public int first;
    public int second;
    public int third;

    public RewardAmounts(int first, int second, int third)
    {
        this.first = first;
        this.second = second;
        this.third = third;
    }
}
