// A listed stat (a perk) that belongs to one rider of table 0.
public sealed class RiderBoundStat : DefinitionStat
{
    public string riderId;
}
