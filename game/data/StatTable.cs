using Newtonsoft.Json.Linq;

// How the shop shows one stat: its value scaled by the multiplier, plus a
// base value, and a fixed number of base icons before the upgradable ones
// (only stats below 10 have them). One element of "stat_tables", by stat.
public sealed class StatTable
{
    public const int FirstStatWithoutBase = 10;

    public static readonly StatTable Plain = new StatTable();

    public float multiplier = 1f;
    public float baseValue;
    public int baseCount;

    public float Apply(float value)
    {
        return value * multiplier;
    }

    public static StatTable Read(JObject body)
    {
        if (body == null)
            return Plain;
        return new StatTable
        {
            // An absent multiplier keeps the value as it is.
            multiplier = body["multiplier"] != null ? DataDocument.ToFloat(body["multiplier"]) : 1f,
            baseValue = DataDocument.ToFloat(body["base"]),
            baseCount = DataDocument.ToInt(body["base_count"]),
        };
    }
}
