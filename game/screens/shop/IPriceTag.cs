// A price tag of the shop screens: stores the cost to show and refreshes.
public interface IPriceTag
{
    void SetCost(int cost);
}
