using OrvexEngine;

// One perk: its icon, its value (plain or as a percentage) and, for a perk
// bound to a rider, that rider's portrait, name and owned marker.
public class PerkRow : MonoBehaviour
{
    public const string LargeSuffix = "_large";
    public const string PrefixPlain = "+";
    public const string PrefixSecond = "x";
    public const string PercentSign = "%";
    public const string RiderSpritePath = "Riders/Portraits/";

    public Component perkIcon;
    public LocalizedTextMesh valueText;
    public Component ownedMarker;
    public Component riderSprite;
    public LocalizedTemplateText riderName;
    public bool riderOwned;

    public void Show(DefinitionStat perk, bool large)
    {
        if (perk == null)
            return;
        var icon = perkIcon as ISpriteImage;
        if (icon != null)
            icon.SetSprite(perk.iconName + (large ? LargeSuffix : string.Empty));
        string text = ValueText(perk.type, perk.value);
        if (valueText != null)
            valueText.Key = text;
        var bound = perk as RiderBoundStat;
        ShowOwner(bound);
        Debug.Log("PerkRow: " + (bound != null ? bound.riderId + " " : string.Empty) + text
                  + (riderOwned ? " owned" : string.Empty));
    }

    // Kinds 1 and 3 take the second prefix, 2 and 3 are percentages; any
    // other kind reads like kind 0.
    public static string ValueText(int kind, float value)
    {
        bool percent = kind == 2 || kind == 3;
        string prefix = kind == 1 || kind == 3 ? PrefixSecond : PrefixPlain;
        float shown = percent ? value * 100f : value;
        return prefix + PlayerNumbers.Decimal(shown) + (percent ? PercentSign : string.Empty);
    }

    void ShowOwner(RiderBoundStat bound)
    {
        if (ownedMarker != null)
        {
            if (bound != null)
                riderOwned = SaveManager.Data.HasDefaultVariant(0, bound.riderId);
            ownedMarker.gameObject.SetActive(riderOwned);
        }
        if (riderSprite == null || bound == null)
            return;
        DefinitionEntry rider = GameDataTables.Instance.TryGetEntry(0, bound.riderId);
        if (rider == null)
            return;
        LocalizedSprite.LoadSpriteCollection(riderSprite, RiderSpritePath + rider.spriteCollection, riderOwned);
        if (riderName != null)
            riderName.SetKey(rider.nameKey);
    }
}
