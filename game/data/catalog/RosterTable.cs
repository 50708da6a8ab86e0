// The roster tables: riders and the items mounted under them.
public enum RosterTable
{
    Riders = 0,
    Items = 1,
}
