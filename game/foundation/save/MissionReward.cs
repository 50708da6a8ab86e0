using Newtonsoft.Json.Linq;

// One reward bundle of a mission, group, set or rank.
public sealed class MissionReward
{
    public string OwnableId;
    public string ItemId = string.Empty;
    public string OwnedItemId = string.Empty;
    public string SecondaryItemId = string.Empty;
    public int ProgressPoints;
    public int DisplayAmount;
    public int CounterAmount;
    public int CurrencyAmount;
    public int SecondCurrencyAmount;
    public float Multiplier;
    public int ExtraAmount;
    public bool Flag;

    public MissionReward()
    {
    }

    public MissionReward(JToken node)
    {
        JToken value;
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "ownable")))
            OwnableId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "item")))
            ItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "owned_item")))
            OwnedItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "secondary_item")))
            SecondaryItemId = MissionNode.Text(value);
        ProgressPoints = MissionNode.Int(node, "points");
        DisplayAmount = MissionNode.Int(node, "display");
        CounterAmount = MissionNode.Int(node, "counter");
        CurrencyAmount = MissionNode.Int(node, "currency");
        SecondCurrencyAmount = MissionNode.Int(node, "second_currency");
        Multiplier = MissionNode.Float(node, "multiplier");
        ExtraAmount = MissionNode.Int(node, "extra");
        Flag = MissionNode.Bool(node, "flag", false);
    }

    // Every field but the ownable id, which is cleared.
    public void CopyFrom(MissionReward other)
    {
        OwnableId = null;
        ItemId = other.ItemId;
        OwnedItemId = other.OwnedItemId;
        SecondaryItemId = other.SecondaryItemId;
        ProgressPoints = other.ProgressPoints;
        DisplayAmount = other.DisplayAmount;
        CounterAmount = other.CounterAmount;
        CurrencyAmount = other.CurrencyAmount;
        SecondCurrencyAmount = other.SecondCurrencyAmount;
        Multiplier = other.Multiplier;
        ExtraAmount = other.ExtraAmount;
        Flag = other.Flag;
    }
}
