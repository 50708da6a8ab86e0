// Keeps the timed offers the player has taken.
public interface IOfferStore
{
    void Take(OwnableEntry offer);
}
