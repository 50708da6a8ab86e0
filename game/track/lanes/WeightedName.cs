// One variant of a proxy's asset key in the variant table: the asset's name
// and its share of 100.
public class WeightedName
{
    public string Name;
    public double Weight;
}
